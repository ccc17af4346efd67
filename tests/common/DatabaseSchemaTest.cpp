#include "DatabaseSchema.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "TableRow.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DatabaseSchemaTest, TablesAndColumnsAreFoundWithoutRegardToCase)
{
    const DatabaseSchema::Table *head = DatabaseSchema::table(QStringLiteral("LOG_HEAD"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->name.toStdString(), "Log_head");
    EXPECT_EQ(head->indexOf(QStringLiteral("gas7_irhiunit")), 160);
    EXPECT_EQ(head->indexOf(QStringLiteral("Gas8Name")), -1);
    EXPECT_EQ(DatabaseSchema::table(QStringLiteral("Sensor_Change")), nullptr);
}

TEST(DatabaseSchemaTest, GasColumnsBelongToTheirGasOnly)
{
    struct Case {
        const char *table;
        int gas;
        int count;
        const char *first;
        const char *last;
    };
    const Case cases[] = {
        {"Log_Head", 1, 20, "Gas1Name", "Gas1_IRHiUnit"},
        {"Log_Head", 7, 20, "Gas7Name", "Gas7_IRHiUnit"},
        {"cHistory", 6, 13, "Gas6Name", "Gas6_IRHiUnit"},
        {"cLatestHist", 7, 15, "Gas7Name", "Gas7_IRHiUnit"},
        {"cHistory", 7, 0, "", ""},
        {"Log_Head", 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " gas " + std::to_string(c.gas));
        const QStringList columns = DatabaseSchema::gasColumns(QString::fromLatin1(c.table), c.gas);
        ASSERT_EQ(columns.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(columns.first().toStdString(), c.first);
            EXPECT_EQ(columns.last().toStdString(), c.last);
        }
    }
}

TEST(DatabaseSchemaTest, InsertStatementsBindEveryValueAndRefuseUnknownNames)
{
    EXPECT_EQ(DatabaseSchema::insertStatement(QStringLiteral("log_head"), {QStringLiteral("seqno"),
                                                                          QStringLiteral("Names")})
                  .toStdString(),
              "Insert Into \"Log_head\" (\"SeqNo\",\"Names\") Values (?,?);");
    EXPECT_THROW(DatabaseSchema::insertStatement(QStringLiteral("Log_Head"), {QStringLiteral("Names); Drop")}),
                 std::out_of_range);
    EXPECT_THROW(DatabaseSchema::insertStatement(QStringLiteral("NoTable"), {QStringLiteral("SeqNo")}),
                 std::out_of_range);
    EXPECT_THROW(DatabaseSchema::insertStatement(QStringLiteral("Log_Head"), {}), std::out_of_range);
}

TEST(TableRowTest, OnlySetColumnsGoIntoTheInsertInTableOrder)
{
    TableRow row(QStringLiteral("Power_Event"));
    row.set(QStringLiteral("Dates"), RunTime::missingDate());
    row.set(QStringLiteral("seqno"), 3);
    row.set(QStringLiteral("SeqNo"), 4); // set again: the last value counts
    EXPECT_EQ(row.columns(), (QStringList{QStringLiteral("SeqNo"), QStringLiteral("Dates")}));
    EXPECT_EQ(row.values(), (QVariantList{4, RunTime::missingDate()}));
    EXPECT_TRUE(RunTime::isNull(row.value(QStringLiteral("RelNo"))));
    EXPECT_FALSE(row.isSet(QStringLiteral("RelNo")));
    EXPECT_THROW(row.set(QStringLiteral("Gas1Name"), 1), std::out_of_range);
    EXPECT_THROW(TableRow(QStringLiteral("Power_Events")), std::out_of_range);
}

TEST(LogDataTypeTest, LettersFindTheirKindWithCase)
{
    struct Case {
        char letter;
        int folderKind; // 0: no folder has this letter
        int itemKind;   // 0: no item has this letter
    };
    const Case cases[] = {
        {'A', LogDataType::AlarmTrend, 0},        {'a', 0, LogDataType::BarHoleTrend},
        {'I', LogDataType::IntervalTrend, 0},     {'G', 0, LogDataType::IntervalTrend},
        {'J', LogDataType::BarHoleTrend, 0},      {'K', 0, LogDataType::AlarmTrend},
        {'D', LogDataType::CalibrationHistory, 0}, {'H', 0, LogDataType::CalibrationHistory},
        {'E', LogDataType::AlarmEvents, 0},       {'V', 0, LogDataType::AlarmEvents},
        {'B', LogDataType::TroubleEvents, 0},     {'W', 0, LogDataType::TroubleEvents},
        {'R', LogDataType::PowerEvents, 0},       {'P', 0, LogDataType::PowerEvents},
        {'X', LogDataType::SensorChangeHistory, 0}, {'Q', 0, LogDataType::SensorChangeHistory},
        {'g', 0, 0},                              {'S', 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        const LogDataType::Kind *folder = LogDataType::byFolderLetter(QLatin1Char(c.letter));
        const LogDataType::Kind *item = LogDataType::byItemLetter(QLatin1Char(c.letter));
        EXPECT_EQ(folder ? folder->code : 0, c.folderKind);
        EXPECT_EQ(item ? item->code : 0, c.itemKind);
    }
    // The folders under a month come in this order; kind 4 has no folder and is never stored.
    QList<int> order;
    for (const LogDataType::Kind &k : LogDataType::treeKinds())
        order << k.code;
    EXPECT_EQ(order, (QList<int>{1, 9, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(LogDataType::byCode(LogDataType::LatestCalibrationList), nullptr);
    EXPECT_FALSE(LogDataType::isStored(4));
    EXPECT_FALSE(LogDataType::isStored(8));
    EXPECT_TRUE(LogDataType::isStored(9));
}

} // namespace
