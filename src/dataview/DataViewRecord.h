#pragma once

#include <cstdint>

class LogHeadSource;
class clsAlarm;
class clsHistory;
class clsInterval;

// The stored log the data view shows: its kind (a LogDataType code, 0 for none), its
// Log_head key and the record object of its kind, already reloaded by the page. The builders
// only read the records; the interval trend is not const because its table walks the record's
// merge cursors. A record left out for its kind is taken as an empty record of that kind.
struct DataViewRecord
{
    int16_t kind = 0;
    int32_t seqNo = 0;
    clsInterval *interval = nullptr;          // kinds 1 (interval trend) and 9 (bar hole trend)
    const clsAlarm *alarm = nullptr;          // kind 2
    const clsHistory *history = nullptr;      // kind 3
    const LogHeadSource *eventHead = nullptr; // kinds 5, 6 and 7: the event log's head
};
