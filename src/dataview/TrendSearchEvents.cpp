/*
 * Turns a click on an event marker in the trend graph, or on an event cell in an interval trend
 * table, into a search for the matching alarm trend. The mouse-move handlers only switch the
 * pointer to Custom over a marker or cell that qualifies. The mouse-down handlers run search.
 * search looks up the displayed log's serial number, calls SearchAlarmTrend, and either reports
 * the outcome or asks the host to open the alarm trend it found.
 */
#include "TrendSearchEvents.h"

#include "AlarmTrendSearch.h"
#include "AppSettings.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "GraphCursor.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "uclVyxGraph.h"

// Host and dialogs are held by reference, so both must outlive this object.
TrendSearchEvents::TrendSearchEvents(Host &host, Dialogs &dialogs, StoredLogQuery logs)
    : m_host(host)
    , m_dialogs(dialogs)
    , m_logs(std::move(logs))
{
}

bool TrendSearchEvents::eventTicked() const
{
    return m_host.eventTicked();
}

TrendSearchEvents::Marker TrendSearchEvents::markerAt(const uclVyxGraph &graph, float x, float y)
{
    // The y position is rounded by clng, and 0 is used when it cannot be converted.
    const GraphCursor::FoundEvent found =
        GraphCursor::SearchEvent(graph, graph.xData(x), RunTime::clng(double(y)).value_or(0));
    return {found.date, AlarmTrendSearch::IsEventMarker(found.name)};
}

void TrendSearchEvents::graphMouseDown(const uclVyxGraph &graph, float x, float y)
{
    if (!eventTicked()) {
        // While "Event" is unticked a click does nothing and the window pointer goes back to
        // Default.
        m_host.windowPointer(Default);
        return;
    }
    const Marker marker = markerAt(graph, x, y);
    if (!marker.qualifies)
        return;
    search(marker.date, &Host::graphPointer);
}

void TrendSearchEvents::graphMouseMove(const uclVyxGraph &graph, float x, float y)
{
    if (!eventTicked()) {
        m_host.graphPointer(Default);
        return;
    }
    m_host.graphPointer(markerAt(graph, x, y).qualifies ? Custom : Default);
}

QDateTime TrendSearchEvents::cellEvent(const GridModel &table, int row, int col) const
{
    const SelectedLog log = m_host.shownLog();
    // Row 0 and column 0 are excluded, and so is every row or column outside the table; only an
    // interval trend qualifies.
    if (log.kind != LogDataType::IntervalTrend || row <= 0 || col <= 0 || row >= table.rows() || col >= table.cols())
        return {};
    // A cell whose back colour is 0 never counts, whatever its text.
    if (table.backColor(row, col) == 0 || !AlarmTrendSearch::IsEventCell(table.text(row, col)))
        return {};
    return m_host.rowDate(row);
}

void TrendSearchEvents::tableMouseDown(const GridModel &table, int row, int col)
{
    const QDateTime when = cellEvent(table, row, col);
    if (when.isValid())
        search(when, &Host::tablePointer);
}

void TrendSearchEvents::tableMouseMove(const GridModel &table, int row, int col)
{
    m_host.tablePointer(cellEvent(table, row, col).isValid() ? Custom : Default);
}

// The pointer setter is a member pointer, so one routine shows the hourglass on the graph or the
// table and resets that same pointer to Default on every exit.
void TrendSearchEvents::search(const QDateTime &when, PointerOf pointer)
{
    (m_host.*pointer)(Hourglass);
    const SelectedLog log = m_host.shownLog();
    int32_t found = -1;
    try {
        // The instrument that recorded the log on display, as stored.
        const Recordset head = m_logs.logByKey(log.seqNo);
        // An empty recordset gives an empty serial number, and the search still runs.
        const QString serialNo = head.isEmpty() ? QString() : head.field(QStringLiteral("SerialNo")).toString();
        found = AlarmTrendSearch::SearchAlarmTrend(m_logs, log.seqNo, serialNo, when, modMain::TrendSearchBefore,
                                                   modMain::TrendSearchAfter);
    } catch (const DatabaseError &e) {
        (m_host.*pointer)(Default);
        m_dialogs.message(modMain::LoadText(Text::StoredLogsUnreadable, e.message()), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Exclamation, modMain::LoadText(Text::TrendSearchTitle));
        return;
    }
    // SearchAlarmTrend returning a negative key means no alarm trend matched.
    if (found < 0) {
        (m_host.*pointer)(Default);
        m_dialogs.message(modMain::LoadText(Text::TrendNotFound), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Information, modMain::LoadText(Text::TrendSearchTitle));
        return;
    }
    // The found key opens as an alarm trend at the clicked moment, and the pointer is reset only
    // after the window has opened.
    m_host.openTrendSearch({found, LogDataType::AlarmTrend, when});
    (m_host.*pointer)(Default);
}
