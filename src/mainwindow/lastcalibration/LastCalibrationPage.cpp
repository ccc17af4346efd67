/*
 * Fills, prints and deletes on the Last Calibration page, with every table access going through
 * StoredLogQuery. It records in m_shown the view of the last fill that succeeded. Print and Delete
 * act only when both the chosen view and the shown view are two-row views. The now hook replaces
 * the system clock for the due colours.
 */
#include "LastCalibrationPage.h"

#include "AppSettings.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "GridModel.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "frmPrint.h"

#include <exception>

namespace {

bool twoRowView(int view)
{
    return view == LastCalibrationFill::NeedCalibration || view == LastCalibrationFill::CalibrationDate;
}

} // namespace

LastCalibrationPage::LastCalibrationPage(GridModel &grid, Dialogs &dialogs, StoredLogQuery store)
    : m_grid(grid), m_dialogs(dialogs), m_store(std::move(store))
{
}

QDateTime LastCalibrationPage::present() const
{
    // A set now hook replaces the system clock, so tests can fix the due colours.
    return now ? now() : RunTime::now();
}

bool LastCalibrationPage::SetCalHistory()
{
    int rows = 0;
    bool failed = false;
    QString failure;
    try {
        const Recordset latest = m_store.latestCalibrations();
        rows = LastCalibrationFill::Fill(m_grid, latest, view, modMain::LimitDays, present());
    } catch (const DatabaseError &e) {
        failed = true;
        failure = e.message();
    } catch (const std::exception &e) {
        failed = true;
        failure = QString::fromLocal8Bit(e.what());
    }
    // Both exception kinds end up in the same message, shown outside the try block, and the fill
    // reports failure.
    if (failed) {
        m_dialogs.message(modMain::LoadText(Text::CalibrationListUnreadable, failure), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Exclamation, modMain::LoadText(Text::LastCalibrationTitle));
        return false;
    }
    // Updated only after a fill that succeeded, so after a failure Print and Delete go by the view
    // the grid still shows.
    m_shown = view;
    // Fill's -1 for an unknown view is not 0, so no "not found" message appears for it.
    if (rows == 0)
        m_dialogs.message(modMain::LoadText(Text::CalibrationDataNotFound), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Critical, modMain::LoadText(Text::DataNotFoundTitle));
    return true;
}

void LastCalibrationPage::optHistory_Click(int index)
{
    view = index;
    // The result is not needed here; a failure has already been shown to the user.
    SetCalHistory();
}

bool LastCalibrationPage::printEnabled() const
{
    return twoRowView(view);
}

bool LastCalibrationPage::popupOffered() const
{
    const int row = m_grid.currentRow();
    // Row 0 is the heading. Only an entry's first row has text in column 1, because the padded
    // serial is never empty while the date row leaves that cell blank.
    return twoRowView(view) && twoRowView(m_shown) && row > 0 && row < m_grid.rows() && !m_grid.text(row, 1).isEmpty();
}

bool LastCalibrationPage::mnuHistDel_Click()
{
    // Only an entry's first row names an instrument; any other row would name the blank one.
    if (!popupOffered())
        return false;
    // The row is read only after the check, so it is known to be an entry's first row.
    const int row = m_grid.currentRow();
    if (!m_dialogs.accessPassword())
        return false;
    if (m_dialogs.message(modMain::LoadText(Text::AskDeleteHistory, m_grid.text(row, 1)),
                          Dialogs::Buttons::YesNo, Dialogs::Icon::Information,
                          modMain::LoadText(Text::DeleteHistoryTitle)) != Dialogs::Answer::Yes)
        return false;
    // Column 1 holds the serial number and column 2 the user ID, padded the way Fill pads blank
    // IDs so they match the stored values.
    const QString serialNo = modMain::PadIfBlank(m_grid.text(row, 1), 20);
    const QString userId = modMain::PadIfBlank(m_grid.text(row, 2), 16);
    const StoredLogQuery::Deletion done = m_store.deleteLatestCalibrations(serialNo, userId);
    // A deletion that removed nothing is shown with the store's error and does not refill the
    // grid.
    if (!done.rowsDeleted) {
        m_dialogs.message(modMain::LoadText(Text::CalibrationEntriesNotDeleted, serialNo, done.error),
                          Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                          modMain::LoadText(Text::DeleteHistoryTitle));
        return false;
    }
    SetCalHistory();
    return true;
}

PrintDriver::Outcome LastCalibrationPage::cmdLastCal_Click(PrintDriver &driver)
{
    // Both the chosen and the shown view must be two-row views, so a grid still in the record
    // layout is never printed as the list.
    if (!printEnabled() || !twoRowView(m_shown) || m_grid.rows() < 1)
        return PrintDriver::Outcome::Cancelled;
    PrintJob job;
    job.PrintType = 0;
    job.DataType = LogDataType::LatestCalibrationList;
    job.Grid = &m_grid;
    job.DataLineWidth = modMain::PrtDataLineWidth;
    job.ScaleLineWidth = modMain::PrtScaleLineWidth;
    frmPrint engine(job);
    return driver.GoPrinter(engine);
}
