/*
 * Checks PidEntry, which turns a clsInstrument's PID entries into text rows of thirteen cells, one
 * grid per range, checks and rewrites those rows, reads them from CSV lines and writes them back
 * into the record. Range 0 is the high range and range 1 the low one. The cells run: number, name,
 * long name, full scale, point, unit, resolution, five level cells and the factor. The usual path
 * is fill for both ranges, import a line into row 16 of one grid, checkRow that row, then
 * writeBack against the grids as fill first gave them.
 */
#include "TextPrinters.h"
#include "PidEntry.h"
#include "UserFileReader.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using PidRow = PidEntry::Row;

// Builds a row that passes checkRow unchanged in its range. The factor 0.50 lies in the 1000 full
// scale's window of 0.5 to 0.74, and 0.20 lies in the 10 full scale's window of 0.2 to 0.29, as
// the table below lists.
PidRow goodPidRow(int16_t range)
{
    // Range 0 gets the high-range row; any other value gets the low-range one.
    if (range == 0)
        return {"17", "ABC", "Long name", "1000", "1/1", "ppm", "1", "10", "20", "30", "40", "50", "0.50"};
    return {"17", "ABC", "Long name", "10.00", "1/100", "ppm", "0.01", "1.00", "2.00", "3.00", "4.00", "5.00", "0.20"};
}

// Marks holds one flag per column, false for a failed (red) cell. Columns come back in ascending
// order, so a passing row gives an empty vector, which the tests compare against directly.
std::vector<int> redOf(const PidEntry::Marks &marks)
{
    std::vector<int> red;
    for (int c = 0; c < PidEntry::Columns; ++c)
        if (!marks[size_t(c)])
            red.push_back(c);
    return red;
}

// Two decimals make a bound shifted by a hundredth read as a user would type it: 0.25 - 0.01 gives
// "0.24" rather than a long binary fraction.
QString two(double v)
{
    return QString::number(v, 'f', 2);
}

// Seventeen entries (0 to 16), each with a high range (k 0: point 0, full scale 1000) and a low
// one (k 1: point 2, full scale 10). Fill shows point 0 as "1/1", point 2 as "1/100" and Stel -121
// as "*****", as FillExportAndImportBack expects.
clsInstrument pidRecord()
{
    clsInstrument r;
    for (int16_t i = 0; i < 17; ++i) {
        r.setPIDName(i, QStringLiteral("P%1").arg(i));
        r.setPIDLongName(i, QStringLiteral("Pid gas %1").arg(i));
        for (int16_t k = 0; k < 2; ++k) {
            r.setPIDPoint(i, k, k == 0 ? 0 : 2);
            r.setPIDFullScale(i, k, k == 0 ? 1000.0f : 10.0f);
            r.setPIDUnit(i, k, QStringLiteral("ppm"));
            r.setPIDDigit(i, k, k == 0 ? 1.0f : 0.01f);
            r.setPIDWarn(i, k, k == 0 ? 50.0f : 1.0f);
            r.setPIDAlarm(i, k, k == 0 ? 100.0f : 2.0f);
            r.setPIDStel(i, k, -121.0f);
            r.setPIDTwa(i, k, k == 0 ? 25.0f : 0.5f);
            r.setPIDAutoCal(i, k, k == 0 ? 100.0f : 5.0f);
            r.setPIDFactor(i, k, k == 0 ? 50.0f : 20.0f);
        }
    }
    // Clearing the flags raised by the setters lets the tests read the Change_ flags as what
    // import or writeBack raised. It also lets record == pidRecord() serve as the check that
    // nothing changed.
    r.ClearChangeFlags();
    return r;
}

} // namespace

