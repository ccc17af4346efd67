/*
 * Checks how the last-calibration grid is filled from a recordset of instrument entries in each of
 * its three views. The Need Calibration and Calibration Date views give each entry two rows: a
 * title row with the number, the IDs and the gas titles, and a dates row. The Calibration Record
 * view gives each entry seven rows, one per gas slot. Due states come from the calibration date,
 * the entry's CalLimit, LimitDays and an explicit now; ReadingCell turns one stored reading into
 * its text.
 */
#include "LastCalibrationFill.h"

#include "DatabaseError.h"
#include "GridModel.h"
#include "LatestCalibrationRows.h"
#include "PageColours.h"
#include "RunTime.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <optional>

using latest::Row;
using namespace LastCalibrationFill;

namespace {

// These are the colour values the fill writes into cell backgrounds; 0 is a cell left uncoloured.
constexpr int32_t OverdueRed = PageColours::Overdue;
constexpr int32_t Orange = PageColours::DueSoon;
constexpr int32_t Pink = PageColours::Rgb(255, 64, 224);

// A calibration on 10 January 2024 at 08:00 with CalLimit 90, so due on
// 9 April 2024 at 08:00.
const QDateTime CalDate = RunTime::makeDate(2024, 1, 10, 8, 0, 0);
// Against the due date of 9 April 08:00, March1 leaves 39 days, March20 leaves 20 (below LimitDays
// 30), and April9 is an hour past it.
const QDateTime March1 = RunTime::makeDate(2024, 3, 1, 8, 0, 0);
const QDateTime March20 = RunTime::makeDate(2024, 3, 20, 8, 0, 0);
const QDateTime April9 = RunTime::makeDate(2024, 4, 9, 9, 0, 0);
const QDateTime FillNow = March20;

using SharedValues::blanks;

// An entry downloaded yesterday whose slot 1 is CH4 calibrated at `calDate`.
Row entry(const QString &serialNo, const QDateTime &calDate = CalDate)
{
    return Row(serialNo, FillNow.addDays(-1)).gas(1, QStringLiteral("CH4"), calDate);
}

// Wraps the rows into a recordset and fills the grid; the result is the number of entries read, or
// -1 for a view that does not exist.
int fill(GridModel &grid, const QList<Row> &rows, int view, int16_t limitDays = 30, const QDateTime &now = FillNow)
{
    return Fill(grid, latest::recordset(rows), view, limitDays, now);
}

// Every cell of the grid is centred.
bool allCentred(const GridModel &grid)
{
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (grid.alignment(r, c) != GridModel::Align::Centre)
                return false;
    return true;
}

// Twelve columns: the number, three IDs, the seven gas slots and the download date.
const QStringList TwoRowHeading{"No.",   "SerialNo", "UserID", "StationID", "Port1", "Port2",
                                 "Port3", "Port4",    "Port5",  "Port6",     "Port7", "Last Download"};
const QStringList RecordHeading{"No.",   "SerialNo", "UserID", "StationID",    "Gas",
                                "Before", "After",    "A.Cal.", "Cal.Due(Days)"};

} // namespace

TEST(LastCalibrationFill, AnEmptyTableLeavesTheHeadingRowAlone)
{
    const struct {
        int view;
        QStringList heading;
    } cases[] = {
        {NeedCalibration, QStringList(12, QString())},
        {CalibrationDate, QStringList(12, QString())},
        {CalibrationRecord, RecordHeading},
    };
    for (const auto &c : cases) {
        GridModel grid;
        // A coloured two-entry fill comes first, so each case shows what an empty fill clears.
        fill(grid, {entry(QStringLiteral("OLD")), entry(QStringLiteral("OLDER"))}, CalibrationDate);
        grid.setBackColor(2, 4, OverdueRed);
        EXPECT_EQ(fill(grid, {}, c.view), 0);
        ASSERT_EQ(grid.rows(), 1) << c.view;
        // When no entry is read, the two-row views blank their heading, while the record view
        // keeps its titles.
        EXPECT_EQ(grid.rowTexts(0), c.heading) << c.view;
        EXPECT_EQ(grid.fixedRows(), 1);
        EXPECT_TRUE(allCentred(grid)) << c.view;
    }
}

