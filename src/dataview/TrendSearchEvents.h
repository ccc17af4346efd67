#pragma once

#include "SelectedLog.h"
#include "StoredLogQuery.h"
#include "TrendSearchTarget.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class Dialogs;
class GridModel;
class uclVyxGraph;

// The Data View page's way from a warning, alarm or over-range event of an interval trend to
// the alarm trend recorded at that moment: over a marker of the graph (while "Event" is
// ticked) or a coloured event cell of the table the pointer shows what a press opens; a press
// searches the stored logs and opens the trend search window, or tells that there is none.
// No widget here: the window hands in the graph's model, the table's model and what lies
// under the mouse, and applies the pointers the handlers choose.
class TrendSearchEvents
{
public:
    // Pointer values, as the graph widget takes them.
    enum Pointer : int16_t { Default = 0, Hourglass = 11, Custom = 99 };

    // What the handlers need of the page around them.
    class Host
    {
    public:
        virtual ~Host() = default;
        // The graph's "Event" box.
        virtual bool eventTicked() const = 0;
        // The log on display.
        virtual SelectedLog shownLog() const = 0;
        // The moment of a table row, as the table keeps it beside the row's texts (never the
        // date text read back); invalid when it keeps none.
        virtual QDateTime rowDate(int row) const = 0;
        // Custom: the chart pointer.
        virtual void graphPointer(int16_t pointer) = 0;
        // Custom: the table pointer.
        virtual void tablePointer(int16_t pointer) = 0;
        // The window's own pointer.
        virtual void windowPointer(int16_t pointer) = 0;
        // Shows the trend search window modally for the trend found.
        virtual void openTrendSearch(const TrendSearchTarget &target) = 0;
    };

    // The alarm trends are searched through `logs`, among those of the instrument that
    // recorded the log on display.
    TrendSearchEvents(Host &host, Dialogs &dialogs, StoredLogQuery logs);

    // The graph: x and y in twips on its drawing surface.
    void graphMouseDown(const uclVyxGraph &graph, float x, float y);
    void graphMouseMove(const uclVyxGraph &graph, float x, float y);
    // The table: the cell under the mouse (-1 outside the cells). The event's moment is the
    // row's date (Host::rowDate).
    void tableMouseDown(const GridModel &table, int row, int col);
    void tableMouseMove(const GridModel &table, int row, int col);

private:
    struct Marker
    {
        QDateTime date;
        bool qualifies = false;
    };
    static Marker markerAt(const uclVyxGraph &graph, float x, float y);
    bool eventTicked() const;
    // The event's moment of a cell a press would act on; invalid for any other cell.
    QDateTime cellEvent(const GridModel &table, int row, int col) const;
    using PointerOf = void (Host::*)(int16_t);
    // Searches from the log on display and opens what it finds; `pointer` is the pressed
    // control's.
    void search(const QDateTime &when, PointerOf pointer);

    Host &m_host;
    Dialogs &m_dialogs;
    StoredLogQuery m_logs;
};
