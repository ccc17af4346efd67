#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class StoredLogQuery;

// From a warning, alarm or over-range event of an interval trend to the alarm trend that the
// same instrument recorded at that moment. Pure rules: the graph and table handlers ask them
// what a marker or cell leads to, and the search reads the stored logs through the query
// class given.
namespace AlarmTrendSearch {

// An alarm trend further than this from the event is never the one it belongs to, however
// wide the "Trend Search" window is set.
constexpr int MaxDistanceSeconds = 600;

// A graph marker that leads to an alarm trend: its whole label is "WARNING", "ALARM" or
// "OVER" (letter case counts; "-WARNING", "STEL" and "TWA" do not lead anywhere).
bool IsEventMarker(const QString &label);
// A table cell that does: its text starts with "WARN", "ALAR" or "OVER".
bool IsEventCell(const QString &text);

// The SeqNo of the alarm trend (kind 2) of that serial number dated from eventTime + before
// to eventTime + after seconds (both ends included), nearest to the event and less than
// MaxDistanceSeconds away, the earlier of two equally near; never the log `excludedSeqNo`.
// -1 when none qualifies. The serial number is compared as the stored logs compare it (one
// of blanks takes the logs without one). Only the fields of eventTime count, not its time
// spec; milliseconds are rounded to the second.
//
// Throws DatabaseError when the stored logs cannot be read.
int32_t SearchAlarmTrend(const StoredLogQuery &logs, int32_t excludedSeqNo, const QString &serialNo,
                         const QDateTime &eventTime, int16_t before, int16_t after);

} // namespace AlarmTrendSearch