TEST(PidEntry, EveryListedFullScaleWithItsPointDigitAndFactorLimits)
{
    const struct
    {
        int16_t range;
        int fullScale;
        const char *text;
        const char *point;
        const char *digit;
        double lower;
        double upper;
    } table[] = {
        {0, 500, "500", "1/10", "0.2", 0.25, 0.49},     {0, 1000, "1000", "1/1", "1", 0.5, 0.74},
        {0, 1500, "1500", "1/1", "1", 0.75, 0.99},      {0, 2000, "2000", "1/1", "1", 1.0, 1.24},
        {0, 2500, "2500", "1/1", "1", 1.25, 1.49},      {0, 3000, "3000", "1/1", "2", 1.5, 1.99},
        {0, 4000, "4000", "1/1", "2", 2.0, 2.49},       {0, 5000, "5000", "1/1", "2", 2.5, 4.99},
        {0, 10000, "10000", "1/1", "10", 5.0, 7.49},    {0, 15000, "15000", "1/1", "10", 7.5, 9.99},
        {0, 20000, "20000", "1/1", "10", 10.0, 14.99},  {0, 30000, "30000", "1/1", "20", 15.0, 24.99},
        {0, 50000, "50000", "1/1", "20", 25.0, 25.0},   {1, 10, "10", "1/100", "0.01", 0.2, 0.29},
        {1, 15, "15", "1/100", "0.01", 0.3, 0.39},      {1, 20, "20", "1/100", "0.01", 0.4, 0.49},
        {1, 25, "25", "1/100", "0.01", 0.5, 0.59},      {1, 30, "30", "1/100", "0.02", 0.6, 0.79},
        {1, 40, "40", "1/100", "0.02", 0.8, 0.99},      {1, 50, "50", "1/100", "0.02", 1.0, 1.99},
        {1, 100, "100", "1/10", "0.1", 2.0, 2.99},      {1, 150, "150", "1/10", "0.1", 3.0, 3.99},
        {1, 200, "200", "1/10", "0.1", 4.0, 5.99},      {1, 300, "300", "1/10", "0.2", 6.0, 7.99},
        {1, 400, "400", "1/10", "0.2", 8.0, 9.99},      {1, 500, "500", "1/10", "0.2", 10.0, 10.0},
    };
    // For each listed full scale, the factor window must pass at both ends and fail one hundredth
    // outside with only column 12 red. For example, high 500 passes 0.25 and 0.49 and fails "0.24"
    // and "0.50".
    for (const auto &t : table) {
        const std::string at = std::to_string(t.range) + "/" + t.text;
        const auto check = [&](const QString &point, const QString &digit, double factor) {
            PidRow row = goodPidRow(t.range);
            row[3] = t.text;
            row[4] = point;
            row[6] = digit;
            // Levels of 0 keep columns 7 to 11 out of the result, so only the full scale, point,
            // resolution and factor decide it.
            for (int c = 7; c <= 11; ++c)
                row[c] = "0";
            row[12] = two(factor);
            return redOf(PidEntry::checkRow(row, t.range));
        };
        EXPECT_EQ(check(t.point, t.digit, t.lower), std::vector<int>{}) << at;
        EXPECT_EQ(check(t.point, t.digit, t.upper), std::vector<int>{}) << at;
        EXPECT_EQ(check(t.point, t.digit, t.lower - 0.01), std::vector<int>{12}) << at;
        EXPECT_EQ(check(t.point, t.digit, t.upper + 0.01), std::vector<int>{12}) << at;
        // Any other point must fail somewhere; the test does not pin which columns go red.
        const QString otherPoint = QString(t.point) == "1/1" ? "1/10" : "1/1";
        EXPECT_NE(check(otherPoint, t.digit, t.lower), std::vector<int>{}) << at;
        // 0.5 is no listed resolution for any full scale, so only column 6 turns red while the
        // factor stays within its window.
        EXPECT_EQ(check(t.point, "0.5", t.lower), std::vector<int>{6}) << at;
        // Scale gives the same window as floats, so the table's doubles are converted before they
        // are compared.
        const std::optional<PidEntry::Scale> s = PidEntry::scale(t.range, t.fullScale);
        ASSERT_TRUE(s) << at;
        EXPECT_EQ(s->lower, float(t.lower)) << at;
        EXPECT_EQ(s->upper, float(t.upper)) << at;
    }
    // A full scale missing from its range's list has no scale: 100 is listed only for the low
    // range and 1000 only for the high one.
    EXPECT_FALSE(PidEntry::scale(0, 100));
    EXPECT_FALSE(PidEntry::scale(1, 1000));
}

