/*
 * Checks how SetPageView::Fill builds the Set page from an instrument record, the default record
 * for titles and the link state: header texts, list indices, the alarm-point grid and the
 * calibration grid. With the link idle (0) it shows the empty look, with Linked the data look, and
 * in every case it leaves the record as it was. SetPageSelections writes a user's choice into the
 * record and raises its change flags, and MarkOptionCells paints inconsistent levels red. The two
 * helpers list cells by row and then column, matching the order of the expected lists.
 */
#include "SetPageSelections.h"
#include "SetPageView.h"
#include "SharedValues.h"

#include "PageColours.h"
#include "PageRecords.h"

#include <gtest/gtest.h>

namespace {

using SharedValues::Linked;
using SharedValues::Dash;

// Lists the cells whose background is fixed.
QList<std::pair<int, int>> fixedCells(const GridFill &g)
{
    QList<std::pair<int, int>> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g.cell(r, c).fixedBack)
                out.append({r, c});
    return out;
}

// Lists the cells painted with the Overdue background.
QList<std::pair<int, int>> redCells(const GridFill &g)
{
    QList<std::pair<int, int>> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g.cell(r, c).back == PageColours::Overdue)
                out.append({r, c});
    return out;
}

// The record holds an interval of 15, yet the list shows "180". There are nine rows: two header
// rows and seven channels. The fixed cells are the STEL and TWA columns (3 and 4) of the CH4 and
// OXY rows (2 and 3).
TEST(SetPageFill, EmptyLookShowsDefaultTitlesAndWritesNothing)
{
    clsInstrument record; // nothing read yet
    record.setIntervals(15);
    const clsInstrument before = record;

    const SetPageView view = SetPageView::Fill(record, PageRecords::Defaults(), 0);

    EXPECT_FALSE(view.dataLook);
    EXPECT_EQ(view.serialNo, QString());
    EXPECT_EQ(view.stationId, QString());
    EXPECT_EQ(view.userId, QString());
    EXPECT_EQ(SetPageView::IntervalItems().at(view.intervalIndex), QStringLiteral("180"));
    const GridFill &g = view.alarmPoints;
    ASSERT_EQ(g.rows(), 9);
    ASSERT_EQ(g.cols(), 6);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"", "Warning and Alarm point", "Warning and Alarm point",
                                          "Warning and Alarm point", "Warning and Alarm point", ""}));
    EXPECT_EQ(g.rowTexts(1), (QStringList{"Gas", "Warning", "Alarm", "STEL", "TWA", "Auto Cal."}));
    EXPECT_EQ(g.rowTexts(2), (QStringList{"CH4(100%LEL)", Dash, Dash, Dash, Dash, Dash}));
    EXPECT_EQ(g.rowTexts(3), (QStringList{"OXY(25.0vol%)", Dash, Dash, Dash, Dash, Dash}));
    EXPECT_EQ(g.rowTexts(8), (QStringList{"---(---)", Dash, Dash, Dash, Dash, Dash}));
    EXPECT_EQ(fixedCells(g), (QList<std::pair<int, int>>{{2, 3}, {2, 4}, {3, 3}, {3, 4}}));
    EXPECT_TRUE(redCells(g).isEmpty());
    EXPECT_EQ(g.mergedRows, std::vector<int>{0});
    EXPECT_TRUE(g.cell(0, 1).centred);
    EXPECT_TRUE(g.cell(1, 1).centred && g.cell(8, 5).centred);
    EXPECT_FALSE(g.cell(2, 0).centred);
    // Opening the page is no choice of the user: the interval stays, no flag is raised.
    EXPECT_EQ(record, before);
}

// Inert mode on and accepted (InvalidIF 0) adds a tenth row. In the empty look that row stays
// blank in all six columns.
TEST(SetPageFill, EmptyLookWithTheInertRowLeavesItsLastRowEmpty)
{
    clsInstrument record;
    record.setInertOnOff(1);
    record.setInvalidIF(0);
    const GridFill g = SetPageView::Fill(record, PageRecords::Defaults(), 0).alarmPoints;
    ASSERT_EQ(g.rows(), 10);
    EXPECT_EQ(g.rowTexts(9), QStringList(6, QString()));
}

