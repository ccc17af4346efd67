#pragma once

#include <QDateTime>

#include <cstdint>

class GridModel;
class Recordset;

// The Last Calibration list: the rows of cLatestHist (last downloaded first, as
// StoredLogQuery::latestCalibrations reads them) written into the page's grid in one of its
// three views. No widget and no clock: the page hands in LimitDays and the present moment,
// so the due colours are those of the moment the list was filled.
//
// Views:
//  - NeedCalibration and CalibrationDate: 12 columns, two rows per entry. The first row holds
//    the entry's number (its position among all rows read, so the numbers of the Need
//    Calibration view skip), the three IDs (blank ones as 20, 16 and 16 blanks) and the seven
//    gas titles; the second the seven calibration dates ("-----" for a disabled slot),
//    red when overdue and orange when due soon, and the last download, pink once it is old
//    (91 days, less LimitDays). The Need Calibration view lists only the entries with a
//    red or orange date.
//  - CalibrationRecord: 9 columns, seven rows per entry (one per gas slot) with the readings
//    before and after the calibration, the auto-calibration value and the days left until
//    the calibration falls due, that cell red or orange as above.
// Row 0 is the heading (a fixed row); every cell is centred; after a fill the heading row is
// current (no entry is) and the list shows from its top. An empty table leaves the
// heading row alone, with no texts in the two-row views and the nine headings in the
// Calibration Record view.
//
// Columns that hold Null: a Null Enable is a disabled slot; a Null text (ID, gas name, unit)
// reads as the empty text; a cell that needs a Null number or date stays empty and
// uncoloured (and a slot whose date or CalLimit is Null is never due).
namespace LastCalibrationFill {

enum View : int { NeedCalibration = 0, CalibrationDate = 1, CalibrationRecord = 2 };

// Fills `grid` in `view` from every row of `rows`, read from the first. Every row is read
// before the grid is touched: a value that does not fit its column's type is a DatabaseError
// (BadValue) and leaves the grid as it was. Returns the number of rows read (0: the table is
// empty and the page says so). A view other than the three leaves the grid alone and
// returns -1.
int Fill(GridModel &grid, const Recordset &rows, int view, int16_t limitDays, const QDateTime &now);

// The cell text of a reading of the Calibration Record view: a status word, the value in
// its range with the unit, or "OVER"; "-----" when the full scale is not set.
QString ReadingCell(float value, int16_t decimals, float fullScale, const QString &unit, float highFullScale,
                    float changeOver, int16_t highDecimals, const QString &highUnit);

} // namespace LastCalibrationFill
