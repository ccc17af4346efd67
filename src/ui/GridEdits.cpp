#include "GridEdits.h"

#include "Dialogs.h"
#include "GridModel.h"
#include "InterfaceTexts.h"

namespace GridEdits {

bool Settle(Dialogs &dialogs, const std::vector<GridModel *> &grids)
{
    for (GridModel *grid : grids) {
        if (grid == nullptr || grid->settleEdit())
            continue;
        const int row = grid->editRow();
        const int col = grid->editCol();
        QString rowName = grid->rowHeading(row).trimmed();
        if (rowName.isEmpty())
            rowName = modMain::LoadText(Text::GridRowNumber, row);
        QString colName = grid->colHeading(col).trimmed();
        if (colName.isEmpty())
            colName = modMain::LoadText(Text::GridColumnNumber, col);
        // The entry as the user typed it, not what the check put in its editor instead.
        dialogs.message(modMain::LoadText(Text::GridEntryRefused, grid->refusedEntry(), rowName, colName),
                        Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, modMain::LoadText(Text::ProgramTitle));
        // The message asks for a correction or Esc: the keys that follow go to that cell.
        grid->returnToEdit();
        return false;
    }
    return true;
}

} // namespace GridEdits