// The list indices are the stored numbers minus one: XV_(0) = 3 gives 2 and XV_(1) = 2 gives 1.
// The grid has eleven rows: two headers, seven channels and derived channels 7 and 8 in rows 9 and
// 10. Derived rows fix columns 3 to 5.
TEST(SetPageFill, DataLookShowsLevelsWithDecimalsAndUnits)
{
    clsInstrument record = PageRecords::ReadRecord();
    const clsInstrument before = record;

    const SetPageView view = SetPageView::Fill(record, PageRecords::Defaults(), Linked);

    EXPECT_TRUE(view.dataLook);
    EXPECT_EQ(view.serialNo, QStringLiteral("SN0001"));
    EXPECT_EQ(view.stationId, QStringLiteral("ST-A"));
    EXPECT_EQ(view.userId, QStringLiteral("USER B"));
    EXPECT_EQ(view.stationIndex, 2);
    EXPECT_EQ(view.userIndex, 1);
    EXPECT_EQ(view.stations.size(), 128);
    EXPECT_EQ(view.users.size(), 32);
    EXPECT_EQ(SetPageView::IntervalItems().at(view.intervalIndex), QStringLiteral("60"));
    const GridFill &g = view.alarmPoints;
    ASSERT_EQ(g.rows(), 11);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"", "Sensor", "Sensor", "Sensor", "Sensor", "Sensor"}));
    const QList<QStringList> rows = {
        {"CH4(100%LEL)", "10 %LEL", "50 %LEL", Dash, Dash, "50 %LEL"},
        {"OXY(25.0vol%)", "19.5 vol%", "18.0 vol%", Dash, Dash, "0.0 vol%"},
        {"H2S(100.0ppm)", "5.0 ppm", "30.0 ppm", "5.0 ppm", "1.0 ppm", "25.0 ppm"},
        {"CO(500ppm)", "25 ppm", "50 ppm", "200 ppm", "25 ppm", "50 ppm"},
        // An unnamed channel has no auto-calibration value whatever the record holds.
        {"---(---)", Dash, Dash, Dash, Dash, Dash},
        // A level above the full scale carries the high-range unit.
        {"CO2(5.00vol%)", "0.50 vol%", "8.00 %", "0.50 vol%", "0.50 vol%", "2.50 vol%"},
        // A cleared level and a level without value carry no unit.
        {"NH3(100ppm)", "*****", Dash, Dash, Dash, "30 ppm"},
        {"CH4(50000ppm)", "5000 ppm", "25000 ppm", "*****", "*****", Dash},
        {"CH4(5.00vol%)", "0.25 vol%", "1.25 vol%", "*****", "*****", Dash},
    };
    // Channel rows start at grid row 2, after the two header rows.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(g.rowTexts(i + 2), rows[i]) << "row " << i + 2;
    for (int r = 2; r < 11; ++r)
        EXPECT_EQ(g.cell(r, 0).fore, r >= 9 ? PageColours::DerivedTitle : PageColours::None) << "row " << r;
    EXPECT_EQ(fixedCells(g), (QList<std::pair<int, int>>{{2, 3}, {2, 4}, {3, 3}, {3, 4}, {9, 3}, {9, 4},
                                                         {9, 5}, {10, 3}, {10, 4}, {10, 5}}));
    EXPECT_TRUE(redCells(g).isEmpty());
    EXPECT_EQ(record, before);
}

// Inert mode with InvalidIF −1 keeps eleven rows. Only InvalidIF 0 together with
// SetVolDerivedChannel adds row 11. Its STEL, TWA and auto-calibration cells are fixed; its
// warning cell is not.
TEST(SetPageFill, InertModeAcceptedAddsAGreenTenthChannel)
{
    clsInstrument record = PageRecords::ReadRecord();
    record.setInertOnOff(1);
    record.setInvalidIF(-1); // the instrument refused the inert command
    EXPECT_EQ(SetPageView::Fill(record, PageRecords::Defaults(), Linked).alarmPoints.rows(), 11);

    record.setInvalidIF(0);
    modGasCommon::SetVolDerivedChannel(record);
    const GridFill g = SetPageView::Fill(record, PageRecords::Defaults(), Linked).alarmPoints;
    ASSERT_EQ(g.rows(), 12);
    EXPECT_EQ(g.cell(11, 0).text, QStringLiteral("OXY(40.0vol%)"));
    EXPECT_EQ(g.cell(11, 0).fore, PageColours::DerivedTitle);
    EXPECT_TRUE(g.cell(11, 3).fixedBack && g.cell(11, 4).fixedBack && g.cell(11, 5).fixedBack);
    EXPECT_FALSE(g.cell(11, 1).fixedBack);
}

// Link state 0 forces the empty look even though the record holds read data. Channel 4's row and
// the calibration cell show dashes.
TEST(SetPageFill, RecordWithDataWhileTheLinkIsIdleShowsTheEmptyLook)
{
    const clsInstrument record = PageRecords::ReadRecord();
    const SetPageView view = SetPageView::Fill(record, PageRecords::Defaults(), 0);
    EXPECT_FALSE(view.dataLook);
    EXPECT_EQ(view.alarmPoints.rowTexts(6), (QStringList{"---(---)", Dash, Dash, Dash, Dash, Dash}));
    EXPECT_EQ(view.calibration.cell(1, 2).text, Dash);
}

