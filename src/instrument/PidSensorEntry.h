#pragma once

#include "InstrumentFields.h"

#include <array>

// One measuring range of a PID gas: range 0 is the high range, 1 the low range.
struct PidSensorRange
{
#define QUARDO_X(T, Name) T Name{};
    QUARDO_PID_RANGE_FIELDS(QUARDO_X)
#undef QUARDO_X
    int32_t PIDFactor = 0;
    int16_t Change_PIDSpec = 0;

    bool operator==(const PidSensorRange &) const = default;
};

// One gas of the instrument's PID sensor table: its names and its two ranges.
struct PidSensorEntry
{
#define QUARDO_X(T, Name) T Name{};
    QUARDO_PID_NAME_FIELDS(QUARDO_X)
#undef QUARDO_X
    std::array<PidSensorRange, 2> Range{};
    int16_t Change_PIDName = 0; // shared by the long name and the name

    bool operator==(const PidSensorEntry &) const = default;
};
