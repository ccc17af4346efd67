#pragma once

#include <QDateTime>

#include <array>
#include <cstdint>

// One row of a trend record's value list or event list.
// In a value row, Values are the readings of channels 0 to 6 (-101 none) at DateTimes.
// In an event row, Values are the reading codes of each gas's event at DateTimes (-101 where
// the gas has none), No the key of the stored event row and StartTime the log's start.
struct TrendRow
{
    int32_t No = 0;
    QDateTime DateTimes;
    std::array<float, 7> Values{};
    QDateTime StartTime;
};
