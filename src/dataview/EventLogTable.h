#pragma once

#include <cstdint>

class EventLogSource;
class GridModel;

// The table of an event log: alarm (kind 5), trouble (6) and power (7) events and sensor
// changes (8), read through `source` by the log's key, newest first, with the columns of the
// printed lists (EventRowCells). Row 0 is the heading; every row keeps its event's date as its
// row value. A sensor change history also fills its summary: serial number, user and the date
// of its head row.
namespace EventLogTable {

// Builds the table of log `seqNo` of that kind. A key without a head row reads the rows
// stored under key 0 (normally none); for kind 8 it is an error (std::runtime_error), the
// summary needing the head row. A failure of the source ends the build and goes to the
// caller.
void fill(GridModel &browse, GridModel &summary, int16_t kind, int32_t seqNo, EventLogSource &source);

} // namespace EventLogTable
