#pragma once

#include "TrendSearchEvents.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class DataViewPanel;
class Grid;
class QWidget;
class TrendSearchOpener;
class VyxGraphWidget;

// A Data View panel (the main window's page) wired to the trend search and to the alarm-point
// popup:
// the graph's mouse events, the table's presses and moves (with the mouse tracked over it)
// and the summary grid's right press. The rules are TrendSearchEvents'; this class only
// turns widget events into its calls and its pointers into cursors.
//
// The rows' dates are the ones the table keeps beside its rows; the log shown, the trend
// search window and the popup are the opener's (the main window).
class DataViewTrendSearch : public QObject, private TrendSearchEvents::Host
{
    Q_OBJECT
public:
    // `window` shows the wait pointer, `panel` is its Data View panel.
    DataViewTrendSearch(QWidget &window, const DataViewPanel &panel, TrendSearchOpener &opener,
                        Dialogs &dialogs, StoredLogQuery logs);
    ~DataViewTrendSearch() override;

    TrendSearchEvents &events() { return m_events; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool eventTicked() const override;
    SelectedLog shownLog() const override;
    QDateTime rowDate(int row) const override;
    void graphPointer(int16_t pointer) override;
    void tablePointer(int16_t pointer) override;
    void windowPointer(int16_t pointer) override;
    void openTrendSearch(const TrendSearchTarget &target) override;

    QWidget &m_window;
    const DataViewPanel &m_panel;
    TrendSearchOpener &m_opener;
    TrendSearchEvents m_events;
    QPointer<VyxGraphWidget> m_graph;
    QPointer<Grid> m_table;
    QPointer<Grid> m_summary;
};
