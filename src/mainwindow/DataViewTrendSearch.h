#pragma once

#include "TrendSearchEvents.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class Grid;
class VyxGraphWidget;
class frmMain;

// The main window's Data View page wired to the trend search and to the alarm-point popup:
// the graph's mouse events, the table's presses and moves (with the mouse tracked over it)
// and the summary grid's right press. The rules are TrendSearchEvents'; this class only
// turns widget events into its calls and its pointers into cursors.
//
// The rows' dates are the ones the table keeps beside its rows; the serial number is set by
// whoever holds the interval trend (events().host.serialNo); the trend search window is the
// main window's openTrendSearch.
class DataViewTrendSearch : public QObject
{
    Q_OBJECT
public:
    DataViewTrendSearch(frmMain &window, Dialogs &dialogs, StoredLogQuery logs);
    ~DataViewTrendSearch() override;

    TrendSearchEvents &events() { return m_events; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmMain &m_window;
    TrendSearchEvents m_events;
    QPointer<VyxGraphWidget> m_graph;
    QPointer<Grid> m_table;
    QPointer<Grid> m_summary;
};