TEST(PidEntry, CheckOfTheUserRow)
{
    const struct
    {
        const char *what;
        int16_t range;
        std::map<int, QString> in;
        std::map<int, QString> out;
        std::vector<int> red;
    } cases[] = {
        {"a good high row", 0, {}, {}, {}},
        {"a good low row", 1, {}, {}, {}},
        {"10.4 in the low range", 1, {{3, "10.4"}}, {{3, "10.00"}}, {}},
        {"0.4 in the low range", 1, {{3, "0.4"}}, {{3, "0.00"}}, {3, 4, 6, 7, 8, 9, 10, 11, 12}},
        {"60000 in the low range", 1, {{3, "60000"}}, {{3, "60000.00"}}, {3, 4, 6, 12}},
        {"100 with 1/1 in the high range", 0, {{3, "100"}, {12, "0"}}, {{12, "0.00"}}, {4, 6}},
        {"a resolution written 0.010", 1, {{6, "0.010"}}, {}, {6}},
        {"level 5 and 7 at the step 2", 0, {{3, "3000"}, {6, "2"}, {7, "5"}, {8, "7"}, {12, "1.50"}},
         {{7, "4"}, {8, "8"}}, {}},
        {"2.257 at the step 0.01", 1, {{7, "2.257"}, {8, "3"}}, {{7, "2.26"}, {8, "3.00"}}, {}},
        {"a level above the full scale", 1, {{9, "10.5"}}, {}, {9}},
        {"a negative level", 1, {{10, "-1"}}, {}, {10}},
        {"2.4 and 2.1 share the whole number 2", 1, {{7, "2.4"}, {8, "2.1"}}, {{7, "2.40"}, {8, "2.10"}}, {}},
        {"a 1st of 3 with a 2nd of 2", 1, {{7, "3"}, {8, "2"}}, {{7, "3.00"}, {8, "2.00"}}, {7, 8}},
        {"factor 0.2", 1, {{12, "0.2"}}, {{12, "0.20"}}, {}},
        {"factor 0.29", 1, {{12, "0.29"}}, {{12, "0.29"}}, {}},
        {"factor 0.3", 1, {{12, "0.3"}}, {}, {12}},
        {"full scale 500 takes only the factor 10", 1,
         {{3, "500"}, {4, "1/10"}, {6, "0.2"}, {7, "1"}, {8, "2"}, {9, "3"}, {10, "4"}, {11, "5"}, {12, "9.99"}},
         {{3, "500.0"}, {7, "1.0"}, {8, "2.0"}, {9, "3.0"}, {10, "4.0"}, {11, "5.0"}}, {12}},
        {"a name of 4", 0, {{1, "ABCD"}}, {}, {1}},
        {"a lower-case name", 0, {{1, "Ab"}}, {}, {1}},
        {"a long name of lower case, blanks and an apostrophe", 0, {{2, "it's a gas"}}, {}, {}},
        {"a long name of 21", 0, {{2, "ABCDEFGHIJKLMNOPQRSTU"}}, {}, {2}},
        {"another unit", 0, {{5, "PPM"}}, {}, {5}},
        // cells without a number: NoValueCellsTest
        // mended: letters fail the cell and the rest is still checked
        {"letters in the full scale (mended)", 0, {{3, "ABC"}}, {}, {3, 4, 6, 7, 8, 9, 10, 11, 12}},
        // mended: a resolution of 0 is red and leaves the levels as they are
        {"a resolution of 0 (mended)", 0, {{6, "0"}, {7, "10.4"}}, {}, {6}},
    };
    // Each case overwrites cells of a good row (in) and expects checkRow to rewrite some cells in
    // place (out) and mark the listed columns red. For example, "10.4" in the low range becomes
    // "10.00" and passes, while "0.4" becomes "0.00" and fails columns 3, 4, 6 and 7 to 12.
    for (const auto &c : cases) {
        PidRow row = goodPidRow(c.range);
        for (const auto &[col, text] : c.in)
            row[col] = text;
        // Want starts as the row after the inputs, so any cell not named in out must come back
        // unchanged.
        PidRow want = row;
        for (const auto &[col, text] : c.out)
            want[col] = text;
        // CheckRow takes the row by reference; its rewrites are what the next line compares.
        const PidEntry::Marks marks = PidEntry::checkRow(row, c.range);
        EXPECT_EQ(row, want) << c.what;
        EXPECT_EQ(redOf(marks), c.red) << c.what;
    }
}

