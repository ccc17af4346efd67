#pragma once

// The two builders of the Data View page as the page controller calls them: the table
// builder (summary grid, and the data grid while Table is chosen) and the graph builder.
// Both work on the page's state (DataViewPage): the loaded record of the selected kind,
// the units, the "Event Only" tick and CondensedTable. The graph builder sets GraphCatUnit
// and GraphIrUnit when it chooses them afresh, ticks and shows the gas boxes, and selects
// the unit buttons with UnitClickGuard raised.
class DataViewBuilders
{
public:
    virtual ~DataViewBuilders() = default;
    virtual void ShowTable() = 0;
    // keepCat / keepIr: keep the present combustible / IR unit instead of choosing it from
    // the log.
    virtual void ShowGraph(bool keepCat, bool keepIr) = 0;
};
