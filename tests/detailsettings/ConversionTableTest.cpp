#include "TextPrinters.h"
#include "ConversionGasEntry.h"
#include "ConversionTable.h"
#include "DetailRecords.h"
#include "UserFileReader.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Row = ConversionTable::Row;

// A good user row; each case changes some of its cells.
Row baseRow()
{
    return {"1", "CH4", "Methane", "1.00", "100", "200", "1000", "ME"};
}

clsInstrument userRecord()
{
    clsInstrument r;
    for (int16_t u = 0; u < 5; ++u) {
        r.setLO_name(u, QStringLiteral("G%1").arg(u));
        r.setLO_longname(u, QStringLiteral("Gas %1").arg(u));
        r.setLO_fc(u, int16_t(100 + u));
        r.setLA_warn(u + 30, 100.0f * u);
        r.setLA_alarm(u + 30, 200.0f * u);
        r.setLA_ratio(u + 30, 2.5f);
        r.setLA_volt(u + 30, u == 0 ? 1.0f : 0.0f);
    }
    r.setLA_warn(31, -101.0f);
    r.ClearChangeFlags();
    return r;
}

} // namespace

TEST(ConversionTable, CheckOfOneRow)
{
    const struct
    {
        const char *what;
        std::map<int, QString> in;   // column -> text put in
        std::map<int, QString> out;  // column -> text after the check
        std::vector<int> red;
    } cases[] = {
        {"a good row", {}, {}, {}},
        {"lower-case name", {{1, "ch4"}}, {}, {1}},
        {"four-character name", {{1, "CH44"}}, {}, {1}},
        {"leading blank in the name", {{1, " C"}}, {}, {1}},
        {"empty name", {{1, ""}}, {{1, "---"}}, {}},
        {"empty long name", {{2, ""}}, {{2, "--------------------"}}, {}},
        {"long name of 21", {{2, "ABCDEFGHIJKLMNOPQRSTU"}}, {}, {2}},
        {"long name with apostrophe", {{2, "Ethyl's gas"}}, {}, {}},
        {"factor 0.005", {{3, "0.005"}}, {}, {3}},
        {"factor 0.01", {{3, "0.01"}}, {{3, "0.01"}}, {}},
        {"factor 25", {{3, "25"}}, {{3, "25.00"}}, {}},
        {"factor 25.1", {{3, "25.1"}}, {}, {3}},
        {"factor empty", {{3, ""}}, {}, {3}},
        {"factor in hexadecimal", {{3, "&H1"}}, {}, {3}},
        {"150 at ratio 1000", {{4, "150"}, {5, "500"}}, {{4, "200"}}, {}},
        {"250 at ratio 1000", {{4, "250"}, {5, "500"}}, {{4, "200"}}, {}},
        {"350 at ratio 1000", {{4, "350"}, {5, "500"}}, {{4, "400"}}, {}},
        {"375 at ratio 30000", {{4, "375"}, {5, "500"}, {6, "30000"}}, {{4, "500"}}, {}},
        {"1st above 2nd", {{4, "600"}, {5, "500"}}, {}, {4, 5}},
        {"1st above the ratio", {{4, "1100"}, {5, "1200"}}, {}, {4, 5}},
        {"50001 at ratio 60000", {{4, "250"}, {5, "50001"}, {6, "60000"}}, {}, {5}},
        {"100 at ratio 60000", {{6, "60000"}}, {{4, "0"}, {5, "250"}}, {}},
        {"negative 2nd", {{5, "-1"}}, {}, {4, 5}},
        {"exponent form", {{4, "1E2"}}, {{4, "100"}}, {}},
        // cells without a number: NoValueCellsTest
        // mended: an alarm point cannot be compared with a ratio that is no number
        {"ratio not a number (mended)", {{6, "x"}}, {}, {4, 5, 6}},
        {"ratio 150000", {{4, "250"}, {5, "500"}, {6, "150000"}}, {}, {}},
        {"ratio 150001", {{4, "250"}, {5, "500"}, {6, "150001"}}, {}, {6}},
        {"ratio of seven characters", {{6, "1000.00"}}, {}, {6}},
        {"volt 1.3", {{7, "1.3"}}, {{7, "ME"}}, {}},
        {"volt 2.40", {{7, "2.40"}}, {{7, "Normal"}}, {}},
        {"volt 1.5", {{7, "1.5"}}, {}, {7}},
        {"volt me", {{7, "me"}}, {{7, "ME"}}, {}},
        {"volt normal", {{7, "nOrMaL"}}, {{7, "Normal"}}, {}},
        {"volt empty", {{7, ""}}, {}, {7}},
        // An entry whose name is all blanks is unused, as an instrument reports its unused
        // entries: it reads back as it was written, whatever its other cells hold.
        {"unused entry as an instrument reports it",
         {{1, "   "}, {2, QString(20, QLatin1Char(' '))}, {3, "0.00"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "Normal"}},
         {},
         {}},
        {"unused entry with cells that would not pass",
         {{1, " "}, {2, "lower {case}"}, {3, "x"}, {4, "600"}, {5, "500"}, {6, "-1"}, {7, ""}},
         {},
         {}},
    };
    for (const auto &c : cases) {
        Row row = baseRow();
        for (const auto &[col, text] : c.in)
            row[col] = text;
        Row want = row;
        for (const auto &[col, text] : c.out)
            want[col] = text;
        const ConversionTable::Marks marks = ConversionTable::checkRow(row);
        EXPECT_EQ(row, want) << c.what;
        std::vector<int> red;
        for (int col = 0; col < ConversionTable::Columns; ++col)
            if (!marks[size_t(col)])
                red.push_back(col);
        EXPECT_EQ(red, c.red) << c.what;
    }
}

