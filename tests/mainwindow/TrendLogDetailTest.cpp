/*
 * Checks the trend detail grids cell by cell through a one-line text dump of each row. It covers
 * the interval, bar-hole and alarm sheets, the summaries filled from a loaded trend record, sheets
 * without a head row or with Null columns, and the forms of the sampling period. Expected grids
 * are assembled from shared pieces, and each test replaces only the rows where its sheet differs,
 * so a change in one cell rule shows up in every grid that shares it.
 */
#include "TrendHeadFixture.h"

#include "GridModel.h"
#include "LogDataType.h"
#include "SharedValues.h"
#include "TrendLogDetail.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

namespace {

using TrendCellRules::GasFields;

// One line per row: "=" for a merged row, each cell's alignment, "g" for a grey cell, then
// the cell texts.
QStringList dump(const GridModel &grid)
{
    // The alignment's enum value picks a letter of GLCR by position. Any background other than the
    // title grey or 0 dumps as ?, so a colour left over from an earlier fill fails the comparison.
    QStringList lines;
    for (int r = 0; r < grid.rows(); ++r) {
        QString align;
        QString grey;
        for (int c = 0; c < grid.cols(); ++c) {
            align += QStringLiteral("GLCR").at(int(grid.alignment(r, c)));
            const int32_t back = grid.backColor(r, c);
            grey += back == TrendLogDetail::TitleBackColor ? QLatin1Char('g') : back == 0 ? QLatin1Char('.') : QLatin1Char('?');
        }
        lines << (grid.mergeRow(r) ? QStringLiteral("= ") : QStringLiteral("  ")) + align + QLatin1Char(' ') + grey +
                     QLatin1Char(' ') + grid.rowTexts(r).join(QLatin1Char('|'));
    }
    return lines;
}

// Row by row, so a difference names its row.
void expectRows(const QStringList &actual, const QStringList &expected)
{
    // Sizes must agree before the loop indexes both lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype r = 0; r < actual.size(); ++r)
        EXPECT_EQ(actual[r].toStdString(), expected[r].toStdString()) << "row " << r;
}

// Merged rows repeat their one value in each gas column.
QString six(const QString &value)
{
    return QStringList(6, value).join(QLatin1Char('|'));
}

std::optional<TrendLogHead> head(const TrendHeadFixture &f = {})
{
    return TrendLogHead::read(f.recordset());
}

using SharedValues::Blank20;
using SharedValues::Blank16;

// The six gases of the fixture, as both grids show their titles and points.
const QStringList CommonTop = {
    "= CCCCCCC ....... Property|" + six("Value"),
    "= LLLLLLL ....... Name|" + six("T0305A"),
};
// Title rows are grey only in the gas columns. O2's full scale of 25 with 1 decimal shows as
// 25.0vol%, and CO2's high range (change 0.5, full 5, 2 decimals, vol%) shows as 0.50(5.00vol%). A
// high change of -101 gives ---(---).
const QString TitleRows[] = {
    "  LCCCCCC .gggggg Gas(FullScale)|CH4(100%LEL)|O2(25.0vol%)|CO2(5000ppm)|CO(500ppm)|---(---)|NH3(200ppm)",
    "  LCCCCCC .gggggg Ratio(FullScale)|---(---)|---(---)|0.50(5.00vol%)|---(---)|---(---)|---(---)",
};
// These rows are shared by both grids. The disabled gas 5 and NH3, which has no decimals, show
// -----; CH4's STEL of -101 shows -----, and its TWA of -121 shows *****.
const QString PointRows[] = {
    "Alarm|20 %LEL|23.5 vol%|5000 ppm|200 ppm|-----|-----",
    "STEL|-----|0.0 vol%|400 ppm|100 ppm|-----|-----",
    "TWA|*****|-----|100 ppm|25 ppm|-----|-----",
};

// A serial of three blanks and an empty user ID show as Blank20 and Blank16. NH3's max of 250,
// above its full scale of 200, shows OVER. Gas 1's min date, the missing date plus 12 hours, shows
// 01/01 12:00:00, while gas 2's missing date shows *****.
QStringList intervalGolden()
{
    return CommonTop + QStringList{
        "= LLLLLLL ....... Sampling Date/Time|" + six("3/5/2016 8:00:00 AM (After Lunch Break)  to 3/5/2016 5:30:00 PM"),
        "= LLLLLLL ....... Serial No.|" + six(Blank20),
        "= LLLLLLL ....... Station ID|" + six("ST1"),
        "= LLLLLLL ....... User ID|" + six(Blank16),
        "= LLLLLLL ....... Data Count|" + six("480"),
        "= LLLLLLL ....... Interval Time (sec)|" + six("60"),
        TitleRows[0],
        TitleRows[1],
        "  LCCCCCC ....... Avg|5 %LEL|20.9 vol%|2000 ppm|-----|-----|50 ppm",
        "  LCCCCCC ....... Max|5 %LEL|21.0 vol%|1.00 vol%|-----|-----|OVER",
        "  LLLLLLL ....... Max Date/Time|03/05 14:07:09|03/05 14:07:09|03/05 14:07:09|-----|-----|03/05 14:07:09",
        "  LCCCCCC ....... Min|2 %LEL|19.5 vol%|-----|-----|-----|*****",
        "  LLLLLLL ....... Min Date/Time|01/01 12:00:00|*****|-----|-----|-----|03/05 00:02:03",
        "  LCCCCCC ....... Warning|10 %LEL|19.5 vol%|8000 vol%|35 ppm|-----|-----",
        "  LCCCCCC ....... " + PointRows[0],
        "  LCCCCCC ....... " + PointRows[1],
        "  LCCCCCC ....... " + PointRows[2],
    };
}

TEST(TrendLogDetail, IntervalTrendGoldenGrid)
{
    GridModel grid;
    // The stray text and colour at (2,1) of a smaller grid must be cleared, and the grid widened
    // to 7 columns, or the dump shows them.
    grid.setRows(3);
    grid.setCols(2);
    grid.setText(2, 1, QStringLiteral("left over"));
    grid.setBackColor(2, 1, 255);
    TrendLogDetail::fillInterval(grid, head(), LogKey{LogDataType::IntervalTrend, 12});
    EXPECT_EQ(grid.cols(), 7);
    expectRows(dump(grid), intervalGolden());
    // The data view reads the data count back from here, and the alarm-point popup the name.
    EXPECT_EQ(grid.text(6, 1), QStringLiteral("480"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("T0305A"));
    // One merged value over the six gas columns; gas cells of equal text stay apart.
    EXPECT_EQ(grid.mergedSpan(1, 3), std::make_pair(1, 6));
    EXPECT_EQ(grid.mergedSpan(0, 6), std::make_pair(1, 6));
    EXPECT_EQ(grid.mergedSpan(12, 2), std::make_pair(2, 1));
}

TEST(TrendLogDetail, BarHoleTrendHasNoDataCountRow)
{
    GridModel grid;
    TrendLogDetail::fillInterval(grid, head(), LogKey{LogDataType::BarHoleTrend, 12});
    QStringList expected = intervalGolden();
    expected[6] = "= LLLLLLL ....... -----|" + six("-----");
    expectRows(dump(grid), expected);
}

TEST(TrendLogDetail, AlarmTrendGoldenGrid)
{
    GridModel grid;
    // In the value row, CO's -101 shows -----, NH3's 210 shows OVER, and CO2's 10000 shows in its
    // high range as 1.00 vol%.
    TrendLogDetail::fillAlarm(grid, head(), {2500, 20.9f, 10000, -101, 5, 210});
    const QStringList expected = CommonTop + QStringList{
        "= LLLLLLL ....... Alarm Date/Time|" + six("3/5/2016 8:00:00 AM"),
        "= LLLLLLL ....... Serial No.|" + six(Blank20),
        "= LLLLLLL ....... Station ID|" + six("ST1"),
        "= LLLLLLL ....... User ID|" + six(Blank16),
        "= LLLLLLL ....... Data Count|" + six("480"),
        "= LLLLLLL ....... Interval Time (sec)|" + six("60"),
        TitleRows[0],
        TitleRows[1],
        "  LCCCCCC ....... Value|5 %LEL|20.9 vol%|1.00 vol%|-----|-----|OVER",
        // Against the interval grid's warning row: the point above the full scale is "OVER",
        // and the gas without decimals shows its point whole.
        "  LCCCCCC ....... Warning|10 %LEL|19.5 vol%|OVER|35 ppm|-----|25 ppm",
        "  LCCCCCC ....... " + PointRows[0],
        "  LCCCCCC ....... " + PointRows[1],
        "  LCCCCCC ....... " + PointRows[2],
    };
    expectRows(dump(grid), expected);
}

TEST(TrendLogDetail, WithoutHeadRowOnlyTheHeadingShows)
{
    // Each row below the heading has general alignment, no colour and seven empty cells.
    const QString empty = QStringLiteral("  GGGGGGG ....... ") + QStringList(7, QString()).join(QLatin1Char('|'));
    for (const bool alarm : {false, true}) {
        GridModel grid;
        // An earlier log's sheet.
        TrendLogDetail::fillInterval(grid, head(), LogKey{LogDataType::IntervalTrend, 12});
        // Whatever the earlier sheet drew below the heading, texts, greys and merges alike, must
        // be gone.
        if (alarm)
            TrendLogDetail::fillAlarm(grid, std::nullopt, AlarmMoment::none());
        else
            TrendLogDetail::fillInterval(grid, std::nullopt, LogKey{LogDataType::IntervalTrend, 13});
        QStringList expected{"= GGGGGGG ....... Property|" + six("Value")};
        // The row count stays that of the sheet even without a head row: 15 for the alarm sheet
        // and 19 for the interval sheet.
        while (expected.size() < (alarm ? 15 : 19))
            expected << empty;
        EXPECT_EQ(dump(grid), expected) << alarm;
        EXPECT_EQ(grid.mergedSpan(0, 1), std::make_pair(1, 6));
    }
}

// Row 2's forms: no lunch break, an end time unset, Null or present.
TEST(TrendLogDetail, SamplingPeriodForms)
{
    const QVariant Null = RunTime::Null();
    // An end time equal to the missing date, to 1/1/1900 at 9:00, or Null leaves nothing after "to
    // ". A Null lunch break adds no note, and an end at midnight shows its date only.
    const struct
    {
        QVariant lunch;
        QVariant last;
        const char *text;
    } cases[] = {
        {0, RunTime::missingDate(), "3/5/2016 8:00:00 AM to "},
        {0, RunTime::makeDate(1900, 1, 1, 9, 0, 0), "3/5/2016 8:00:00 AM to "},
        {0, Null, "3/5/2016 8:00:00 AM to "},
        {Null, RunTime::makeDate(2016, 3, 6, 0, 0, 0), "3/5/2016 8:00:00 AM to 3/6/2016"},
        {1, RunTime::missingDate(), "3/5/2016 8:00:00 AM (After Lunch Break)  to "},
    };
    for (const auto &c : cases) {
        TrendHeadFixture f;
        f.set("LunchBreak", c.lunch).set("Last", c.last);
        GridModel grid;
        TrendLogDetail::fillInterval(grid, head(f), LogKey{LogDataType::IntervalTrend, 12});
        EXPECT_EQ(grid.text(2, 4), QString::fromLatin1(c.text));
    }
}

// A damaged row of Nulls still fills the whole sheet: no gas shown or enabled, no titles,
// empty texts, and no end time or lunch break.
TEST(TrendLogDetail, NullColumnsStillFillEveryRow)
{
    const auto nulls = TrendLogHead::read(TrendHeadFixture().nullRecordset());
    GridModel grid;
    TrendLogDetail::fillInterval(grid, nulls, LogKey{LogDataType::IntervalTrend, 12});
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"Name", "", "", "", "", "", ""}));
    EXPECT_EQ(grid.text(2, 1), QStringLiteral(" to "));
    EXPECT_EQ(grid.text(3, 1), Blank20);
    EXPECT_EQ(grid.text(8, 1), QStringLiteral("---(---)"));
    EXPECT_EQ(grid.text(9, 6), QStringLiteral("---(---)"));
    for (int row = 10; row <= 18; ++row)
        EXPECT_EQ(grid.rowTexts(row).mid(1), QStringList(6, QStringLiteral("-----"))) << row;

    // No gas is enabled, so even a moment holding 1 to 6 shows ----- in every value and point row.
    TrendLogDetail::fillAlarm(grid, nulls, {1, 2, 3, 4, 5, 6});
    for (int row = 10; row <= 14; ++row)
        EXPECT_EQ(grid.rowTexts(row).mid(1), QStringList(6, QStringLiteral("-----"))) << row;
}

