/*
 * Checks AlarmTrendTable::fill, which writes a clsAlarm log's samples into a GridModel under one
 * heading row, colours the alarm row red, makes that row the centre row and writes readings in the
 * chosen combustible unit.
 */
#include "AlarmTrendTable.h"

#include "DataViewFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace DataViewFixtures;

using modGasCommon::CombustibleUnit;

constexpr int32_t Red = 255;

TEST(AlarmTrendTable, AlarmRowRedWhenTheTableReachesIt)
{
    // 720 samples fill the table, 361 just reach the alarm row, 360 stop one short and 0 leave
    // only the heading. The centre row is 361 in each case.
    for (int count : {720, 361, 360, 0}) {
        clsAlarm log;
        setGases(log, {Sulphide, Oxygen});
        setAlarmSamples(log, count, {1, 20.9f});
        GridModel grid;
        AlarmTrendTable::fill(grid, log, CombustibleUnit::Lel);
        ASSERT_EQ(grid.rows(), count + 1) << count;
        EXPECT_EQ(grid.centreRow(), 361) << count;
        if (count >= 361) {
            // The number column keeps no colour, while columns 1 to 7 turn red.
            EXPECT_EQ(grid.backColor(361, 0), 0);
            for (int c = 1; c < 8; ++c)
                EXPECT_EQ(grid.backColor(361, c), Red) << count << " column " << c;
            EXPECT_EQ(grid.text(361, 0), QStringLiteral("361"));
            // Grid row n holds sample n - 1, so row 361 carries the time of sample 360.
            EXPECT_EQ(grid.rowValue(361).toDateTime(), at(360));
        }
        if (count == 360) {
            EXPECT_EQ(grid.backColor(360, 3), 0);
        }
        if (count == 720) {
            EXPECT_EQ(grid.text(720, 0), QStringLiteral("720"));
        }
    }
}

TEST(AlarmTrendTable, ReadingCellsInTheTableUnit)
{
    const struct
    {
        CombustibleUnit unit;
        const char *methane;
    } cases[] = {{CombustibleUnit::Lel, "5 %LEL"}, {CombustibleUnit::Ppm, "2500 ppm"}, {CombustibleUnit::Vol, "0.25 vol%"}};
    for (const auto &c : cases) {
        clsAlarm log;
        setGases(log, {Methane, Oxygen, Sulphide, Infrared, Monoxide});
        // Methane 2500 reads 5 %LEL, 2500 ppm or 0.25 vol% depending on the unit. Sulphide 150
        // reads OVER and infrared 150 reads 7.5 vol%; -101 and the column with no gas both read
        // -----.
        setAlarmSamples(log, 2, {2500, 20.9f, 150, 150, -101});
        GridModel grid;
        AlarmTrendTable::fill(grid, log, c.unit);
        EXPECT_EQ(gasTexts(grid, 1),
                  (QStringList{c.methane, "20.9 vol%", "OVER", "7.5 vol%", "-----", "-----"}))
            << c.methane;
        EXPECT_EQ(grid.rowTexts(0).mid(0, 3), (QStringList{"No", "Date/Time", "CH4(100%LEL)"}));
        EXPECT_EQ(grid.text(0, 7), QStringLiteral("---(---)"));
        EXPECT_EQ(grid.alignment(1, 1), GridModel::Align::Left);
        EXPECT_EQ(grid.alignment(1, 4), GridModel::Align::Centre);
    }
}

// Rebuilding in another unit sets the red row and the centre row again.
TEST(AlarmTrendTable, UnitSwitchKeepsTheAlarmRow)
{
    clsAlarm log;
    setGases(log, {Methane});
    setAlarmSamples(log, 720, {2500});
    GridModel grid;
    AlarmTrendTable::fill(grid, log, CombustibleUnit::Lel);
    // Clearing the centre row and scrolling, as a view would, checks that the next fill sets the
    // centre row again.
    grid.setCentreRow(-1); // the view took it
    grid.setTopRow(5);
    AlarmTrendTable::fill(grid, log, CombustibleUnit::Vol);
    EXPECT_EQ(grid.text(361, 2), QStringLiteral("0.25 vol%"));
    EXPECT_EQ(grid.backColor(361, 2), Red);
    EXPECT_EQ(grid.centreRow(), 361);
}

} // namespace
