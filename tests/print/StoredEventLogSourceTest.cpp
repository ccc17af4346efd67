/*
 * Reads back, through StoredEventLogSource, log heads and event rows written straight into the
 * test database. It covers fetching a head by its key and fetching a log's rows for its event
 * type, newest first.
 */
#include "DatabaseHome.h"
#include "RunTime.h"
#include "StoredEventLogSource.h"

#include <gtest/gtest.h>

using StoredEvents = DatabaseHome;

TEST_F(StoredEvents, HeadByKeyAndRowsNewestFirst)
{
    const QDateTime t = RunTime::makeDate(2026, 3, 14, 8, 0, 0);
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, UserID, StationID, SerialNo, Dates) Values (?,6,?,?,?,?);"),
         {70000, QStringLiteral("US"), QStringLiteral("ST"), QStringLiteral("SN'1"), t});
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Dates) Values (?,7,?);"), {70001, t});
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("Insert Into Trouble_Event (RelNo, GasNo, GasName, Alarm_Type, Dates) Values (?,?,?,?,?);"),
             {70000, i == 1 ? 15 : i, QStringLiteral("G%1").arg(i), -130 - i, t.addSecs(60 * i)});
    exec(QStringLiteral("Insert Into Power_Event (RelNo, LogCnt, Dates, Power_Type) Values (?,1,?,?);"),
         {70001, RunTime::missingDate(), true});

    StoredEventLogSource source(dbPath());
    EXPECT_FALSE(source.head(5).has_value());
    const auto head = source.head(70000);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->seqNo, 70000);
    // The quote in the serial number comes back unchanged.
    EXPECT_EQ(head->serialNo, QStringLiteral("SN'1"));
    EXPECT_EQ(head->dates, t);

    // Type 6 reads the three Trouble_Event rows of log 70000. The last one inserted, at t + 120 s
    // with code -130 - 2, comes first.
    const auto rows = source.rows(6, 70000);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].dates, t.addSecs(120));
    EXPECT_EQ(rows[0].gasName, QStringLiteral("G2"));
    EXPECT_EQ(rows[0].code, -132);
    EXPECT_EQ(rows[1].gasNo, 15);
    const auto power = source.rows(7, 70001);
    ASSERT_EQ(power.size(), 1u);
    // Power_Type true reads as powerOn, and the stored missing date is still recognised as
    // missing.
    EXPECT_TRUE(power[0].powerOn);
    EXPECT_TRUE(RunTime::isMissingDate(power[0].dates));
}
