/*
 * Tests StoredLogQuery against a small fixed database that the fixture seeds before each test:
 * Log_head rows, their detail rows, the value files on disk and the latest calibrations. The tests
 * cover how a LogCondition or a path of tree nodes selects logs, how blank and Null text fold
 * together, and how listed rows read their fields. They also cover the order of detail and event
 * rows, and how a TreeSession keeps one opening of the database. Deletions of one log, a folder,
 * everything or latest calibrations are checked through the returned Deletion against the tables
 * and the files left on disk. Tests with a table of cases that change data call seed() again
 * before each case so that every case starts from the same state.
 */
#include "DatabaseHome.h"

#include "DatabaseError.h"
#include "ImageImport.h"
#include "ImagePresets.h"
#include "LogCondition.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "TrendDatFile.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

// Fixes the year at 2016 so that cases name only the month, day and time; minute and second
// default to zero.
QDateTime storedAt(int month, int day, int hour, int minute = 0, int second = 0)
{
    return RunTime::makeDate(2016, month, day, hour, minute, second);
}

// One shared Null value, used to store SQL Null in the seeded rows and to compare against it.
const QVariant Null = RunTime::Null();

// A small fixed database: logs of every kind under three serial numbers (one with an
// apostrophe, and blank ones stored as "", 20 blanks and Null), with detail rows, value
// files and latest calibrations.
class StoredLogQueryTest : public DatabaseHome
{
protected:
    // One seeded Log_head row. The fields follow the column order of the Insert in seed(), and
    // types, folderId and name also give the log's value file path.
    struct Log {
        int seqNo;
        int types;
        const char *name;
        QVariant serialNo;
        QVariant stationId;
        QVariant userId;
        const char *folderId;
        QDateTime dates;
        int sampling;
    };

    // Nine logs with keys 1 to 9 in key order. ListRowsCarryTheHeadValues compares the full list
    // position by position with this list, so entries must stay in SeqNo order. Logs 6, 7 and 8
    // hold the blank serial numbers: Null, "" and 20 blanks. Logs 1 and 2 share name and month but
    // differ in kind. Log 9 is one minute after log 3.
    static QList<Log> logs()
    {
        const QString blanks20(20, QLatin1Char(' '));
        return {
            {1, LogDataType::IntervalTrend, "T1", "A1", "ST1", "U1", "05/16", storedAt(5, 1, 10), 0},
            {2, LogDataType::BarHoleTrend, "T1", "A1", "ST1", "U1", "05/16", storedAt(5, 1, 10), 1},
            {3, LogDataType::AlarmTrend, "AL1", "A1", "ST1", "U1", "05/16", storedAt(5, 2, 9), 0},
            {4, LogDataType::AlarmTrend, "AL2", "O'B", "Bay'3", "U1", "06/16", storedAt(6, 1, 8), 0},
            {5, LogDataType::CalibrationHistory, "H1", "A1", "ST1", "U1", "-----", storedAt(5, 3, 8), 0},
            {6, LogDataType::AlarmEvents, "E1", Null, "ST1", Null, "-----", storedAt(5, 4, 8), 0},
            {7, LogDataType::TroubleEvents, "E2", "", "   ", "", "-----", storedAt(5, 5, 8), 0},
            {8, LogDataType::PowerEvents, "P1", blanks20, Null, "U2", "-----", storedAt(5, 6, 8), 0},
            {9, LogDataType::AlarmTrend, "AL3", "A1", "ST1", "U1", "05/16", storedAt(5, 2, 9, 1), 0},
        };
    }

    // The base set-up runs first, then the tables and files are filled through it.
    void SetUp() override
    {
        DatabaseHome::SetUp();
        seed();
    }

