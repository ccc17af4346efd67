#include "DatabaseHome.h"
#include "PrintCalibrationHistory.h"
#include "PrintTestSupport.h"
#include "clsHistory.h"

#include <gtest/gtest.h>

#include <map>

using namespace printtest;

namespace {

constexpr int Key = 40000;

// A stored calibration history: channel 1 combustible (Ratio 10000, readings in ppm),
// channel 2 with a high range, channel 3 named, the others without a gas.
class CalibrationHistory : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, UserID, StationID, SerialNo, FolderID, Dates) "
                            "Values (?,3,?,?,?,'-----',?);"),
             {Key, QStringLiteral("USER"), QStringLiteral("STATION"), QStringLiteral("SN-7"),
              RunTime::makeDate(2026, 3, 14, 9, 0, 0)});
    }

    // A calibration row `daysAgo` before the head date, its readings in the unit of lunchBreak.
    void addRow(int daysAgo, int lunchBreak, float catBefore, float catAfter, float hiBefore, float hiAfter)
    {
        exec(QStringLiteral(
                 "Insert Into cHistory (RelNo, Dates, LunchBreak, "
                 "Gas1Name, Gas1Full, Gas1Point, Gas1Unit, Gas1Ratio, Gas1Before, Gas1After, "
                 "Gas2Name, Gas2Full, Gas2Point, Gas2Unit, Gas2Ratio, Gas2Before, Gas2After, "
                 "Gas2_IRHiFs, Gas2_IRHiChg, Gas2_IRHiPnt, Gas2_IRHiUnit, "
                 "Gas3Name, Gas3Full, Gas3Point, Gas3Unit, Gas3Ratio, Gas3Before, Gas3After) "
                 "Values (?,?,?, 'CH4',100,0,'%LEL',10000,?,?, 'CO2',100,0,'%LEL',0,?,?, 5,2.5,2,'vol%', "
                 "'O2',25,1,'vol%',0,-104,20.9);"),
             {Key, RunTime::makeDate(2026, 3, 14, 8, 0, 0).addDays(-daysAgo), lunchBreak, catBefore, catAfter,
              hiBefore, hiAfter});
    }

    RecordingSurface print()
    {
        PrintJob job;
        job.DataType = 3;
        job.SeqNo = Key;
        job.DatabasePath = dbPath();
        RecordingSurface s = page();
        auto e = engine(job);
        e->engine().PrintTitle(s);
        PrintCalibrationHistory::print(e->engine(), s);
        return s;
    }

    // The texts of each printed row by page and height.
    static std::vector<QStringList> rows(const RecordingSurface &s)
    {
        std::map<std::pair<int, double>, QStringList> byRow;
        for (const SurfaceOp &op : s.opsOf(SurfaceOp::Text))
            if (!op.text.isEmpty())
                byRow[{op.page, op.y1}] << op.text;
        std::vector<QStringList> out;
        for (const auto &[at, texts] : byRow)
            out.push_back(texts);
        return out;
    }
};

} // namespace

TEST_F(CalibrationHistory, NoRowsHeadHeaderAndClosingRule)
{
    const RecordingSurface s = print();
    const auto r = rows(s);
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[1], (QStringList{"Property", "Value"}));
    EXPECT_EQ(r[2], (QStringList{"Serial No.", "SN-7"}));
    EXPECT_EQ(r[5], (QStringList{"Last Download", "3/14/2026 9:00:00 AM"}));
    EXPECT_EQ(r[6], (QStringList{"No", "Date/Time", "Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6"}));
    const auto lines = s.opsOf(SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].drawWidth, 4);
    // Header rule, a blank row, then the closing rule.
    EXPECT_DOUBLE_EQ(lines[2].y1, lines[1].y1 + 1.1 * 216 + 30);
    EXPECT_EQ(s.DrawWidth(), 1);
}

TEST_F(CalibrationHistory, ThreeRowsPerDateInThePrintedUnits)
{
    addRow(0, 0, 2500, 5000, 50, 150);
    addRow(1, 1, 2500, 5000, 50, 150);
    addRow(2, 2, 2500, 5000, 50, 150);
    const auto r = rows(print());
    ASSERT_EQ(r.size(), 7u + 9u);
    // Newest first, numbered from 1, the number on the "Gas" row only.
    EXPECT_EQ(r[7].mid(0, 3), (QStringList{"1", "3/14/2026 8:00:00 AM", "Gas"}));
    EXPECT_EQ(r[7].mid(3), (QStringList{"CH4(100%LEL)", "CO2(100%LEL)", "O2(25.0vol%)", "---(---)", "---(---)", "---(---)"}));
    // LunchBreak 0: %LEL; the high range's unit only where the reading lies above the full
    // scale (the After reading); a channel without a gas "-----"; a status word without a unit.
    EXPECT_EQ(r[8], (QStringList{"Before", "25 %LEL", "50 %LEL", "ALARM", "-----", "-----", "-----"}));
    EXPECT_EQ(r[9], (QStringList{"After", "50 %LEL", "3.75 vol%", "20.9 vol%", "-----", "-----", "-----"}));
    // LunchBreak 1: ppm; 2 is %LEL again on paper.
    EXPECT_EQ(r[11].value(1), QStringLiteral("2500 ppm"));
    EXPECT_EQ(r[13].mid(0, 1), QStringList{"3"});
    EXPECT_EQ(r[14].value(1), QStringLiteral("25 %LEL"));
}

TEST_F(CalibrationHistory, DatesNeverSplitAndNumberAcrossPages)
{
    for (int d = 0; d < 40; ++d)
        addRow(d, 0, 2500, 5000, 50, 150);
    const RecordingSurface s = print();
    ASSERT_GE(s.pageCount(), 2);
    const auto r = rows(s);
    // Every "Gas" row is followed on its page by its "Before" and "After" rows.
    for (const SurfaceOp &op : s.opsOf(SurfaceOp::Text))
        if (op.text == QStringLiteral("Gas")) {
            const SurfaceOp *after = nullptr;
            for (const SurfaceOp &o : s.opsOf(SurfaceOp::Text))
                if (o.text == QStringLiteral("After") && o.page == op.page && o.y1 > op.y1 &&
                    o.y1 < op.y1 + 3 * 1.1 * 216)
                    after = &o;
            EXPECT_NE(after, nullptr) << "a date split at y " << op.y1 << " page " << op.page;
        }
    // A continuation page: the title, then the table header at 0.1 W with its rule, directly
    // followed by the next date.
    const SurfaceOp *header = textOp(s, QStringLiteral("Ch1"), 2);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->y1, 1100);
    const auto lines2 = onPage(s, SurfaceOp::Line, 2);
    ASSERT_FALSE(lines2.empty());
    EXPECT_DOUBLE_EQ(lines2[0].y1, 1100 + 1.1 * 216 + 30);
    const SurfaceOp *gas = textOp(s, QStringLiteral("Gas"), 2);
    ASSERT_NE(gas, nullptr);
    EXPECT_DOUBLE_EQ(gas->y1, lines2[0].y1);
    EXPECT_NE(textOp(s, QStringLiteral("40")), nullptr);
    int thick = 0;
    for (const SurfaceOp &op : s.opsOf(SurfaceOp::Line))
        thick += op.drawWidth == 4 ? 1 : 0;
    EXPECT_EQ(thick, 1);
}
