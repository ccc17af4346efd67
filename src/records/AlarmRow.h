#pragma once

#include "RunTime.h"

#include <QDateTime>

#include <array>
#include <cstdint>

// One sample row of an alarm trend held in memory (filled when a stored trend is reloaded):
// the row's own index, the sample time and the readings of gas slots 0 to 5 (index 6 is
// never used).
struct AlarmRow
{
    int32_t No = 0;
    QDateTime DateTimes = RunTime::dateZero();
    std::array<float, 7> Values{};
};