// The fixture's head row loaded into a trend record, gas n of the row in gas n - 1.
template <class Record>
void load(Record &r, const TrendLogHead &h)
{
    // Pairs of index and value for the record's base fields; the interval is fixed at 60, and the
    // lunch break is stored as 1 or 0.
    const QVariant base[][2] = {{0, h.names},      {2, h.dates},    {3, h.userId},           {4, h.stationId},
                                {5, h.serialNo},   {7, 60},         {10, h.lunchBreak ? 1 : 0}, {17, h.last}};
    for (const auto &b : base)
        r.setGasBaseInfo(b[0].toInt(), b[1]);
    for (int16_t g = 0; g < 6; ++g) {
        const TrendLogHead::Gas &gas = h.gases[size_t(g)];
        const GasFields &f = gas.fields;
        // Twenty fields per gas, in the record's list order; index 2 is always 0.
        const QVariant info[] = {f.name,       f.full,          0,           f.decimals,    f.unit,
                                 gas.maximum,  gas.minimum,     gas.average, gas.maximumDate, gas.minimumDate,
                                 f.enabled,    gas.warning,     gas.alarm,   gas.stel,      gas.twa,
                                 f.ratio,      f.hiFull,        f.hiChange,  f.hiDecimals,  f.hiUnit};
        for (int i = 0; i < 20; ++i)
            r.setGasListInfo(g, i, info[i]);
    }
}

