/*
 * Builds the instrument information view from a record, default titles, a link status, a moment
 * and a due-soon limit, and checks its caption, identity fields and two grids. A calibration
 * history is written into the read record so the due texts, colours, units and placeholders can be
 * traced row by row. The tests cover the not-connected look, a record with data while idle, the
 * connected history, a limit of 0 and the alarm-point grid. Any status other than Linked shows
 * only titles and dashes.
 */
#include "InstrumentInfoView.h"

#include "InstrumentFields.h"
#include "PageColours.h"
#include "PageRecords.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

namespace {

using SharedValues::Linked;
const QDateTime Now = RunTime::makeDate(2026, 6, 15, 12, 0, 0);
using SharedValues::Dash;

// A calibration date whose due date (plus the record's 90 days) lies daysAhead after Now.
QDateTime dueInDays(double daysAhead)
{
    // Same construction as in the due-rule tests, with the record's interval fixed at 90 days.
    return Now.addMSecs(static_cast<qint64>(daysAhead * 86'400'000.0)).addDays(-90);
}

// The read record with a calibration history: due in 12.5 days, in 45.25 days, overdue,
// two disabled channels, an unset date with a reading above the full scale in the high
// range, and a channel due in 13.5 days with no reading before and one over range after.
clsInstrument calibratedRecord()
{
    clsInstrument r = PageRecords::ReadRecord();
    struct Cal {
        QDateTime date;
        float before;
        float after;
    };
    const Cal cals[] = {
        {dueInDays(12.5), 20.0f, 50.0f},  {dueInDays(45.25), 20.9f, 20.9f},
        {dueInDays(-0.2), 0.0f, 25.0f},   {dueInDays(5), 1.0f, 2.0f},
        {dueInDays(5), 1.0f, 2.0f},       {InstrumentDefaults::DateMissing(), 7.0f, 2.5f},
        {dueInDays(13.5), -101.0f, 150.0f},
    };
    for (int16_t c = 0; c < 7; ++c) {
        r.setCalibDate(c, cals[c].date);
        r.setCalibBefore(c, cals[c].before);
        r.setCalibAfter(c, cals[c].after);
    }
    // These three set channel 5's high-range values. The CO2 rows depend on them: its before
    // reading of 7.0 appears as "7.0 %".
    r.setchangeDenst(5, 5.0f);
    r.setIR_Hi_FullScale(5, 100.0f);
    r.setIR_Hi_Point(5, 1);
    return r;
}

TEST(InstrumentInfoView, NotConnectedLookShowsDefaultTitlesAndPlaceholders)
{
    // Status 0 gives the idle look. The history grid is 9×6 and the sensor grid 9×5, both with
    // only row 0 merged.
    const InstrumentInfoView v = InstrumentInfoView::Build(clsInstrument(), PageRecords::Defaults(), 0, Now, 30);
    EXPECT_FALSE(v.connected);
    EXPECT_EQ(v.caption, QStringLiteral("Instrument Information [No connected]"));
    EXPECT_EQ(v.serialNo, QString());
    EXPECT_EQ(v.stationId, QString());
    EXPECT_EQ(v.userId, QString());
    ASSERT_EQ(v.history.rows(), 9);
    ASSERT_EQ(v.history.cols(), 6);
    EXPECT_EQ(v.history.rowTexts(0), (QStringList{"", "Calibration History", "Calibration History",
                                                  "Calibration History", "Calibration History",
                                                  "Calibration History"}));
    EXPECT_EQ(v.history.rowTexts(1),
              (QStringList{"Gas", "Calib.Date", "Before", "After", "A.Cal.", "Cal.Due(Days)"}));
    EXPECT_EQ(v.history.rowTexts(2), (QStringList{"CH4(100%LEL)", "", Dash, Dash, Dash, ""}));
    EXPECT_EQ(v.history.rowTexts(6), (QStringList{"---(---)", "", Dash, Dash, Dash, ""}));
    ASSERT_EQ(v.sensors.rows(), 9);
    ASSERT_EQ(v.sensors.cols(), 5);
    EXPECT_EQ(v.sensors.rowTexts(1), (QStringList{"Gas", "Warning", "Alarm", "STEL", "TWA"}));
    EXPECT_EQ(v.sensors.rowTexts(3), (QStringList{"OXY(25.0vol%)", Dash, Dash, Dash, Dash}));
    EXPECT_EQ(v.history.mergedRows, std::vector<int>{0});
    EXPECT_EQ(v.sensors.mergedRows, std::vector<int>{0});
}

TEST(InstrumentInfoView, ARecordWithDataWhileTheLinkIsIdleIsNotShown)
{
    // A record full of data still shows placeholders while the status is 0, and the sensor grid
    // keeps 9 rows instead of the connected 11.
    const InstrumentInfoView v = InstrumentInfoView::Build(calibratedRecord(), PageRecords::Defaults(), 0, Now, 30);
    EXPECT_FALSE(v.connected);
    EXPECT_EQ(v.serialNo, QString());
    EXPECT_EQ(v.sensors.rows(), 9);
    EXPECT_EQ(v.history.rowTexts(7), (QStringList{"---(---)", "", Dash, Dash, Dash, ""}));
}

TEST(InstrumentInfoView, ConnectedLookCalibrationHistory)
{
    const InstrumentInfoView v = InstrumentInfoView::Build(calibratedRecord(), PageRecords::Defaults(), Linked, Now, 30);
    EXPECT_TRUE(v.connected);
    EXPECT_EQ(v.caption, QStringLiteral("Instrument Information [Connected]"));
    EXPECT_EQ(v.serialNo, QStringLiteral("SN0001"));
    EXPECT_EQ(v.stationId, QStringLiteral("ST-A"));
    EXPECT_EQ(v.userId, QStringLiteral("USER B"));
    const GridFill &g = v.history;
    ASSERT_EQ(g.rows(), 9);
    struct Row {
        QStringList texts;
        int32_t dueColour;
    };
    // Due dates are shown through generalDate, so the expected text is built the same way, not
    // written out.
    const auto date = [](double ahead) { return RunTime::generalDate(dueInDays(ahead)); };
    // The due column rounds half days to even: 12.5 gives 12 and 13.5 gives 14. The 45.25 row is
    // beyond the 30-day limit, so it shows a plain "45" with no colour. A date 0.2 day past due
    // shows "Now" in red.
    const Row rows[] = {
        {{"CH4(100%LEL)", date(12.5), "20 %LEL", "50 %LEL", "50 %LEL", "Remaining 12 Day"}, PageColours::DueSoon},
        {{"OXY(25.0vol%)", date(45.25), "20.9 vol%", "20.9 vol%", "0.0 vol%", "45"}, PageColours::None},
        {{"H2S(100.0ppm)", date(-0.2), "0.0 ppm", "25.0 ppm", "25.0 ppm", "Now"}, PageColours::Overdue},
        // Disabled channels: no calibration columns.
        {{"CO(500ppm)", Dash, Dash, Dash, Dash, Dash}, PageColours::None},
        {{"---(---)", Dash, Dash, Dash, Dash, Dash}, PageColours::None},
        // An unset date on an enabled channel: empty date, overdue; a reading above the full
        // scale in the high range with the high-range unit.
        {{"CO2(5.00vol%)", "", "7.0 %", "2.50 vol%", "2.50 vol%", "Now"}, PageColours::Overdue},
        // Placeholders carry no unit.
        {{"NH3(100ppm)", date(13.5), Dash, "OVER", "30 ppm", "Remaining 14 Day"}, PageColours::DueSoon},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.rowTexts(i + 2), rows[i].texts) << "row " << i + 2;
        EXPECT_EQ(g.cell(i + 2, 5).back, rows[i].dueColour) << "row " << i + 2;
    }
    // The header cells and the value columns are centred; the gas and date columns of a data row
    // are not.
    EXPECT_TRUE(g.cell(0, 0).centred && g.cell(1, 1).centred && g.cell(4, 2).centred && g.cell(4, 5).centred);
    EXPECT_FALSE(g.cell(4, 0).centred || g.cell(4, 1).centred);
}

