/*
 * Drives the last-calibration page through the main window's own controls: the navigation button,
 * the three view options, the Print button and right presses on the history grid. Each test starts
 * from a store of two instrument entries and a fixed clock, so the Need Calibration view selects
 * only one of them. Dialogs are scripted: each answer is queued before the press that asks for it,
 * and the questions asked are read back afterwards.
 */
#include "LastCalibrationControls.h"

#include "AppSettings.h"
#include "DatabaseHome.h"
#include "Grid.h"
#include "LatestCalibrationRows.h"
#include "ScriptedDialogs.h"
#include "TwipsApplier.h"
#include "frmMain.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using latest::Row;

namespace {

// Every fill takes this moment as now, so the due states do not depend on the day the tests run.
const QDateTime ControlsNow = RunTime::makeDate(2024, 3, 20, 8, 0, 0);

// Two instruments: SN1 due soon, SN2 not due.
QList<Row> twoInstruments()
{
    const QDateTime calDate = RunTime::makeDate(2024, 1, 10, 8, 0, 0);
    // SN1's slot was calibrated on 10 January and SN2's at this very moment, so only SN1 is near
    // enough its due date for the Need Calibration view.
    return {Row(QStringLiteral("SN1"), ControlsNow.addDays(-1)).gas(1, QStringLiteral("CH4"), calDate),
            Row(QStringLiteral("SN2"), ControlsNow.addDays(-2)).gas(1, QStringLiteral("CO"), ControlsNow)};
}

// The main window with the page's controls on it, its layout at a fixed size.
class LastCalibrationControlsTest : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // LimitDays is global, so its value is kept here and put back in TearDown.
        m_limitDays = modMain::LimitDays;
        modMain::LimitDays = 30;
        window.SetLanguageText();
        window.setMinimumSize(0, 0);
        // A fixed client size gives the column-width checks the same layout on every run.
        TwipsApplier::setClientSize(&window, 12555, 8250);
        controls.page().now = [] { return ControlsNow; };
        latest::store(dbPath(), twoInstruments());
    }
    void TearDown() override
    {
        modMain::LimitDays = m_limitDays;
        DatabaseHome::TearDown();
    }

    GridModel &grid() { return window.grid(QStringLiteral("vfgHistory"))->model(); }
    QRadioButton *option(int k) { return window.control<QRadioButton>(QStringLiteral("optHistory_%1").arg(k)); }
    QPushButton *print() { return window.control<QPushButton>(QStringLiteral("cmdLastCal")); }

    frmMain window;
    ScriptedDialogs dialogs;
    LastCalibrationControls controls{window, dialogs, StoredLogQuery(dbPath())};

private:
    int16_t m_limitDays = 0;
};

} // namespace

TEST_F(LastCalibrationControlsTest, TheNavigationBarAndTheOptionsFillTheChosenView)
{
    // Button 3 of the bar shows page 4 and fills the view whose option is checked, here the first.
    window.cmdInst_Click(3);
    EXPECT_EQ(window.visiblePage(), 4);
    EXPECT_EQ(grid().rows(), 3) << "Need Calibration: SN1 alone";
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("SN1"));
    EXPECT_GT(grid().colWidth(11), 0) << "the page was laid out for the filled grid";

    option(2)->click();
    EXPECT_EQ(grid().cols(), 9);
    // The record view has a heading row and seven rows for each of the two entries: 1 + 2 × 7 =
    // 15.
    EXPECT_EQ(grid().rows(), 15);
    EXPECT_FALSE(print()->isEnabled());
    EXPECT_EQ(grid().colWidth(8), grid().colWidth(1)) << "laid out again for nine columns";

    option(1)->click();
    // The Calibration Date view has a heading and two rows per entry: 1 + 2 × 2 = 5.
    EXPECT_EQ(grid().rows(), 5);
    EXPECT_TRUE(print()->isEnabled());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(LastCalibrationControlsTest, ADefaultCheckedByCodeWaitsForTheNextVisit)
{
    window.cmdInst_Click(3);
    option(2)->click();
    ASSERT_FALSE(print()->isEnabled());
    // The window's defaults check the first view again without a click.
    option(0)->setChecked(true);
    EXPECT_EQ(grid().cols(), 9) << "no fill";
    window.cmdInst_Click(3);
    EXPECT_EQ(grid().rows(), 3);
    EXPECT_EQ(grid().cols(), 12);
    EXPECT_TRUE(print()->isEnabled()) << "Print follows the view shown, not only the clicks";
}

TEST_F(LastCalibrationControlsTest, TheDeleteMenuOfAnEntrysFirstRow)
{
    option(1)->click();
    // In this view rows 1–2 belong to SN1 and rows 3–4 to SN2, so row 2 is a second row.
    grid().setCurrentCell(2, 1);
    grid().pressRight(2, 4);
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "no menu on a second row";

    grid().setCurrentCell(3, 1);
    // An empty menu answer stands for a menu closed without a choice, so nothing is deleted.
    dialogs.answerMenu(QString());
    grid().pressRight(1, 4); // the press names another row: the current one counts
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().front().menu.size(), 1);
    EXPECT_EQ(dialogs.asked().front().menu.front().caption, QStringLiteral("Delete"));
    EXPECT_EQ(DatabaseHome::rowCount(QStringLiteral("cLatestHist")), 2) << "the menu was closed";

    dialogs.answerMenu(QStringLiteral("mnuHistDel"));
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    // The delete asks for the menu choice, a password and a Yes before the row goes, and the grid
    // is then filled again with SN1 alone.
    grid().pressRight(3, 1);
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Delete History : SerialNo=SN2"));
    EXPECT_EQ(DatabaseHome::rowCount(QStringLiteral("cLatestHist")), 1);
    EXPECT_EQ(grid().rows(), 3);

    option(2)->click();
    grid().setCurrentCell(1, 1);
    grid().pressRight(1, 1);
    // The count is still the four questions asked above.
    EXPECT_EQ(dialogs.asked().size(), 4) << "no menu in the record view";
}

TEST_F(LastCalibrationControlsTest, PrintHandsTheGridToThePrinterList)
{
    option(0)->click();
    int listed = 0;
    // The hook swaps in an empty printer list and a chooser that counts its calls and cancels with
    // -1, so no real printer is reached.
    controls.preparePrint = [&listed](PrintDriver &driver) {
        driver.printers = [] { return PrinterList::make({}, QString()); };
        driver.choosePrinter = [&listed](const PrinterList &) { return ++listed, -1; };
    };
    print()->click();
    EXPECT_EQ(listed, 1);
    option(2)->click();
    print()->click(); // disabled: no click reaches the page
    EXPECT_EQ(listed, 1);
}
