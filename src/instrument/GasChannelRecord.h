#pragma once

#include "InstrumentFields.h"

// One slot of the instrument record's channel table: the gas, its scale, alarm levels,
// latest calibration, sensor extras and stored-log summary, and the slot's change flags.
// A plain value; the record's accessors add the index guards and flag rules.
struct GasChannelRecord
{
#define QUARDO_X(T, Name, Default, Access, Raise, Flag) T Name = Default;
    QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Name, Access) int16_t Name = 0;
    QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X

    bool operator==(const GasChannelRecord &) const = default;
};
