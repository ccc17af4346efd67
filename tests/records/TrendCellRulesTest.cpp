/*
 * Checks, in one table-driven test, the text that TrendCellRules puts into trend grid cells for
 * gas readings, the times of extremes and limit points. gas() builds a GasFields with only a low
 * range, and withHighRange() adds a second range on top of it. Each row of the case table pairs a
 * description with the cell produced and the Latin-1 text expected, and one loop compares them.
 * Reading codes such as -101, -118, -121 and -107 come out as dashes, asterisks or OVER instead of
 * numbers.
 */
#include "TrendCellRules.h"

#include "RunTime.h"

#include <gtest/gtest.h>

namespace {

using TrendCellRules::GasFields;
using TrendCellRules::GasName;
using TrendCellRules::limitCell;
using TrendCellRules::readingCell;
using TrendCellRules::timeCell;

// Returns an enabled gas with only its low range. The default ratio of 0 leaves readings in the
// gas's own unit, as the plain H2S case shows with "100.0 ppm".
GasFields gas(const char *name, const char *unit, float full, int16_t decimals, float ratio = 0)
{
    GasFields f;
    f.name = QString::fromLatin1(name);
    f.unit = QString::fromLatin1(unit);
    f.full = full;
    f.decimals = decimals;
    f.ratio = ratio;
    // -101 in all three high-range fields leaves the gas with no high range, so a reading past
    // full scale gives OVER, as the 100.5 case expects.
    f.hiChange = -101;
    f.hiFull = -101;
    f.hiDecimals = -101;
    f.enabled = true;
    return f;
}

// Takes the gas by value and returns a changed copy, so one base gas can feed several variants. An
// empty unit makes the high range show the gas's own unit, as rangedNoUnit's "1.00 ppm" shows.
GasFields withHighRange(GasFields f, float change, float full, int16_t decimals, const char *unit)
{
    f.hiChange = change;
    f.hiFull = full;
    f.hiDecimals = decimals;
    f.hiUnit = QString::fromLatin1(unit);
    return f;
}

TEST(TrendCellRules, EdgeCasesOfReadingsTimesAndPoints)
{
    // With ratio 50000 and no decimals, 2500 ppm gives 2500 / 50000 × 100 = 5 %LEL. 1250 gives
    // 2.5, which floors to 2. 2499.4 first rounds to 2499 and then floors to 4.
    const GasFields lel = gas("CH4", "ppm", 100, 0, 50000);          // shown in %LEL whatever its unit
    const GasFields plain = gas("H2S", "ppm", 100, 1);
    const GasFields noRatio = gas("H2S", "ppm", 100, 1, -101);
    // 10000 ppm is above the low full scale of 5000, so it shows in the high range as 1.00 vol%
    // with 2 decimals. 50001 ppm passes the high full scale of 5 vol% (50000 ppm) and shows OVER.
    const GasFields ranged = withHighRange(gas("CO2", "ppm", 5000, 0), 0.5f, 5, 2, "vol%");
    const GasFields rangedNoUnit = withHighRange(gas("CO2", "ppm", 5000, 0), 0.5f, 5, 2, "");
    const GasFields hc = withHighRange(gas("HC", "ppm", 100, 0), 1, 10, 2, "vol%");
    const GasFields noFull = gas("CO", "ppm", -101, 0);
    GasFields noPoint = gas("NH3", "ppm", 200, -101);
    GasFields fourPoints = gas("NH3", "ppm", 200, 4);
    GasFields noPointNoFull = gas("NH3", "ppm", -101, -101);
    // Every timeCell case expects month/day then hours:minutes:seconds, with no year, so this date
    // reads "03/05 14:07:09".
    const QDateTime t = RunTime::makeDate(2019, 3, 5, 14, 7, 9);

    // Each cell is computed while the array is built, so every call runs before the loop compares
    // any result.
    const struct
    {
        const char *what;
        QString cell;
        const char *expected;
    } cases[] = {
        // Readings on the combustible channel: rounded to its decimals, then down to whole %LEL.
        {"2500 ppm", readingCell(lel, 2500, true), "5 %LEL"},
        {"2499.6 rounds to 2500 first", readingCell(lel, 2499.6f, true), "5 %LEL"},
        {"2499.4", readingCell(lel, 2499.4f, true), "4 %LEL"},
        {"negative rounds toward minus infinity", readingCell(lel, -5, true), "-1 %LEL"},
        {"1250", readingCell(lel, 1250, true), "2 %LEL"},
        {"a Ratio of -101 is no ratio", readingCell(noRatio, 50, true), "50.0 ppm"},
        {"equal to the full scale", readingCell(plain, 100, true), "100.0 ppm"},
        {"over, no high range", readingCell(plain, 100.5f, true), "OVER"},
        {"the high range", readingCell(ranged, 10000, true), "1.00 vol%"},
        {"the high range without its own unit", readingCell(rangedNoUnit, 10000, true), "1.00 ppm"},
        {"beyond the high range", readingCell(ranged, 50001, true), "OVER"},
        {"the gas name passed to the high range", readingCell(hc, 150, true, GasName::Passed), "1.52 vol%"},
        {"the gas name left out", readingCell(hc, 150, true, GasName::Empty), "1.50 vol%"},
        {"no value", readingCell(plain, -101, true), "-----"},
        {"calibrating", readingCell(lel, -118, true), "-----"},
        {"not used", readingCell(plain, -121, true), "*****"},
        {"over code", readingCell(plain, -107, true), "OVER"},
        {"a unit code", readingCell(plain, -173, true), ""},
        {"not shown", readingCell(plain, 50, false), "-----"},
        {"no decimals and no full scale", readingCell(noPointNoFull, 50, true), "-----"},
        {"no decimals below a full scale", readingCell(noPoint, 50, true), "50 ppm"},
        // Times of the extremes.
        {"the time of a maximum", timeCell(50, t, true), "03/05 14:07:09"},
        {"a maximum of -118 hides its date", timeCell(-118, t, true), "-----"},
        {"the unset date", timeCell(50, RunTime::missingDate(), true), "*****"},
        {"1900-01-01 at noon is a date", timeCell(50, RunTime::missingDate().addSecs(12 * 3600), true), "01/01 12:00:00"},
        {"just after midnight", timeCell(50, RunTime::makeDate(2019, 3, 5, 0, 0, 1), true), "03/05 00:00:01"},
        {"a minimum of -101 keeps its date", timeCell(-101, t, true), "03/05 14:07:09"},
        // Points without a full scale (interval grid, and alarm, STEL, TWA of both grids).
        {"a point of 0", limitCell(plain, 0, true), "0.0 ppm"},
        {"a point of -121", limitCell(plain, -121, true), "*****"},
        {"a point of -118", limitCell(plain, -118, true), "-----"},
        {"a point above the full scale is a number", limitCell(plain, 500, true), "500.0 ppm"},
        {"... in the high range's unit", limitCell(ranged, 8000, true), "8000 vol%"},
        {"... equal to it in the gas's unit", limitCell(ranged, 5000, true), "5000 ppm"},
        {"on the combustible channel", limitCell(lel, 5000, true), "5000 %LEL"},
        {"Point -101", limitCell(noPoint, 25, true), "-----"},
        {"Point 4", limitCell(fourPoints, 25.75f, true), "26 ppm"},
        {"not enabled", limitCell(plain, 5, false), "-----"},
        // The alarm trend's warning point, judged against Full.
        {"warning above Full", limitCell(plain, 100.5f, true, plain.full), "OVER"},
        {"warning equal to Full", limitCell(plain, 100, true, plain.full), "100.0 ppm"},
        {"warning with Point -101 under a Full", limitCell(noPoint, 25, true, noPoint.full), "25 ppm"},
        {"Full -101 is never OVER", limitCell(noFull, 100000, true, noFull.full), "100000 ppm"},
    };
    // EXPECT_EQ, not ASSERT_EQ, lets every mismatching case report, each tagged with its
    // description.
    for (const auto &c : cases)
        EXPECT_EQ(c.cell, QString::fromLatin1(c.expected)) << c.what;
}

} // namespace