TEST(ConversionTable, FillShowsTheRecord)
{
    clsInstrument r = userRecord();
    r.setLN_(17);
    r.setLA_volt(34, 2.0f);
    r.setLA_ratio(32, 50000.0f);
    const std::vector<Row> rows = ConversionTable::fillUser(r);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (Row{"1", "G0", "Gas 0", "1.00", "0", "0", "2.5", "ME"}));
    EXPECT_EQ(rows[1][4], "-----");
    EXPECT_EQ(rows[2][6], "50000");
    EXPECT_EQ(rows[4][7], "Normal"); // a voltage mode of 2
    EXPECT_EQ(ConversionTable::availableCount(r), "17");
    EXPECT_EQ(ConversionTable::fillPreDefined(r).size(), 30u);
}

TEST(ConversionTable, ExportIsByteExactAndImportGivesTheSameTexts)
{
    clsInstrument r = userRecord();
    const std::vector<Row> rows = ConversionTable::fillUser(r);
    const QByteArray bytes = ConversionTable::exportBytes(rows);
    EXPECT_EQ(bytes.count("\r\n"), 5);
    EXPECT_TRUE(bytes.startsWith("1,G0,Gas 0,1.00,0,0,2.5,ME\r\n2,G1,Gas 1,1.01,-----,200,2.5,Normal\r\n"));
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.isEmpty()) {
            EXPECT_EQ(line.count(','), 7) << line.constData();
        }
    }

    std::vector<Row> back = ConversionTable::fillUser(clsInstrument());
    ConversionTable::importRows(UserFileReader::csv().read(bytes).rows, back, r);
    for (Row &row : back)
        ConversionTable::checkRow(row);
    std::vector<Row> want = rows;
    want[1][4] = "*****"; // the one text that does not come back
    EXPECT_EQ(back, want);
    for (int16_t u = 0; u < 5; ++u) {
        EXPECT_NE(r.Change_LO_(u), 0);
        EXPECT_NE(r.Change_LA_(u + 30), 0);
    }
}

TEST(ConversionTable, ImportOfLongAndShortLines)
{
    clsInstrument r;
    std::vector<Row> rows = ConversionTable::fillUser(r);
    ConversionTable::importRows(
        UserFileReader::csv().read("1,AB,long,name,here,2.00,100,200,1000,ME\r\n2,CD,x,1.00,100,200\r\n").rows, rows, r);
    EXPECT_EQ(rows[0], (Row{"1", "AB", "long,name,here", "2.00", "100", "200", "1000", "ME"}));
    EXPECT_EQ(rows[1][6], "");
    EXPECT_EQ(rows[1][7], "");
    const ConversionTable::Marks marks = ConversionTable::checkRow(rows[1]);
    EXPECT_FALSE(marks[6]);
    EXPECT_FALSE(marks[7]);
    EXPECT_NE(r.Change_LO_(1), 0);
    EXPECT_EQ(r.Change_LO_(2), 0);
    EXPECT_EQ(r.Change_LA_(32), 0);
}

