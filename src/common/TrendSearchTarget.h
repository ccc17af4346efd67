#pragma once

#include <QDateTime>

#include <cstdint>

// The alarm trend found for a clicked event, which the trend search window opens: the trend's
// Log_head key, its kind (a LogDataType code) and the event's moment.
struct TrendSearchTarget {
    int32_t SeqNo = 0;
    int32_t Types = 0;
    QDateTime EventDate;

    bool operator==(const TrendSearchTarget &) const = default;
};
