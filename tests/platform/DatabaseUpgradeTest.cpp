#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "DatabaseUpgrade.h"
#include "RunTime.h"
#include "TempHome.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

#include <functional>

namespace {

// True for a column an older file lacks, given as "table.column".
using Lacks = std::function<bool(const QString &table, const QString &column)>;

QSet<QString> set(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

// Every column the upgrade may add, as "table.column".
QStringList upgradeColumns()
{
    QStringList all;
    for (int n = 1; n <= 6; ++n)
        all << QStringLiteral("cHistory.Gas%1Full").arg(n) << QStringLiteral("cHistory.Gas%1Ratio").arg(n);
    for (int n = 1; n <= 7; ++n)
        all << QStringLiteral("cLatestHist.Gas%1Full").arg(n) << QStringLiteral("cLatestHist.Gas%1Ratio").arg(n);
    all << QStringLiteral("Log_head.Last");
    for (const char *table : {"Log_head", "cHistory", "cLatestHist"}) {
        const int gases = QLatin1String(table) == QLatin1String("cHistory") ? 6 : 7;
        for (int n = 1; n <= gases; ++n) {
            for (const char *suffix : {"_IRHiFs", "_IRHiChg", "_IRHiPnt", "_IRHiUnit"})
                all << QStringLiteral("%1.Gas%2%3").arg(QLatin1String(table)).arg(n).arg(QLatin1String(suffix));
        }
    }
    all << QStringLiteral("cHistory.LunchBreak");
    all << QStringLiteral("Log_head.ValueFile");
    all << QStringLiteral("Log_head.ValueFileKey");
    all << QStringLiteral("Log_head.ValueFileLayout");
    return all;
}

class DatabaseUpgradeTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        path = file(QStringLiteral("QUARDO.mdb"));
    }

    // A file of the program as an older edition made it: the current tables without the
    // columns it lacks, and one row in each of the three tables the upgrade touches.
    void createOlderFile(const Lacks &lacks, const QString &viewInsteadOf = QString())
    {
        Database db;
        db.create(path, [&](Database &newDb) {
            for (DatabaseSchema::Table table : DatabaseSchema::tables()) {
                table.columns.removeIf([&](const DatabaseSchema::Column &c) { return lacks(table.name, c.name); });
                if (table.name == viewInsteadOf) {
                    newDb.execute(DatabaseSchema::createStatement(table).replace(
                        QStringLiteral("Create Table \"%1\"").arg(table.name),
                        QStringLiteral("Create Table \"%1_rows\"").arg(table.name)));
                    newDb.execute(QStringLiteral("Create View \"%1\" As Select * From \"%1_rows\";").arg(table.name));
                    continue;
                }
                newDb.execute(DatabaseSchema::createStatement(table));
            }
            newDb.execute(QStringLiteral("Insert Into Log_head (SeqNo, Names) Values (1, 'head');"));
            newDb.execute(QStringLiteral("Insert Into cHistory (SeqNo, RelNo) Values (1, 1);"));
            if (viewInsteadOf != DatabaseSchema::CLatestHist)
                newDb.execute(QStringLiteral("Insert Into cLatestHist (SeqNo, SerialNo) Values (1, 'A1');"));
        });
    }

    QStringList upgrade()
    {
        Database db;
        db.open(path);
        return modMain::UpgradeDatabase(db);
    }

    QVariant value(const QString &table, const QString &column)
    {
        Database db;
        db.open(path);
        Recordset rs = db.openRecordset(QStringLiteral("Select \"%1\" From \"%2\" Where SeqNo = 1;").arg(column, table));
        return rs.field(0);
    }

    QSet<QString> columnsOf(const QString &table)
    {
        Database db;
        db.open(path);
        Recordset rs = db.openRecordset(QStringLiteral("Select name From pragma_table_info(?);"), {table});
        QSet<QString> names;
        for (; !rs.eof(); rs.moveNext())
            names.insert(rs.field(0).toString());
        return names;
    }

    QByteArray fileHash()
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    QString path;
};

bool lacksEveryAddedColumn(const QString &table, const QString &column)
{
    static const QSet<QString> added = set(upgradeColumns());
    return added.contains(table + QLatin1Char('.') + column);
}

} // namespace

