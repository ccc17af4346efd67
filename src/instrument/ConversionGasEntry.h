#pragma once

#include "InstrumentFields.h"

// One row of a gas conversion table (user-defined LO_ or pre-defined LB_): long name,
// short name and factor code.
struct ConversionGasEntry
{
#define QUARDO_X(T, Suffix) T Suffix{};
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_X)
#undef QUARDO_X

    bool operator==(const ConversionGasEntry &) const = default;
};
