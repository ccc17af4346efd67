/*
 * Tests the Last Calibration page against a real test database. Each test stores
 * latest-calibration rows with latest::store, fills the page with SetCalHistory or
 * optHistory_Click, then drives deletion, view changes or printing. ScriptedDialogs hands out
 * queued answers in order and records every question asked. The fixture pins the page's clock to
 * Now and modMain::LimitDays to 30 so due colours are fixed, and it restores LimitDays afterwards.
 * The helpers stored, select and shownSerials read back the table and the grid, so each case
 * compares the database with the display.
 */
#include "LastCalibrationPage.h"

#include "AppSettings.h"
#include "DatabaseHome.h"
#include "GridModel.h"
#include "LatestCalibrationRows.h"
#include "PageColours.h"
#include "ScriptedDialogs.h"
#include "SharedValues.h"

#include "../print/PrintTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using latest::Row;

namespace {

// The fixed moment every due date is measured from. An entry's CH4 calibrated on 2024-01-10 plus
// the default CalLimit of 90 days gives 2024-04-09, which is 20 days after this Now.
const QDateTime Now = RunTime::makeDate(2024, 3, 20, 8, 0, 0);

using SharedValues::blanks;

// An entry downloaded `daysAgo` days before Now whose CH4 falls due in 20 days (orange).
Row entry(const QString &serialNo, const QString &userId, const QString &stationId, int daysAgo = 1)
{
    // WriteDates is Now minus daysAgo, so a smaller daysAgo is a newer download. The print test
    // relies on this for its newest-first order.
    return Row(serialNo, Now.addDays(-daysAgo))
        .set("UserID", userId)
        .set("StationID", stationId)
        .gas(1, QStringLiteral("CH4"), RunTime::makeDate(2024, 1, 10, 8, 0, 0));
}

// An entry that is not due.
Row notDue(const QString &serialNo, const QString &userId, const QString &stationId, int daysAgo = 1)
{
    // With CalDate at Now itself, the 90-day limit puts the due date 90 days away, far outside the
    // 30-day LimitDays window, so no view counts the entry as due.
    return entry(serialNo, userId, stationId, daysAgo).set(1, "CalDate", Now);
}

// Each test gets a fresh database from DatabaseHome, plus a grid, dialogs and a page built on
// them.
class LastCalibrationPageTest : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // Saved before it is overwritten so TearDown can put back whatever the program had.
        m_limitDays = modMain::LimitDays;
        // 30 days covers the entries' 20-day distance to their due date but not notDue's 90 days.
        modMain::LimitDays = 30;
        // Every fill asks this lambda for the moment, so the tests never depend on the wall clock.
        page.now = [] { return Now; };
    }
    void TearDown() override
    {
        // Restored before the base TearDown, so later tests see the original limit.
        modMain::LimitDays = m_limitDays;
        DatabaseHome::TearDown();
    }

    // The latest calibration rows left, as "serial/user/station", by key.
    static QStringList stored()
    {
        QStringList out;
        // store gives each row the next key in turn, so ordering by SeqNo returns rows in the
        // order they were stored.
        Recordset rs = query(QStringLiteral("Select SerialNo, UserID, StationID From cLatestHist Order By SeqNo;"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + u'/' + rs.field(1).toString() + u'/' + rs.field(2).toString();
        return out;
    }

    // Makes the first row of the entry shown with this serial number and user current.
    void select(const QString &serialNo, const QString &userId)
    {
        // Starts at row 1 to skip the heading. Only an entry's first row carries the serial number
        // and user in columns 1 and 2, so the match lands on that row.
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.text(r, 1) == serialNo && grid.text(r, 2) == userId) {
                grid.setCurrentCell(r, 1);
                return;
            }
        // A non-fatal failure: the case goes on, and its later expectations show what the click
        // did with no entry current.
        ADD_FAILURE() << "no entry " << serialNo.toStdString() << "/" << userId.toStdString();
    }

    // Second rows of an entry have an empty column 1 and are skipped, so each shown entry appears
    // once.
    QStringList shownSerials() const
    {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            if (!grid.text(r, 1).isEmpty())
                out << grid.text(r, 1);
        return out;
    }

    GridModel grid;
    ScriptedDialogs dialogs;
    // Built from grid and dialogs, which are declared above it and so already exist when it is
    // constructed.
    LastCalibrationPage page{grid, dialogs, StoredLogQuery(dbPath())};

private:
    // Holds the program's LimitDays between SetUp and TearDown.
    int16_t m_limitDays = 0;
};

} // namespace

