/*
 * Exercises TrendSearchEvents, the mouse handlers over the trend graph and data table that react
 * to events and open the trend search window for a nearby alarm trend. The fixture stores three
 * log heads in the test database, draws a graph with three labelled markers and fills a small
 * table. A RecordingHost stands in for the page and logs every pointer change and window opening
 * in order. Hovering only sets a pointer. Pressing searches the stored logs within
 * TrendSearchBefore and TrendSearchAfter of the event, then either opens the window or shows a
 * message through the scripted dialogs.
 */
#include "DatabaseHome.h"

#include "GraphPass.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "AppSettings.h"
#include "RecordingSurface.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "TrendSearchEvents.h"
#include "uclVyxGraph.h"

#include <gtest/gtest.h>

namespace
{

// Seconds from a fixed start; the markers, rows and log heads below are all placed with it.
QDateTime at(int seconds) { return RunTime::makeDate(2016, 5, 30, 10, 0, 0).addSecs(seconds); }

// The page around the handlers: its Event box, the log on display and the rows' moments; every
// pointer the handlers set, and every opening of the trend search window, is recorded in order.
struct RecordingHost : TrendSearchEvents::Host
{
    bool ticked = true;
    SelectedLog shown{LogDataType::IntervalTrend, 1};
    QStringList log;
    QList<TrendSearchTarget> opened;

    bool eventTicked() const override { return ticked; }
    SelectedLog shownLog() const override { return shown; }
    // Row 1 stands for the WARNING moment, 600 s; every other row stands for the ALARM moment,
    // 3000 s.
    QDateTime rowDate(int row) const override { return row == 1 ? at(600) : at(3000); }
    void graphPointer(int16_t p) override { log << QStringLiteral("graph %1").arg(p); }
    void tablePointer(int16_t p) override { log << QStringLiteral("table %1").arg(p); }
    void windowPointer(int16_t p) override { log << QStringLiteral("window %1").arg(p); }
    void openTrendSearch(const TrendSearchTarget &target) override
    {
        // Logs the target's SeqNo and Types in that order, so the tests can tell which log head
        // was opened.
        log << QStringLiteral("open %1 %2").arg(target.SeqNo).arg(target.Types);
        opened.append(target);
    }
};

// An interval trend on display (SeqNo 1 of instrument "A1") with markers WARNING at 600 s,
// STEL at 1800 s and ALARM at 3000 s, and its table with event cells; one alarm trend of the
// instrument 10 s after the WARNING, none near the ALARM. Every pointer the handlers set,
// and every opening of the trend search window, is recorded in order.
class TrendSearchEventsTest : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // The search window is a global, saved here and restored in TearDown. With -30 and +45, an
        // event at 600 s looks from 570 s to 645 s, which catches SeqNo 5 at 610 s; around 1800 s
        // there is nothing.
        m_before = modMain::TrendSearchBefore;
        m_after = modMain::TrendSearchAfter;
        modMain::TrendSearchBefore = -30;
        modMain::TrendSearchAfter = 45;
        // SeqNo 1 is the interval trend on display, and SeqNo 5 is A1's alarm trend 10 s after the
        // WARNING. SeqNo 6 lies at the ALARM moment but belongs to another instrument, B2.
        for (const auto &[seqNo, types, serial, when] :
             {std::tuple{1, int(LogDataType::IntervalTrend), "A1", at(0)},
              std::tuple{5, int(LogDataType::AlarmTrend), "A1", at(610)},
              std::tuple{6, int(LogDataType::AlarmTrend), "B2", at(3000)}})
            exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, Dates) Values (?, ?, 'x', ?, ?);",
                 {seqNo, types, QString::fromLatin1(serial), when});

        // 61 points a minute apart cover 0 to 3600 s, so all three markers fall inside the plotted
        // range.
        graph.AddSample("CH4", 0, "##0", 100, "%LEL", 0);
        for (int i = 0; i < 61; ++i) {
            graph.setValueX(i, at(i * 60));
            graph.setValueY(0, i, float(i % 5));
        }
        graph.setSampleCount(61);
        const std::pair<int, const char *> markers[] = {{600, "WARNING"}, {1800, "STEL"}, {3000, "ALARM"}};
        for (int j = 0; j < 3; ++j) {
            graph.setEventX(0, j, at(markers[j].first));
            graph.setEventFlag(0, j, QString::fromLatin1(markers[j].second));
        }
        graph.setEventCount(0, 3);
        graph.setEventVisible(0, true);
        // The tests aim the mouse with xPos and MarkerY, read from the graph after this draw.
        RecordingSurface picture(3840, 1935);
        ASSERT_EQ(GraphPass::Refresh(graph, &picture, PictureFrame{}), GraphPass::Result::Drawn);

        //  No | Date/Time | gas
        table.setRows(4);
        table.setCols(3);
        table.setFixedRows(1);
        table.setFixedCols(1);
        // Row 0 and column 0 are fixed. The body holds a WARNING cell, a date-column cell, an OVER
        // cell and a "-ALARM" cell.
        const char *cells[4][3] = {{"WARNING", "Date/Time", "WARNING"},
                                   {"OVER", "WARNING", "WARNING"},
                                   {"2", "x", "OVER"},
                                   {"3", "x", "-ALARM"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                table.setText(r, c, QString::fromLatin1(cells[r][c]));
                table.setBackColor(r, c, 255);
            }
        table.setBackColor(2, 2, 0); // an OVER cell without colour
    }

    void TearDown() override
    {
        modMain::TrendSearchBefore = m_before;
        modMain::TrendSearchAfter = m_after;
        DatabaseHome::TearDown();
    }

    float xOf(int seconds) const { return graph.xPos(float(seconds)); }
    float markerY() const { return graph.events(0).MarkerY; }

    uclVyxGraph graph;
    GridModel table;
    ScriptedDialogs dialogs;
    RecordingHost host;
    TrendSearchEvents events{host, dialogs, StoredLogQuery(dbPath())};
    bool &eventTicked = host.ticked;
    SelectedLog &shown = host.shown;
    QStringList &log = host.log;
    QList<TrendSearchTarget> &opened = host.opened;

