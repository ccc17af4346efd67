/*
 * Checks CalibrationHistoryTable::fill, which lays each calibration record of one Log_head key on
 * three grid rows below one heading row: gas names with the date, then Before readings, then After
 * readings. It also checks unitOf, which picks a record's combustible unit from its LunchBreak.
 * SetUp writes the head row, addRow adds records, and build reloads clsHistory before filling, so
 * records added after a build need another build.
 */
#include "CalibrationHistoryTable.h"

#include "DatabaseHome.h"
#include "GridModel.h"
#include "RunTime.h"
#include "clsHistory.h"

#include <gtest/gtest.h>

namespace {

constexpr int Key = 41000;
// Each of the three lowest bytes is 240; this is the back colour of a record's first row outside
// column 0.
constexpr int32_t Band = 240 + 256 * 240 + 65536 * 240;

// A stored calibration history: channel 1 combustible (Ratio 10000, readings held in the
// record's unit), channel 2 infrared with a high range, channel 3 oxygen, channel 4 without a
// full scale, channels 5 and 6 without a gas.
class HistoryTable : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, UserID, StationID, SerialNo, FolderID, Dates) "
                            "Values (?,3,'U','S','SN','-----',?);"),
             {Key, RunTime::makeDate(2026, 3, 14, 9, 0, 0)});
    }

    // cat goes to channel 1's Before and After, irBefore and irAfter go to channel 2, and oxygen
    // goes to channel 3's Before. Channel 3's After is always -104, and channel 4 reads 5 and 6
    // with a full scale of -101. daysAgo moves the record back that many days from the fixed
    // calibration time.
    void addRow(int daysAgo, int lunchBreak, float cat, float irBefore, float irAfter, float oxygen)
    {
        exec(QStringLiteral(
                 "Insert Into cHistory (RelNo, Dates, LunchBreak, "
                 "Gas1Name, Gas1Full, Gas1Point, Gas1Unit, Gas1Ratio, Gas1Before, Gas1After, "
                 "Gas2Name, Gas2Full, Gas2Point, Gas2Unit, Gas2Ratio, Gas2Before, Gas2After, "
                 "Gas2_IRHiFs, Gas2_IRHiChg, Gas2_IRHiPnt, Gas2_IRHiUnit, "
                 "Gas3Name, Gas3Full, Gas3Point, Gas3Unit, Gas3Ratio, Gas3Before, Gas3After, "
                 "Gas4Name, Gas4Full, Gas4Point, Gas4Unit, Gas4Ratio, Gas4Before, Gas4After) "
                 "Values (?,?,?, 'CH4',100,0,'%LEL',10000,?,?, 'CO2',100,0,'%LEL',0,?,?, 5,2.5,2,'vol%', "
                 "'O2',25,1,'vol%',0,?,?, 'CO',-101,0,'ppm',0,5,6);"),
             {Key, RunTime::makeDate(2026, 3, 14, 8, 0, 0).addDays(-daysAgo), lunchBreak, cat, cat, irBefore, irAfter,
              oxygen, -104});
    }

    GridModel &build()
    {
        m_history.setDbPath(dbPath());
        m_history.setSeqNo(Key);
        // The path and key are set before ReLoad, which reads the records for them.
        m_history.ReLoad();
        CalibrationHistoryTable::fill(m_grid, m_history);
        return m_grid;
    }

    clsHistory m_history{dbPath()};
    GridModel m_grid;
};

TEST_F(HistoryTable, OneRecordOnFourRows)
{
    // LunchBreak 0 reads channel 1 in %LEL, so 2500 shows as 25 %LEL. Channel 2's After of 150 is
    // above its full scale of 100, so it shows in the high range's vol%.
    addRow(0, 0, 2500, 50, 150, 25);
    const GridModel &g = build();
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 9);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"No", "Date/Time", "", "Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6"}));
    EXPECT_EQ(g.rowTexts(1), (QStringList{"1", "3/14/2026 8:00:00 AM", "Gas", "CH4(100%LEL)", "CO2(100%LEL)",
                                          "O2(25.0vol%)", "CO(-101ppm)", "---(---)", "---(---)"}));
    // The high range's unit on the reading above the full scale only; no full scale and no gas
    // read "-----"; a status word has no unit.
    EXPECT_EQ(g.rowTexts(2), (QStringList{"", "", "Before", "25 %LEL", "50 %LEL", "25.0 vol%", "-----", "-----", "-----"}));
    EXPECT_EQ(g.rowTexts(3), (QStringList{"", "", "After", "25 %LEL", "3.75 vol%", "ALARM", "-----", "-----", "-----"}));
    EXPECT_EQ(g.rowValue(1).toDateTime(), RunTime::makeDate(2026, 3, 14, 8, 0, 0));
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(g.backColor(1, c), c == 0 ? 0 : Band) << c;
        EXPECT_EQ(g.backColor(2, c), 0) << c;
        // The name row is left aligned from column 1 on, the reading rows only in columns 1 and 2.
        // Column 0 and the heading are centred.
        EXPECT_EQ(g.alignment(1, c), c == 1 || c == 2 || c >= 3 ? GridModel::Align::Left : GridModel::Align::Centre) << c;
        EXPECT_EQ(g.alignment(2, c), c == 1 || c == 2 ? GridModel::Align::Left : GridModel::Align::Centre) << c;
        EXPECT_EQ(g.alignment(0, c), GridModel::Align::Centre) << c;
    }
}