TEST(LastCalibrationFill, EntriesInQueryOrderNumberedByTheirPosition)
{
    // Newest download first: A is overdue, B is not due, C is due soon.
    const QList<Row> rows{entry(QStringLiteral("A"), CalDate.addDays(-30)), entry(QStringLiteral("B"), FillNow),
                          entry(QStringLiteral("C"), CalDate)};
    // A is calibrated 30 days before C, so its due date of 10 March has passed; C has 20 days
    // left.
    GridModel grid;
    // All three entries are counted although B is filtered out; the grid holds a heading and two
    // rows each for A and C.
    EXPECT_EQ(fill(grid, rows, NeedCalibration), 3);
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.rowTexts(0), TwoRowHeading);
    EXPECT_EQ(grid.rowTexts(1).mid(0, 5), (QStringList{"1", "A", "USER", "ST1", "CH4(100%LEL)"}));
    // C keeps its query position 3 as its number, not its place in the list that is shown.
    EXPECT_EQ(grid.rowTexts(3).mid(0, 2), (QStringList{"3", "C"}));
    // Colours sit on an entry's second row, in slot 1's column.
    EXPECT_EQ(grid.backColor(2, 4), OverdueRed);
    EXPECT_EQ(grid.backColor(4, 4), Orange);

    EXPECT_EQ(fill(grid, rows, CalibrationDate), 3);
    ASSERT_EQ(grid.rows(), 7);
    for (int k = 0; k < 3; ++k) {
        const QStringList first = grid.rowTexts(2 * k + 1);
        const QStringList second = grid.rowTexts(2 * k + 2);
        EXPECT_EQ(first[0], QString::number(k + 1));
        EXPECT_EQ(first[1], QString(QChar(u'A' + k)));
        EXPECT_EQ(first[11], QString()) << "the first row has no download date";
        EXPECT_EQ(second.mid(0, 4), QStringList(4, QString())) << "the second row has no number or IDs";
        EXPECT_EQ(second[11], RunTime::generalDate(FillNow.addDays(-1)));
    }
    EXPECT_EQ(grid.backColor(4, 4), 0) << "B is not due";
    EXPECT_EQ(grid.currentRow(), 0) << "no entry is current after a fill";
    EXPECT_TRUE(allCentred(grid));
}

// The date cell of slot 1 on the entry's second row, its colour, and whether it puts the
// entry into the Need Calibration view.
TEST(LastCalibrationFill, CalibrationDateCellsAndTheNeedFilter)
{
    const QDateTime yesterday = FillNow.addDays(-1);
    // Each case fills the date view and then the Need view with the same entry and clock.
    const struct {
        const char *name;
        Row row;
        int16_t limitDays;
        QDateTime now;
        QString text;
        int32_t colour;
    } cases[] = {
        {"not due on 1 March (39 days left)", entry("E"), 30, March1, RunTime::generalDate(CalDate), 0},
        {"due soon on 20 March (20 days left)", entry("E"), 30, March20, RunTime::generalDate(CalDate), Orange},
        {"overdue on 9 April at 09:00", entry("E"), 30, April9, RunTime::generalDate(CalDate), OverdueRed},
        {"LimitDays 0 is never orange", entry("E"), 0, March20, RunTime::generalDate(CalDate), 0},
        {"CalLimit 0: a past date is overdue", entry("E", yesterday).set("CalLimit", 0), 30, FillNow,
         RunTime::generalDate(yesterday), OverdueRed},
        {"disabled slot", entry("E").disable(1), 30, April9, "-----", 0},
        {"Null Enable is disabled", entry("E").set(1, "Enable", RunTime::Null()), 30, April9, "-----", 0},
        {"date 0", entry("E", RunTime::dateZero()), 30, FillNow, "", 0},
        {"negative date", entry("E", RunTime::dateZero().addDays(-3)), 30, FillNow, "", 0},
        {"date in 1999", entry("E", RunTime::makeDate(1999, 12, 31, 8, 0, 0)), 30, FillNow, "", 0},
        {"Null date", entry("E").set(1, "CalDate", RunTime::Null()), 30, FillNow, "", 0},
        {"Null CalLimit: the date without a due state", entry("E").set("CalLimit", RunTime::Null()), 30, April9,
         RunTime::generalDate(CalDate), 0},
    };
    for (const auto &c : cases) {
        GridModel grid;
        fill(grid, {c.row}, CalibrationDate, c.limitDays, c.now);
        EXPECT_EQ(grid.text(2, 4), c.text) << c.name;
        EXPECT_EQ(grid.backColor(2, 4), c.colour) << c.name;
        EXPECT_EQ(grid.text(1, 4), QStringLiteral("CH4(100%LEL)")) << c.name << ": the title stays";
        fill(grid, {c.row}, NeedCalibration, c.limitDays, c.now);
        // An entry enters the Need view only when its slot 1 date got a colour; its two rows then
        // follow the heading.
        EXPECT_EQ(grid.rows(), c.colour != 0 ? 3 : 1) << c.name;
        EXPECT_EQ(grid.rowTexts(0), TwoRowHeading) << c.name;
    }
}