// The index is the stored value minus one while it is inside the list (128 stations, 32 users).
// Values 0, −1, −5, 200 and 33 give −1, which selects nothing.
TEST(SetPageFill, ListSelectionsOutsideTheListsSelectNothing)
{
    struct Case {
        int16_t station;
        int16_t user;
        int stationIndex;
        int userIndex;
    };
    for (const Case c : {Case{3, 1, 2, 0}, Case{0, 0, -1, -1}, Case{128, 32, 127, 31}, Case{200, 33, -1, -1},
                         Case{-1, -5, -1, -1}}) {
        clsInstrument record = PageRecords::ReadRecord();
        record.setXV_(0, c.station);
        record.setXV_(1, c.user);
        record.ClearChangeFlags();
        const clsInstrument before = record;
        const SetPageView view = SetPageView::Fill(record, PageRecords::Defaults(), Linked);
        EXPECT_EQ(view.stationIndex, c.stationIndex) << "XV_(0) " << c.station;
        EXPECT_EQ(view.userIndex, c.userIndex) << "XV_(1) " << c.user;
        EXPECT_EQ(record, before);
    }
}

// 15 is not among the interval items, so index 0 ("5") is shown. The record keeps 15, and its
// change flag stays 0.
TEST(SetPageFill, AnUnlistedIntervalShowsTheFirstEntryAndStaysInTheRecord)
{
    clsInstrument record = PageRecords::ReadRecord();
    record.setIntervals(15);
    record.ClearChangeFlags();
    const SetPageView view = SetPageView::Fill(record, PageRecords::Defaults(), Linked);
    EXPECT_EQ(SetPageView::IntervalItems().at(view.intervalIndex), QStringLiteral("5"));
    EXPECT_EQ(record.Intervals(), 15);
    EXPECT_EQ(record.Change_Interval(), 0);
}

// Station index 4 stores XV_(0) = 5 and takes its ID from XS_(4). User index 31 stores 32.
// Interval index 5 is "180". The indices 128, −1 and 8 then leave the record unchanged, flags
// included.
TEST(SetPageSelections, AUsersChoiceWritesTheRecordWithItsFlags)
{
    clsInstrument record = PageRecords::ReadRecord();
    SetPageSelections::SelectStation(record, 4);
    EXPECT_EQ(record.XV_(0), 5);
    EXPECT_EQ(record.StationID(), QStringLiteral("STATION 4"));
    EXPECT_EQ(record.Change_XV_(0), -1);
    EXPECT_EQ(record.Change_StationID(), -1);

    SetPageSelections::SelectUser(record, 31);
    EXPECT_EQ(record.XV_(1), 32);
    EXPECT_EQ(record.UserID(), QStringLiteral("USER 31"));
    EXPECT_EQ(record.Change_UserID(), -1);

    SetPageSelections::SelectInterval(record, 5);
    EXPECT_EQ(record.Intervals(), 180);
    EXPECT_EQ(record.Change_Interval(), -1);

    const clsInstrument after = record;
    SetPageSelections::SelectStation(record, 128);
    SetPageSelections::SelectUser(record, -1);
    SetPageSelections::SelectInterval(record, 8);
    EXPECT_EQ(record, after);
}

// CO's warning of 25 above its alarm of 20 marks row 5, columns 1 and 2. H2S's span gas of 3 below
// its warning marks row 4, column 5.
TEST(SetPageMarks, LevelChecksPaintWarningAlarmAndAutoCalibrationRed)
{
    clsInstrument record = PageRecords::ReadRecord();
    record.setWarning(3, 25.0f); // CO: warning above alarm
    record.setAlarm(3, 20.0f);
    record.setAutoCalib(2, 3.0f); // H2S: span gas below the warning of 5
    const GridFill g = SetPageView::Fill(record, PageRecords::Defaults(), Linked).alarmPoints;
    EXPECT_EQ(redCells(g), (QList<std::pair<int, int>>{{4, 5}, {5, 1}, {5, 2}}));

    // Putting the levels right and marking again takes the red away.
    GridFill marked = g;
    // The alarm is now above CO's warning of 25, and the span gas of 25 is above H2S's warning of
    // 5.
    record.setAlarm(3, 50.0f);
    record.setAutoCalib(2, 25.0f);
    MarkOptionCells(record, marked);
    EXPECT_TRUE(redCells(marked).isEmpty());
}

} // namespace
