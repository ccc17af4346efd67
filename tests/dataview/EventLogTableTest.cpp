/*
 * Checks that EventLogTable::fill and ShowTable turn event logs into a browse grid and a summary
 * grid. FixedEvents serves the rows straight from memory and records each rows() call, so a test
 * can check which kind and key were asked for. StoredEvents goes through a test database and
 * ShowTable instead. The tests compare the heading row, cell texts, alignments, the date each row
 * keeps, and the summary. A test that sets the global modMain::DebugMode puts it back afterwards.
 */
#include "EventLogTable.h"

#include "DatabaseHome.h"
#include "EventLogSource.h"
#include "GridModel.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "ShowTable.h"
#include "clsAlarmEvent.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Noon on day d of July 2025; for example day(9) shows as "7/9/2025 12:00:00 PM" in the expected
// texts.
QDateTime day(int d)
{
    return RunTime::makeDate(2025, 7, d, 12, 0, 0);
}

// Event logs given as fixed rows, newest first as the stored logs give them.
class FixedEvents : public EventLogSource
{
public:
    // A seqNo with no stored head gives nullopt, which stands for a log with no head row.
    std::optional<Head> head(int32_t seqNo) override
    {
        const auto it = heads.find(seqNo);
        if (it == heads.end())
            return std::nullopt;
        return it->second;
    }
    // Logs (kind, relNo) before answering; operator[] gives an empty list for a key with no rows.
    std::vector<Row> rows(int32_t kind, int32_t relNo) override
    {
        asked.push_back({kind, relNo});
        return byKey[relNo];
    }

    // Heads by sequence number; byKey holds rows by relation number; asked lists every rows() call
    // in order.
    std::map<int32_t, Head> heads;
    std::map<int32_t, std::vector<Row>> byKey;
    std::vector<std::pair<int32_t, int32_t>> asked;
};

// The event code is stored raw; the table maps it to text, so -104 shows "ALARM" and -103 shows
// "WARNING" for kind 5.
EventLogSource::Row alarmRow(int d, int gasNo, const char *gas, int code)
{
    EventLogSource::Row r;
    r.dates = day(d);
    r.gasNo = gasNo;
    r.gasName = QString::fromLatin1(gas);
    r.code = code;
    return r;
}

// Only the date and the power flag are set; the 1900-01-01 date used with it shows as an empty
// cell.
EventLogSource::Row powerRow(const QDateTime &d, bool on)
{
    EventLogSource::Row r;
    r.dates = d;
    r.powerOn = on;
    return r;
}

struct Grids
{
    GridModel browse;
    GridModel summary;
};

