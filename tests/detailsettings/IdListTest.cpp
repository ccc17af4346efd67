/*
 * Tests the ID list rows of a record. IdList::fill reads a record's station or user texts into a
 * list, and UserFileReader parses a file into rows bounded by the list's size. importRows copies
 * those rows into the list and raises the record's change flags, check judges one text,
 * exportBytes writes the list as numbered lines, and writeBack copies changed cells into the
 * record. The tests pin the line format byte by byte, the flags an import raises and the rows it
 * leaves alone.
 */
#include "TextPrinters.h"
#include "IdList.h"
#include "UserFileReader.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

namespace {

// Imports a file into the station rows of the record's list.
QStringList importStation(const QByteArray &file, clsInstrument &record)
{
    // Filling first means rows the file never reaches keep the record's texts.
    QStringList ids = IdList::fill(record, IdList::Kind::Station);
    // The reader is bounded by the station list size, so any lines past that count are dropped.
    const UserFileRead read = UserFileReader::csv().read(file, IdList::size(IdList::Kind::Station));
    EXPECT_TRUE(read.ok());
    IdList::importRows(read.rows, ids, record, IdList::Kind::Station);
    return ids;
}

} // namespace

TEST(IdList, ImportedLines)
{
    const struct
    {
        QByteArray line;
        QString id;
    } cases[] = {
        {"12,AB,CD", "AB,CD"},  // later fields joined again with ","
        {"12\tAB", "AB"},       // TAB separates too
        {"", ""},               // an empty line is an empty ID
        {"ABC", ""},            // a bare ID is taken as the number
        {"3,,B", ",B"},         // an empty field counts
        {"5,ID,", "ID"},        // the trailing comma is lost
        {"5,\"Q\"", "\"Q\""},   // no quoting
        {"6,caf\xe9", QString::fromUtf8("caf\u00e9")}, // bytes are Latin-1 (and the check turns it red)
    };
    for (const auto &c : cases) {
        clsInstrument record;
        // Each case is a single line ended by CRLF, so only row 0 is examined.
        const QStringList ids = importStation(c.line + "\r\n", record);
        EXPECT_EQ(ids[0], c.id) << c.line.constData();
        // Even an empty line or an empty ID raises row 0's flag, while row 1, which the file never
        // reaches, stays unflagged.
        EXPECT_NE(record.Change_XS_(0), 0) << c.line.constData();
        EXPECT_EQ(record.Change_XS_(1), 0);
    }
}

TEST(IdList, Check)
{
    const struct
    {
        QString id;
        bool good;
    } cases[] = {
        {"", true},
        {"ABCDEFGHIJKLMNOP", true},   // 16 characters
        {"ABCDEFGHIJKLMNOPQ", false}, // 17
        {"lower-case 12", true},
        {" leading blank", true},
        {"it's", true},
        {"A{B", false},
        {"B}", false},
        {QString::fromUtf8("é"), false}, // Latin-1, outside printable ASCII
        {"TAB\tX", false},
    };
    // The cases give the rule: an empty text is allowed, at most 16 characters, printable ASCII
    // only, and braces and TAB are refused.
    for (const auto &c : cases)
        EXPECT_EQ(IdList::check(c.id), c.good) << c.id.toStdString();
}

TEST(IdList, ExportWritesEveryRowByteExact)
{
    clsInstrument record;
    record.setXS_(0, "North");
    record.setXS_(127, "Last, one");
    const QByteArray station = IdList::exportBytes(IdList::fill(record, IdList::Kind::Station));
    EXPECT_EQ(station.count("\r\n"), 128);
    EXPECT_TRUE(station.startsWith("1,North\r\n2,\r\n3,\r\n"));
    // A comma inside a text is written as it is, with no quoting.
    EXPECT_TRUE(station.endsWith("127,\r\n128,Last, one\r\n"));
    const QByteArray user = IdList::exportBytes(IdList::fill(clsInstrument(), IdList::Kind::User));
    // A default record gives the 32 user rows, all empty.
    EXPECT_EQ(user.count("\r\n"), 32);
    EXPECT_TRUE(user.endsWith("31,\r\n32,\r\n"));
}

TEST(IdList, ExportThenImportGivesTheSameTexts)
{
    clsInstrument record;
    record.setXS_(3, "A,B");
    record.setXS_(4, "tail,");
    record.setXS_(5, " lead");
    const QStringList before = IdList::fill(record, IdList::Kind::Station);
    clsInstrument target;
    const QStringList after = importStation(IdList::exportBytes(before), target);
    QStringList want = before;
    // Index 4 holds "tail,", and its exported line "5,tail," loses the trailing comma on import.
    want[4] = "tail"; // an ID ending in "," loses it
    EXPECT_EQ(after, want);
    // All 128 rows are read back, so every flag is raised, also for rows whose text did not
    // change.
    for (int16_t n = 0; n < 128; ++n)
        EXPECT_NE(target.Change_XS_(n), 0) << n;
}

TEST(IdList, AShortFileChangesItsRowsOnlyAndTheCheckColoursEveryRow)
{
    clsInstrument record;
    record.setXS_(50, "FROM THE INSTRUMENT 17");
    // Clearing here means that only the import's flags are counted below.
    record.ClearChangeFlags();
    const QStringList ids = importStation("1,A\r\n2,B\r\n3,C\r\n", record);
    EXPECT_EQ(ids.mid(0, 4), (QStringList{"A", "B", "C", ""}));
    int flags = 0;
    for (int16_t n = 0; n < 128; ++n)
        flags += record.Change_XS_(n) != 0;
    // Only the three rows in the file are flagged; row 50 keeps its text.
    EXPECT_EQ(flags, 3);
    QList<int> red;
    for (int n = 0; n < ids.size(); ++n)
        if (!IdList::check(ids[n]))
            red.append(n);
    // Row 50 holds a 22-character text from the record, over the 16-character limit, so the check
    // marks it even though the import never touched it.
    EXPECT_EQ(red, QList<int>{50});
}

TEST(IdList, LinesPastTheListAreNotRead)
{
    QByteArray file;
    for (int n = 1; n <= 40; ++n)
        file += QByteArray::number(n) + ",U" + QByteArray::number(n) + "\r\n";
    clsInstrument record;
    QStringList ids = IdList::fill(record, IdList::Kind::User);
    // The reader gets 32 as its limit, so only the first 32 of the 40 lines become rows.
    IdList::importRows(UserFileReader::csv().read(file, 32).rows, ids, record, IdList::Kind::User);
    EXPECT_EQ(ids.size(), 32);
    EXPECT_EQ(ids[31], "U32");
    // Index 32 would be the 33rd line, so it is neither read nor flagged.
    EXPECT_EQ(record.Change_XZ_(32), 0);
}

TEST(IdList, WriteBackTakesOnlyCellsThatAnImportChanged)
{
    clsInstrument record;
    record.setXZ_(2, "KEEP");
    record.ClearChangeFlags();
    const QStringList filled = IdList::fill(record, IdList::Kind::User);
    QStringList ids = filled;
    ids[1] = "NEW";
    ids[3] = ""; // the same as the record: nothing to write
    // writeBack compares each cell with the filled list: row 1 differs and is written and flagged,
    // row 3 equals it and is skipped, and row 2 is never touched.
    IdList::writeBack(record, IdList::Kind::User, ids, filled);
    EXPECT_EQ(record.XZ_(1), "NEW");
    EXPECT_NE(record.Change_XZ_(1), 0);
    EXPECT_EQ(record.Change_XZ_(2), 0);
    EXPECT_EQ(record.Change_XZ_(3), 0);
}