// Every case is one deletion with the password accepted and Yes answered. Afterwards only other
// serial/user pairs stay in the table, the page is refilled, and exactly two questions were asked.
// Example: the first case removes SN1/U1 at ST1 and ST2 and keeps SN2, leaving 2·1+1 = 3 grid
// rows.
TEST_F(LastCalibrationPageTest, DeletionTakesEveryStationOfTheSerialNumberAndUser)
{
    const struct {
        const char *name;
        QList<Row> rows;
        int view;
        QString serialNo;
        QString userId;
        QStringList left;
        QStringList shown;
    } cases[] = {
        {"two stations go at once",
         {entry("SN1", "U1", "ST1"), entry("SN1", "U1", "ST2", 2), entry("SN2", "U1", "ST1", 3)},
         LastCalibrationFill::CalibrationDate, "SN1", "U1", {"SN2/U1/ST1"}, {"SN2"}},
        {"another user's entry stays",
         {entry("SN1", "U1", "ST1"), entry("SN1", "U2", "ST1", 2)},
         LastCalibrationFill::CalibrationDate, "SN1", "U2", {"SN1/U1/ST1"}, {"SN1"}},
        {"blank serial number and user",
         {entry(blanks(20), blanks(16), "ST1"), entry("SN1", "U1", "ST1", 2)},
         LastCalibrationFill::CalibrationDate, blanks(20), blanks(16), {"SN1/U1/ST1"}, {"SN1"}},
        {"apostrophes in the serial number and the user ID",
         {entry("SN'1", "O'NEIL", "ST1"), entry("SN'1", "ONEIL", "ST1", 2)},
         LastCalibrationFill::CalibrationDate, "SN'1", "O'NEIL", {"SN'1/ONEIL/ST1"}, {"SN'1"}},
        {"entries not due and not shown go too",
         {entry("SN1", "U1", "ST1"), notDue("SN1", "U1", "ST2", 2), notDue("SN2", "U1", "ST1", 3),
          entry("SN3", "U1", "ST1", 4)},
         LastCalibrationFill::NeedCalibration, "SN1", "U1", {"SN2/U1/ST1", "SN3/U1/ST1"}, {"SN3"}},
    };
    // The table is emptied at the start of each case, so rows from the previous case never count.
    for (const auto &c : cases) {
        exec(QStringLiteral("Delete From cLatestHist;"));
        latest::store(dbPath(), c.rows);
        page.view = c.view;
        ASSERT_TRUE(page.SetCalHistory()) << c.name;
        select(c.serialNo, c.userId);
        // asked() keeps growing across cases, so the count before the click isolates this case's
        // two questions.
        const qsizetype before = dialogs.asked().size();
        // Answers are consumed in the order they are queued: first the password, then the
        // confirmation.
        dialogs.answerPassword(true);
        dialogs.answer(Dialogs::Answer::Yes);
        EXPECT_TRUE(page.mnuHistDel_Click()) << c.name;
        EXPECT_EQ(stored(), c.left) << c.name;
        EXPECT_EQ(shownSerials(), c.shown) << c.name << ": the page is filled again";
        // Heading row plus two rows per shown entry: with one entry shown, 3 rows.
        EXPECT_EQ(grid.rows(), 2 * c.shown.size() + 1) << c.name;
        // The refill leaves the heading current, so no entry stays selected after a deletion.
        EXPECT_EQ(grid.currentRow(), 0) << c.name;
        ASSERT_EQ(dialogs.asked().size(), before + 2) << c.name << ": the password and the confirmation";
        const ScriptedDialogs::Question &confirm = dialogs.asked().back();
        // The confirmation names only the serial number, even though every station of that user
        // goes.
        EXPECT_EQ(confirm.text, QStringLiteral("Delete History : SerialNo=") + c.serialNo) << c.name;
        EXPECT_EQ(confirm.title, QStringLiteral("Delete History"));
        EXPECT_EQ(confirm.buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(confirm.icon, Dialogs::Icon::Information);
    }
}

// Four attempts: on rows with no instrument, with a wrong password, with No at the confirmation,
// and finally with both accepted. Only the last one changes the table.
TEST_F(LastCalibrationPageTest, NothingIsDeletedWithoutPasswordAndYes)
{
    latest::store(dbPath(), {entry("SN1", "U1", "ST1"), entry("SN2", "U1", "ST1", 2)});
    page.view = LastCalibrationFill::CalibrationDate;
    ASSERT_TRUE(page.SetCalHistory());
    const QStringList all = stored();

    // The heading row and an entry's second row name no instrument: nothing is asked.
    for (const int row : {0, 2}) {
        // Row 0 is the heading and row 2 is SN1's second row.
        grid.setCurrentCell(row, 1);
        EXPECT_FALSE(page.mnuHistDel_Click());
    }
    // Neither click reached a dialog, so the password is asked only once a row names an
    // instrument.
    EXPECT_TRUE(dialogs.asked().isEmpty());

    select("SN1", "U1");
    dialogs.answerPassword(false); // a wrong password, then the dialog closed
    EXPECT_FALSE(page.mnuHistDel_Click());
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::No);
    EXPECT_FALSE(page.mnuHistDel_Click());
    EXPECT_EQ(stored(), all);
    // The wrong password stopped the first click before the confirmation. The No stopped the
    // second after it.
    EXPECT_EQ(dialogs.asked().size(), 3) << "password, password, confirmation";

    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    EXPECT_TRUE(page.mnuHistDel_Click());
    // Only SN1/U1 went, so SN2 is all that is left.
    EXPECT_EQ(stored(), QStringList{"SN2/U1/ST1"});
}

