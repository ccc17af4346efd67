#pragma once

#include "LastCalibrationFill.h"
#include "PrintDriver.h"
#include "StoredLogQuery.h"

#include <QDateTime>
#include <QString>

#include <functional>

class Dialogs;
class GridModel;

// The Last Calibration page without its widgets: the fill of its grid in the chosen view,
// the print of the list and the deletion of an instrument's entries. The page's widgets only
// pass the user's clicks on and show the grid (LastCalibrationControls).
//
// Every database access goes through StoredLogQuery. One that fails is shown
// (Text::CalibrationListUnreadable, Text::CalibrationEntriesNotDeleted) and leaves both the table
// and the grid as they were, so the page stays usable.
class LastCalibrationPage
{
public:
    // The latest calibration rows are read and deleted through `store`.
    LastCalibrationPage(GridModel &grid, Dialogs &dialogs, StoredLogQuery store);
    // The present moment of the due colours; the computer's clock unless set.
    std::function<QDateTime()> now;
    // The chosen view (LastCalibrationFill::View); any other value fills nothing.
    int view = LastCalibrationFill::NeedCalibration;

    // Fills the grid afresh from every latest calibration row in the chosen view, last downloaded
    // first, with LimitDays and the present moment of this call. An empty table is said
    // (Text::CalibrationDataNotFound, stop icon) after the grid shows its heading row alone. False
    // when the table cannot be read: the failure is shown and the grid keeps what it showed.
    bool SetCalHistory();

    // A click on view option `index` (0, 1 or 2): that view is chosen and filled.
    void optHistory_Click(int index);

    // Print and Delete serve the two-row views only.
    bool printEnabled() const;
    // Whether a right press on the grid offers the Delete menu: the current row is the first
    // row of an entry (it shows a serial number, blanks included) in a two-row view.
    bool popupOffered() const;

    // Delete: on an entry's first row, after the access password and a Yes to
    // Text::AskDeleteHistory, every latest calibration row with the row's serial number and user
    // ID, whatever its station, then the page filled again. True when the rows were deleted. A
    // deletion that fails is shown; nothing is deleted and the grid stays as it was.
    bool mnuHistDel_Click();

    // Print: the grid as the Last Calibration list (kind 4, landscape, heading row first),
    // through `driver`, which asks for the printer. Nothing while Print is disabled.
    PrintDriver::Outcome cmdLastCal_Click(PrintDriver &driver);

private:
    QDateTime present() const;

    GridModel &m_grid;
    Dialogs &m_dialogs;
    StoredLogQuery m_store;
    // The view the grid shows: the chosen one once it was filled (a failed fill keeps the
    // earlier one), -1 before the first fill.
    int m_shown = -1;
};