TEST(ConversionTable, WriteBackTakesChangedCellsOnly)
{
    clsInstrument r = userRecord();
    r.setLA_volt(33, 2.0f); // shown "Normal", untouched: never rewritten as 0
    r.ClearChangeFlags();
    const std::vector<Row> filled = ConversionTable::fillUser(r);
    std::vector<Row> rows = filled;
    ConversionTable::writeBackUser(r, rows, filled);
    EXPECT_EQ(r.LA_volt(33), 2.0f);
    EXPECT_EQ(r.Change_LA_(33), 0);
    EXPECT_EQ(r.Change_LO_(0), 0);

    rows[0][3] = "0.29";   // factor 29
    rows[1][4] = "*****";  // -101 before: stored as -121
    rows[2][6] = "30000";
    rows[3][7] = "ME";
    rows[4][1] = "";       // a blank name: only the name is written
    rows[4][2] = "Dropped";
    ConversionTable::writeBackUser(r, rows, filled);
    EXPECT_EQ(r.LO_fc(0), 29);
    EXPECT_EQ(r.LA_warn(31), -121.0f);
    EXPECT_EQ(r.LA_ratio(32), 30000.0f);
    EXPECT_EQ(r.LA_volt(33), 1.0f);
    EXPECT_EQ(r.LO_name(4), "");
    EXPECT_EQ(r.LO_longname(4), "Gas 4");
    EXPECT_NE(r.Change_LO_(0), 0);
    EXPECT_NE(r.Change_LA_(31), 0);

    // The pre-defined table follows the same rules with LB_ and LA_ 0..29.
    const std::vector<Row> pre = ConversionTable::fillPreDefined(r);
    std::vector<Row> changed = pre;
    changed[29][1] = "PRE";
    ConversionTable::writeBackPreDefined(r, changed, pre);
    EXPECT_EQ(r.LB_name(29), "PRE");
    EXPECT_NE(r.Change_LB_(29), 0);
    EXPECT_EQ(r.Change_LA_(29), 0);
}

namespace {

// What user entry 2 holds in the record.
struct StoredEntry
{
    QString name;
    QString longName;
    int16_t fc = 0;
    float warn = 0;
    float alarm = 0;
    float ratio = 0;
    float volt = 0;
    bool operator==(const StoredEntry &) const = default;

    static StoredEntry of(const clsInstrument &r)
    {
        return {r.LO_name(2), r.LO_longname(2), r.LO_fc(2), r.LA_warn(32), r.LA_alarm(32), r.LA_ratio(32), r.LA_volt(32)};
    }
    void store(clsInstrument &r) const
    {
        r.setLO_name(2, name);
        r.setLO_longname(2, longName);
        r.setLO_fc(2, fc);
        r.setLA_warn(32, warn);
        r.setLA_alarm(32, alarm);
        r.setLA_ratio(32, ratio);
        r.setLA_volt(32, volt);
    }
};

void PrintTo(const StoredEntry &e, std::ostream *os)
{
    *os << '"' << e.name.toStdString() << "\", \"" << e.longName.toStdString() << "\", " << e.fc << ", " << e.warn
        << ", " << e.alarm << ", " << e.ratio << ", " << e.volt;
}

} // namespace