TEST(LastCalibrationFill, AnOldDownloadIsPinkButNeverMakesAnEntryDue)
{
    const struct {
        std::optional<double> daysAgo; // nullopt: Null
        int16_t limitDays;
        bool pink;
    } cases[] = {
        {100, 0, true},   {100, 30, true}, {100, 32767, true},
        {90, 0, false},   {92, 0, true},   // 91 days on their own
        {61.5, 30, false}, {62, 30, true}, // 29.5 days left round to 30, not less than 30
        {std::nullopt, 30, false},
    };
    // The download age alone decides pink. The cases fit 91 days minus the age, rounded, being
    // below LimitDays: with LimitDays 0, an age of 92 leaves -1, which is below, and an age of 90
    // leaves 1, which is not.
    for (const auto &c : cases) {
        // No gas slot is set, so the Need view stays empty whatever colour the download date gets.
        Row row = Row(QStringLiteral("P"), QDateTime());
        // Days become milliseconds so that fractional ages such as 61.5 days are kept.
        row.set("WriteDates", c.daysAgo ? QVariant(FillNow.addMSecs(-qint64(*c.daysAgo * 86'400'000))) : RunTime::Null());
        GridModel grid;
        fill(grid, {row}, CalibrationDate, c.limitDays);
        EXPECT_EQ(grid.backColor(2, 11), c.pink ? Pink : 0) << c.daysAgo.value_or(-1) << " " << c.limitDays;
        EXPECT_EQ(grid.text(2, 11).isEmpty(), !c.daysAgo.has_value());
        fill(grid, {row}, NeedCalibration, c.limitDays);
        EXPECT_EQ(grid.rows(), 1);
    }
}

TEST(LastCalibrationFill, BlankAndNullIdentifiersShowAsBlanks)
{
    GridModel grid;
    fill(grid,
         {entry(QStringLiteral("   ")).set("UserID", QString()).set("StationID", RunTime::Null()),
          entry(QString()).set("SerialNo", RunTime::Null()).set("StationID", QStringLiteral("A'B ")),
          entry(QStringLiteral(" SN 1 "))},
         CalibrationDate);
    // With two rows per entry, the entries sit on rows 1, 3 and 5. A serial number of spaces, an
    // empty UserID and Null IDs all show as runs of blanks: 20 for the serial number and 16 for
    // the others.
    EXPECT_EQ(grid.rowTexts(1).mid(1, 3), (QStringList{blanks(20), blanks(16), blanks(16)}));
    EXPECT_EQ(grid.rowTexts(3).mid(1, 3), (QStringList{blanks(20), "USER", "A'B "}));
    EXPECT_EQ(grid.text(5, 1), QStringLiteral(" SN 1 ")) << "a serial number with a character shows as stored";
}