// The data view's summary: the detail grid's sheet with the record's titles (its IDs come
// padded from the record), the value and event rows counted, points judged against the full
// scale and unaligned labels.
TEST(TrendLogDetail, IntervalSummaryGoldenGrid)
{
    clsInterval record;
    load(record, *head());
    // The summary adds the event count to the data count, so 480 + 3 shows as 483.
    record.setDataCount(480);
    record.setEventCount(3);
    GridModel grid;
    TrendLogDetail::fillIntervalSummary(grid, record, false);

    // Compared with the interval sheet: the ratio row puts the unit after the high change as well,
    // CO2's warning becomes OVER, and NH3 shows its points whole instead of -----.
    QStringList expected = intervalGolden();
    expected[6] = "= LLLLLLL ....... Data Count|" + six("483");
    expected[9] = "  GCCCCCC .gggggg Ratio(FullScale)|---(---)|---(---)|0.50vol%(5.00vol%)|---(---)|---(---)|---(---)";
    expected[15] = "  GCCCCCC ....... Warning|10 %LEL|19.5 vol%|OVER|35 ppm|-----|25 ppm";
    expected[16] = "  GCCCCCC ....... Alarm|20 %LEL|23.5 vol%|5000 ppm|200 ppm|-----|50 ppm";
    expected[17] = "  GCCCCCC ....... STEL|-----|0.0 vol%|400 ppm|100 ppm|-----|35 ppm";
    expected[18] = "  GCCCCCC ....... TWA|*****|-----|100 ppm|25 ppm|-----|30 ppm";
    // Character 2 of a dumped line is the label column's alignment. The title and value rows get
    // G, while the date rows 12 and 14 keep L.
    for (int row : {8, 10, 11, 13})
        expected[row].replace(2, 1, QLatin1Char('G'));
    expectRows(dump(grid), expected);

    // Refilling the same grid with the flag set turns only row 6 to -----.
    TrendLogDetail::fillIntervalSummary(grid, record, true);
    expected[6] = "= LLLLLLL ....... -----|" + six("-----");
    expectRows(dump(grid), expected);
}

