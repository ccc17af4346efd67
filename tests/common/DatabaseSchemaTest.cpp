#include "DatabaseSchema.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "TableRow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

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

// Column look-ups go through an index of each table's columns; they must find what a search
// through the columns one by one finds, for every column of every table in any letter case,
// for near misses, for names with letters outside ASCII that equal a column's name but for
// case, and on a changed copy of a table.
TEST(DatabaseSchemaTest, ColumnLookupFindsWhatASearchOneByOneFinds)
{
    const auto oneByOne = [](const DatabaseSchema::Table &t, const QString &name) {
        for (int i = 0; i < t.columns.size(); ++i) {
            if (t.columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    const auto toggled = [](QString name) {
        for (qsizetype i = 0; i < name.size(); i += 2)
            name[i] = name.at(i).isUpper() ? name.at(i).toLower() : name.at(i).toUpper();
        return name;
    };
    QStringList names{QString(), QStringLiteral("Gas"), QStringLiteral("Gas1"), QStringLiteral("Gas8Name"),
                      QStringLiteral("SeqNo "), QStringLiteral("Seq No"), QStringLiteral("\u017FeqNo"),
                      QStringLiteral("Ga\u017F1Name"), QStringLiteral("Gas1_IRHiUnit\u212A"),
                      QStringLiteral("Intervä")};
    for (const DatabaseSchema::Table &t : DatabaseSchema::tables()) {
        for (const DatabaseSchema::Column &c : t.columns) {
            const QString n = c.name;
            names << n << n.toUpper() << n.toLower() << toggled(n) << n + QLatin1Char('x') << n.chopped(1)
                  << QString(n).replace(QLatin1Char('s'), QChar(0x017F));
        }
    }
    int found = 0;
    for (const DatabaseSchema::Table &t : DatabaseSchema::tables()) {
        DatabaseSchema::Table copy = t;
        copy.columns.removeAt(1);
        copy.columns.append({QStringLiteral("Extra"), DatabaseSchema::ColumnType::Float, 0});
        for (const QString &name : names) {
            const int expected = oneByOne(t, name);
            ASSERT_EQ(t.indexOf(name), expected) << t.name.toStdString() << " " << name.toStdString();
            ASSERT_EQ(copy.indexOf(name), oneByOne(copy, name)) << "copy of " << t.name.toStdString() << " "
                                                                << name.toStdString();
            found += expected >= 0 ? 1 : 0;
        }
    }
    EXPECT_GT(found, 1000); // the list meets most columns, not only misses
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

// A row's insert text is kept by table and the columns set: it must be the text the layout
// makes for the row's own table and columns, whichever rows were made before it, also for
// tables with the same columns and for columns past the first eight.
TEST(TableRowTest, InsertTextIsTheLayoutsForTheRowsTableAndColumns)
{
    const auto expected = [](const TableRow &row) {
        return DatabaseSchema::insertStatement(row.table().name, row.columns()).toStdString();
    };
    std::vector<TableRow> rows;
    for (const QString &table : {DatabaseSchema::AlarmEvent, DatabaseSchema::TroubleEvent}) {
        TableRow row(table);
        row.set(QStringLiteral("SeqNo"), 1);
        row.set(QStringLiteral("Dates"), RunTime::missingDate());
        rows.push_back(row);
    }
    const DatabaseSchema::Table &head = *DatabaseSchema::table(DatabaseSchema::LogHead);
    for (const int column : {0, 7, 8, 9, 15, 16, 159, 160}) {
        TableRow row(DatabaseSchema::LogHead);
        row.set(head.columns.at(column).name, 1);
        rows.push_back(row);
    }
    TableRow all(DatabaseSchema::LogHead);
    for (const DatabaseSchema::Column &c : head.columns)
        all.set(c.name, 0);
    rows.push_back(all);
    for (int round = 0; round < 2; ++round) {
        for (const TableRow &row : rows)
            EXPECT_EQ(row.insertStatement().toStdString(), expected(row)) << "round " << round;
    }
    EXPECT_NE(rows.at(0).insertStatement(), rows.at(1).insertStatement());
    // A row without columns has no insert, however often it is asked for.
    for (int round = 0; round < 2; ++round)
        EXPECT_THROW(TableRow(DatabaseSchema::PowerEvent).insertStatement(), std::out_of_range);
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
