/*
 * Checks the property and gas-statistics block printed before a trend's table, and the cell rules
 * used to format it. TrendCellRules is called directly with hand-built GasFields. The block itself
 * is drawn onto a recording page after the title, with the log cleared so only its own operations
 * remain. It is then read back as rows of texts grouped by height. fillGases gives all six gas
 * slots the same values, so each per-slot change a test makes shows up only in that gas's column.
 */
#include "PrintTestSupport.h"
#include "PrintTrendInfo.h"
#include "TrendCellRules.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

#include <map>

using namespace printtest;
using TrendCellRules::GasFields;

namespace {

// The printed rows of a recording page: the texts of each row by their height, in order.
std::vector<QStringList> rowsOf(const RecordingSurface &s)
{
    // Keying by the text's y makes the map return rows top to bottom, and texts within a row keep
    // the order they were drawn in. Empty texts are dropped, so a blank row leaves no entry; this
    // is why 21 printed rows read back as 19.
    std::map<double, QStringList> rows;
    for (const SurfaceOp &op : s.opsOf(SurfaceOp::Text))
        if (!op.text.isEmpty())
            rows[op.y1] << op.text;
    std::vector<QStringList> out;
    for (const auto &[y, texts] : rows)
        out.push_back(texts);
    return out;
}

// The row whose first text is `label`.
QStringList row(const std::vector<QStringList> &rows, const QString &label)
{
    for (const QStringList &r : rows)
        if (!r.isEmpty() && r.first() == label)
            return r;
    // No match gives an empty list, so a missing row fails an equality check or passes isEmpty
    // instead of crashing.
    return {};
}

void fillGases(LogHeadFields &r)
{
    for (int16_t g = 0; g < 6; ++g) {
        GasSlot &s = r.slot(g);
        s.Reset();
        s.Name = QStringLiteral("G%1").arg(g);
        s.Full = 100;
        s.Point = 1;
        s.Unit = QStringLiteral("ppm");
        s.Enable = true;
        s.Ratio = 0;
        s.Avr = 12.34f;
        s.Max = 50;
        s.Min = 1;
        s.MaxDate = RunTime::makeDate(2026, 3, 14, 12, 30, 5);
        s.MinDate = RunTime::makeDate(2026, 3, 14, 13, 0, 0);
        s.Warning = 25;
        s.Alarm = 50;
        s.Stel = 35;
        s.Twa = 10;
    }
}

RecordingSurface printInfo(const PrintJob &job)
{
    RecordingSurface s = page();
    auto e = engine(job);
    e->engine().PrintTitle(s);
    // Clearing here drops the title's operations, so the first text read back belongs to the
    // block. It sits at 750, a twentieth of the 15,000-twip page, rather than under the title.
    s.clearLog();
    PrintTrendInfo::print(e->engine(), s);
    return s;
}

} // namespace

