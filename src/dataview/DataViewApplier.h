#pragma once

#include "ShowGraph.h"
#include "ShowTable.h"

struct DataViewPanel;

// The Data View panel's side of the data view builders, for the main window's Data View page
// and the trend search window alike: runs ShowGraph and ShowTable on the panel's graph and
// grids and applies what they leave to its controls. Thin: every rule is in the builders.
namespace DataViewApplier {

// The panel's gas boxes, "Event" and "Cursor" boxes read into graph options (the units, keep
// flags and colours are the caller's).
void readBoxes(const DataViewPanel &panel, GraphViewOptions &options);

// Rebuilds the graph (ShowGraph on the panel's graph), applies the state and draws the graph.
// The unit buttons are selected with `unitChoiceLock` set, so their handlers, which return at
// once while it is set, rebuild nothing.
GraphViewState showGraph(const DataViewPanel &panel, const DataViewRecord &record,
                         const GraphViewOptions &options, bool &unitChoiceLock);
// Applies a graph state to the panel's controls (no build, no drawing).
void applyGraph(const DataViewPanel &panel, const GraphViewState &state, bool &unitChoiceLock);

// Rebuilds the summary and data grids (ShowTable) under the wait cursor, hiding the summary
// grid when the build says so. A failure of the build restores the cursor and goes on to the
// caller.
TableViewOutcome showTable(const DataViewPanel &panel, const DataViewRecord &record,
                           const TableViewOptions &options);

} // namespace DataViewApplier