TEST(EventLogTable, RowsOfEachKind)
{
    FixedEvents source;
    source.heads[7] = {7, QStringLiteral("SN-9"), QStringLiteral("ST"), QStringLiteral("USR"), day(20)};
    EventLogSource::Row sensor;
    sensor.dates = day(3);
    sensor.sensorNo = 12;
    sensor.gasName = QStringLiteral("CO");
    sensor.fullScale = 500;
    // Each case gives a kind, its rows (newest first), the expected texts with the heading row
    // first, and the data-row columns that are centred. In kind 6, gas number 15 shows "-" and
    // code -101 shows an empty event.
    const struct
    {
        int16_t kind;
        std::vector<EventLogSource::Row> rows;
        std::vector<QStringList> expected;
        QList<int> centred;
    } cases[] = {
        {5,
         {alarmRow(9, 2, "H2S", -104), alarmRow(8, 0, "CH4", -103)},
         {{"No", "Date/Time", "Ch", "Gas", "Event"},
          {"1", "7/9/2025 12:00:00 PM", "3", "H2S", "ALARM"},
          {"2", "7/8/2025 12:00:00 PM", "1", "CH4", "WARNING"}},
         {0, 2}},
        {6,
         {alarmRow(5, 15, "BODY", -151), alarmRow(4, 1, "O2", -101)},
         {{"No", "Date/Time", "Ch", "Gas/Body", "Event"},
          {"1", "7/5/2025 12:00:00 PM", "-", "BODY", "Fail(BATT.)"},
          {"2", "7/4/2025 12:00:00 PM", "2", "O2", ""}},
         {0, 2}},
        {7,
         {powerRow(day(2), true), powerRow(RunTime::makeDate(1900, 1, 1), false)},
         {{"No", "Date/Time", "Power"}, {"1", "7/2/2025 12:00:00 PM", "ON"}, {"2", "", "OFF"}},
         {0}},
        {8, {sensor}, {{"No", "Date/Time", "SensorNO", "Gas", "FullScale"}, {"1", "7/3/2025 12:00:00 PM", "12", "CO", "500"}}, {0, 4}},
        {5, {}, {{"No", "Date/Time", "Ch", "Gas", "Event"}}, {0, 2}},
    };
    // Forced to 0 so the expected rows do not depend on a value another test left behind.
    const int16_t debug = modMain::DebugMode;
    modMain::DebugMode = 0;
    for (const auto &c : cases) {
        source.byKey[7] = c.rows;
        Grids g;
        // Every case reads key 7, and the source is refilled before each fill.
        EventLogTable::fill(g.browse, g.summary, c.kind, 7, source);
        ASSERT_EQ(g.browse.rows(), int(c.expected.size())) << c.kind;
        for (int r = 0; r < g.browse.rows(); ++r)
            EXPECT_EQ(g.browse.rowTexts(r), c.expected[size_t(r)]) << c.kind << " row " << r;
        for (int col = 0; col < g.browse.cols(); ++col) {
            // The heading is centred in every column; row 1 is checked against the case's centred
            // list.
            EXPECT_EQ(g.browse.alignment(0, col), GridModel::Align::Centre);
            if (g.browse.rows() > 1) {
                EXPECT_EQ(g.browse.alignment(1, col),
                          c.centred.contains(col) ? GridModel::Align::Centre : GridModel::Align::Left)
                    << c.kind << " column " << col;
            }
        }
        if (!c.rows.empty()) {
            // Row 1 keeps the first row's date as its value.
            EXPECT_EQ(g.browse.rowValue(1).toDateTime(), c.rows.front().dates);
        }
    }
    modMain::DebugMode = debug;
    // The first fill, kind 5 on head 7, must have asked for rows of kind 5 under key 7.
    EXPECT_EQ(source.asked.front(), (std::pair<int32_t, int32_t>{5, 7}));
}

TEST(EventLogTable, SensorChangesFillTheirSummary)
{
    FixedEvents source;
    source.heads[7] = {7, QStringLiteral("SN-9"), QStringLiteral("ST"), QStringLiteral("USR"), day(20)};
    Grids g;
    EventLogTable::fill(g.browse, g.summary, 8, 7, source);
    // A heading row, then the serial number, user ID and last download date of head 7; the station
    // ID is not shown.
    ASSERT_EQ(g.summary.rows(), 4);
    EXPECT_EQ(g.summary.rowTexts(0), (QStringList{"Property", "Value"}));
    EXPECT_EQ(g.summary.rowTexts(1), (QStringList{"Serial No.", "SN-9"}));
    EXPECT_EQ(g.summary.rowTexts(2), (QStringList{"User ID", "USR"}));
    EXPECT_EQ(g.summary.rowTexts(3), (QStringList{"Last Download", "7/20/2025 12:00:00 PM"}));
    EXPECT_EQ(g.summary.alignment(0, 1), GridModel::Align::Centre);
    EXPECT_EQ(g.summary.alignment(3, 0), GridModel::Align::Left);

    // Without a head row the summary cannot be built; an event log reads the rows of key 0.
    EXPECT_THROW(EventLogTable::fill(g.browse, g.summary, 8, 99, source), std::runtime_error);
    EventLogTable::fill(g.browse, g.summary, 5, 99, source);
    EXPECT_EQ(source.asked.back(), (std::pair<int32_t, int32_t>{5, 0}));
}

// An event table after an interval trend table keeps nothing of it: columns, colours, rows.
TEST(EventLogTable, NothingLeftOfAnEarlierTable)
{
    FixedEvents source;
    source.heads[7] = {7, QString(), QString(), QString(), day(20)};
    source.byKey[7] = {alarmRow(9, 2, "H2S", -104)};
    Grids g;
    // Leftovers like an interval trend table's: 8 columns, 40 rows, a coloured row 1 and a stray
    // text.
    g.browse.setCols(8);
    g.browse.setRows(40);
    for (int c = 0; c < 8; ++c)
        g.browse.setBackColor(1, c, 255);
    g.browse.setText(5, 5, QStringLiteral("left"));
    EventLogTable::fill(g.browse, g.summary, 5, 7, source);
    EXPECT_EQ(g.browse.cols(), 5);
    EXPECT_EQ(g.browse.rows(), 2);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.browse.backColor(1, c), 0) << c;
}