    // Fills the database and the value files anew (a table of cases starts each case here).
    static void seed()
    {
        // Clears every table the tests read, cLatestHist included, so that calling seed() again
        // inside a loop of cases restores the same rows.
        for (const char *t : {"Log_head", "Interval_Data", "Interval_Event", "Alarm_Data", "cHistory", "cLatestHist",
                              "Alarm_Event", "Trouble_Event", "Power_Event"})
            exec(QStringLiteral("Delete From \"%1\";").arg(QLatin1String(t)));
        // Removes all value files so that files deleted by an earlier case come back only through
        // the writes below.
        QDir(TrendDatFile::DataFolderPath()).removeRecursively();
        for (const Log &l : logs()) {
            exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, "
                                "Dates, Sampling) Values (?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                 {l.seqNo, l.types, QString::fromLatin1(l.name), l.serialNo, l.stationId, l.userId,
                  QString::fromLatin1(l.folderId), l.dates, l.sampling});
            // valueFileOf gives an empty path for a log with no value file, and only non-empty
            // paths get a file. Each file is 64 bytes of the log's own key, so every file's
            // content differs.
            const QString file = StoredLogQuery::valueFileOf(l.types, QString::fromLatin1(l.folderId),
                                                             QString::fromLatin1(l.name));
            if (!file.isEmpty())
                writeFile(file, QByteArray(64, char(l.seqNo)));
        }
        // One counter across the loop gives Interval_Event keys 1, 2 and 3 for RelNo 1, 1 and 2:
        // two event rows for log 1 and one for log 2.
        int key = 1;
        for (int relNo : {1, 1, 2})
            exec(QStringLiteral("Insert Into Interval_Event (SeqNo, RelNo, Datetimes) Values (?, ?, ?);"),
                 {key++, relNo, storedAt(5, 1, 11)});
        // One Alarm_Data row each for logs 3 and 4, keyed by their own key.
        for (int relNo : {3, 4})
            exec(QStringLiteral("Insert Into Alarm_Data (SeqNo, RelNo, Datetimes) Values (?, ?, ?);"),
                 {relNo, relNo, storedAt(5, 2, 9)});
        // Three calibration rows of log 5, dated 5/1, 5/3 and 4/1, so that newest first reads 2,
        // 1, 3.
        exec(QStringLiteral("Insert Into cHistory (SeqNo, RelNo, Dates) Values (1, 5, ?), (2, 5, ?), (3, 5, ?);"),
             {storedAt(5, 1, 8), storedAt(5, 3, 8), storedAt(4, 1, 8)});
        // Alarm event 2 of log 6 is an hour later than event 1, so newest first gives 2, 1.
        exec(QStringLiteral("Insert Into Alarm_Event (SeqNo, RelNo, GasNo, Dates) Values (1, 6, 1, ?), (2, 6, 2, ?);"),
             {storedAt(5, 4, 7), storedAt(5, 4, 8)});
        exec(QStringLiteral("Insert Into Trouble_Event (SeqNo, RelNo, GasNo, Dates) Values (1, 7, 1, ?);"),
             {storedAt(5, 5, 8)});
        // An on and an off in the same second.
        exec(QStringLiteral("Insert Into Power_Event (SeqNo, RelNo, LogCnt, Dates, Power_Type) "
                            "Values (1, 8, 1, ?, -1), (2, 8, 2, ?, 0), (3, 8, 0, ?, -1);"),
             {storedAt(5, 6, 8), storedAt(5, 6, 8), storedAt(5, 5, 1)});
        // Written on 5/1, 5/3 and 5/2, so newest first gives 2, 3, 1. Row 2 has a Null serial
        // number and an empty user, for the blank-match case.
        exec(QStringLiteral("Insert Into cLatestHist (SeqNo, SerialNo, UserID, WriteDates) "
                            "Values (1, 'A1', 'U1', ?), (2, Null, '', ?), (3, 'A1', 'U2', ?);"),
             {storedAt(5, 1, 8), storedAt(5, 3, 8), storedAt(5, 2, 8)});
    }

    // Creates the parent folders before opening. A failed ASSERT_TRUE here returns only from this
    // helper, and the test is still marked failed.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Derives the path from the fixture list rather than the database, so it still names a log's
    // file after its row has been deleted. An unknown key gives an empty string.
    static QString fileOf(int seqNo)
    {
        for (const Log &l : logs()) {
            if (l.seqNo == seqNo)
                return StoredLogQuery::valueFileOf(l.types, QString::fromLatin1(l.folderId), QString::fromLatin1(l.name));
        }
        return QString();
    }

    static QList<int> keys(const QList<StoredLogQuery::ListRow> &rows)
    {
        QList<int> out;
        for (const auto &r : rows)
            out.append(r.seqNo);
        return out;
    }

    // Takes the Recordset by value and walks it to its end, reading the named column (SeqNo by
    // default) as int.
    static QList<int> keys(Recordset rs, const QString &column = QStringLiteral("SeqNo"))
    {
        QList<int> out;
        for (; !rs.eof(); rs.moveNext())
            out.append(rs.field(column).toInt());
        return out;
    }

    // Ordered by SeqNo so that the result compares directly with a sorted list of expected keys.
    static QList<int> headKeys() { return keys(query(QStringLiteral("Select SeqNo From Log_head Order By SeqNo;"))); }

    // "table:RelNo" of every detail row, sorted.
    static QStringList detailRows()
    {
        QStringList out;
        for (const char *t : {"Interval_Data", "Interval_Event", "Alarm_Data", "cHistory", "Alarm_Event",
                              "Trouble_Event", "Power_Event"}) {
            // One entry per row, so repeated RelNo values appear more than once (two
            // "Interval_Event:1" entries). cLatestHist is left out, so the calibrations kept by
            // deleteEverything do not show here.
            for (int relNo : keys(query(QStringLiteral("Select RelNo From \"%1\";").arg(QLatin1String(t))),
                                  QStringLiteral("RelNo")))
                out.append(QStringLiteral("%1:%2").arg(QLatin1String(t)).arg(relNo));
        }
        out.sort();
        return out;
    }

    // Holds only the fixture's path. The tree-session test shows that outside a session each query
    // opens that path again.
    StoredLogQuery store{dbPath()};
};

