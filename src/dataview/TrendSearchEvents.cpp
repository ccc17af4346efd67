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

namespace {

constexpr int16_t TextTrendNotFound = 5162;
constexpr int16_t TextTrendSearch = 5163;
constexpr int16_t TextLogsUnreadable = 9360;

} // namespace

TrendSearchEvents::TrendSearchEvents(Dialogs &dialogs, StoredLogQuery logs)
    : m_dialogs(dialogs)
    , m_logs(std::move(logs))
{
}

void TrendSearchEvents::set(const std::function<void(int16_t)> &pointer, int16_t value)
{
    if (pointer)
        pointer(value);
}

bool TrendSearchEvents::eventTicked() const
{
    return host.eventTicked && host.eventTicked();
}

TrendSearchEvents::Marker TrendSearchEvents::markerAt(const uclVyxGraph &graph, float x, float y)
{
    const GraphCursor::FoundEvent found =
        GraphCursor::SearchEvent(graph, graph.xData(x), RunTime::clng(double(y)).value_or(0));
    return {found.date, AlarmTrendSearch::IsEventMarker(found.name)};
}

void TrendSearchEvents::graphMouseDown(const uclVyxGraph &graph, float x, float y)
{
    if (!eventTicked()) {
        set(host.windowPointer, Default);
        return;
    }
    const Marker marker = markerAt(graph, x, y);
    if (!marker.qualifies)
        return;
    search(marker.date, host.graphPointer);
}

void TrendSearchEvents::graphMouseMove(const uclVyxGraph &graph, float x, float y)
{
    if (!eventTicked()) {
        set(host.graphPointer, Default);
        return;
    }
    set(host.graphPointer, markerAt(graph, x, y).qualifies ? Custom : Default);
}

QDateTime TrendSearchEvents::cellEvent(const GridModel &table, int row, int col) const
{
    const SelectedLog log = host.shownLog ? host.shownLog() : SelectedLog();
    if (log.kind != LogDataType::IntervalTrend || row <= 0 || col <= 0 || row >= table.rows() || col >= table.cols())
        return {};
    if (table.backColor(row, col) == 0 || !AlarmTrendSearch::IsEventCell(table.text(row, col)))
        return {};
    return host.rowDate ? host.rowDate(row) : QDateTime();
}

void TrendSearchEvents::tableMouseDown(const GridModel &table, int row, int col)
{
    const QDateTime when = cellEvent(table, row, col);
    if (when.isValid())
        search(when, host.tablePointer);
}

void TrendSearchEvents::tableMouseMove(const GridModel &table, int row, int col)
{
    set(host.tablePointer, cellEvent(table, row, col).isValid() ? Custom : Default);
}

void TrendSearchEvents::search(const QDateTime &when, const std::function<void(int16_t)> &pointer)
{
    set(pointer, Hourglass);
    const SelectedLog log = host.shownLog ? host.shownLog() : SelectedLog();
    int32_t found = -1;
    try {
        const QString serialNo = host.serialNo ? host.serialNo() : QString();
        found = AlarmTrendSearch::SearchAlarmTrend(m_logs, log.seqNo, serialNo, when, modMain::TrendSearchBefore,
                                                   modMain::TrendSearchAfter);
    } catch (const DatabaseError &e) {
        set(pointer, Default);
        m_dialogs.message(modMain::LoadText(TextLogsUnreadable, e.message()), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                          modMain::LoadText(TextTrendSearch));
        return;
    }
    if (found < 0) {
        set(pointer, Default);
        m_dialogs.message(modMain::LoadText(TextTrendNotFound), Dialogs::Buttons::Ok, Dialogs::Icon::Information,
                          modMain::LoadText(TextTrendSearch));
        return;
    }
    if (host.openTrendSearch)
        host.openTrendSearch({found, LogDataType::AlarmTrend, when});
    set(pointer, Default);
}