// An unused entry (a name of blanks) passes the check whatever its other cells hold, so OK
// writes nothing of it but its name: its alarm points, ratio and voltage mode stay as read,
// and an entry that the file leaves unused keeps the values it had in use.
TEST(ConversionTable, WriteBackOfAnUnusedEntryWritesItsNameAlone)
{
    const QString blanks = QStringLiteral("   ");
    const StoredEntry unused{blanks, QString(20, QLatin1Char(' ')), 0, 10, 20, 100, 0};
    const StoredEntry inUse{"G2", "Gas 2", 102, 200, 400, 2.5f, 0};
    const std::map<int, QString> unchecked = {{2, "lower {case}"}, {3, "99"},    {4, "45000"},
                                              {5, "-7"},           {6, "65000"}, {7, "ME"}};
    std::map<int, QString> blankedInUse = unchecked;
    blankedInUse[1] = blanks;
    const struct
    {
        const char *what;
        StoredEntry held;
        std::map<int, QString> row; // column -> text, as the import's check leaves it
        StoredEntry stored;
        bool nameFlag;
        bool alarmFlag;
    } cases[] = {
        {"unused, imported back as exported", unused, {}, unused, false, false},
        {"unused, with cells that would not pass", unused, unchecked, unused, false, false},
        {"unused, named by one blank, held as the instrument holds it", unused, {{1, " "}, {4, "45000"}},
         unused, false, false},
        {"in use, left unused by the file", inUse, blankedInUse, {blanks, "Gas 2", 102, 200, 400, 2.5f, 0}, true,
         false},
        {"unused, given a name", unused,
         {{1, "CH4"}, {2, "Methane"}, {3, "1.00"}, {4, "100"}, {5, "200"}, {6, "1000"}, {7, "ME"}},
         {"CH4", "Methane", 100, 100, 200, 1000, 1}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clsInstrument r;
        c.held.store(r);
        r.ClearChangeFlags();
        const std::vector<Row> filled = ConversionTable::fillUser(r);
        std::vector<Row> rows = filled;
        for (const auto &[col, text] : c.row)
            rows[2][col] = text;
        Row checked = rows[2];
        ConversionTable::checkRow(checked);
        ASSERT_EQ(checked, rows[2]) << "the row is not as the import's check leaves it";

        ConversionTable::writeBackUser(r, rows, filled);
        EXPECT_EQ(StoredEntry::of(r), c.stored);
        EXPECT_EQ(r.Change_LO_(2) != 0, c.nameFlag);
        EXPECT_EQ(r.Change_LA_(32) != 0, c.alarmFlag);
    }
}

// A row that a file leaves unused (a name of blanks) is written back by its name alone, so it
// takes only its name from the file: the table shows, and exports, what the record holds for
// the entry, and after OK the record fills the table as the import left it. Other cells of
// the file in such a row (45000, -7, 65000, "abc", 99999) go nowhere.
TEST(ConversionTable, AnImportedUnusedRowIsWhatOkWritesBack)
{
    clsInstrument r = userRecord();
    r.setLO_name(1, QStringLiteral("   ")); // unused, with leftovers
    r.setLO_longname(1, QString(20, QLatin1Char(' ')));
    r.setLO_fc(1, 0);
    r.setLA_warn(31, 10.0f);
    r.ClearChangeFlags();
    const std::vector<Row> filled = ConversionTable::fillUser(r);
    std::vector<Row> rows = filled;
    ConversionTable::importRows(UserFileReader::csv()
                                    .read("1,G0,Gas 0,1.00,0,0,2.5,ME\r\n"
                                          "2,   ,                    ,0.00,45000,-7,65000,Normal\r\n"
                                          "3,   ,   ,9.99,abc,,70000,ME\r\n"
                                          "4, ,lower {case},x,99999,0,-1,\r\n")
                                    .rows,
                                rows, r);
    for (Row &row : rows)
        ConversionTable::checkRow(row);
    std::vector<Row> want = filled;
    want[2][1] = "   "; // entry 2 was in use: it keeps its values
    want[3][1] = "   "; // the name of blanks as the instrument holds it
    EXPECT_EQ(rows, want);
    EXPECT_EQ(ConversionTable::exportBytes(rows), ConversionTable::exportBytes(want));

    ConversionTable::writeBackUser(r, rows, filled);
    EXPECT_EQ(ConversionTable::fillUser(r), rows);
    EXPECT_EQ(r.LA_warn(31), 10.0f);
    EXPECT_EQ(r.LA_ratio(32), 2.5f);
}

// A name of blanks, however many the file gives, is an unused entry, which the instrument
// holds as a name of three blanks: the upload sends it so and a read gives it back so. The
// table, its export and the record after OK carry the name in that form, whether the entry
// was unused or in use before the import (its other cells stay as the record holds them).
TEST(ConversionTable, AnImportedNameOfBlanksIsTheNameTheInstrumentHolds)
{
    const QString held(ConversionGasEntry::NameWidth, QLatin1Char(' '));
    const struct
    {
        const char *what;
        QString inFile;
        QString stored; // the entry's name before the import
    } cases[] = {
        {"five blanks, unused entry", "     ", held},
        {"one blank, unused entry", " ", held},
        {"two blanks, unused entry", "  ", held},
        {"three blanks, unused entry", held, held},
        {"five blanks, entry in use", "     ", "G0"},
        {"one blank, entry in use", " ", "G0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clsInstrument r = userRecord();
        r.setLO_name(0, c.stored);
        r.ClearChangeFlags();
        const std::vector<Row> filled = ConversionTable::fillUser(r);
        std::vector<Row> rows = filled;
        const QByteArray line = "1," + c.inFile.toLatin1() + ",Other,9.99,45000,-7,65000,Normal\r\n";
        ConversionTable::importRows(UserFileReader::csv().read(line).rows, rows, r);
        for (Row &row : rows)
            ConversionTable::checkRow(row);
        EXPECT_EQ(rows[0], (Row{"1", held, "Gas 0", "1.00", "0", "0", "2.5", "ME"})) << "the table";
        const QByteArray exported = "1," + held.toLatin1() + ",Gas 0,1.00,0,0,2.5,ME\r\n";
        EXPECT_TRUE(ConversionTable::exportBytes(rows).startsWith(exported)) << "the export";

        ConversionTable::writeBackUser(r, rows, filled);
        EXPECT_EQ(r.LO_name(0), held) << "the record";
        EXPECT_EQ(DetailTest::sentConversionName(r, 0), held) << "the upload";
        EXPECT_EQ(ConversionTable::fillUser(r), rows) << "the table filled again";
    }
}
