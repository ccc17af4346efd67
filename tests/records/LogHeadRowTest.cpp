// The shared Log_head row writer: one column table for every kind of log.
#include "IntervalDbFixture.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "LogHeadRow.h"
#include "RunTime.h"
#include "Transaction.h"
#include "clsInterval.h"

namespace {

// Each test starts from one interval record on the fixture's database, filled here with known head
// fields and a few gas slots.
class LogHeadRowTest : public IntervalDbFixture
{
protected:
    void SetUp() override
    {
        IntervalDbFixture::SetUp();
        // Head field 2 holds the start date that Find compares: the Find test passes this moment
        // and misses one second later.
        record.setGasBaseInfo(0, QStringLiteral("iv30140709_SN"));
        record.setGasBaseInfo(2, RunTime::makeDate(2016, 5, 30, 14, 7, 9));
        // The apostrophe in the user ID must come through in the built row and in the Find lookup
        // by that ID.
        record.setGasBaseInfo(3, QStringLiteral("TEAM'A"));
        record.setGasBaseInfo(5, QStringLiteral("SN"));
        record.setGasBaseInfo(6, QStringLiteral("05/16"));
        record.setGasBaseInfo(7, 60);
        record.setGasBaseInfo(12, 500);
        // Gas slot 0 becomes the Gas1 columns: field 0 is read back as Gas1Name and field 10 as
        // Gas1Enable.
        record.setGasListInfo(0, 0, QStringLiteral("CH4"));
        record.setGasListInfo(0, 1, 100.0);
        record.setGasListInfo(0, 10, true);
        // Slot 3, field 19 lands in Gas4_IRHiUnit; the same field of slot 1 is never set and comes
        // out as an empty string.
        record.setGasListInfo(3, 19, QStringLiteral("ppm"));
    }

    clsInterval record{dbPath()};
};

TEST_F(LogHeadRowTest, BuildsEveryColumnOfGasesOneToSix)
{
    const TableRow row = LogHeadRow::Build(record, 1, 4711);
    // 16 head columns, Types, RomNum and 20 columns for each of six gases.
    EXPECT_EQ(row.columns().size(), 16 + 2 + 6 * 20);
    // SeqNo, Last and LogNo stay unset, so the row carries no key of its own; Insert hands back
    // the new key.
    EXPECT_FALSE(row.isSet(QStringLiteral("SeqNo")));
    EXPECT_FALSE(row.isSet(QStringLiteral("Last")));
    EXPECT_FALSE(row.isSet(QStringLiteral("LogNo")));
    EXPECT_FALSE(row.isSet(QStringLiteral("Gas7Name")));
    EXPECT_EQ(row.value(QStringLiteral("UserID")).toString(), QStringLiteral("TEAM'A"));
    // StationID was never set on the record, yet the column holds 16 blanks, its full width.
    EXPECT_EQ(row.value(QStringLiteral("StationID")).toString(), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(row.value(QStringLiteral("SerialNo")).toString(), QStringLiteral("SN"));
    EXPECT_EQ(row.value(QStringLiteral("LEL_hi")).toInt(), 500);
    EXPECT_EQ(row.value(QStringLiteral("Gas1Name")).toString(), QStringLiteral("CH4"));
    EXPECT_EQ(row.value(QStringLiteral("Gas1Enable")), QVariant(true));
    // Empty gas names and units become one blank, but Gas2_IRHiUnit does not.
    EXPECT_EQ(row.value(QStringLiteral("Gas2Name")).toString(), QStringLiteral(" ")) << "empty names: one blank";
    EXPECT_EQ(row.value(QStringLiteral("Gas2Unit")).toString(), QStringLiteral(" "));
    EXPECT_EQ(row.value(QStringLiteral("Gas2_IRHiUnit")).toString(), QString()) << "stored as it stands";
    EXPECT_EQ(row.value(QStringLiteral("Gas4_IRHiUnit")).toString(), QStringLiteral("ppm"));
    // An untouched slot's Full value reads -101, the record's cleared value.
    EXPECT_FLOAT_EQ(row.value(QStringLiteral("Gas2Full")).toFloat(), -101.0f);
    EXPECT_EQ(row.value(QStringLiteral("Types")).toInt(), 1);
    EXPECT_EQ(row.value(QStringLiteral("RomNum")).toInt(), 4711);
}

TEST_F(LogHeadRowTest, InsertsWithNewKeysAndFindsByIdentity)
{
    // Both inserts run in one transaction and get the keys 1 and 2 in insert order.
    Database db;
    db.open(dbPath());
    {
        Transaction t(db);
        TableRow first = LogHeadRow::Build(record, 1, 1);
        EXPECT_EQ(LogHeadRow::Insert(db, first), 1);
        TableRow second = LogHeadRow::Build(record, 9, 1);
        EXPECT_EQ(LogHeadRow::Insert(db, second), 2);
        t.commit();
    }
    const QDateTime start = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    // Both rows share the identity and start date, yet type 9 picks the second, so Types is part
    // of the lookup; a null station ID still matches.
    const auto found = LogHeadRow::Find(db, 9, QStringLiteral("TEAM'A"), QString(), QStringLiteral("SN"), start);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->seqNo, 2);
    EXPECT_TRUE(RunTime::isNull(found->last));
    // With no start date the date is not compared and the type-1 row is found.
    EXPECT_TRUE(LogHeadRow::Find(db, 1, QStringLiteral("TEAM'A"), QStringLiteral("  "), QStringLiteral("SN"),
                                 std::nullopt)) << "blank IDs are padded alike";
    // One second off the start date, or a type with no row, finds nothing.
    EXPECT_FALSE(LogHeadRow::Find(db, 1, QStringLiteral("TEAM'A"), QString(), QStringLiteral("SN"), start.addSecs(1)));
    EXPECT_FALSE(LogHeadRow::Find(db, 3, QStringLiteral("TEAM'A"), QString(), QStringLiteral("SN"), start));

    // Event rows point at head rows through RelNo; one row belongs to each head.
    db.execute(QStringLiteral("Insert Into Interval_Event (SeqNo, RelNo) Values (1, 2), (2, 1);"));
    // Deleting head 2 removes its head row and only the event row whose RelNo is 2, leaving one of
    // each.
    LogHeadRow::Delete(db, 2, DatabaseSchema::IntervalEvent);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From Log_head;")).field(0).toInt(), 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select RelNo From Interval_Event;")).field(0).toInt(), 1);
}

} // namespace