TEST(LastCalibrationFill, GasTitlesOfEverySlotEnabledOrNot)
{
    Row row = entry(QStringLiteral("T"));
    // Slot 2 gets no calibration through gas(), yet its title is built from its name, its full
    // scale with Point decimals and its unit.
    row.set(2, "Name", "O2").set(2, "Unit", "vol%").set(2, "Full", 25.0).set(2, "Point", 1);
    row.set(3, "Name", "CO").set(3, "Unit", "ppm").set(3, "Full", RunTime::Null());
    row.set(4, "Name", RunTime::Null());
    GridModel grid;
    for (const int view : {CalibrationDate, CalibrationRecord}) {
        fill(grid, {row}, view);
        // Titles sit on the title row at column 3 + slot in the date view, and on the slot's own
        // row at column 4 in the record view.
        const auto title = [&](int slot) {
            return view == CalibrationRecord ? grid.text(slot, 4) : grid.text(1, 3 + slot);
        };
        EXPECT_EQ(title(1), QStringLiteral("CH4(100%LEL)"));
        EXPECT_EQ(title(2), QStringLiteral("O2(25.0vol%)")) << "disabled, titled all the same";
        EXPECT_EQ(title(3), QString()) << "a Null full scale";
        EXPECT_EQ(title(4), QStringLiteral("---(---)")) << "a Null name is no name";
        EXPECT_EQ(title(7), QStringLiteral("---(---)"));
    }
}

TEST(LastCalibrationFill, RecordViewHasSevenRowsPerInstrument)
{
    Row first = entry(QStringLiteral("R1"));
    for (int slot = 2; slot <= 4; ++slot)
        first.gas(slot, QStringLiteral("G%1").arg(slot), CalDate);
    Row second = entry(QStringLiteral("R2")).disable(1);
    GridModel grid;
    EXPECT_EQ(fill(grid, {first}, CalibrationRecord), 1);
    ASSERT_EQ(grid.rows(), 8);
    EXPECT_EQ(grid.rowTexts(0), RecordHeading);
    // Slots 5 to 7 were never given a gas, so they carry the empty title and dashes for every
    // value.
    for (int slot = 5; slot <= 7; ++slot)
        EXPECT_EQ(grid.rowTexts(slot).mid(4), (QStringList{"---(---)", "-----", "-----", "-----", "-----"}));
    EXPECT_EQ(grid.currentRow(), 0) << "the list shows from its top";
    EXPECT_EQ(grid.currentCol(), 0);

    fill(grid, {first, second, entry(QStringLiteral("R3"))}, CalibrationRecord);
    ASSERT_EQ(grid.rows(), 22);
    // Each block starts at row 7k + 1, and row / 7 + 1 gives the entry's number there: row 8 gives
    // 2 and row 15 gives 3.
    for (int row = 1; row <= 21; ++row) {
        const QStringList ids = grid.rowTexts(row).mid(0, 4);
        if ((row - 1) % 7 == 0)
            EXPECT_EQ(ids, (QStringList{QString::number(row / 7 + 1), QStringLiteral("R%1").arg(row / 7 + 1), "USER",
                                        "ST1"}));
        else
            EXPECT_EQ(ids, QStringList(4, QString())) << row;
    }
    EXPECT_EQ(grid.rowTexts(8).mid(4), (QStringList{"CH4(100%LEL)", "-----", "-----", "-----", "-----"}))
        << "a disabled slot 1 keeps the instrument's number and IDs";
    EXPECT_TRUE(allCentred(grid));
}

TEST(LastCalibrationFill, RecordViewDueDays)
{
    const struct {
        QDateTime calDate;
        QDateTime now;
        QString text;
        int32_t colour;
    } cases[] = {
        {CalDate, March1, "Remaining 39 Day", 0},
        {CalDate, March20, "Remaining 20 Day", Orange},
        {CalDate, April9, "Now", OverdueRed},
        {RunTime::makeDate(1999, 6, 1), March1, "", 0},
        {RunTime::dateZero(), March1, "", 0},
    };
    for (const auto &c : cases) {
        GridModel grid;
        fill(grid, {entry(QStringLiteral("D"), c.calDate)}, CalibrationRecord, 30, c.now);
        // Days left are counted up to 9 April 08:00, and any moment past it reads Now. A date
        // before 2000, or date zero, gives no text.
        EXPECT_EQ(grid.text(1, 8), c.text);
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(grid.backColor(1, col), col == 8 ? c.colour : 0) << col;
    }
}