// Each case builds a fresh condition and names itself on failure. The expectations show serial
// matching ignores letter case, and that an empty or all-blank value matches "", blanks and Null
// alike. Text containing quotes matches literally, with no effect on the query.
TEST_F(StoredLogQueryTest, ConditionsSelectTheirLogsWithBlankAndNullAlike)
{
    const QString blanks20(20, QLatin1Char(' '));
    const struct {
        const char *what;
        std::function<void(LogCondition &)> build;
        QList<int> expected;
    } cases[] = {
        {"everything", [](LogCondition &) {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"serial number", [](LogCondition &c) { c.serialNo(QStringLiteral("A1")); }, {1, 2, 3, 5, 9}},
        {"serial number, other letter case", [](LogCondition &c) { c.serialNo(QStringLiteral("a1")); },
         {1, 2, 3, 5, 9}},
        {"empty serial number takes empty, blank and Null", [](LogCondition &c) { c.serialNo(QString()); },
         {6, 7, 8}},
        {"20 blanks take the same", [&](LogCondition &c) { c.serialNo(blanks20); }, {6, 7, 8}},
        {"serial number with an apostrophe", [](LogCondition &c) { c.serialNo(QStringLiteral("O'B")); }, {4}},
        {"station with an apostrophe", [](LogCondition &c) { c.stationId(QStringLiteral("Bay'3")); }, {4}},
        {"blank station", [](LogCondition &c) { c.stationId(QStringLiteral("                ")); }, {7, 8}},
        {"blank user", [](LogCondition &c) { c.userId(QString()); }, {6, 7}},
        {"text that would break pasted SQL",
         [](LogCondition &c) { c.serialNo(QStringLiteral("x' Or '1'='1")); }, {}},
        {"kind", [](LogCondition &c) { c.kind(LogDataType::AlarmTrend); }, {3, 4, 9}},
        {"month and kind", [](LogCondition &c) { c.folderId(QStringLiteral("05/16")).kind(1); }, {1}},
        {"trend search window, the log itself left out",
         [](LogCondition &c) {
             // The window runs from 8:59:30 to 9:01:00 around log 3 at 9:00. With key 3 excluded,
             // only log 9 at exactly 9:01:00 remains, so the upper bound is inclusive.
             c.serialNo(QStringLiteral("A1")).excludingKey(3).datesBetween(storedAt(5, 2, 8, 59, 30), storedAt(5, 2, 9, 1));
         },
         {9}},
    };
    for (const auto &c : cases) {
        LogCondition condition;
        c.build(condition);
        EXPECT_EQ(keys(store.listRows(condition)), c.expected) << c.what;
    }
}

// Each case applies its nodes in order, and every node must be accepted. The last path selects
// logs 6 and 7 by month "-----", a 16-blank user and a 20-blank serial. Log 8 is in the same month
// with a blank serial but is left out because its user is U2.
TEST_F(StoredLogQueryTest, TreeNodesGiveTheirConditions)
{
    const struct {
        QList<QPair<QChar, QString>> path;
        QList<int> expected;
    } cases[] = {
        {{{QLatin1Char('#'), QString()}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{{QLatin1Char('I'), QString()}, {QLatin1Char('M'), QStringLiteral("05/16")},
          {QLatin1Char('S'), QStringLiteral("A1")}},
         {1}},
        {{{QLatin1Char('J'), QString()}, {QLatin1Char('M'), QStringLiteral("05/16")}}, {2}},
        {{{QLatin1Char('M'), QStringLiteral("-----")}, {QLatin1Char('U'), QString(16, QLatin1Char(' '))},
          {QLatin1Char('S'), QString(20, QLatin1Char(' '))}},
         {6, 7}},
    };
    for (const auto &c : cases) {
        LogCondition condition;
        for (const auto &step : c.path)
            ASSERT_TRUE(condition.addNode(step.first, step.second));
        // The condition's SQL is printed on failure to show what the nodes built.
        EXPECT_EQ(keys(store.listRows(condition)), c.expected) << condition.sql().toStdString();
    }
    LogCondition unknown;
    // A node letter the condition does not know is refused and adds nothing to the condition.
    EXPECT_FALSE(unknown.addNode(QLatin1Char('G'), QStringLiteral("1")));
    EXPECT_TRUE(unknown.isEmpty());
}

// Null, "" and 20 blanks fold into one empty entry that sorts first. For the blank serials,
// stations come from logs 6 (ST1), 7 (three blanks) and 8 (Null), giving empty and ST1. Months of
// A1 are "-----" from log 5 and 05/16, in that sorted order.
TEST_F(StoredLogQueryTest, DistinctValuesFoldBlankAndNullIntoOne)
{
    EXPECT_EQ(store.serialNumbers(), (QStringList{QString(), QStringLiteral("A1"), QStringLiteral("O'B")}));
    EXPECT_EQ(store.stations(LogCondition().serialNo(QStringLiteral("A1"))), QStringList{QStringLiteral("ST1")});
    EXPECT_EQ(store.stations(LogCondition().serialNo(QString())), (QStringList{QString(), QStringLiteral("ST1")}));
    EXPECT_EQ(store.users(), (QStringList{QString(), QStringLiteral("U1"), QStringLiteral("U2")}));
    EXPECT_EQ(store.months(LogCondition().serialNo(QStringLiteral("A1"))),
              (QStringList{QStringLiteral("-----"), QStringLiteral("05/16")}));
    // Logs 1, 2, 3 and 9 are in 05/16, but 3 and 9 share a kind, so three distinct kinds come
    // back. A month with no logs gives an empty list.
    EXPECT_EQ(store.kinds(LogCondition().folderId(QStringLiteral("05/16"))), (QList<int16_t>{1, 2, 9}));
    EXPECT_EQ(store.kinds(LogCondition().folderId(QStringLiteral("07/16"))), QList<int16_t>{});
}

// The list keeps the serial number's 20 blanks as stored, while the Null station reads as an empty
// string.
TEST_F(StoredLogQueryTest, ListRowsCarryTheHeadValues)
{
    const QList<StoredLogQuery::ListRow> rows = store.listRows(LogCondition().kind(LogDataType::PowerEvents));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].seqNo, 8);
    EXPECT_EQ(rows[0].types, LogDataType::PowerEvents);
    EXPECT_EQ(rows[0].name, QStringLiteral("P1"));
    EXPECT_EQ(rows[0].serialNo, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(rows[0].stationId, QString()); // Null
    EXPECT_EQ(rows[0].userId, QStringLiteral("U2"));
    EXPECT_EQ(rows[0].dates, storedAt(5, 6, 8));
    EXPECT_EQ(store.listRows(LogCondition().kind(LogDataType::BarHoleTrend)).value(0).sampling, 1);
    // Every row its own identity, whatever the row before it held.
    const QList<StoredLogQuery::ListRow> every = store.listRows(LogCondition());
    const QList<Log> stored = logs();
    ASSERT_EQ(every.size(), stored.size());
    // Comparing every field with the seeded row catches a value carried over from the row read
    // before. The lambda turns Null into an empty string, as the list does.
    for (int i = 0; i < every.size(); ++i) {
        const Log &l = stored[i];
        const auto text = [](const QVariant &v) { return RunTime::isNull(v) ? QString() : v.toString(); };
        EXPECT_EQ(every[i].seqNo, l.seqNo);
        EXPECT_EQ(every[i].serialNo, text(l.serialNo)) << l.seqNo;
        EXPECT_EQ(every[i].stationId, text(l.stationId)) << l.seqNo;
        EXPECT_EQ(every[i].userId, text(l.userId)) << l.seqNo;
        EXPECT_EQ(every[i].dates, l.dates) << l.seqNo;
    }
}

// Fields stored as another kind than the column's (a database of other origin, a value
// written by hand) read in the list as the result set's values of the same rows read.
TEST_F(StoredLogQueryTest, ListRowsReadOddlyStoredFieldsAsTheirValues)
{
    // Rows 20 to 24 hold values of other kinds than their columns: numbers and blobs in text
    // columns, dates as a number, as free text and as ISO text, types as text, and a sampling
    // beyond 32 bits. Null appears in user, dates and sampling.
    exec(QStringLiteral(
        "Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Dates, Sampling) Values "
        "(20, 9, 'N20', 123, 1.5, '', '05/16', 42520.5, '2'), "
        "(21, 9, X'4E3231', 123, 1.5, '', '05/16', 'soon', 2.0), "
        "(22, 9, 'N22', 'A1', 'ST1', Null, '05/16', '2016-05-30T12:00:00', Null), "
        "(23, '9', 'N23', X'4131', 'ST1', 'U1', '05/16', Null, 1), "
        "(24, 9, 'N24', 'A1', 'ST1', 'U1', '05/16', '2016-05-30 12:00:01', 5000000000);"));
    const QList<StoredLogQuery::ListRow> rows = store.listRows(LogCondition().folderId(QStringLiteral("05/16")));
    // The reference read uses the same folder and the same SeqNo order, so row i of the list
    // matches the recordset's current record. Logs 1, 2, 3 and 9 are in 05/16 too, which is why at
    // least five rows are required.
    Recordset rs = query(QStringLiteral("Select SeqNo, Types, Sampling, Names, SerialNo, StationID, UserID, Dates "
                                        "From Log_head Where FolderID = '05/16' Order By SeqNo;"));
    const auto text = [](const QVariant &v) { return RunTime::isNull(v) || !v.isValid() ? QString() : v.toString(); };
    ASSERT_EQ(rows.size(), rs.recordCount());
    ASSERT_GE(rows.size(), 5);
    for (const StoredLogQuery::ListRow &row : rows) {
        EXPECT_EQ(row.seqNo, rs.field(0).toInt());
        EXPECT_EQ(row.types, int16_t(rs.field(1).toInt())) << row.seqNo;
        // A Null sampling is expected to read as 0, and a Null date as an invalid QDateTime.
        EXPECT_EQ(row.sampling, RunTime::isNull(rs.field(2)) ? 0 : rs.field(2).toInt()) << row.seqNo;
        EXPECT_EQ(row.name, text(rs.field(3))) << row.seqNo;
        EXPECT_EQ(row.serialNo, text(rs.field(4))) << row.seqNo;
        EXPECT_EQ(row.stationId, text(rs.field(5))) << row.seqNo;
        EXPECT_EQ(row.userId, text(rs.field(6))) << row.seqNo;
        EXPECT_EQ(row.dates, RunTime::isNull(rs.field(7)) ? QDateTime() : rs.field(7).toDateTime()) << row.seqNo;
        rs.moveNext();
    }
    // The last row is 24, whose text date with a space separator reads as 12:00:01.
    EXPECT_EQ(rows.back().dates, storedAt(5, 30, 12, 0, 1));
}

// An unknown key gives an empty set rather than an error. Name lookup ignores letter case ("t1"
// finds 1 and 2), and a quoted name matches nothing.
TEST_F(StoredLogQueryTest, LogsAndDetailRowsInTheirOrder)
{
    EXPECT_EQ(keys(store.logByKey(4)), QList<int>{4});
    EXPECT_TRUE(store.logByKey(99).isEmpty());
    EXPECT_EQ(keys(store.logByName(QStringLiteral("t1"))), (QList<int>{1, 2}));
    EXPECT_TRUE(store.logByName(QStringLiteral("T1' Or '1'='1")).isEmpty());
    // The order 3, 9, 4 follows the logs' dates, not their keys.
    EXPECT_EQ(keys(store.logsOfKind(LogDataType::AlarmTrend)), (QList<int>{3, 9, 4}));
    EXPECT_EQ(keys(store.logsOfKind(LogDataType::AlarmTrend, LogCondition().serialNo(QStringLiteral("O'B")))),
              QList<int>{4});
    // Newest first; equal dates last stored first.
    EXPECT_EQ(keys(store.calibrationRows(5)), (QList<int>{2, 1, 3}));
    // Event rows come newest first: alarm event 2 at 8:00 before event 1 at 7:00.
    EXPECT_EQ(keys(store.eventRows(LogDataType::AlarmEvents, 6)), (QList<int>{2, 1}));
    EXPECT_EQ(keys(store.eventRows(LogDataType::TroubleEvents, 7)), QList<int>{1});
    // Power rows 1 and 2 share one second, and 2 was stored later, so it comes first. Row 3, dated
    // 5/5, is oldest. Log 6 has no power rows, so that call gives an empty set.
    EXPECT_EQ(keys(store.eventRows(LogDataType::PowerEvents, 8)), (QList<int>{2, 1, 3}));
    EXPECT_TRUE(store.eventRows(LogDataType::PowerEvents, 6).isEmpty());
    // A kind with no event table throws rather than returning empty.
    EXPECT_THROW(store.eventRows(LogDataType::IntervalTrend, 1), DatabaseError);
    // The newest of them, and their count.
    EXPECT_EQ(keys(store.eventRows(LogDataType::PowerEvents, 8, 2)), (QList<int>{2, 1}));
    // A limit above the row count returns all rows, and a limit of zero returns none.
    EXPECT_EQ(keys(store.eventRows(LogDataType::PowerEvents, 8, 5)), (QList<int>{2, 1, 3}));
    EXPECT_TRUE(store.eventRows(LogDataType::PowerEvents, 8, 0).isEmpty());
    // Counts follow the seeded rows: three power rows of log 8 and two alarm rows of log 6.
    EXPECT_EQ(store.eventCount(LogDataType::PowerEvents, 8), 3);
    EXPECT_EQ(store.eventCount(LogDataType::AlarmEvents, 6), 2);
    EXPECT_EQ(store.eventCount(LogDataType::PowerEvents, 6), 0);
    EXPECT_THROW(store.eventRows(LogDataType::IntervalTrend, 1, 5), DatabaseError);
    EXPECT_THROW(store.eventCount(LogDataType::AlarmTrend, 1), DatabaseError);
    // cLatestHist rows are ordered by WriteDates, newest first: 5/3, 5/2, 5/1.
    EXPECT_EQ(keys(store.latestCalibrations()), (QList<int>{2, 3, 1}));
}

// The tree's questions within a session go to one opening of the database: a file removed
// meanwhile is still read through it, and once the session ends the queries open the path
// again. A copy made meanwhile reads the path itself.
TEST_F(StoredLogQueryTest, ATreeSessionAsksThroughOneOpening)
{
    const QString path = dbPath();
    const QString aside = file(QStringLiteral("aside.mdb"));
    std::optional<StoredLogQuery> copy;
    {
        // The session lives until the end of this block. While it lives, the tree's questions on
        // store go through the opening it made.
        const StoredLogQuery::TreeSession session(store);
        // Moving the file away proves the answers below come from the open database, not from the
        // path.
        ASSERT_TRUE(QFile::rename(path, aside));
        EXPECT_EQ(store.serialNumbers(), (QStringList{QString(), QStringLiteral("A1"), QStringLiteral("O'B")}));
        EXPECT_EQ(store.months(LogCondition().serialNo(QStringLiteral("A1"))),
                  (QStringList{QStringLiteral("-----"), QStringLiteral("05/16")}));
        EXPECT_EQ(store.kinds(LogCondition().folderId(QStringLiteral("05/16"))), (QList<int16_t>{1, 2, 9}));
        // Only the tree's questions: the others open the path as before.
        EXPECT_THROW(store.logByKey(1), DatabaseError);
        // A copy made during the session reads the path, which is now missing, so its query
        // throws.
        copy.emplace(store);
        EXPECT_THROW(copy->serialNumbers(), DatabaseError);
    }
    // After the session ends, both the store and the copy open the path again and fail while the
    // file is moved away.
    EXPECT_THROW(store.serialNumbers(), DatabaseError);
    EXPECT_THROW(copy->months(), DatabaseError);
    ASSERT_TRUE(QFile::rename(aside, path));
    // Moved back, the path opens again; 06/16 holds only log 4.
    EXPECT_EQ(store.kinds(LogCondition().folderId(QStringLiteral("06/16"))), QList<int16_t>{2});
    // A session on a database that cannot be opened fails as a query does.
    const StoredLogQuery elsewhere(file(QStringLiteral("none.mdb")));
    // Opening the session itself throws when the database cannot be opened.
    EXPECT_THROW(StoredLogQuery::TreeSession{elsewhere}, DatabaseError);
}

TEST_F(StoredLogQueryTest, QueriesOfAMissingDatabaseFail)
{
    // Both a tree question and a head query throw on a path with no database.
    const StoredLogQuery elsewhere(file(QStringLiteral("none.mdb")));
    EXPECT_THROW(elsewhere.serialNumbers(), DatabaseError);
    EXPECT_THROW(elsewhere.logByKey(1), DatabaseError);
}

TEST_F(StoredLogQueryTest, DeletingOneLogTakesItsRowsAndExactlyItsOwnFile)
{
    // Snapshot of the detail rows before any deletion. Each case removes its own entries from it
    // and compares the result with the table after.
    const QStringList before = detailRows();
    const struct {
        int seqNo;
        QStringList detailsGone;
        bool hasFile;
    } cases[] = {
        {1, {"Interval_Event:1", "Interval_Event:1"}, true},
        {2, {"Interval_Event:2"}, false}, // a bar hole log: the plain log's file stays
        {3, {"Alarm_Data:3"}, true},
        {5, {"cHistory:5", "cHistory:5", "cHistory:5"}, false},
        {6, {"Alarm_Event:6", "Alarm_Event:6"}, false},
        {7, {"Trouble_Event:7"}, false},
        {8, {"Power_Event:8", "Power_Event:8", "Power_Event:8"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seqNo);
        // Reseeding restores the rows and files removed by the previous case.
        seed();
        const StoredLogQuery::Deletion d = store.deleteLog(c.seqNo);
        EXPECT_TRUE(d.rowsDeleted) << d.error.toStdString();
        EXPECT_EQ(d.logs, 1);
        EXPECT_TRUE(d.filesLeft.isEmpty());
        QList<int> heads{1, 2, 3, 4, 5, 6, 7, 8, 9};
        heads.removeOne(c.seqNo);
        EXPECT_EQ(headKeys(), heads);
        QStringList details = before;
        for (const QString &gone : c.detailsGone)
            details.removeOne(gone);
        EXPECT_EQ(detailRows(), details);
        // Only logs 1, 3, 4 and 9 have value files. Each case must remove at most the deleted
        // log's own file and leave the other three.
        for (int withFile : {1, 3, 4, 9}) {
            const bool gone = c.hasFile && withFile == c.seqNo;
            EXPECT_EQ(QFile::exists(fileOf(withFile)), !gone) << withFile;
        }
    }
    // A key with no row still counts as success, with zero logs deleted.
    const StoredLogQuery::Deletion none = store.deleteLog(99);
    EXPECT_TRUE(none.rowsDeleted);
    EXPECT_EQ(none.logs, 0);
}

TEST_F(StoredLogQueryTest, DeletingAFolderTakesEveryLogUnderIt)
{
    // The logs with a blank or Null serial number: an event log of each kind.
    StoredLogQuery::Deletion d = store.deleteFolder(LogCondition().serialNo(QString(20, QLatin1Char(' '))));
    // Logs 6, 7 and 8 go, and with them every row of the three event tables.
    EXPECT_TRUE(d.rowsDeleted) << d.error.toStdString();
    EXPECT_EQ(d.logs, 3);
    EXPECT_EQ(headKeys(), (QList<int>{1, 2, 3, 4, 5, 9}));
    for (const QString &row : detailRows()) {
        EXPECT_FALSE(row.startsWith(QLatin1String("Alarm_Event")) || row.startsWith(QLatin1String("Trouble_Event"))
                     || row.startsWith(QLatin1String("Power_Event")))
            << row.toStdString();
    }

    // The month 05/16 of A1: both trends and the bar hole log; the file of the other month stays.
    d = store.deleteFolder(LogCondition().folderId(QStringLiteral("05/16")).serialNo(QStringLiteral("A1")));
    // Logs 1, 2, 3 and 9 go. What remains is log 4's alarm data and log 5's calibrations, since
    // log 5's month is "-----".
    EXPECT_TRUE(d.rowsDeleted);
    EXPECT_EQ(d.logs, 4);
    EXPECT_EQ(headKeys(), (QList<int>{4, 5}));
    EXPECT_EQ(detailRows(), (QStringList{"Alarm_Data:4", "cHistory:5", "cHistory:5", "cHistory:5"}));
    for (int gone : {1, 3, 9})
        EXPECT_FALSE(QFile::exists(fileOf(gone))) << gone;
    // Log 4's file is in month 06/16 and stays.
    EXPECT_TRUE(QFile::exists(fileOf(4)));

    // A month with no logs succeeds with zero logs deleted.
    d = store.deleteFolder(LogCondition().folderId(QStringLiteral("12/99")));
    EXPECT_TRUE(d.rowsDeleted);
    EXPECT_EQ(d.logs, 0);
}

TEST_F(StoredLogQueryTest, AFileSharedWithALogStillStoredIsKept)
{
    // Written before names that collide were refused: two logs with one value file.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, SerialNo, FolderID, Dates) "
                        "Values (10, 1, 'T1', 'B2', '05/16', ?);"),
         {storedAt(5, 9, 9)});
    // Row 10 has log 1's kind, month and name, so both name one value file. The file stays while
    // row 10 is still stored and goes with row 10.
    EXPECT_TRUE(store.deleteLog(1).rowsDeleted);
    EXPECT_TRUE(QFile::exists(fileOf(1)));
    EXPECT_TRUE(store.deleteLog(10).rowsDeleted);
    EXPECT_FALSE(QFile::exists(fileOf(1)));
}

