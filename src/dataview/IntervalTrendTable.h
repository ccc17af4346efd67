#pragma once

#include <cstdint>

class GridModel;
class clsInterval;

// The data view's table of an interval trend: its samples and events in time order, 8
// columns ("No", "Date/Time", gases 0 to 5), row 0 the heading.
//
// Events that only switch the combustible unit (or hold only the hidden failure code -137
// outside DebugMode) are no rows: a unit event sets the unit in which the following samples
// show the combustible channel, which starts in %LEL. Event cells show their words on the
// colours of GetDataColor. "Event Only" leaves the samples out; "Condensed" keeps only the
// samples whose texts differ from the last row shown, with the sample before each of them,
// the first and the last. Every row keeps its date as its row value.
namespace IntervalTrendTable {

struct Options
{
    bool eventOnly = false;
    bool condensed = false;
};

// Up to this many rows (the heading included) event cells are left-aligned; a longer table
// keeps them centred unless it is condensed.
constexpr int32_t EventCellPassLimit = 5400;

// Fills `browse` and rewrites the "Data Count" row (row 6) of `summary` with the rows the
// table holds or would hold without "Event Only": samples and events less those left out.
// The record's merge cursors are reset and walked.
void fill(GridModel &browse, GridModel &summary, clsInterval &record, const Options &options);

} // namespace IntervalTrendTable
