#pragma once

#include "InstrumentFields.h"

// The alarm points of one conversion table row (LA_): warning, alarm, ratio count and
// voltage.
struct ConversionAlarmEntry
{
#define QUARDO_X(T, Suffix) T Suffix{};
    QUARDO_CONVERSION_ALARM_FIELDS(QUARDO_X)
#undef QUARDO_X

    bool operator==(const ConversionAlarmEntry &) const = default;
};
