#pragma once

#include <QString>

#include <cstdint>

// The values one gas column title is built from, whichever record they come from.
struct GasTitleFields
{
    QString name;
    QString unit;
    float fullScale = 0.0f;
    int16_t decimals = 0;
    // The second (high) range; hiFullScale -101 when the channel has none.
    float hiFullScale = -101.0f;
    float changeOver = 0.0f;
    int16_t hiDecimals = 0;
    QString hiUnit;
};
