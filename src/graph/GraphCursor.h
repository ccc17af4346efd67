#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>

class uclVyxGraph;

// The interactive side of the graph as plain functions of its tables: where the cursor and
// its readout go, what the arrow keys and a click do, zoom and scrolling, and the search for
// the event marker under the mouse. The widget applies the answers; nothing here draws.
class GraphCursor
{
public:
    static constexpr int KeyLeft = 37;
    static constexpr int KeyUp = 38;
    static constexpr int KeyRight = 39;
    static constexpr int KeyDown = 40;
    static constexpr int ShiftFlag = 1;
    static constexpr double PixelTwips = 15;
    static constexpr const char *DefaultFormatY = "##0.0";

    // Where the cursor line and the readout go, in twips of the graph's picture.
    struct Place
    {
        int32_t index = 0;
        double lineX = 0;
        double lineTop = 0;
        double lineBottom = 0;
        QString text;
        double readoutLeft = 0;
        double readoutTop = 0;
    };
    // The readout's width and height in twips for a text.
    using Measure = std::function<QSizeF(const QString &)>;

    // The scroll bar of a zoomed view.
    struct ScrollRange
    {
        bool visible = false;
        int min = 0;
        int max = 0;
        int largeChange = 1;
        int smallChange = 1;
        int value = 0;
    };

    struct FoundEvent
    {
        QDateTime date; // the zero date when nothing was found
        QString name;
    };

    // The first point strictly right of v (0 when v is at or left of point 0, the last point
    // when none is).
    static int32_t SearchIndex(const uclVyxGraph &g, double v);

    // Keeps the cursor in the view and works out its line and readout. Sets an empty Y format
    // of a shown series to "##0.0", as the readout shows it.
    static Place DrawCursor(uclVyxGraph &g, const Measure &measure);
    static QString ReadoutText(uclVyxGraph &g, int32_t point);

    // An arrow key with the host's key code and shift flags: true when the cursor or the
    // readout moved (then the cursor is drawn again).
    static bool Key(uclVyxGraph &g, int keyCode, int shift, double pictureHeightTwips);
    // A mouse press at x twips in the picture puts the cursor on the point there.
    static void Click(uclVyxGraph &g, double x);

    // Sets the zoom: applyScroll gets the scroll bar's range (whose change may redraw), then
    // the view becomes the first 1 / zoom of the points. A zoom below 1, one on a graph of
    // one point, or one that would leave fewer than two points in view is ignored (false).
    static bool Zoom(uclVyxGraph &g, int zoom, const std::function<void(const ScrollRange &)> &applyScroll);
    // The scroll bar moved to the first point shown.
    static void ScrollTo(uclVyxGraph &g, int value);

    // The labelled event marker near an X value in seconds and a vertical place in twips.
    static FoundEvent SearchEvent(const uclVyxGraph &g, double valueX, int32_t valueY);
};