TEST(InstrumentInfoView, WithLimitDaysZeroNothingIsDueSoon)
{
    // With a limit of 0, the remaining-days texts become plain numbers with no colour. An overdue
    // channel still shows "Now" in red.
    const GridFill g =
        InstrumentInfoView::Build(calibratedRecord(), PageRecords::Defaults(), Linked, Now, 0).history;
    EXPECT_EQ(g.text(2, 5), QStringLiteral("12"));
    EXPECT_EQ(g.cell(2, 5).back, PageColours::None);
    EXPECT_EQ(g.text(8, 5), QStringLiteral("14"));
    EXPECT_EQ(g.text(4, 5), QStringLiteral("Now"));
    EXPECT_EQ(g.cell(4, 5).back, PageColours::Overdue);
}

TEST(InstrumentInfoView, ConnectedLookAlarmPoints)
{
    const GridFill g =
        InstrumentInfoView::Build(calibratedRecord(), PageRecords::Defaults(), Linked, Now, 30).sensors;
    // Connected adds two rows, 9 and 10, that show CH4 again in other units, bringing the grid to
    // 11 rows.
    ASSERT_EQ(g.rows(), 11);
    const QList<QStringList> rows = {
        {"CH4(100%LEL)", "10 %LEL", "50 %LEL", Dash, Dash},
        {"OXY(25.0vol%)", "19.5 vol%", "18.0 vol%", Dash, Dash},
        {"H2S(100.0ppm)", "5.0 ppm", "30.0 ppm", "5.0 ppm", "1.0 ppm"},
        {"CO(500ppm)", "25 ppm", "50 ppm", "200 ppm", "25 ppm"}, // disabled: real levels
        {"---(---)", Dash, Dash, Dash, Dash},
        {"CO2(5.00vol%)", "0.50 vol%", "8.00 %", "0.50 vol%", "0.50 vol%"},
        {"NH3(100ppm)", "*****", Dash, Dash, Dash},
        {"CH4(50000ppm)", "5000 ppm", "25000 ppm", Dash, Dash},
        {"CH4(5vol%)", "0.25 vol%", "1.25 vol%", Dash, Dash},
    };
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(g.rowTexts(i + 2), rows[i]) << "row " << i + 2;
    // Only those two added rows have their title in the DerivedTitle colour.
    for (int r = 2; r < 11; ++r)
        EXPECT_EQ(g.cell(r, 0).fore, r >= 9 ? PageColours::DerivedTitle : PageColours::None) << "row " << r;
    EXPECT_TRUE(g.cell(0, 1).centred && g.cell(1, 0).centred && g.cell(10, 4).centred);
    EXPECT_FALSE(g.cell(5, 0).centred);
}

} // namespace