TEST_F(DatabaseUpgradeTest, FileLackingEveryGroupGainsAllColumnsAndStartingValues)
{
    createOlderFile(lacksEveryAddedColumn);

    EXPECT_EQ(set(upgrade()), set(upgradeColumns()));

    for (const char *table : {"Log_head", "cHistory", "cLatestHist"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(columnsOf(QLatin1String(table)), set(DatabaseSchema::table(QLatin1String(table))->columnNames()));
    }
    struct Case {
        const char *table;
        const char *column;
        QVariant expected; // invalid: stays empty
    };
    const Case cases[] = {
        {"cHistory", "Gas1Full", 100.0},      {"cHistory", "Gas2Full", 40.0},
        {"cHistory", "Gas4Full", 500.0},      {"cHistory", "Gas6Full", -101.0},
        {"cHistory", "Gas1Ratio", 50000.0},   {"cHistory", "Gas2Ratio", -121.0},
        {"cHistory", "Gas5Ratio", -101.0},    {"cLatestHist", "Gas7Full", -101.0},
        {"cLatestHist", "Gas1Ratio", 50000.0}, {"cLatestHist", "Gas4Ratio", -121.0},
        {"Log_head", "Gas7_IRHiFs", -101.0},  {"cHistory", "Gas6_IRHiChg", -101.0},
        {"cLatestHist", "Gas2_IRHiPnt", -101}, {"Log_head", "Gas3_IRHiUnit", QString(QLatin1String(""))},
        {"cHistory", "Gas3_IRHiUnit", QString(QLatin1String(""))},
        {"Log_head", "Last", QVariant()},      {"cHistory", "LunchBreak", QVariant()},
        {"Log_head", "ValueFile", QVariant()}, // every older log has the usual file name
        {"Log_head", "ValueFileKey", QVariant()}, // a row of no trend has no value file
        {"Log_head", "ValueFileLayout", QVariant()}, // no older row was stored by this version
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(QLatin1String(c.table), QLatin1String(c.column)).toStdString());
        const QVariant v = value(QLatin1String(c.table), QLatin1String(c.column));
        if (!c.expected.isValid()) {
            EXPECT_TRUE(RunTime::isNull(v));
            continue;
        }
        ASSERT_FALSE(RunTime::isNull(v));
        EXPECT_EQ(v, c.expected);
    }
    // The stored values of columns the file had stay.
    EXPECT_EQ(value(QStringLiteral("Log_head"), QStringLiteral("Names")), QVariant(QStringLiteral("head")));
    EXPECT_EQ(value(QStringLiteral("cLatestHist"), QStringLiteral("SerialNo")), QVariant(QStringLiteral("A1")));

    // An upgraded file is current: a second start adds nothing.
    EXPECT_TRUE(upgrade().isEmpty());
}

// The stored trends of an older file get the key of their value file (where it lies under
// Data), by which the owner of a file is looked up; so does a trend row that another program
// wrote without it, at the next upgrade. Other rows, and keys given already, stay.
TEST_F(DatabaseUpgradeTest, StoredTrendsGetTheKeyOfTheirValueFiles)
{
    createOlderFile([](const QString &table, const QString &column) {
        return table == QLatin1String("Log_head") && column == QLatin1String("ValueFileKey");
    });
    const auto insert = [this](int key, const QVariant &types, const QVariant &folder, const QVariant &names,
                               const QVariant &own) {
        Database db;
        db.open(path);
        db.execute(QStringLiteral("Insert Into Log_head (SeqNo, Types, FolderID, Names, ValueFile) "
                                  "Values (?, ?, ?, ?, ?);"),
                   {key, types, folder, names, own});
    };
    insert(2, 1, QStringLiteral("06/16"), QStringLiteral("iv01020304_AB/1"), RunTime::Null());
    insert(3, 2, QStringLiteral("06/16"), QStringLiteral("al01020304_AB:1"), QStringLiteral("al01020304_AB_1~2"));
    insert(4, 1, RunTime::Null(), QStringLiteral("iv"), RunTime::Null());
    insert(5, 5, QStringLiteral("-----"), QStringLiteral("Alarm Events"), RunTime::Null());
    EXPECT_EQ(upgrade(), QStringList{QStringLiteral("Log_head.ValueFileKey")});

    const auto key = [this](int seqNo) {
        Database db;
        db.open(path);
        return db.openRecordset(QStringLiteral("Select ValueFileKey From Log_head Where SeqNo = ?;"), {seqNo}).field(0);
    };
    EXPECT_EQ(key(2), QVariant(QStringLiteral("16/06/iv01020304_AB_1")));
    EXPECT_EQ(key(3), QVariant(QStringLiteral("16/06/al01020304_AB_1~2")));
    EXPECT_EQ(key(4), QVariant(QString(QLatin1String("")))) << "no folder, no file";
    EXPECT_TRUE(RunTime::isNull(key(5)));

    // A trend row written later without its key gets it at the next start.
    insert(6, 1, QStringLiteral("07/16"), QStringLiteral("iv02"), RunTime::Null());
    EXPECT_TRUE(upgrade().isEmpty());
    EXPECT_EQ(key(6), QVariant(QStringLiteral("16/07/iv02")));
    EXPECT_EQ(key(2), QVariant(QStringLiteral("16/06/iv01020304_AB_1")));
}