TEST_F(StoredLogQueryTest, DeletingEverythingKeepsTheLatestCalibrations)
{
    // A detail row of no head row goes too; a file that no stored log names stays.
    exec(QStringLiteral("Insert Into Alarm_Data (SeqNo, RelNo) Values (99, 99);"));
    // A file in the value folder that no stored log names.
    const QString stray = TrendDatFile::DataFolderPath() + QStringLiteral("/stray.txt");
    writeFile(stray, "x");
    const StoredLogQuery::Deletion d = store.deleteEverything();
    EXPECT_TRUE(d.rowsDeleted) << d.error.toStdString();
    // All nine seeded logs count, while cLatestHist keeps its three rows.
    EXPECT_EQ(d.logs, 9);
    EXPECT_TRUE(d.filesLeft.isEmpty()) << d.filesLeft.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(headKeys().isEmpty());
    EXPECT_TRUE(detailRows().isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("cLatestHist")), 3);
    for (int gone : {1, 3, 4, 9})
        EXPECT_FALSE(QFile::exists(fileOf(gone))) << gone;
    // The value folder itself and the unnamed file survive; only the files of deleted logs go.
    EXPECT_TRUE(QFileInfo(TrendDatFile::DataFolderPath()).isDir());
    EXPECT_TRUE(QFile::exists(stray));
}