TEST(TrendLogDetail, AlarmSummaryGoldenGrid)
{
    clsAlarm record;
    load(record, *head());
    record.setDataCount(720);
    GridModel grid;
    // The record's data count of 720 shows unchanged. Its 13 rows have no value, average, max or
    // min rows, so the points follow the title rows directly.
    TrendLogDetail::fillAlarmSummary(grid, record);
    const QStringList expected = CommonTop + QStringList{
        "= LLLLLLL ....... Alarm Date/Time|" + six("3/5/2016 8:00:00 AM"),
        "= LLLLLLL ....... Serial No.|" + six(Blank20),
        "= LLLLLLL ....... Station ID|" + six("ST1"),
        "= LLLLLLL ....... User ID|" + six(Blank16),
        "= LLLLLLL ....... Data Count|" + six("720"),
        "= LLLLLLL ....... Interval Time (sec)|" + six("60"),
        "  GCCCCCC .gggggg Gas(FullScale)|CH4(100%LEL)|O2(25.0vol%)|CO2(5000ppm)|CO(500ppm)|---(---)|NH3(200ppm)",
        "  GCCCCCC .gggggg Ratio(FullScale)|---(---)|---(---)|0.50vol%(5.00vol%)|---(---)|---(---)|---(---)",
        "  GCCCCCC ....... Warning|10 %LEL|19.5 vol%|OVER|35 ppm|-----|25 ppm",
        "  GCCCCCC ....... Alarm|20 %LEL|23.5 vol%|5000 ppm|200 ppm|-----|50 ppm",
        "  GCCCCCC ....... STEL|-----|0.0 vol%|400 ppm|100 ppm|-----|35 ppm",
        "  GCCCCCC ....... TWA|*****|-----|100 ppm|25 ppm|-----|30 ppm",
    };
    expectRows(dump(grid), expected);
}

} // namespace