TEST_F(DatabaseUpgradeTest, OnlyTheMissingColumnIsAddedAndStoredValuesStay)
{
    createOlderFile([](const QString &table, const QString &column) {
        return table == QLatin1String("cHistory") && column == QLatin1String("LunchBreak");
    });
    {
        Database db;
        db.open(path);
        db.execute(QStringLiteral("Update cHistory Set Gas1Full = ?, Gas1Ratio = ?, Gas1_IRHiUnit = ?;"),
                   {25.0, 7.0, QStringLiteral("ppm")});
    }

    EXPECT_EQ(upgrade(), QStringList{QStringLiteral("cHistory.LunchBreak")});
    EXPECT_TRUE(RunTime::isNull(value(QStringLiteral("cHistory"), QStringLiteral("LunchBreak"))));
    EXPECT_EQ(value(QStringLiteral("cHistory"), QStringLiteral("Gas1Full")), QVariant(25.0));
    EXPECT_EQ(value(QStringLiteral("cHistory"), QStringLiteral("Gas1Ratio")), QVariant(7.0));
    EXPECT_EQ(value(QStringLiteral("cHistory"), QStringLiteral("Gas1_IRHiUnit")), QVariant(QStringLiteral("ppm")));
}

// cHistory gained its full scales and ratios before cLatestHist did: adding the latter must
// not give the former's stored values the starting values again.
TEST_F(DatabaseUpgradeTest, HistoryFullScalesSurviveWhenOnlyLatestCalibrationsLackThem)
{
    createOlderFile([](const QString &table, const QString &column) {
        return table == QLatin1String("cLatestHist") && (column.endsWith(QLatin1String("Full")) ||
                                                         column.endsWith(QLatin1String("Ratio")));
    });
    {
        Database db;
        db.open(path);
        db.execute(QStringLiteral("Update cHistory Set Gas1Full = ?, Gas2Ratio = ?;"), {33.0, 44.0});
    }

    const QStringList added = upgrade();
    EXPECT_EQ(added.size(), 14);
    EXPECT_TRUE(added.contains(QStringLiteral("cLatestHist.Gas7Full")));
    EXPECT_EQ(value(QStringLiteral("cHistory"), QStringLiteral("Gas1Full")), QVariant(33.0));
    EXPECT_EQ(value(QStringLiteral("cHistory"), QStringLiteral("Gas2Ratio")), QVariant(44.0));
    EXPECT_TRUE(RunTime::isNull(value(QStringLiteral("cHistory"), QStringLiteral("Gas3Full"))));
    EXPECT_EQ(value(QStringLiteral("cLatestHist"), QStringLiteral("Gas1Full")), QVariant(100.0));
    EXPECT_EQ(value(QStringLiteral("cLatestHist"), QStringLiteral("Gas1Ratio")), QVariant(50000.0));
}

TEST_F(DatabaseUpgradeTest, CurrentFileIsLeftByteForByte)
{
    modMain::CreateNewDatabase(path);
    {
        Database db;
        db.open(path);
        db.execute(QStringLiteral("Insert Into cHistory (SeqNo, Gas1Full) Values (1, ?);"), {12.5});
    }
    const QByteArray before = fileHash();

    EXPECT_TRUE(upgrade().isEmpty());
    EXPECT_EQ(fileHash(), before);
}

