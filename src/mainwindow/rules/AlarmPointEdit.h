#pragma once

#include <QString>

#include <cstdint>

class clsInstrument;
struct GridCell;

// The three edit events of the Set page's warning and alarm point grid, as plain functions
// of the record and the cell. Row r (from 2) is channel r - 2; columns 1 to 5 are Warning,
// Alarm, STEL, TWA and Auto Cal. An accepted value is stored at once through the record's
// setters (raising its change flag) and shown with the channel's decimals.
namespace AlarmPointEdit {

struct Start {
    bool refused = false;
    QString cellText; // the cell's text without its unit appendix
};

// Before an edit: the unit appendix is taken off (also from a cell that cannot be edited),
// and the edit is refused on the heading rows and on cells in the fixed colour.
Start BeforeEdit(int row, const GridCell &cell);

struct Check {
    bool refused = false;
    // The text the cell commits (or, when refused, keeps in its open editor).
    QString editText;
    bool operator==(const Check &) const = default;
};

// The check of a confirmed entry. typed is the editor's text, cellText the cell's text
// before the edit. Refused entries store nothing and keep the editor open with the typed
// text. A value the rounding to the channel's resolution cannot place is refused.
Check ValidateEdit(clsInstrument &record, int row, int col, const QString &typed,
                   const QString &cellText, bool csaLimitEnabled);

// After an accepted edit: the committed text with the channel's unit when it is a number.
QString AfterEdit(const clsInstrument &record, int row, const QString &cellText);

} // namespace AlarmPointEdit