TEST(PidEntry, ImportedLines)
{
    const struct
    {
        const char *what;
        QByteArray line;
        PidRow want;
        std::vector<int> red;
    } cases[] = {
        {"thirteen fields", "5,ABC,Long,1000,1/1,ppm,1,10,20,30,40,50,0.5",
         {"17", "ABC", "Long", "1000", "1/1", "ppm", "1", "10", "20", "30", "40", "50", "0.50"}, {}},
        {"fourteen fields with a TAB in the long name", "17,ABC,Long\tname,1000,1/1,ppm,1,10,20,30,40,50,0.5",
         {"17", "ABC", "Long,name", "1000", "1/1", "ppm", "1", "10", "20", "30", "40", "50", "0.50"}, {}},
        // TWA, AutoCal and Factor are left empty: values the entry does not have
        {"ten fields", "17,ABC,Long,1000,1/1,ppm,1,10,20,30",
         {"17", "ABC", "Long", "1000", "1/1", "ppm", "1", "10", "20", "30", "*****", "*****", "*****"}, {}},
        {"three fields", "17,ABC,Long",
         {"17", "ABC", "Long", "", "", "", "", "*****", "*****", "*****", "*****", "*****", "*****"}, {3, 4, 5, 6}},
    };
    // Each line is imported into the high-range grid of a fresh record, with a second line after
    // it that must not make import report an error. The first line lands in row 16 whatever its
    // first field says, and the number cell stays "17".
    for (const auto &c : cases) {
        clsInstrument record = pidRecord();
        // Grids holds one vector of rows per range (index 0 high, 1 low), each as fill made it
        // from the record.
        PidEntry::Grids grids{PidEntry::fill(record, 0), PidEntry::fill(record, 1)};
        ASSERT_FALSE(PidEntry::import(c.line + "\r\nsecond,line\r\n", grids, 0, record)) << c.what;
        PidRow &row = grids[0][16];
        const PidEntry::Marks marks = PidEntry::checkRow(row, 0);
        // The reader splits at a TAB as at a comma, so the TAB case has fourteen fields and its
        // long name comes back joined with a comma. Missing level and factor fields come back
        // "*****"; missing earlier fields come back empty and red.
        EXPECT_EQ(row, c.want) << c.what;
        EXPECT_EQ(redOf(marks), c.red) << c.what;
        EXPECT_EQ(grids[1][16][1], "ABC") << c.what; // the name belongs to the entry
        // The long name is shared between the ranges just as the name is.
        EXPECT_EQ(grids[1][16][2], c.want[2]) << c.what;
        // Import raises the spec flag only of the range it read, plus the name flag that both
        // ranges share.
        EXPECT_NE(record.Change_PIDSpec(16, 0), 0);
        EXPECT_EQ(record.Change_PIDSpec(16, 1), 0);
        EXPECT_NE(record.Change_PIDName(16), 0);
    }
}

TEST(PidEntry, AFileThatDoesNotReadChangesNothingAndAnEmptyOneRaisesNoFlag)
{
    clsInstrument record = pidRecord();
    const PidEntry::Grids filled{PidEntry::fill(record, 0), PidEntry::fill(record, 1)};
    PidEntry::Grids grids = filled;
    QByteArray wide = "17";
    for (int i = 0; i < 299; ++i)
        wide += ",1";
    const std::optional<UserFileError> error = PidEntry::import(wide, grids, 1, record);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 1);
    EXPECT_EQ(error->field, 257);
    // A refused file leaves grids and record as they were. An empty one reads as no lines: no
    // error and no change.
    EXPECT_EQ(grids, filled);
    EXPECT_TRUE(record == pidRecord());
    EXPECT_FALSE(PidEntry::import("", grids, 1, record));
    EXPECT_EQ(grids, filled);
    EXPECT_TRUE(record == pidRecord());
}