TEST(TrendCells, ReadingTimeAndLimitCells)
{
    GasFields cat;
    cat.name = QStringLiteral("CH4");
    cat.full = 100;
    cat.ratio = 10000;
    cat.decimals = 0;
    cat.unit = QStringLiteral("%LEL");
    GasFields plain;
    plain.name = QStringLiteral("CO");
    plain.full = 500;
    plain.decimals = 1;
    plain.unit = QStringLiteral("ppm");
    GasFields high = plain;
    high.name = QStringLiteral("CO2");
    high.full = 100;
    high.decimals = 0;
    high.unit = QStringLiteral("%LEL");
    high.hiFull = 5;
    high.hiChange = 2.5f;
    high.hiDecimals = 2;
    high.hiUnit = QStringLiteral("vol%");
    struct Case
    {
        const char *what;
        const GasFields &gas;
        float reading;
        bool shown;
        const char *cell;
    } readings[] = {
        {"ppm into whole %LEL", cat, 2500, true, "25 %LEL"},
        {"rounded down", cat, 2550, true, "25 %LEL"},
        {"not shown", cat, 2500, false, "-----"},
        {"a plain gas keeps its decimals and unit", plain, 12.34f, true, "12.3 ppm"},
        {"above the full scale", plain, 501, true, "OVER"},
        {"no value", plain, -101, true, "-----"},
        {"a status code", plain, -104, true, "ALARM"},
        {"the high range", high, 150, true, "3.75 vol%"},
        {"beyond the high range", high, 250, true, "OVER"},
    };
    // Both 2500 and 2550 give 25, so the fraction is dropped, not rounded. Readings past full take
    // the hi* fields' decimals and unit, and a plain gas without them prints OVER at 501.
    for (const Case &c : readings)
        EXPECT_EQ(TrendCellRules::readingCell(c.gas, c.reading, c.shown), QString::fromLatin1(c.cell)) << c.what;

    const QDateTime t = RunTime::makeDate(2026, 3, 14, 12, 30, 5);
    EXPECT_EQ(TrendCellRules::timeCell(50, t, true), QStringLiteral("03/14 12:30:05"));
    EXPECT_EQ(TrendCellRules::timeCell(-118, t, true), QStringLiteral("-----"));
    // Only the exact missing date prints stars; a time twelve hours past it prints as an ordinary
    // time.
    EXPECT_EQ(TrendCellRules::timeCell(50, RunTime::missingDate(), true), QStringLiteral("*****"));
    EXPECT_EQ(TrendCellRules::timeCell(50, RunTime::missingDate().addSecs(12 * 3600), true),
              QStringLiteral("01/01 12:00:00"));
    EXPECT_EQ(TrendCellRules::timeCell(50, t, false), QStringLiteral("-----"));

    // Points are printed as stored, never "OVER", with the unit: %LEL on the combustible
    // channel whatever the point's size.
    EXPECT_EQ(TrendCellRules::limitCell(cat, 5000, true), QStringLiteral("5000 %LEL"));
    EXPECT_EQ(TrendCellRules::limitCell(plain, 900, true), QStringLiteral("900.0 ppm"));
    EXPECT_EQ(TrendCellRules::limitCell(plain, 900, false), QStringLiteral("-----"));
    GasFields noDecimals = plain;
    // A decimals value of -101 empties the cell even though the point is shown.
    noDecimals.decimals = -101;
    EXPECT_EQ(TrendCellRules::limitCell(noDecimals, 10, true), QStringLiteral("-----"));
}