// Another writer (an import beside the program) stores logs between the deletion's commit
// and the removal of its files: they keep their files, since only the files of the deleted
// rows go, for everything as for a folder.
TEST_F(StoredLogQueryTest, DeletingBesideAWriterLeavesTheFilesOfLogsStoredAfterItsCommit)
{
    const struct {
        const char *what;
        std::function<StoredLogQuery::Deletion(const StoredLogQuery &)> deletion;
        QList<int> gone;
    } cases[] = {
        {"everything", [](const StoredLogQuery &q) { return q.deleteEverything(); }, {1, 3, 4, 9}},
        {"a folder",
         [](const StoredLogQuery &q) { return q.deleteFolder(LogCondition().folderId(QStringLiteral("05/16"))); },
         {1, 3, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        QStringList storedMeanwhile;
        // A separate query object on the same path, so the hook is set only on the object this
        // case deletes with.
        StoredLogQuery deleting(dbPath());
        // The hook runs between the deletion's commit and the removal of its files. It saves a
        // preset image, imports it for the preset serial number, and records the value file paths
        // of the logs the import stored, using the stored ValueFile column.
        deleting.setAfterRowsDeleted([&] {
            const QString image = file(QStringLiteral("QUARDO.DAT"));
            ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
            clsInstrument instrument;
            instrument.setSerialNo(PresetOptions().serialNo);
            for (const ImageImport::Result &r : ImageImport(instrument, dbPath()).Run(image))
                EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
            Recordset rs = query(QStringLiteral("Select Types, FolderID, Names, ValueFile From Log_head "
                                                "Where Types In (1, 2) And SerialNo Like 'QD-0001%';"));
            for (; !rs.eof(); rs.moveNext())
                storedMeanwhile << StoredLogQuery::valueFileOf(rs.field(0).toInt(), rs.field(1).toString(),
                                                               rs.field(2).toString(), rs.field(3).toString());
        });
        const StoredLogQuery::Deletion d = c.deletion(deleting);
        EXPECT_TRUE(d.rowsDeleted) << d.error.toStdString();
        EXPECT_TRUE(d.filesLeft.isEmpty()) << d.filesLeft.join(QLatin1Char('\n')).toStdString();
        // The import must have stored at least one of the selected logs, or the checks below would
        // pass with nothing checked.
        ASSERT_FALSE(storedMeanwhile.isEmpty());
        for (const QString &path : storedMeanwhile)
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        // The seeded files of the deleted rows still go. The folder case keeps log 4's file, since
        // it is in 06/16.
        for (int gone : c.gone)
            EXPECT_FALSE(QFile::exists(fileOf(gone))) << gone;
    }
}

// The logs field here counts the calibration rows deleted. A1 with U2 takes row 3. 20 blanks with
// 16 blanks take row 2, which has a Null serial and an empty user. The quoted serial matches
// nothing.
TEST_F(StoredLogQueryTest, LatestCalibrationsOfOneInstrumentAndUser)
{
    const struct {
        QString serialNo;
        QString userId;
        int deleted;
        QList<int> left;
    } cases[] = {
        {QStringLiteral("A1"), QStringLiteral("U2"), 1, {1, 2}},
        {QString(20, QLatin1Char(' ')), QString(16, QLatin1Char(' ')), 1, {1, 3}},
        {QStringLiteral("A1' Or '1'='1"), QStringLiteral("U1"), 0, {1, 2, 3}},
    };
    for (const auto &c : cases) {
        // Each case starts from all three rows.
        seed();
        const StoredLogQuery::Deletion d = store.deleteLatestCalibrations(c.serialNo, c.userId);
        EXPECT_TRUE(d.rowsDeleted) << d.error.toStdString();
        EXPECT_EQ(d.logs, c.deleted) << c.serialNo.toStdString();
        EXPECT_EQ(keys(query(QStringLiteral("Select SeqNo From cLatestHist Order By SeqNo;"))), c.left);
    }
}

TEST_F(StoredLogQueryTest, AFailedDeletionLeavesEverything)
{
    const QStringList details = detailRows();
    // The head row refuses to go after the detail rows went: all of it must come back.
    exec(QStringLiteral("Create Trigger refuse Before Delete On Log_head Begin Select Raise(Abort, 'refused'); End;"));
    // Each of the three deletions runs against the same refusing trigger. Every one must roll back
    // the detail rows it already deleted and touch no file.
    for (const auto &deletion : {std::function<StoredLogQuery::Deletion()>([&] { return store.deleteLog(1); }),
                                 std::function<StoredLogQuery::Deletion()>(
                                     [&] { return store.deleteFolder(LogCondition().serialNo(QStringLiteral("A1"))); }),
                                 std::function<StoredLogQuery::Deletion()>([&] { return store.deleteEverything(); })}) {
        const StoredLogQuery::Deletion d = deletion();
        EXPECT_FALSE(d.rowsDeleted);
        // The trigger's message reaches the Deletion's error text.
        EXPECT_TRUE(d.error.contains(QLatin1String("refused"))) << d.error.toStdString();
        EXPECT_EQ(headKeys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(detailRows(), details);
        for (int withFile : {1, 3, 4, 9})
            EXPECT_TRUE(QFile::exists(fileOf(withFile))) << withFile;
    }
}

TEST_F(StoredLogQueryTest, AFileThatCannotBeRemovedIsNamed)
{
    // A folder in the value file's place cannot be removed as a file.
    QFile::remove(fileOf(3));
    // A folder with content now stands at log 3's file path.
    QDir().mkpath(fileOf(3) + QStringLiteral("/inside"));
    const StoredLogQuery::Deletion d = store.deleteLog(3);
    // The rows are still deleted and committed. Only the file is reported as left, by a name that
    // begins with its path, and the log can no longer be found by its key.
    EXPECT_TRUE(d.rowsDeleted);
    ASSERT_EQ(d.filesLeft.size(), 1);
    EXPECT_TRUE(d.filesLeft[0].startsWith(fileOf(3))) << d.filesLeft[0].toStdString();
    EXPECT_TRUE(store.logByKey(3).isEmpty());
}

} // namespace