private:
    int16_t m_before = 0;
    int16_t m_after = 0;
};

TEST_F(TrendSearchEventsTest, GraphPointerOverMarkersThatLeadToAnAlarmTrend)
{
    struct Case {
        const char *what;
        bool ticked;
        int seconds;
        float dy;
        const char *pointer;
    };
    const Case cases[] = {
        {"WARNING", true, 600, 0, "graph 99"},
        {"WARNING, a little off", true, 640, 100, "graph 99"},
        {"ALARM", true, 3000, 0, "graph 99"},
        {"STEL", true, 1800, 0, "graph 0"},
        {"no marker near", true, 1200, 0, "graph 0"},
        {"too far below the marker", true, 600, 180, "graph 0"},
        {"WARNING with Event not ticked", false, 600, 0, "graph 0"},
    };
    // A WARNING hit 40 s and 100 units off still counts, but 180 below does not. ALARM gets the
    // pointer although no A1 alarm trend lies near it, so hovering goes by the marker alone, and
    // the empty dialog list shows nothing was asked.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        eventTicked = c.ticked;
        events.graphMouseMove(graph, xOf(c.seconds), markerY() + c.dy);
        EXPECT_EQ(log, QStringList{QString::fromLatin1(c.pointer)});
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(TrendSearchEventsTest, GraphPressOpensTheNearestAlarmTrendOrTellsThereIsNone)
{
    // Event not ticked: only the window's pointer, even on a WARNING.
    eventTicked = false;
    events.graphMouseDown(graph, xOf(600), markerY());
    EXPECT_EQ(log, QStringList{"window 0"});

    // A marker that leads nowhere: nothing at all.
    eventTicked = true;
    log.clear();
    events.graphMouseDown(graph, xOf(1800), markerY());
    // STEL: the press finds no alarm trend and logs no pointer change at all.
    EXPECT_TRUE(log.isEmpty());

    // WARNING: the alarm trend 10 s later opens, the pointer busy until the window closed.
    events.graphMouseDown(graph, xOf(600), markerY());
    EXPECT_EQ(log, (QStringList{"graph 11", "open 5 2", "graph 0"}));
    ASSERT_EQ(opened.size(), 1);
    // The target's EventDate is the marker's moment, not the time of the press.
    EXPECT_EQ(opened[0].EventDate, at(600));

    // ALARM: only another instrument's alarm trend at that moment.
    log.clear();
    // The message box answer is scripted before the press that raises it.
    dialogs.answer(Dialogs::Answer::Ok);
    events.graphMouseDown(graph, xOf(3000), markerY());
    // The search runs, but only B2's SeqNo 6 lies in the window, so the message shows and nothing
    // opens.
    EXPECT_EQ(log, (QStringList{"graph 11", "graph 0"}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text, "Trend data not found");
    EXPECT_EQ(dialogs.asked()[0].title, "Trend search");
    EXPECT_EQ(dialogs.asked()[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(opened.size(), 1) << "nothing opens without a trend";
}

TEST_F(TrendSearchEventsTest, TableCellsOfAnIntervalTrendWithColourAndEventText)
{
    struct Case {
        const char *what;
        int kind;
        int row;
        int col;
        bool acts;
    };
    const Case cases[] = {
        {"a coloured WARNING cell", LogDataType::IntervalTrend, 1, 2, true},
        {"the date column's cell", LogDataType::IntervalTrend, 1, 1, true},
        {"the header row", LogDataType::IntervalTrend, 0, 2, false},
        {"the number column", LogDataType::IntervalTrend, 1, 0, false},
        {"OVER without colour", LogDataType::IntervalTrend, 2, 2, false},
        {"-ALARM", LogDataType::IntervalTrend, 3, 2, false},
        {"outside the cells", LogDataType::IntervalTrend, -1, -1, false},
        {"a bar hole trend", LogDataType::BarHoleTrend, 1, 2, false},
        {"an alarm trend", LogDataType::AlarmTrend, 1, 2, false},
    };
    // Only coloured body cells of an interval trend with event text act; "-ALARM" does not. A
    // press there uses rowDate(1), 600 s, and opens SeqNo 5 just as the graph does.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        shown.kind = int16_t(c.kind);
        log.clear();
        events.tableMouseMove(table, c.row, c.col);
        // Hovering sets 99 or 0 in every case; a press that does not act logs nothing.
        EXPECT_EQ(log, QStringList{c.acts ? "table 99" : "table 0"});
        log.clear();
        events.tableMouseDown(table, c.row, c.col);
        const QStringList search = {"table 11", "open 5 2", "table 0"};
        EXPECT_EQ(log, c.acts ? search : QStringList());
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(TrendSearchEventsTest, UnreadableDatabaseIsToldAndChangesNothing)
{
    // The database file does not exist, so the search fails only when a press triggers it.
    TrendSearchEvents broken(host, dialogs, StoredLogQuery(file("missing/none.mdb")));
    dialogs.answer(Dialogs::Answer::Ok);
    broken.tableMouseDown(table, 1, 2);
    // The pointer still goes busy and back, the message starts with the unreadable-logs text, and
    // no window opens.
    EXPECT_EQ(log, (QStringList{"table 11", "table 0"}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked()[0].text.startsWith(modMain::LoadText(Text::StoredLogsUnreadable, QString())));
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