// cHistory's columns are added first; the latest-calibration table is a view here, which
// refuses a new column: the whole upgrade must be undone.
TEST_F(DatabaseUpgradeTest, FailureAfterAnAddedColumnChangesNothing)
{
    createOlderFile(lacksEveryAddedColumn, DatabaseSchema::CLatestHist);
    const QByteArray before = fileHash();
    const QSet<QString> historyBefore = columnsOf(QStringLiteral("cHistory"));

    Database db;
    db.open(path);
    EXPECT_THROW(modMain::UpgradeDatabase(db), DatabaseError);
    EXPECT_FALSE(db.inTransaction());
    db.close();

    EXPECT_EQ(columnsOf(QStringLiteral("cHistory")), historyBefore);
    EXPECT_FALSE(columnsOf(QStringLiteral("cHistory")).contains(QStringLiteral("Gas1Full")));
    EXPECT_EQ(fileHash(), before);
}

// An older file has none of the look-up indexes; the duplicate checks of events and
// calibration rows look rows up by head row and date, and must find an index for that.
TEST_F(DatabaseUpgradeTest, OlderFileGainsTheLookUpIndexes)
{
    createOlderFile([](const QString &, const QString &) { return false; });
    upgrade();
    Database db;
    db.open(path);
    for (const char *table : {"cHistory", "Alarm_Event", "Trouble_Event", "Power_Event"}) {
        Recordset plan = db.openRecordset(
            QStringLiteral("Explain Query Plan Select SeqNo From \"%1\" Where RelNo = ? And Dates = ?;")
                .arg(QLatin1String(table)),
            {1, QStringLiteral("2016-05-01 10:00:00")});
        QString detail;
        for (; !plan.eof(); plan.moveNext())
            detail += plan.field(QStringLiteral("detail")).toString();
        EXPECT_TRUE(detail.contains(QStringLiteral("(RelNo=? AND Dates=?)"))) << table << ": " << detail.toStdString();
    }
    // The owner of a value file among the trend rows without a key is found through an index,
    // not by reading every head row without one (the event logs of a fleet).
    Recordset owner = db.openRecordset(QStringLiteral("Explain Query Plan Select SeqNo From Log_head Where "
                                                      "ValueFileKey Is Null And Types In (?, ?) And SeqNo <> ?;"),
                                       {1, 2, 0});
    QString ownerPlan;
    for (; !owner.eof(); owner.moveNext())
        ownerPlan += owner.field(QStringLiteral("detail")).toString();
    EXPECT_TRUE(ownerPlan.contains(QStringLiteral("(ValueFileKey=? AND Types=?)"))) << ownerPlan.toStdString();
    Recordset count = db.openRecordset(QStringLiteral("Select Count(*) From sqlite_master Where type = 'index';"));
    EXPECT_EQ(count.field(0).toInt(), DatabaseSchema::indexStatements().size());
}

// The Data page's tree asks, node by node, for the distinct values under it; with the logs of
// many instruments a question that reads the head rows themselves takes seconds. Each must be
// answered from an index alone, grouped by instrument or not.
TEST_F(DatabaseUpgradeTest, TheTreesQuestionsReadAnIndexAlone)
{
    createOlderFile([](const QString &, const QString &) { return false; });
    upgrade();
    Database db;
    db.open(path);
    const struct {
        const char *sql;
        QVariantList values;
    } questions[] = {
        {"Select Distinct SerialNo From Log_head Order By SerialNo;", {}},
        {"Select Distinct FolderID From Log_head Order By FolderID;", {}},
        {"Select Distinct Types From Log_head Where FolderID=? Order By Types;", {"05/16"}},
        {"Select Distinct StationID From Log_head Where SerialNo=? Order By StationID;", {"QD1"}},
        {"Select Distinct FolderID From Log_head Where SerialNo=? And StationID=? And UserID=? Order By FolderID;",
         {"QD1", "ST", "US"}},
        {"Select Distinct Types From Log_head Where SerialNo=? And StationID=? And UserID=? And FolderID=? "
         "Order By Types;",
         {"QD1", "ST", "US", "05/16"}},
    };
    for (const auto &q : questions) {
        Recordset plan = db.openRecordset(QStringLiteral("Explain Query Plan ") + QLatin1String(q.sql), q.values);
        QString detail;
        for (; !plan.eof(); plan.moveNext())
            detail += plan.field(QStringLiteral("detail")).toString() + QLatin1Char(';');
        EXPECT_TRUE(detail.contains(QStringLiteral("COVERING INDEX"))) << q.sql << ": " << detail.toStdString();
    }
}