// Removing the only due entry refills the page from an empty table. The third queued answer, Ok,
// closes that fill's message.
TEST_F(LastCalibrationPageTest, DeletingTheLastEntrySaysTheTableIsEmpty)
{
    latest::store(dbPath(), {entry("SN1", "U1", "ST1")});
    page.view = LastCalibrationFill::NeedCalibration;
    ASSERT_TRUE(page.SetCalHistory());
    // Row 1 is the sole entry's first row, made current through column 0 rather than through
    // select's column 1.
    grid.setCurrentCell(1, 0);
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.answer(Dialogs::Answer::Ok);
    EXPECT_TRUE(page.mnuHistDel_Click());
    const ScriptedDialogs::Question &said = dialogs.asked().back();
    EXPECT_EQ(said.text, QStringLiteral("Calibration data not found."));
    EXPECT_EQ(said.title, QStringLiteral("Data not found"));
    EXPECT_EQ(said.icon, Dialogs::Icon::Critical);
    // Only the heading is left, and no row can offer the popup.
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_FALSE(page.popupOffered());
}

// A trigger refuses to delete the ST2 row after the ST1 row has gone. The test expects both rows
// back, the grid untouched and an error naming the serial number and the database's reason.
TEST_F(LastCalibrationPageTest, AFailedDeletionIsShownAndChangesNothing)
{
    latest::store(dbPath(), {entry("SN1", "U1", "ST1"), entry("SN1", "U1", "ST2", 2)});
    page.view = LastCalibrationFill::CalibrationDate;
    ASSERT_TRUE(page.SetCalHistory());
    exec(QStringLiteral("Create Trigger refuse Before Delete On cLatestHist "
                        "When Old.StationID = 'ST2' Begin Select Raise(Abort, 'injected failure'); End;"));
    const QStringList all = stored();
    // Rows 1 and 3 are the first rows of the two entries, so these texts identify both entries as
    // shown.
    const QStringList shown = grid.rowTexts(1) + grid.rowTexts(3);
    select("SN1", "U1");
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    // Closes the error message that the failed deletion shows.
    dialogs.answer(Dialogs::Answer::Ok);
    EXPECT_FALSE(page.mnuHistDel_Click());
    EXPECT_EQ(stored(), all) << "the row deleted before the failure is back";
    EXPECT_EQ(grid.rowTexts(1) + grid.rowTexts(3), shown);
    // The page was not refilled, so the selection is still row 1.
    EXPECT_EQ(grid.currentRow(), 1) << "the page was not filled again";
    const ScriptedDialogs::Question &said = dialogs.asked().back();
    EXPECT_TRUE(said.text.startsWith(QStringLiteral("The entries of serial number SN1 cannot be deleted: ")))
        << said.text.toStdString();
    EXPECT_TRUE(said.text.contains(QStringLiteral("injected failure")));

    // The page stays usable.
    exec(QStringLiteral("Drop Trigger refuse;"));
    // With the trigger gone, the same selection deletes both stations in one click.
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.answer(Dialogs::Answer::Ok);
    EXPECT_TRUE(page.mnuHistDel_Click());
    EXPECT_TRUE(stored().isEmpty());
}

