/*
 * Connects a Data View panel's graph, table and summary grid to a TrendSearchEvents object and
 * serves as its Host. Graph mouse-down and mouse-move signals and the presses and moves on the
 * table's viewport go to the events object. Its Host calls come back here to set cursors, report
 * the Event box, give row dates, and pass searches and the shown log to the opener. The widgets
 * are held through QPointer, and each use checks for null first.
 */
#include "DataViewTrendSearch.h"

#include "DataViewPanel.h"
#include "Grid.h"
#include "SelectedLog.h"
#include "TrendSearchOpener.h"
#include "TrendSearchPointers.h"
#include "VyxGraphWidget.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace {

// The hourglass code gives the wait cursor and the custom code the cursor passed in; any other
// code drops the widget's own cursor so the inherited one shows.
void setCursor(QWidget *w, int16_t pointer, const QCursor &custom)
{
    if (w == nullptr)
        return;
    switch (pointer) {
    case TrendSearchEvents::Hourglass: w->setCursor(Qt::WaitCursor); break;
    case TrendSearchEvents::Custom: w->setCursor(custom); break;
    default: w->unsetCursor(); break;
    }
}

} // namespace

DataViewTrendSearch::DataViewTrendSearch(QWidget &window, const DataViewPanel &panel,
                                         TrendSearchOpener &opener, Dialogs &dialogs,
                                         StoredLogQuery logs)
    : m_window(window)
    , m_panel(panel)
    , m_opener(opener)
    , m_events(*this, dialogs, std::move(logs))
    , m_graph(panel.vyxGraph)
    , m_table(panel.vfgBrowse)
    , m_summary(panel.vfgSummary)
{
    if (m_graph != nullptr) {
        // Direct connections run the handler inside the emit, so the events object has seen the
        // graph event before the signal returns.
        connect(m_graph, &VyxGraphWidget::MouseDown, this,
                [this](int16_t &, int16_t &, float &x, float &y) { m_events.graphMouseDown(m_graph->graph(), x, y); },
                Qt::DirectConnection);
        connect(m_graph, &VyxGraphWidget::MouseMove, this,
                [this](int16_t &, int16_t &, float &x, float &y) { m_events.graphMouseMove(m_graph->graph(), x, y); },
                Qt::DirectConnection);
    }
    if (m_table != nullptr) {
        // Without mouse tracking the viewport sends moves only while a button is held; with it,
        // eventFilter receives every move over the table.
        m_table->viewport()->setMouseTracking(true);
        m_table->viewport()->installEventFilter(this);
    }
    if (m_summary != nullptr) {
        // A right press on any summary cell opens the alarm-point popup for the opener's shown
        // log; the row and column are ignored.
        m_summary->model().rightPress = [this](int, int) { m_opener.popUpCatAlarm(m_opener.shownLog()); };
    }
}

DataViewTrendSearch::~DataViewTrendSearch()
{
    // The filter and the callback both capture this object, so they are removed here to keep the
    // grids from calling into it after destruction.
    if (m_table != nullptr)
        m_table->viewport()->removeEventFilter(this);
    if (m_summary != nullptr)
        m_summary->model().rightPress = nullptr;
}

bool DataViewTrendSearch::eventTicked() const
{
    // Box 6 of the eight browse boxes is read as the Event box; the index must follow the panel's
    // order of boxes.
    return m_panel.chkBrowse[6]->isChecked();
}

SelectedLog DataViewTrendSearch::shownLog() const
{
    return m_opener.shownLog();
}

// The moment the interval trend table keeps beside each row.
QDateTime DataViewTrendSearch::rowDate(int row) const
{
    // A missing table or a row outside the model gives a null QDateTime.
    if (m_table == nullptr || row < 0 || row >= m_table->model().rows())
        return QDateTime();
    return m_table->model().rowValue(row).toDateTime();
}

void DataViewTrendSearch::graphPointer(int16_t pointer)
{
    if (m_graph == nullptr)
        return;
    // The chart icon is set before the pointer code, so the graph switches to a custom cursor that
    // is already in place.
    if (pointer == TrendSearchEvents::Custom)
        m_graph->setMouseIcon(TrendSearchPointers::chart());
    m_graph->setMousePointer(pointer);
}

void DataViewTrendSearch::tablePointer(int16_t pointer)
{
    setCursor(m_table != nullptr ? m_table->viewport() : nullptr, pointer, TrendSearchPointers::table());
}

void DataViewTrendSearch::windowPointer(int16_t pointer)
{
    setCursor(&m_window, pointer, QCursor());
}

void DataViewTrendSearch::openTrendSearch(const TrendSearchTarget &target)
{
    m_opener.openSearch(target);
}

bool DataViewTrendSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table != nullptr && watched == m_table->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        const QModelIndex index = m_table->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A position over no cell gives row and column -1, which the events object receives as
        // they are.
        const int row = index.isValid() ? index.row() : -1;
        const int col = index.isValid() ? index.column() : -1;
        if (event->type() == QEvent::MouseButtonPress)
            m_events.tableMouseDown(m_table->model(), row, col);
        else
            m_events.tableMouseMove(m_table->model(), row, col);
    }
    // The event always goes on to the base handler, so the grid still handles its own presses and
    // moves.
    return QObject::eventFilter(watched, event);
}
