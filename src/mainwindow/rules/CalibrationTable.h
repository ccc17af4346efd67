#pragma once

#include "GridFill.h"

#include <QString>

#include <array>
#include <cstdint>

class clsInstrument;

// The Set page's calibration table: channels 0 to 6 (rows 1 to 7) with a Select box, the
// span gas value and the live reading. Span gas values typed here stay in the table (the
// Span command sends them); nothing here writes into the record.
namespace CalibrationTable {

constexpr int Rows = 8;
constexpr int Cols = 4;
constexpr int SelectCol = 1;
constexpr int CalCol = 2;
constexpr int ReadingCol = 3;

// Titles from defaults and "-----" span cells while the link's Status is 0 or the record
// holds no instrument data; the record's titles and auto-calibration values otherwise. The
// Select boxes follow the record's enabled channels in both looks.
GridFill Fill(const clsInstrument &record, const clsInstrument &defaults, int32_t linkStatus);

// Writes the live readings (channels 0 to 6, -101 for none) into the reading column.
void SetReadings(GridFill &grid, const clsInstrument &record, const std::array<float, 7> &readings);

// Before an edit: refused on the heading row, in the reading column and on fixed cells.
bool RefusesEdit(int row, int col, const GridCell &cell);

// After a click on a Select box: a channel that is not enabled is unticked again.
void AfterEdit(GridFill &grid, const clsInstrument &record, int row, int col);
// Whether that edit takes the tick back.
bool TakesTickBack(const clsInstrument &record, int row, int col);

struct Check {
    bool refused = false;
    QString editText;   // the text the cell commits, or shows in its open editor
    bool untick = false; // the row's Select box is unticked
    bool operator==(const Check &) const = default;
};

// The check of a span gas entry (other columns pass unchanged). A number from 0 to the full
// scale that fits the auto-calibration range is kept on the channel's resolution step; text
// holding "--" (dashes) is the value 0, shown with the channel's decimals, and the row stays
// as it was; an empty entry clears the cell to "0" and unticks the row; anything else is
// refused, the editor showing 0 with the channel's decimals.
Check ValidateEdit(const clsInstrument &record, int row, int col, const QString &typed);

} // namespace CalibrationTable
