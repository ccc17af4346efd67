/*
 * Static helpers for a graph's cursor, all working on the uclVyxGraph's View. Key and Click move
 * CursorIndex and ReadoutOffset. DrawCursor pulls the index into the shown x range and works out
 * where the cursor line and its readout go. Zoom and ScrollTo set MinX and MaxX from sample
 * indices, and SearchEvent returns the labelled event nearest a point if it lies close enough.
 */
#include "GraphCursor.h"

#include "RunTime.h"
#include "uclVyxGraph.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t nearestWhole(double v)
{
    // Halves go to the even whole number: 2.5 gives 2 and 3.5 gives 4.
    return int32_t(RunTime::roundHalfEven(v));
}

// Moves c to the last point at or before the bound.
int32_t ontoBound(const uclVyxGraph &g, double bound)
{
    // Example: with points at 0, 10 and 20 seconds and a bound of 15, SearchIndex gives 2; 15 is
    // below 20, so c drops to 1, the point at 10.
    int32_t c = GraphCursor::SearchIndex(g, bound);
    if (bound > g.pointSeconds(c))
        ++c;
    if (bound < g.pointSeconds(c))
        --c;
    return c;
}

} // namespace

int32_t GraphCursor::SearchIndex(const uclVyxGraph &g, double v)
{
    const int32_t n = g.SampleCount();
    // Any value at or before the first point gives index 0.
    if (v <= g.pointSeconds(0))
        return 0;
    // A linear scan finds the first point later than v; when no point is later, the last index is
    // returned.
    for (int32_t i = 0; i < n; ++i)
        if (g.pointSeconds(i) > v)
            return i;
    return n - 1;
}

QString GraphCursor::ReadoutText(uclVyxGraph &g, int32_t point)
{
    // A date that cannot be read is shown as dateZero.
    const QDateTime date = RunTime::fromOleDate(g.pointDate(point)).value_or(RunTime::dateZero());
    // The readout starts with the bracketed date and then has one CRLF-ended line per visible
    // series.
    QString text = QLatin1Char('[') + RunTime::formatDate(date, g.FormatX()) + QStringLiteral("]\r\n");
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        uclVyxGraph::Series &e = g.series(s);
        if (!e.Visible)
            continue;
        // A series with no format gets DefaultFormatY written into it, so the graph itself
        // changes, which is why g is not const.
        if (e.FormatY.isEmpty())
            e.FormatY = QString::fromLatin1(DefaultFormatY);
        const float v = g.value(s, point);
        text += e.Name + QStringLiteral(" : ");
        // A missing value shows as dashes instead of a number.
        text += v == uclVyxGraph::MissingValue ? QStringLiteral("-----") : RunTime::formatSingle(v, e.FormatY);
        text += QStringLiteral("\r\n");
    }
    return text;
}

GraphCursor::Place GraphCursor::DrawCursor(uclVyxGraph &g, const Measure &measure)
{
    uclVyxGraph::View &v = g.view();
    // A cursor outside [MinX, MaxX] moves to the last point at or before the bound it crossed.
    int32_t c = int32_t(v.CursorIndex);
    if (g.pointSeconds(c) < v.MinX)
        c = ontoBound(g, v.MinX);
    else if (g.pointSeconds(c) > v.MaxX)
        c = ontoBound(g, v.MaxX);
    // A view that starts past the last point would put the cursor past the points in use.
    c = std::clamp(c, 0, std::max(0, g.SampleCount() - 1));
    // The corrected index is stored, so the next key step starts from the point that is drawn.
    v.CursorIndex = c;

    Place place;
    place.index = c;
    const int32_t sec = g.pointSeconds(c);
    place.lineX = g.xPos(float(sec));
    // The cursor line stops one PixelTwips short of the plot area's top and bottom.
    place.lineTop = double(v.PlotTop) + PixelTwips;
    place.lineBottom = double(v.PlotTop) + v.PlotHeight - PixelTwips;

    // This changes the graph's FormatX, which persists after the call.
    g.setFormatX(QString::fromLatin1(uclVyxGraph::CursorDateFormat));
    place.text = ReadoutText(g, c);
    const QSizeF size = measure(place.text);

    // d becomes the lowest point on screen among the series' values at the cursor, since y grows
    // downward, and is then held inside the plot area.
    double d = -1e8;
    for (int32_t s = 0; s < g.SampleDataCount(); ++s)
        d = std::max(d, double(g.yPos(g.value(s, c), s)));
    d = std::clamp(d, double(v.PlotTop), double(v.PlotTop) + v.PlotHeight);
    // The readout's bottom sits at that point, moved ReadoutOffset pixels. A negative offset lifts
    // it.
    place.readoutTop = v.ReadoutOffset * PixelTwips + d - size.height();

    // With MinX 0 and MaxX 100, a cursor at 50 seconds gets the readout on its right and one at 60
    // gets it on its left, so the readout stays toward the middle.
    if (double(v.MinX) + (double(v.MaxX) - v.MinX) / 2 >= sec)
        place.readoutLeft = place.lineX + 2 * PixelTwips;
    else
        place.readoutLeft = place.lineX - size.width() - 2 * PixelTwips;
    return place;
}