// The damage accumulates: the cases are not undone, so each later case adds to the earlier ones.
// The expected reason is always the one the newest damage produces.
TEST_F(LastCalibrationPageTest, ATableThatCannotBeReadLeavesThePageAsItWas)
{
    latest::store(dbPath(), {entry("SN1", "U1", "ST1")});
    page.view = LastCalibrationFill::CalibrationDate;
    ASSERT_TRUE(page.SetCalHistory());
    const QStringList first = grid.rowTexts(1);

    const struct {
        const char *name;
        std::function<void()> damage;
        const char *reason;
    } cases[] = {
        {"a value that does not fit", [] { exec(QStringLiteral("Update cLatestHist Set CalLimit = 99999;")); },
         "99999"},
        {"no table", [] { exec(QStringLiteral("Drop Table cLatestHist;")); }, "cLatestHist"},
        {"no database file", [this] { ASSERT_TRUE(QFile::remove(dbPath())); }, "QUARDO.mdb"},
    };
    // Both views are tried after each damage. Every failed fill keeps the three rows of the last
    // good fill and shows an exclamation box that starts with the fixed text.
    for (const auto &c : cases) {
        c.damage();
        for (const int view : {0, 2}) {
            // One Ok per click, for the error box the failed fill shows.
            dialogs.answer(Dialogs::Answer::Ok);
            page.optHistory_Click(view);
            EXPECT_EQ(grid.rows(), 3) << c.name;
            EXPECT_EQ(grid.rowTexts(1), first) << c.name;
            const ScriptedDialogs::Question &said = dialogs.asked().back();
            EXPECT_TRUE(said.text.startsWith(QStringLiteral("The calibration list cannot be read: ")));
            EXPECT_TRUE(said.text.contains(QLatin1String(c.reason))) << said.text.toStdString();
            EXPECT_EQ(said.icon, Dialogs::Icon::Exclamation);
        }
        // The inner loop ended with a click on view 2. The message names that view Calibration
        // Record, and printing stays off even though the grid still shows the earlier fill.
        EXPECT_FALSE(page.printEnabled()) << "Calibration Record is chosen";
    }
}

