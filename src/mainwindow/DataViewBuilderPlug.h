#pragma once

class DataViewControls;
class frmMain;

// Plugs the data view's builders (ShowTable, ShowGraph) into the Data View page's controls:
// the page's loaded record, units and boxes go in, and what the builds choose (units, boxes,
// the summary grid's visibility) goes back into the page's state, the rest onto the window's
// graph, grids, frames and lists.
namespace DataViewBuilderPlug {

void install(DataViewControls &controls, frmMain &window);

} // namespace DataViewBuilderPlug