TEST_F(HistoryTable, EachRecordInItsOwnUnit)
{
    // The records are 0, 1 and 2 days old with LunchBreak 2, 1 and 0. Their Before rows are
    // therefore 2, 5 and 8, showing channel 1 in vol%, ppm and %LEL.
    addRow(0, 2, 2500, 0, 100, 0);
    addRow(1, 1, 2500, -1, 0, -1);
    addRow(2, 0, 2500, 0, 0, 0);
    const GridModel &g = build();
    // One heading row plus three rows for each of the three records.
    ASSERT_EQ(g.rows(), 10);
    const struct
    {
        int row;
        QStringList cells; // columns 3 to 5
    } rows[] = {
        // vol% with two decimals; readings of 0 and exactly the full scale show with their unit.
        {2, {"0.25 vol%", "0 %LEL", "0.0 vol%"}},
        {3, {"0.25 vol%", "100 %LEL", "ALARM"}},
        // A reading below 0 is "OVER".
        {5, {"2500 ppm", "OVER", "OVER"}},
        {8, {"25 %LEL", "0 %LEL", "0.0 vol%"}},
    };
    for (const auto &r : rows)
        EXPECT_EQ(g.rowTexts(r.row).mid(3, 3), r.cells) << r.row;
    EXPECT_EQ(g.text(7, 0), QStringLiteral("3"));
}

TEST_F(HistoryTable, NoRecordsLeaveTheHeading)
{
    const GridModel &g = build();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 3), QStringLiteral("Ch1"));
}

TEST(CalibrationHistoryUnit, ByLunchBreak)
{
    using modGasCommon::CombustibleUnit;
    // 0, 1 and 2 choose %LEL, ppm and vol% whatever the second argument is. Another value such as
    // 7 returns the second argument, and -1 with none gives none.
    EXPECT_EQ(CalibrationHistoryTable::unitOf(0, std::nullopt), CombustibleUnit::Lel);
    EXPECT_EQ(CalibrationHistoryTable::unitOf(1, CombustibleUnit::Lel), CombustibleUnit::Ppm);
    EXPECT_EQ(CalibrationHistoryTable::unitOf(2, CombustibleUnit::Ppm), CombustibleUnit::Vol);
    EXPECT_EQ(CalibrationHistoryTable::unitOf(7, CombustibleUnit::Ppm), CombustibleUnit::Ppm);
    EXPECT_EQ(CalibrationHistoryTable::unitOf(-1, std::nullopt), std::nullopt);
}

} // namespace

namespace {

// More records than a 16-bit row count can hold three rows each.
TEST_F(HistoryTable, LongHistoryFitsItsRowCount)
{
    // The recursive query writes 10923 records an hour apart, with i running from 0 to 10922. At
    // three rows each that makes 32769 rows, more than a signed 16-bit count's 32767.
    exec(QStringLiteral("With Recursive n(i) As (Select 0 Union All Select i + 1 From n Where i < 10922) "
                        "Insert Into cHistory (RelNo, Dates, LunchBreak, Gas1Name, Gas1Full, Gas1Point, Gas1Unit, "
                        "Gas1Ratio, Gas1Before, Gas1After) "
                        "Select ?, datetime('2026-03-14 08:00:00', '-' || i || ' hours'), 0, 'H2S', 100, 1, 'ppm', 0, 1, 2 "
                        "From n;"),
         {Key});
    const GridModel &g = build();
    ASSERT_EQ(m_history.DataCount(), 10923);
    ASSERT_EQ(g.rows(), 3 * 10923 + 1);
    // The last record starts at row 32767 and is numbered 10923; its After row, 32769, shows the
    // reading 2 as 2.0 ppm.
    EXPECT_EQ(g.text(3 * 10922 + 1, 0), QStringLiteral("10923"));
    EXPECT_EQ(g.text(3 * 10922 + 3, 3), QStringLiteral("2.0 ppm"));
}

} // namespace