// The blank-serial entry is newer, so it comes first. In the two-row views its rows are 1 and 2,
// and SN2's rows are 3 and 4. Only an entry's first row offers the popup, and the Calibration
// Record view never does.
TEST_F(LastCalibrationPageTest, PopupOnlyOnAnEntrysFirstRowInATwoRowView)
{
    latest::store(dbPath(), {entry(blanks(20), "U1", "ST1"), entry("SN2", "U1", "ST1", 2)});
    const struct {
        int view;
        int row;
        bool offered;
    } cases[] = {
        {LastCalibrationFill::NeedCalibration, 0, false},   // the heading, as after every fill
        {LastCalibrationFill::NeedCalibration, 1, true},    // a blank serial number shows 20 blanks
        {LastCalibrationFill::NeedCalibration, 2, false},   // a second row
        {LastCalibrationFill::CalibrationDate, 3, true},
        {LastCalibrationFill::CalibrationDate, 4, false},
        {LastCalibrationFill::CalibrationRecord, 1, false}, // first row of an instrument
        {LastCalibrationFill::CalibrationRecord, 8, false},
    };
    for (const auto &c : cases) {
        // Each click refills the grid and leaves the heading current, which is why popupOffered is
        // false before the row is set.
        page.optHistory_Click(c.view);
        EXPECT_FALSE(page.popupOffered()) << "no entry is current after a fill";
        grid.setCurrentCell(c.row, 0);
        EXPECT_EQ(page.popupOffered(), c.offered) << c.view << " row " << c.row;
        EXPECT_EQ(page.printEnabled(), c.view != LastCalibrationFill::CalibrationRecord);
    }
}

// moment is captured by reference, so each SetCalHistory reads its current value. On 2024-03-01
// the due date of 2024-04-09 is 39 days off, beyond 30, so no colour. At 09:00 on 2024-04-09 it is
// past due and shows Overdue. Back on 2024-03-20 it is 20 days off, but a LimitDays of 0 leaves it
// uncoloured.
TEST_F(LastCalibrationPageTest, TheFillUsesTheMomentOfEachCall)
{
    latest::store(dbPath(), {entry("SN1", "U1", "ST1")});
    page.view = LastCalibrationFill::CalibrationDate;
    QDateTime moment = RunTime::makeDate(2024, 3, 1, 8, 0, 0);
    page.now = [&moment] { return moment; };
    ASSERT_TRUE(page.SetCalHistory());
    // Row 2 is the entry's second row. Column 4 sits under Port1 in the printed heading, which is
    // slot 1's CH4.
    EXPECT_EQ(grid.backColor(2, 4), 0);
    moment = RunTime::makeDate(2024, 4, 9, 9, 0, 0);
    ASSERT_TRUE(page.SetCalHistory());
    EXPECT_EQ(grid.backColor(2, 4), PageColours::Overdue);
    modMain::LimitDays = 0;
    moment = RunTime::makeDate(2024, 3, 20, 8, 0, 0);
    ASSERT_TRUE(page.SetCalHistory());
    EXPECT_EQ(grid.backColor(2, 4), 0) << "LimitDays is read at each fill";
}

namespace {

// Adds a print helper to the page fixture, so each print test starts from the same database and
// page.
class LastCalibrationPrintTest : public LastCalibrationPageTest
{
protected:
    // Print on the PDF entry of the printer list into `path`, through the program's printer
    // surface.
    PrintDriver::Outcome printToPdf(const QString &path)
    {
        PrintDriver driver(dialogs);
        // An empty printer list still holds the PDF entry, and choosePrinter selects it by
        // pdfIndex.
        driver.printers = [] { return PrinterList::make({}, QString()); };
        driver.choosePrinter = [](const PrinterList &list) { return list.pdfIndex; };
        // Queued as the answer to the file question the PDF printer asks.
        dialogs.answerFile(path);
        return page.cmdLastCal_Click(driver);
    }
};

} // namespace

