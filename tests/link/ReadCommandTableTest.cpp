/*
 * Checks ReadCommandTable, the fixed list of read commands a full settings read sends. It covers
 * the list's length, order and repeats, and which entry numbers read as empty. It also covers the
 * upper-case hexadecimal arguments of the numbered runs and the entries listed in IdentityIndexes.
 */
#include "ReadCommandTable.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

TEST(ReadCommandTable, FullReadSendsTwoHundredThreeFramesInTableOrder)
{
    const QList<QByteArray> commands = ReadCommandTable::commands();
    ASSERT_EQ(commands.size(), 203);
    EXPECT_EQ(commands.first(), "VP,R,");
    EXPECT_EQ(commands.last(), "LA,R,22");
    // Entry 56 is an empty slot inside the numbering, while 204 and -1 lie outside it; both kinds
    // come back empty.
    EXPECT_TRUE(ReadCommandTable::entry(56).isEmpty());
    EXPECT_TRUE(ReadCommandTable::entry(204).isEmpty());
    EXPECT_TRUE(ReadCommandTable::entry(-1).isEmpty());
    EXPECT_EQ(ReadCommandTable::entry(57), "H2,R,");

    // Four commands go out twice; every other command once.
    QMap<QByteArray, int> counts;
    // QMap keeps its keys sorted, so the repeated commands are collected in alphabetical order,
    // which is the order the expected list uses.
    for (const QByteArray &c : commands)
        ++counts[c];
    QStringList twice;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1)
            twice << QString::fromLatin1(it.key());
    EXPECT_EQ(twice, (QStringList{"H2,R,", "S1,R,", "SZ,R,", "UJ,R,"}));
    // Every command is a two-character head followed by ",R,", whatever argument comes after it.
    for (const QByteArray &c : commands)
        EXPECT_TRUE(c.mid(2, 3) == ",R,") << c.constData();
}

TEST(ReadCommandTable, EntryNumbersAreUpperCaseHexadecimal)
{
    struct Range {
        int first;
        int last;
        const char *code;
        int width;
    };
    const Range ranges[] = {{62, 67, "G1,R,", 1},   {68, 72, "LO,R,", 1},   {73, 89, "LS,R,", 2},
                            {90, 106, "LI,R,", 2},  {121, 137, "LJ,R,", 2}, {139, 168, "LB,R,", 2},
                            {169, 203, "LA,R,", 2}};
    for (const Range &r : ranges) {
        for (int i = r.first; i <= r.last; ++i) {
            // The argument is the offset within the run, in upper-case hex and zero-padded to the
            // run's width. For example, entry 149 in the LB run starting at 139 gives 10, so "0A".
            const QByteArray arg = QByteArray::number(i - r.first, 16).toUpper().rightJustified(r.width, '0');
            EXPECT_EQ(ReadCommandTable::entry(i), r.code + arg) << i;
        }
    }
    EXPECT_EQ(ReadCommandTable::entry(148), "LB,R,09");
    EXPECT_EQ(ReadCommandTable::entry(149), "LB,R,0A");
}

TEST(ReadCommandTable, IdentityEntries)
{
    QList<QByteArray> identity;
    for (int i : ReadCommandTable::IdentityIndexes)
        identity << ReadCommandTable::entry(i);
    EXPECT_EQ(identity, (QList<QByteArray>{"VP,R,", "IN,R,", "XZ,R,00", "XS,R,00", "XS,R,FF", "XV,R,"}));
}
