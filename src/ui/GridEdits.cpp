#include "GridEdits.h"

#include "Dialogs.h"
#include "GridModel.h"
#include "InterfaceTexts.h"

namespace {

constexpr int16_t TextEntryRefused = 9440;
constexpr int16_t TextRowNumber = 9441;
constexpr int16_t TextColumnNumber = 9442;
constexpr int16_t TitleProgram = 5001;

} // namespace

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
            rowName = modMain::LoadText(TextRowNumber, row);
        QString colName = grid->colHeading(col).trimmed();
        if (colName.isEmpty())
            colName = modMain::LoadText(TextColumnNumber, col);
        // The entry as the user typed it, not what the check put in its editor instead.
        dialogs.message(modMain::LoadText(TextEntryRefused, grid->refusedEntry(), rowName, colName),
                        Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, modMain::LoadText(TitleProgram));
        // The message asks for a correction or Esc: the keys that follow go to that cell.
        grid->returnToEdit();
        return false;
    }
    return true;
}

} // namespace GridEdits
