#pragma once

#include <cstdint>

class clsInstrument;

// The settings of one gas channel as a row of a table: the start-up defaults and the fixed
// instruments of the screenshots and tests are written this way.
struct GasChannelValues
{
    const char *name;
    const char *unit;
    float fullScale;
    int16_t decimals;
    float step; // the resolution of a reading
    float warning;
    float alarm;
    float stel;
    float twa;
    float autoCal; // the span gas value
    bool enabled;

    // Writes the row into the channel's fields of the record.
    void applyTo(clsInstrument &record, int16_t channel) const;
};