bool GraphCursor::Key(uclVyxGraph &g, int keyCode, int shift, double pictureHeightTwips)
{
    uclVyxGraph::View &v = g.view();
    const bool shifted = (shift & ShiftFlag) != 0;
    const int32_t n = g.SampleCount();
    // The picture's height in pixels, which is the limit ReadoutOffset may reach either way.
    const double height = pictureHeightTwips / PixelTwips;
    switch (keyCode) {
    case KeyLeft:
        // A shifted step needs at least 10 points to its left; at index 5, Shift+Left does nothing
        // and falls back to no single step.
        if (shifted && v.CursorIndex >= 10) {
            v.CursorIndex -= 10;
            return true;
        }
        if (!shifted && v.CursorIndex > 0) {
            v.CursorIndex -= 1;
            return true;
        }
        return false;
    case KeyRight:
        // With n = 100, index 88 moves to 98, but index 89 is refused.
        if (shifted && v.CursorIndex < n - 11) {
            v.CursorIndex += 10;
            return true;
        }
        if (!shifted && v.CursorIndex < n - 1) {
            v.CursorIndex += 1;
            return true;
        }
        return false;
    case KeyUp:
        // The check comes before the step, so a shifted step can pass the limit by up to 9 pixels.
        if (v.ReadoutOffset > -height) {
            v.ReadoutOffset -= shifted ? 10 : 1;
            return true;
        }
        return false;
    case KeyDown:
        if (v.ReadoutOffset < height) {
            v.ReadoutOffset += shifted ? 10 : 1;
            return true;
        }
        return false;
    default:
        // True only when the view changed.
        return false;
    }
}

void GraphCursor::Click(uclVyxGraph &g, double x)
{
    // The click selects the first point later than the clicked time: with points at 0, 10 and 20,
    // a click at 12 selects 20.
    g.view().CursorIndex = SearchIndex(g, g.xData(float(x)));
}

bool GraphCursor::Zoom(uclVyxGraph &g, int zoom, const std::function<void(const ScrollRange &)> &applyScroll)
{
    const int32_t n = g.SampleCount();
    if (n <= 1 || zoom < 1)
        return false;
    const double shown = double(n) / zoom;
    // Example: n = 100 and zoom 4 give 25 points shown, a scroll maximum of 74, a large change of
    // 24 and MaxX at point 24. Zoom 80 gives 1.25 shown; 0.25 rounds to 0, so it is refused.
    if (nearestWhole(shown - 1) < 1)
        return false;
    // The zoom is stored capped to fit int16_t.
    g.view().Zoom = int16_t(std::min(zoom, 32767));
    ScrollRange r;
    // The scroll bar shows only when zoomed in; it starts at 0, matching MinX 0 below.
    r.visible = zoom > 1;
    r.min = 0;
    r.max = nearestWhole(n - shown - 1);
    r.largeChange = nearestWhole(shown - 1);
    r.smallChange = 1;
    r.value = 0;
    if (applyScroll)
        applyScroll(r);
    g.setMinX(0);
    g.setMaxX(float(g.pointSeconds(nearestWhole(shown - 1))));
    return true;
}

void GraphCursor::ScrollTo(uclVyxGraph &g, int value)
{
    // A stored zoom below 1 counts as 1.
    const int zoom = std::max<int>(1, g.Zoom());
    g.setMinX(float(g.pointSeconds(value)));
    // Example: n = 100, zoom 4, value 10 gives MinX at point 10 and MaxX at point 35.
    g.setMaxX(float(g.pointSeconds(nearestWhole(double(g.SampleCount()) / zoom + value))));
}

GraphCursor::FoundEvent GraphCursor::SearchEvent(const uclVyxGraph &g, double valueX, int32_t valueY)
{
    // Large starting distances so that the first labelled event in view always wins.
    int32_t bestX = 99999999;
    int32_t bestY = 99999999;
    FoundEvent best{RunTime::dateZero(), QString()};
    const uclVyxGraph::View &v = g.view();
    // Events are searched only when the clicked time lies within the shown x range.
    if (valueX >= v.MinX && valueX <= v.MaxX) {
        for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
            const uclVyxGraph::EventSeries &ev = g.events(s);
            // At most MaxEventsValue + 1 events of each series are looked at, whatever EventCount
            // says.
            const int32_t count = std::min(ev.EventCount, uclVyxGraph::MaxEventsValue + 1);
            for (int32_t j = 0; j < count; ++j) {
                const QString &label = ev.Labels[size_t(j)];
                if (label.isEmpty())
                    continue;
                const double dx = std::abs(double(ev.Times[size_t(j)].Seconds) - valueX);
                // Every event of a series is measured against that series' single MarkerY.
                const double dy = std::abs(double(ev.MarkerY) - valueY);
                const QDateTime date = RunTime::fromOleDate(ev.Times[size_t(j)].Date).value_or(RunTime::dateZero());
                // The nearest event in time wins. On an equal time distance, the one nearer in y
                // wins, and the stored distances are rounded to whole numbers.
                if (dx < bestX) {
                    best = {date, label};
                    bestX = nearestWhole(dx);
                    bestY = nearestWhole(dy);
                } else if (dx == bestX && dy < bestY) {
                    best = {date, label};
                    bestY = nearestWhole(dy);
                }
            }
        }
    }
    // The event counts only if it lies within 1/40 of the shown range in time, for example under
    // 10 seconds for a 400-second view, and under 180 in y. Otherwise an empty label with dateZero
    // comes back.
    if ((double(v.MaxX) - v.MinX) / 40 > bestX && bestY < 180)
        return best;
    return {RunTime::dateZero(), QString()};
}