// Sixty entries, numbered 1 to 60 days old, must print on three landscape pages. Each page carries
// the title and the heading row, every serial number appears exactly once, and the newest download
// comes first.
TEST_F(LastCalibrationPrintTest, SixtyEntriesOnLandscapePagesHeadingFirst)
{
    QList<Row> rows;
    for (int k = 1; k <= 60; ++k)
        rows << entry(QStringLiteral("SN%1").arg(k, 2, 10, QLatin1Char('0')), "U1", "ST1", k);
    latest::store(dbPath(), rows);
    page.view = LastCalibrationFill::CalibrationDate;
    ASSERT_TRUE(page.SetCalHistory());
    const QString pdf = file(QStringLiteral("list.pdf"));
    ASSERT_EQ(printToPdf(pdf), PrintDriver::Outcome::Printed);

    const QSizeF size = printtest::pdfPageSize(pdf);
    EXPECT_GT(size.width(), size.height()) << "landscape";
    EXPECT_EQ(printtest::pdfPages(pdf), 3);
    const QStringList pages = printtest::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    const QRegularExpression heading(QStringLiteral(
        R"(No\.\s+SerialNo\s+UserID\s+StationID\s+Port1\s+Port2\s+Port3\s+Port4\s+Port5\s+Port6\s+Port7\s+Last Download)"));
    for (const QString &text : pages) {
        EXPECT_TRUE(text.contains(QStringLiteral("QUARDO Data Logger (Last Calibration)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(heading)) << "every page starts with the heading row";
    }
    const QString all = pages.join(QString());
    for (int k = 1; k <= 60; ++k)
        EXPECT_EQ(all.count(QStringLiteral("SN%1").arg(k, 2, 10, QLatin1Char('0'))), 1) << k;
    // SN01 is 1 day old and SN60 is 60, so newest first puts SN01 ahead.
    EXPECT_LT(all.indexOf(QStringLiteral("SN01")), all.indexOf(QStringLiteral("SN60"))) << "newest download first";
    // The gas name followed by its unit in brackets, using the default unit %LEL from Row::gas.
    EXPECT_TRUE(all.contains(QStringLiteral("CH4(100%LEL)")));
}

// An empty grid still prints one page with the title. The heading texts are printed only when the
// table has rows that this view filters out, not when the table itself is empty.
TEST_F(LastCalibrationPrintTest, TitleAndHeadingRowWithoutEntries)
{
    const struct {
        const char *name;
        QList<Row> rows;
        bool headingTexts;
    } cases[] = {
        {"no entry due", {notDue("SN1", "U1", "ST1")}, true},
        {"empty table", {}, false},
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("Delete From cLatestHist;"));
        latest::store(dbPath(), c.rows);
        // Only the empty table makes the fill show a message, so only then is an Ok queued.
        if (c.rows.isEmpty())
            dialogs.answer(Dialogs::Answer::Ok); // the empty table's message
        page.optHistory_Click(LastCalibrationFill::NeedCalibration);
        ASSERT_EQ(grid.rows(), 1) << c.name;
        // The same file name is reused, so each case overwrites the previous PDF.
        const QString pdf = file(QStringLiteral("empty.pdf"));
        ASSERT_EQ(printToPdf(pdf), PrintDriver::Outcome::Printed) << c.name;
        EXPECT_EQ(printtest::pdfPages(pdf), 1) << c.name;
        const QString text = printtest::pdfPageTexts(pdf).join(QString());
        EXPECT_TRUE(text.contains(QStringLiteral("(Last Calibration)"))) << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("SerialNo")), c.headingTexts) << c.name;
        EXPECT_FALSE(text.contains(QStringLiteral("SN1"))) << c.name;
    }
    // Each printToPdf asks one file question, and the empty table added its message.
    EXPECT_EQ(dialogs.asked().size(), 3) << "two PDF files and the empty table's message";
}

// In the Calibration Record view, the print command returns Cancelled before asking for a printer.
TEST_F(LastCalibrationPrintTest, NoPrintFromTheRecordView)
{
    latest::store(dbPath(), {entry("SN1", "U1", "ST1")});
    page.optHistory_Click(LastCalibrationFill::CalibrationRecord);
    PrintDriver driver(dialogs);
    int listed = 0;
    // The comma expression counts the call and then returns -1. Had it been reached, listed would
    // be non-zero.
    driver.choosePrinter = [&listed](const PrinterList &) { return ++listed, -1; };
    EXPECT_EQ(page.cmdLastCal_Click(driver), PrintDriver::Outcome::Cancelled);
    EXPECT_EQ(listed, 0) << "the printer list is not even asked for";
}
