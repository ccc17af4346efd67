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
// refused entry, after a message that quotes the entry as the user typed it and names its
// cell by the row's and the column's headings; its editor stays open with what the check
// left and has the keyboard again, and the grids after it are not touched. An entry refused
// before, whose editor the user has not typed in since, is refused again whatever the editor
// shows in its place.
bool Settle(Dialogs &dialogs, const std::vector<GridModel *> &grids);

} // namespace GridEdits