// Row numbers count past 32,767.
TEST(EventLogTable, LongLogs)
{
    FixedEvents source;
    source.heads[7] = {7, QString(), QString(), QString(), day(20)};
    // 32,770 rows, one more than fits in a 16-bit signed row number.
    source.byKey[7] = std::vector<EventLogSource::Row>(32770, powerRow(day(1), true));
    Grids g;
    EventLogTable::fill(g.browse, g.summary, 7, 7, source);
    ASSERT_EQ(g.browse.rows(), 32771);
    // With the heading at row 0, grid row 32770 holds record number "32770".
    EXPECT_EQ(g.browse.text(32770, 0), QStringLiteral("32770"));
}

// The stored logs: a Null in a shown column shows empty and the rows after it still show.
class StoredEvents : public DatabaseHome
{
protected:
    // The event tables read the test's database.
    TableViewOptions options() const
    {
        TableViewOptions o;
        // Points the table options at the database that DatabaseHome made for this test.
        o.databasePath = dbPath();
        return o;
    }
};

TEST_F(StoredEvents, NullColumnsShowEmpty)
{
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, SerialNo, FolderID, Dates) Values (3, 5, 'SN', '-----', ?);"),
         {day(20)});
    // The middle record has Null gas number, gas name and alarm type.
    exec(QStringLiteral("Insert Into Alarm_Event (SeqNo, RelNo, GasNo, GasName, Alarm_Type, Dates) Values "
                        "(1, 3, 0, 'CH4', -104, ?), (2, 3, Null, Null, Null, ?), (3, 3, 1, 'O2', -103, ?);"),
         {day(9), day(8), day(7)});
    clsAlarmEvent head{dbPath()};
    DataViewRecord r;
    r.kind = 5;
    r.seqNo = 3;
    r.eventHead = &head;
    Grids g;
    // ShowTable takes the summary grid first, the reverse of fill's order.
    ShowTable(g.summary, g.browse, r, options());
    ASSERT_EQ(g.browse.rows(), 4);
    // Its Null columns show empty, and the next record still shows, with gas number 1 as channel
    // "2".
    EXPECT_EQ(g.browse.rowTexts(2), (QStringList{"2", "7/8/2025 12:00:00 PM", "", "", ""}));
    EXPECT_EQ(g.browse.rowTexts(3), (QStringList{"3", "7/7/2025 12:00:00 PM", "2", "O2", "WARNING"}));
}

// A database made here has no sensor change table: the build fails after its summary.
TEST_F(StoredEvents, SensorChangesOfOurOwnDatabase)
{
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, SerialNo, UserID, FolderID, Dates) "
                        "Values (4, 8, 'SN-4', 'U', '-----', ?);"),
         {day(20)});
    DataViewRecord r;
    r.kind = 8;
    r.seqNo = 4;
    Grids g;
    // The summary is filled before the missing SensorHistory table makes the build throw, and the
    // browse grid is left with redraw on.
    EXPECT_ANY_THROW(ShowTable(g.summary, g.browse, r, options()));
    EXPECT_EQ(g.summary.text(1, 1), QStringLiteral("SN-4"));
    EXPECT_TRUE(g.browse.redraw());

    exec(QStringLiteral("Create Table SensorHistory (SeqNo Integer, RelNo Integer, Dates DateTime, SensorNo Integer, "
                        "GasName Text, FullScale Real);"));
    exec(QStringLiteral("Insert Into SensorHistory Values (1, 4, ?, 3, 'CO', 500), (2, 4, ?, 4, 'H2S', 100);"),
         {day(1), day(2)});
    ShowTable(g.summary, g.browse, r, options());
    // The heading and two records; row 1 is the record dated day 2, so the later record comes
    // first.
    ASSERT_EQ(g.browse.rows(), 3);
    EXPECT_EQ(g.browse.rowTexts(1), (QStringList{"1", "7/2/2025 12:00:00 PM", "4", "H2S", "100"}));
}

} // namespace
