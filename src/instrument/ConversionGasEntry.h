#pragma once

#include "InstrumentFields.h"

// One row of a gas conversion table (user-defined LO_ or pre-defined LB_): long name,
// short name and factor code.
struct ConversionGasEntry
{
    // The instrument holds each name in a field of this many characters: it is sent padded
    // with blanks and cut to that width, and read back so.
    static constexpr int NameWidth = 3;
    static constexpr int LongNameWidth = 20;

#define QUARDO_X(T, Suffix) T Suffix{};
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_X)
#undef QUARDO_X

    bool operator==(const ConversionGasEntry &) const = default;
};
