#pragma once

#include <vector>

class Dialogs;
class GridModel;

// What a command that reads grids does before it reads them: each grid's open editor is
// settled, its text checked as if the user had left the cell. A refused entry stops the
// command and the user is told which cell holds it, so that nothing is used or sent while a
// cell's editor shows another value than the cell holds.
namespace GridEdits {

// True when every grid's open edit was accepted (or none was open). False at the first
// refused entry, after a message naming its cell by the row's and the column's headings;
// its editor stays open with what the check left, and the grids after it are not touched.
bool Settle(Dialogs &dialogs, const std::vector<GridModel *> &grids);

} // namespace GridEdits
