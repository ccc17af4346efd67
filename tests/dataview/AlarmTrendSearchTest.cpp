/*
 * Checks that SearchAlarmTrend returns the SeqNo of the alarm trend nearest a fixed event, among
 * Log_head rows of one serial number inside a window of signed seconds, or -1 when no row
 * qualifies. The fixture's store empties Log_head and writes each Row at its offset from event(),
 * so every case sees only its own rows. Further tests cover how the event time is read, a database
 * that cannot be opened, and the texts that IsEventMarker and IsEventCell accept.
 */
#include "DatabaseHome.h"

#include "AlarmTrendSearch.h"
#include "DatabaseError.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "StoredLogQuery.h"

#include <gtest/gtest.h>

namespace
{

using AlarmTrendSearch::SearchAlarmTrend;

// Head rows of stored logs around one event, each at an offset in seconds from it.
class AlarmTrendSearchTest : public DatabaseHome
{
protected:
    // One stored head row. The offset is in seconds from event() and is negative for before; the
    // serial number and type default to the searched instrument and an alarm trend.
    struct Row {
        int seqNo;
        int offset;
        const char *serialNo = "A1234";
        int types = LogDataType::AlarmTrend;
    };

    static QDateTime event() { return RunTime::makeDate(2016, 5, 30, 10, 15, 0); }

    static void store(const QList<Row> &rows)
    {
        // Emptying the table first keeps rows of an earlier case from winning a later search.
        exec(QStringLiteral("Delete From Log_head;"));
        // Names is built from the sequence number, e.g. al10 for row 10, so no two rows share a
        // name.
        for (const Row &r : rows)
            exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, SerialNo, Dates) Values (?, ?, ?, ?, ?);"),
                 {r.seqNo, r.types, QStringLiteral("al%1").arg(r.seqNo), QString::fromLatin1(r.serialNo),
                  event().addSecs(r.offset)});
    }
};

TEST_F(AlarmTrendSearchTest, NearestAlarmTrendOfTheInstrumentWithinTheWindowAndTheLimit)
{
    // before and after bound the window in seconds from the event, and expected -1 means no row.
    // excluded defaults to 1, a SeqNo no case stores, so it leaves nothing out unless a case sets
    // it.
    struct Case {
        const char *what;
        QList<Row> rows;
        int16_t before;
        int16_t after;
        int32_t expected;
        const char *serialNo = "A1234";
        int32_t excluded = 1;
    };
    // Both window ends are inclusive, and a tie in distance goes to the earlier row whatever the
    // insert order. A row 600 s or more away is passed over even inside a wider window, as the 599
    // s and 600 s cases show.
    const QList<Case> cases = {
        {"30 s before, the window's start", {{10, -30}}, -30, 45, 10},
        {"45 s after, the window's end", {{10, 45}}, -30, 45, 10},
        {"31 s before", {{10, -31}}, -30, 45, -1},
        {"46 s after", {{10, 46}}, -30, 45, -1},
        {"20 s before and 10 s after: the nearer", {{10, -20}, {11, 10}}, -30, 45, 11},
        {"10 s before and 10 s after: the earlier", {{11, 10}, {10, -10}}, -30, 45, 10},
        {"a wide window, the nearest 700 s away", {{10, 700}, {11, -750}}, -900, 900, -1},
        {"a wide window, 599 s away", {{10, 599}, {11, -700}}, -900, 900, 10},
        {"a wide window, exactly 600 s away", {{10, -600}}, -900, 900, -1},
        {"another instrument at the very moment", {{10, 0, "B9"}, {11, 40}}, -30, 45, 11},
        {"another instrument only", {{10, 0, "B9"}}, -30, 45, -1},
        {"an interval trend at the very moment", {{10, 0, "A1234", LogDataType::IntervalTrend}}, -30, 45, -1},
        {"the log on display is left out", {{10, 0}, {11, 25}}, -30, 45, 11, "A1234", 10},
        {"a serial number with an apostrophe", {{10, 5, "O'B-7"}, {11, 0}}, -30, 45, 10, "O'B-7"},
        {"a window that ends before it starts", {{10, 0}}, 30, -30, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store(c.rows);
        EXPECT_EQ(SearchAlarmTrend(StoredLogQuery(dbPath()), c.excluded, QString::fromLatin1(c.serialNo), event(), c.before,
                                   c.after),
                  c.expected);
    }
}

TEST_F(AlarmTrendSearchTest, EventTakenByItsFieldsToTheNearestSecond)
{
    store({{10, -30}, {11, 46}});
    // A wall-clock event (the table's dates) reads as the same fields as the stored dates.
    const QDateTime local(event().date(), event().time(), Qt::LocalTime);
    EXPECT_EQ(SearchAlarmTrend(StoredLogQuery(dbPath()), 1, QStringLiteral("A1234"), local, -30, 45), 10);
    // 10:15:00.6 is 10:15:01: the row 30 s before the event is now 31 s away, the one 46 s
    // after it 45 s.
    EXPECT_EQ(SearchAlarmTrend(StoredLogQuery(dbPath()), 1, QStringLiteral("A1234"), event().addMSecs(600), -30, 45), 11);
    // An invalid QDateTime finds nothing rather than throwing.
    EXPECT_EQ(SearchAlarmTrend(StoredLogQuery(dbPath()), 1, QStringLiteral("A1234"), QDateTime(), -30, 45), -1);
}

TEST_F(AlarmTrendSearchTest, UnreadableDatabaseIsThrown)
{
    // A path that cannot be opened raises DatabaseError instead of reading as no match.
    EXPECT_THROW(SearchAlarmTrend(StoredLogQuery(file(QStringLiteral("missing/none.mdb"))), 1,
                                  QStringLiteral("A1234"), event(), -30, 45),
                 DatabaseError);
}

TEST(AlarmTrendSearchRules, MarkersAndCellsThatLeadToAnAlarmTrend)
{
    struct Case {
        const char *text;
        bool marker;
        bool cell;
    };
    // Among these texts only the exact upper-case words are markers. A cell also leads to an alarm
    // trend for OVER 2 and WARN, while negated, lower-case, empty and cut-short texts lead to
    // neither.
    const Case cases[] = {
        {"WARNING", true, true},   {"ALARM", true, true},     {"OVER", true, true},
        {"OVER 2", false, true},   {"WARN", false, true},     {"-WARNING", false, false},
        {"-ALARM", false, false},  {"STEL", false, false},    {"TWA", false, false},
        {"warning", false, false}, {"", false, false},        {"ALA", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AlarmTrendSearch::IsEventMarker(QString::fromLatin1(c.text)), c.marker);
        EXPECT_EQ(AlarmTrendSearch::IsEventCell(QString::fromLatin1(c.text)), c.cell);
    }
}

} // namespace
