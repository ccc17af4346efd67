#pragma once

#include "EventLogSource.h"

#include <QStringList>

#include <cstdint>

// The columns of an event list, shared by the printed list and the data view's event tables:
// the header texts, the cells of row n, and which cells are centred.
namespace EventRowCells {

// "No", "Date/Time" and the kind's own columns; empty for a kind that is no event log.
QStringList header(int32_t kind);
// Row n (from 1): alarm and trouble events give number, date, channel ("-" for the
// instrument body), gas and event text; power events number, date (empty for the missing
// date) and "ON" or "OFF"; sensor changes number, date, sensor, gas and full scale as stored.
QStringList cells(int32_t kind, int32_t n, const EventLogSource::Row &row);
// The cells of a data row printed centred (the others start at their column's left edge).
QList<int> centred(int32_t kind);

} // namespace EventRowCells
