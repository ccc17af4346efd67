#pragma once

#include "ShowGraph.h"
#include "ShowTable.h"

#include <QString>

#include <functional>

class QWidget;
class frmMain;

// The Data View page's side of the data view builders: runs ShowGraph and ShowTable on the
// page's graph and grids and applies what they leave to its controls. Thin: every rule is in
// the builders.
namespace DataViewApplier {

// The page's gas boxes, "Event" and "Cursor" boxes read into graph options (the units, keep
// flags and colours are the caller's).
void readBoxes(frmMain &w, GraphViewOptions &options);

// Rebuilds the graph (ShowGraph on the page's graph), applies the state and draws the graph.
// The unit buttons are selected with `unitChoiceLock` set, so their handlers, which return at
// once while it is set, rebuild nothing.
GraphViewState showGraph(frmMain &w, const DataViewRecord &record, const GraphViewOptions &options,
                         bool &unitChoiceLock);
// Applies a graph state to the page's controls (no build, no drawing).
void applyGraph(frmMain &w, const GraphViewState &state, bool &unitChoiceLock);

// Rebuilds the summary and data grids (ShowTable) under the wait cursor, hiding the summary
// grid when the build says so. A failure of the build restores the cursor and goes on to the
// caller.
TableViewOutcome showTable(frmMain &w, const DataViewRecord &record, const TableViewOptions &options);

// The same on any window that carries the data view's controls under their names (the trend
// search window): `control` finds a control by name, nullptr when there is none.
using ControlLookup = std::function<QWidget *(const QString &name)>;
void readBoxes(const ControlLookup &control, GraphViewOptions &options);
void applyGraph(const ControlLookup &control, const GraphViewState &state, bool &unitChoiceLock);
GraphViewState showGraph(const ControlLookup &control, const DataViewRecord &record, const GraphViewOptions &options,
                         bool &unitChoiceLock);
TableViewOutcome showTable(const ControlLookup &control, const DataViewRecord &record, const TableViewOptions &options);

} // namespace DataViewApplier