TEST(PidEntry, FillExportAndImportBack)
{
    clsInstrument record = pidRecord();
    const std::vector<PidRow> low = PidEntry::fill(record, 1);
    ASSERT_EQ(low.size(), 17u);
    EXPECT_EQ(low[16], (PidRow{"17", "P16", "Pid gas 16", "10.00", "1/100", "ppm", "0.01", "1.00", "2.00", "*****",
                            "0.50", "5.00", "0.20"}));
    const QByteArray bytes = PidEntry::exportBytes(low[16]);
    EXPECT_EQ(bytes, "17,P16,Pid gas 16,10.00,1/100,ppm,0.01,1.00,2.00,*****,0.50,5.00,0.20\r\n");

    PidEntry::Grids grids{PidEntry::fill(record, 0), low};
    // This row holds only its number and twelve empty cells, so the later comparison shows that
    // import filled every cell from the bytes.
    grids[1][16] = PidRow{"17"} + PidRow(12);
    ASSERT_FALSE(PidEntry::import(bytes, grids, 1, record));
    const PidEntry::Marks marks = PidEntry::checkRow(grids[1][16], 1);
    EXPECT_EQ(grids[1][16], low[16]);
    EXPECT_EQ(redOf(marks), std::vector<int>{});
    EXPECT_EQ(PidEntry::fill(record, 0)[0][4], "1/1");
    // Low-range full scales are joined with '|', with two decimals below 100 and one from 100 up.
    EXPECT_EQ(PidEntry::fullScaleList(1), "10.00|15.00|20.00|25.00|30.00|40.00|50.00|100.0|150.0|200.0|300.0|400.0|500.0");
}

TEST(PidEntry, WriteBack)
{
    clsInstrument record = pidRecord();
    record.setPIDFullScale(3, 0, 1000.4f); // shows 1000; untouched, so never rewritten
    record.ClearChangeFlags();
    const PidEntry::Grids filled{PidEntry::fill(record, 0), PidEntry::fill(record, 1)};
    PidEntry::Grids grids = filled;
    // With grids equal to filled, writeBack is expected to leave every entry and flag as they
    // were, so 1000.4 keeps its fraction even though its cell reads "1000".
    PidEntry::writeBack(record, grids, filled);
    EXPECT_EQ(record.PIDFullScale(3, 0), 1000.4f);
    EXPECT_EQ(record.Change_PIDSpec(3, 0), 0);

    // "*****" in the warning cell is written back as -121, and the factor cell 0.29 as 29, a
    // hundred times the value shown.
    ASSERT_FALSE(PidEntry::import("17,NEW,New gas,10,1/100,ppm,0.01,*****,2,3,4,5,0.29", grids, 1, record));
    ASSERT_EQ(redOf(PidEntry::checkRow(grids[1][16], 1)), std::vector<int>{});
    PidEntry::writeBack(record, grids, filled);
    EXPECT_EQ(record.PIDName(16), "NEW"); // imported in the low range
    EXPECT_EQ(record.PIDLongName(16), "New gas");
    EXPECT_EQ(record.PIDWarn(16, 1), -121.0f);
    EXPECT_EQ(record.PIDFactor(16, 1), 29.0f);
    EXPECT_EQ(record.PIDAlarm(16, 1), 2.0f);
    EXPECT_NE(record.Change_PIDSpec(16, 1), 0);
    EXPECT_EQ(record.Change_PIDSpec(16, 0), 0); // the high range grid kept its texts
    EXPECT_EQ(record.PIDWarn(16, 0), 50.0f);

    // Filled is still the grids as first filled, so only this high-range factor cell differs, and
    // its "*****" reaches the record as -121.
    grids[0][16][12] = "*****";
    PidEntry::writeBack(record, grids, filled);
    EXPECT_EQ(record.PIDFactor(16, 0), -121.0f);
}