TEST(PrintTrendInfo, IntervalBlockRowsRulesAndGasCells)
{
    clsInterval r;
    fillGases(r);
    // Disabling slot 2 blanks its whole column. Slot 3's Max of -101 blanks Avg and the max time
    // but keeps Warning. Slot 4's Max of -118 keeps Avg and blanks only the max time. Slot 5's
    // missing MaxDate prints stars.
    r.slot(2).Enable = false;
    r.slot(3).Max = -101;
    r.slot(4).Max = -118;
    r.slot(5).MaxDate = RunTime::missingDate();
    r.setGasBaseInfo(0, QStringLiteral("iv14120000_SN1"));
    r.setGasBaseInfo(2, RunTime::makeDate(2026, 3, 14, 12, 0, 0));
    r.setGasBaseInfo(10, 1);
    r.setGasBaseInfo(17, RunTime::makeDate(2026, 3, 14, 18, 0, 0));
    r.setGasBaseInfo(7, 60);
    r.setDataCount(120);
    r.setEventCount(3);
    PrintJob job;
    job.DataType = 1;
    job.IntervalData = &r;
    const RecordingSurface s = printInfo(job);

    const auto rows = rowsOf(s);
    ASSERT_EQ(rows.size(), 19u) << "21 rows, two of them blank";
    const auto lines = s.opsOf(SurfaceOp::Line);
    // The block has two thin rules and a thick closing one, after which the pen width is back to
    // 1.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].drawWidth, 1);
    EXPECT_EQ(lines[1].drawWidth, 1);
    EXPECT_EQ(lines[2].drawWidth, 4);
    EXPECT_EQ(s.DrawWidth(), 1);
    EXPECT_EQ(rows[0], (QStringList{"Property", "Value"}));
    EXPECT_EQ(s.opsOf(SurfaceOp::Text)[0].y1, 15000.0 / 20);
    EXPECT_EQ(row(rows, "Sampling Date/Time"),
              (QStringList{"Sampling Date/Time", "3/14/2026 12:00:00 PM (After Lunch Break)  to 3/14/2026 6:00:00 PM"}));
    // Data Count prints the data and event counts added together: 120 + 3 = 123.
    EXPECT_EQ(row(rows, "Data Count"), (QStringList{"Data Count", "123"}));
    EXPECT_EQ(row(rows, "Interval Time (sec)"), (QStringList{"Interval Time (sec)", "60"}));
    EXPECT_EQ(row(rows, "Gas(FullScale)").mid(1, 3), (QStringList{"G0(100.0ppm)", "G1(100.0ppm)", "G2(100.0ppm)"}));
    EXPECT_EQ(row(rows, "Avg"), (QStringList{"Avg", "12.3 ppm", "12.3 ppm", "-----", "-----", "12.3 ppm", "12.3 ppm"}));
    EXPECT_EQ(row(rows, "Max Date/Time"),
              (QStringList{"Max Date/Time", "03/14 12:30:05", "03/14 12:30:05", "-----", "-----", "-----", "*****"}));
    EXPECT_EQ(row(rows, "Warning"), (QStringList{"Warning", "25.0 ppm", "25.0 ppm", "-----", "25.0 ppm", "25.0 ppm", "25.0 ppm"}));
    // Gas cells are centred in their columns; labels start at the left edge.
    for (const SurfaceOp &op : s.opsOf(SurfaceOp::Text))
        if (op.text == QStringLiteral("Avg")) {
            EXPECT_EQ(op.x1, 0);
        }
}

TEST(PrintTrendInfo, EndDateBarHoleAndAlarmForms)
{
    clsInterval r;
    fillGases(r);
    r.setGasBaseInfo(2, RunTime::makeDate(2026, 3, 14, 12, 0, 0));
    r.setGasBaseInfo(17, RunTime::missingDate());
    PrintJob job;
    job.DataType = 9;
    job.IntervalData = &r;
    auto rows = rowsOf(printInfo(job));
    // With a missing end date nothing follows "to ". A bar hole trend (type 9) prints dashes in
    // place of the whole Data Count row.
    EXPECT_EQ(row(rows, "Sampling Date/Time").value(1), QStringLiteral("3/14/2026 12:00:00 PM to "));
    EXPECT_EQ(row(rows, "-----"), (QStringList{"-----", "-----"})) << "a bar hole trend has no data count";

    // A 2 at index 8 makes the alarm trend read as sampled, so its date row is labelled Sampling
    // Date/Time; 0 keeps Alarm Date/Time. In both cases the alarm form prints no statistics rows
    // such as Avg.
    for (const int16_t sampling : {0, 2}) {
        clsAlarm a;
        fillGases(a);
        a.setGasBaseInfo(2, RunTime::makeDate(2026, 3, 14, 12, 0, 0));
        a.setGasBaseInfo(8, sampling);
        a.setDataCount(720);
        PrintJob alarm;
        alarm.DataType = 2;
        alarm.AlarmData = &a;
        const RecordingSurface s = printInfo(alarm);
        rows = rowsOf(s);
        EXPECT_EQ(rows.size(), 14u) << "16 rows, two of them blank";
        EXPECT_EQ(s.opsOf(SurfaceOp::Line).size(), 2u) << "no rule after the properties";
        const QString label = sampling == 2 ? QStringLiteral("Sampling Date/Time") : QStringLiteral("Alarm Date/Time");
        EXPECT_EQ(row(rows, label), (QStringList{label, "3/14/2026 12:00:00 PM"}));
        EXPECT_EQ(row(rows, "Data Count"), (QStringList{"Data Count", "720"}));
        EXPECT_TRUE(row(rows, "Avg").isEmpty());
    }
}