TEST(LastCalibrationFill, ReadingTexts)
{
    // -101 marks a range field as unset, so a Range left at its defaults has no high range.
    struct Range {
        float fullScale = 100;
        float highFullScale = -101;
        float changeOver = -101;
        int16_t highDecimals = -101;
        QString highUnit;
    };
    const Range plain;
    // With a high range, a value above the full scale is shown scaled. The cases fit value ×
    // change-over ÷ 100: 150 gives 7.5 and 2000 gives 100.0, while 2500 gives 125, above the high
    // full scale, so it reads OVER.
    const Range high{100, 100, 5, 1, QStringLiteral("vol%")};
    // Without a high unit, the scaled value takes the main unit.
    const Range highNoUnit{100, 100, 5, 1, QString()};
    const auto fullScale = [](float f) {
        Range r;
        r.fullScale = f;
        return r;
    };
    // An unset full scale shows dashes for every value, failure codes included.
    const Range unset = fullScale(-101);
    const struct {
        float value;
        Range range;
        QString text;
    } cases[] = {
        {50, plain, "50 %LEL"},      {100, plain, "100 %LEL"},   {0, plain, "0 %LEL"},
        {120, plain, "OVER"},        {-2, plain, "OVER"},        {-131, plain, "Fail(Span)"},
        {-130, plain, "Fail(Air)"},  {-101, plain, "-----"},     {150, high, "7.5 vol%"},
        {2000, high, "100.0 vol%"},  {2500, high, "OVER"},       {120, highNoUnit, "6.0 %LEL"},
        {50, unset, "-----"},        {-131, unset, "-----"},     {99.5f, fullScale(99.5f), "OVER"}, // rounded up above the full scale
    };
    // -131 and -130 are failure codes and -101 is no reading. -2 is none of these and reads OVER,
    // like a value above the full scale.
    for (const auto &c : cases)
        EXPECT_EQ(ReadingCell(c.value, 0, c.range.fullScale, QStringLiteral("%LEL"), c.range.highFullScale,
                              c.range.changeOver, c.range.highDecimals, c.range.highUnit),
                  c.text)
            << c.value;
}

TEST(LastCalibrationFill, RecordViewReadingCells)
{
    Row row = entry(QStringLiteral("V"));
    // Slot 1's three readings each take their own path: plain, high range and failure code.
    row.set(1, "Before", 50.0).set(1, "After", 150.0).set(1, "AutoCal", -131.0);
    row.set(1, "_IRHiFs", 100.0).set(1, "_IRHiChg", 5.0).set(1, "_IRHiPnt", 1).set(1, "_IRHiUnit", "vol%");
    Row nulls = entry(QStringLiteral("N")).set(1, "Before", RunTime::Null());
    GridModel grid;
    fill(grid, {row, nulls}, CalibrationRecord);
    EXPECT_EQ(grid.rowTexts(1).mid(5, 3), (QStringList{"50 %LEL", "7.5 vol%", "Fail(Span)"}));
    // The Null Before gives an empty cell, while the untouched After and A.Cal show dashes.
    EXPECT_EQ(grid.rowTexts(8).mid(5, 3), (QStringList{"", "-----", "-----"}));
}

TEST(LastCalibrationFill, AValueThatDoesNotFitLeavesTheGridAsItWas)
{
    GridModel grid;
    fill(grid, {entry(QStringLiteral("KEEP"))}, CalibrationDate);
    // 70000 is out of range and "soon" is not a number; either one stops the fill with
    // DatabaseError.
    for (const QVariant &bad : {QVariant(70000), QVariant(QStringLiteral("soon"))}) {
        // NEW is read before BAD throws, yet the grid still holds the KEEP fill, its colour
        // included.
        EXPECT_THROW(fill(grid, {entry(QStringLiteral("NEW")), entry(QStringLiteral("BAD")).set("CalLimit", bad)},
                          CalibrationRecord),
                     DatabaseError);
        EXPECT_EQ(grid.rows(), 3);
        EXPECT_EQ(grid.text(1, 1), QStringLiteral("KEEP"));
        EXPECT_EQ(grid.backColor(2, 4), Orange);
    }
    EXPECT_EQ(fill(grid, {entry(QStringLiteral("NEW"))}, 3), -1) << "no view chosen";
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("KEEP"));
}
