/*
 * Lays out and draws the graph from its tables. Refresh, Run and DrawOn each build a GraphLayout
 * with one of the CalcLayout forms. Those size the plot from text heights and the room the Y axes
 * take, then finishLayout and AutoScaleY fill in the X and Y ranges and scales. DrawScale,
 * DrawLines and DrawEvents then take every position from that layout alone. Run, on the graph's
 * own picture, clears it first and copies the layout back into the graph through keep, along with
 * the marker rows, while DrawOn writes nothing to the graph.
 */
#include "GraphPass.h"

#include "RunTime.h"
#include "uclVyxGraph.h"

#include <algorithm>
#include <cmath>

namespace {

// Width in twips of each shown series' Y axis column in DrawScale.
constexpr double AxisColumn = 630;
// Extra room beside the plot that a series with a Y format takes, in axisRoomOf.
constexpr double FormatRoom = 530;

int32_t rounded(double v)
{
    return int32_t(RunTime::roundHalfEven(v));
}

// A zoom below 1 would divide by zero in the label step; it counts as 1.
int zoomOf(const uclVyxGraph &g)
{
    return std::max<int>(1, g.Zoom());
}

// A date that does not convert falls back to RunTime::dateZero, so every point still gets a label
// text.
QString pointText(const uclVyxGraph &g, const GraphLayout &layout, int32_t i)
{
    const QDateTime d = RunTime::fromOleDate(g.pointDate(i)).value_or(RunTime::dateZero());
    return RunTime::formatDate(d, layout.FormatX);
}

// The room the Y axes take beside the plot, all of it and that on the left, and the number of
// titles set.
struct AxisRoom
{
    double all = 0;
    double left = 0;
    int titles = 0;
};

// Counts every series, shown or not: each adds 160 twips to the total and 120 to the left side
// when it is on the left, plus 530 for a Y format. For example, two formatted series (LeftCount 1)
// give all 1380 and left 650.
AxisRoom axisRoomOf(const uclVyxGraph &g)
{
    AxisRoom r;
    r.titles = int(!g.TitleTop().isEmpty()) + int(!g.TitleBottom().isEmpty());
    const int32_t left = GraphPass::LeftCount(g);
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const double f = g.series(s).FormatY.isEmpty() ? 0 : FormatRoom;
        r.all += 160 + f;
        if (s < left)
            r.left += 120 + f;
    }
    return r;
}

} // namespace

// Raising RefreshPending lets Run past its AutoRedraw gate; it is lowered again on a normal return
// and before an exception is rethrown, so a failed pass does not leave later paint requests
// forced.
GraphPass::Result GraphPass::Refresh(uclVyxGraph &g, DrawSurface *picture, const PictureFrame &frame)
{
    g.view().RefreshPending = true;
    Result r = Result::Skipped;
    try {
        r = Run(g, picture, frame);
    } catch (...) {
        g.view().RefreshPending = false;
        throw;
    }
    g.view().RefreshPending = false;
    return r;
}

GraphPass::Result GraphPass::Run(uclVyxGraph &g, DrawSurface *picture, const PictureFrame &frame)
{
    if (!g.AutoRedraw() && !g.view().RefreshPending)
        return Result::Skipped;
    if (!picture)
        return Result::Skipped;
    if (g.SampleCount() < 1)
        return Result::Skipped;
    // The picture is cleared before CalcLayout resizes it and measures text, so a Cleared pass
    // still leaves an empty picture.
    picture->Cls();
    const GraphLayout layout = CalcLayout(g, *picture, frame);
    // keep runs before the XScale check, so even a Cleared pass leaves its layout in the view for
    // the cursor.
    keep(g, layout);
    if (!(layout.XScale > 0))
        return Result::Cleared;
    DrawScale(g, *picture, layout);
    DrawLines(g, *picture, layout);
    const std::vector<float> markers = DrawEvents(g, *picture, layout);
    // Each series' MarkerY takes the row of the markers just drawn, or keeps its old value when
    // none was drawn.
    for (size_t s = 0; s < markers.size(); ++s)
        g.events(int32_t(s)).MarkerY = markers[s];
    return Result::Drawn;
}

// Unlike Run, this neither clears the page nor keeps the layout or marker rows in the graph, which
// is why the graph can be const.
GraphPass::Result GraphPass::DrawOn(const uclVyxGraph &g, DrawSurface &page, const GraphLayout::Area &area,
                                    GraphLayout *drawn)
{
    if (g.SampleCount() < 1)
        return Result::Skipped;
    const GraphLayout layout = CalcLayout(g, page, area);
    if (drawn)
        *drawn = layout;
    if (!(layout.XScale > 0))
        return Result::Cleared;
    DrawScale(g, page, layout);
    DrawLines(g, page, layout);
    DrawEvents(g, page, layout);
    return Result::Drawn;
}

// Because the automatic ranges are stored back into the series, the next pass's AutoScaleY starts
// from them: a MaxY above 0 and below-MaxY MinY is then taken as given rather than worked out
// again.
void GraphPass::keep(uclVyxGraph &g, const GraphLayout &layout)
{
    g.setFormatX(layout.FormatX);
    uclVyxGraph::View &v = g.view();
    v.PlotLeft = layout.PlotLeft;
    v.PlotTop = layout.PlotTop;
    v.PlotWidth = layout.PlotWidth;
    v.PlotHeight = layout.PlotHeight;
    v.MinX = layout.MinX;
    v.MaxX = layout.MaxX;
    v.PosXStp = layout.PosXStp;
    v.XScale = layout.XScale;
    for (size_t s = 0; s < layout.Axes.size(); ++s) {
        uclVyxGraph::Series &e = g.series(int32_t(s));
        const GraphLayout::Axis &a = layout.Axes[s];
        e.MinY = a.MinY;
        e.MaxY = a.MaxY;
        e.PosYStp = a.PosYStp;
        e.YScale = a.YScale;
    }
}

// Half the series, rounded: four series put 0 and 1 on the left and 2 and 3 on the right.
int32_t GraphPass::LeftCount(const uclVyxGraph &g)
{
    return rounded(g.SampleDataCount() / 2.0);
}

GraphLayout GraphPass::CalcLayout(const uclVyxGraph &g, DrawSurface &picture, const PictureFrame &frame)
{
    double height = frame.InnerHeight;
    // While zoomed, the scroll bar sits below the picture; with the default frame the picture is
    // 1935 - 252 - 60 = 1623 twips high.
    if (g.view().Zoom > 1)
        height -= frame.ScrollBarHeight + 60;
    // Resizing comes first so that ScaleWidth and ScaleHeight below give the new size, which an
    // image surface rounds to whole pixels.
    picture.Resize(frame.InnerWidth, height);

    GraphLayout l;
    l.DrawArea = {0, 0, float(picture.ScaleWidth()), float(picture.ScaleHeight())};
    const AxisRoom room = axisRoomOf(g);
    const double h8 = picture.TextHeight(QStringLiteral("8"));
    // The bottom title's height serves both titles, also when only the top one is set.
    const double ht = picture.TextHeight(g.TitleBottom());
    const double titleGap = room.titles > 0 ? ht : 0;
    l.PlotLeft = float(room.left);
    l.PlotTop = float(120 + titleGap);
    l.PlotWidth = float(picture.ScaleWidth() - room.all);
    // Below the plot go one label row (the height of "8") and one title height for each title set
    // plus one, and 120 twips go above it. For example, height 1620, both text heights 195 and one
    // title give 1620 - 195 - 390 - 120 = 915.
    l.PlotHeight = float(picture.ScaleHeight() - h8 - ht * (room.titles + 1) - 120);
    finishLayout(g, l);
    return l;
}

// The same arithmetic as on the picture, offset by the area's corner; the page is not resized.
GraphLayout GraphPass::CalcLayout(const uclVyxGraph &g, DrawSurface &page, const GraphLayout::Area &area)
{
    GraphLayout l;
    l.DrawArea = area;
    const AxisRoom room = axisRoomOf(g);
    const double h8 = page.TextHeight(QStringLiteral("8"));
    const double ht = page.TextHeight(g.TitleBottom());
    const double titleGap = room.titles > 0 ? ht : 0;
    l.PlotLeft = float(room.left + area.Left);
    l.PlotTop = float(double(area.Top) + 120 + titleGap);
    l.PlotWidth = float(area.Width - room.all);
    l.PlotHeight = float(area.Height - h8 - ht * (room.titles + 1) - 120);
    finishLayout(g, l);
    return l;
}

void GraphPass::finishLayout(const uclVyxGraph &g, GraphLayout &l)
{
    l.FormatX = QString::fromLatin1(uclVyxGraph::CursorDateFormat);
    // A plot squeezed to nothing keeps one twip, so the scales below never divide by a width or
    // height of zero or less.
    if (l.PlotWidth <= 0)
        l.PlotWidth = 1;
    if (l.PlotHeight <= 0)
        l.PlotHeight = 1;

    l.MinX = g.MinX();
    l.MaxX = g.MaxX();
    // A MaxX of 0 leaves the whole X range to the pass, starting at point 0.
    if (l.MaxX == 0)
        l.MinX = 0;
    // When the range is not a positive span, MaxX becomes the latest point's seconds and MinX
    // stays. If every point is at second 0, MaxX equals MinX, XScale is 0 and the pass answers
    // Cleared.
    if (!(l.MaxX > 0 && l.MinX < l.MaxX)) {
        double most = -1e11;
        for (int32_t i = 0; i < g.SampleCount(); ++i)
            most = std::max(most, double(g.pointSeconds(i)));
        l.MaxX = float(most);
    }
    l.PosXStp = (l.MaxX - l.MinX) / 10.0f;
    // For example, a PlotWidth of 3000 over 0 to 600 seconds gives 5 twips per second.
    l.XScale = l.MaxX != l.MinX ? float(double(l.PlotWidth) / (double(l.MaxX) - l.MinX)) : 0.0f;
    AutoScaleY(g, l);
}

void GraphPass::AutoScaleY(const uclVyxGraph &g, GraphLayout &l)
{
    const int32_t n = g.SampleCount();
    // One axis per series, each started from its series' own MinY and MaxY.
    l.Axes.assign(size_t(std::max(0, g.SampleDataCount())), GraphLayout::Axis{});
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const uclVyxGraph::Series &e = g.series(s);
        GraphLayout::Axis &a = l.Axes[size_t(s)];
        a.MinY = e.MinY;
        a.MaxY = e.MaxY;
        const float base = e.FullScale >= 10 ? 10.0f : 1.0f;
        // A MaxY of 0 also makes MinY automatic. It comes from the least of all SampleCount values
        // of the series, becoming 0 when that least value is at or above MissingValue.
        if (a.MaxY == 0) {
            double least = 1e11;
            for (int32_t j = 0; j < n; ++j)
                least = std::min(least, double(g.value(s, j)));
            float minY = float(least);
            if (minY >= uclVyxGraph::MissingValue)
                minY = 0;
            else
                minY = -float(RunTime::roundHalfEven(-double(minY)));
            a.MinY = minY;
        }
        // The top is 1.2 times the greatest value, rounded up to a whole number of Digit steps.
        // For example, a greatest value of 47 with Digit 5 gives 56.4 / 5 = 11.28 steps, hence 12
        // steps and a MaxY of 60. A greatest value of exactly 0 gives 10 when FullScale is 10 or
        // more, else 1.
        if (!(a.MaxY > 0 && a.MinY < a.MaxY)) {
            double most = -1e11;
            for (int32_t j = 0; j < n; ++j)
                most = std::max(most, double(g.value(s, j)));
            float maxY = float(most);
            if (maxY <= uclVyxGraph::MissingValue) {
                maxY = 0;
            } else if (maxY == 0) {
                maxY = base;
            } else {
                // A resolution of 0 (or -101 after a Null) rounds up to whole units.
                const double digit = e.Digit > 0 ? double(e.Digit) : 1.0;
                const double steps = 1.2 * double(maxY) / digit;
                double k = RunTime::fixPart(steps);
                if (k != steps)
                    k += 1;
                maxY = float(digit * k);
            }
            a.MaxY = maxY;
        }
        a.PosYStp = (a.MaxY - a.MinY) / 10.0f;
        // Ten steps per axis. An empty range gives a YScale of 0, which puts every value on the
        // plot's bottom.
        a.YScale = a.MaxY != a.MinY ? float(double(l.PlotHeight) / (double(a.MaxY) - a.MinY)) : 0.0f;
    }
}

// Mixes bytes 0, 8 and 16 only, with red in the low byte as toQColor reads it; the top byte comes
// out 0. For example, white and black at r 0.8 give 204 per channel, 0xCCCCCC.
OleColor GraphPass::MixColor(OleColor c1, OleColor c2, double r)
{
    OleColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = double((c1 >> shift) & 0xFF);
        const double b = double((c2 >> shift) & 0xFF);
        const int32_t mixed = std::clamp(rounded(r * a + (1 - r) * b), 0, 255);
        out |= OleColor(mixed) << shift;
    }
    return out;
}

void GraphPass::DrawScale(const uclVyxGraph &g, DrawSurface &t, const GraphLayout &layout)
{
    const GraphLayout &v = layout;
    const double bottom = double(v.PlotTop) + v.PlotHeight;
    const double right = double(v.PlotLeft) + v.PlotWidth;
    // The grid is mixed against white on paper and against the back colour on screen.
    const OleColor base = t.IsPrinter() ? 0xFFFFFF : t.BackColor();

    t.setDrawWidth(g.ScaleLineWidth());
    t.setFillStyle(DrawSurface::FillTransparent);
    t.Box(v.PlotLeft, v.PlotTop, right, bottom, g.ScaleColor());
    t.setForeColor(g.ScaleColor());

    const double eights = t.TextHeight(QStringLiteral("8888"));
    if (!g.TitleTop().isEmpty()) {
        // Titles are centred on the whole target's width, not on the plot, and placed 1.5 heights
        // of "8888" above the plot or below it.
        t.setCurrentX((t.ScaleWidth() - t.TextWidth(g.TitleTop())) / 2);
        t.setCurrentY(v.PlotTop - 1.5 * eights);
        t.Print(g.TitleTop(), true);
    }
    if (!g.TitleBottom().isEmpty()) {
        t.setCurrentX((t.ScaleWidth() - t.TextWidth(g.TitleBottom())) / 2);
        t.setCurrentY(bottom + 1.5 * eights);
        t.Print(g.TitleBottom(), true);
    }

    // X labels: about ten candidates per view width, each dropped when it would overlap the
    // label before it.
    t.setForeColor(g.ScaleColor());
    const OleColor grid = MixColor(base, t.ForeColor(), 0.8);
    // The candidate count is the range over a zoom-th of PosXStp, which is 10 × zoom when PosXStp
    // is a tenth of the range. For example, 500 points at zoom 2 give 20 candidates and a step of
    // 25 points.
    const double labels = RunTime::roundHalfEven((double(v.MaxX) - v.MinX) / (double(v.PosXStp) / zoomOf(g)));
    int32_t step = labels != 0 ? rounded(g.SampleCount() / labels) : 0;
    if (step < 1)
        step = 1;
    double lastEnd = 0;
    for (int32_t i = 0; i < g.SampleCount(); i += step) {
        const int32_t sec = g.pointSeconds(i);
        if (sec < v.MinX || sec > v.MaxX)
            continue;
        const double x = v.xPos(float(sec));
        const QString text = pointText(g, v, i);
        const double w = t.TextWidth(text);
        // lastEnd is the previous label's right edge plus an eighth of its half-width as a gap. A
        // label centred at 1000 and 400 wide sets it to 1225, so the next label must start beyond
        // 1225.
        if (!(x - w / 2 > lastEnd))
            continue;
        t.Line(x, bottom, x, bottom + 40);
        t.setCurrentX(x - w / 2);
        t.setCurrentY(bottom + 80);
        t.Print(text, false);
        lastEnd = x + 1.125 * w / 2;
        // No grid line is drawn at the ends of the range, where the frame's sides stand.
        if (float(sec) != v.MinX && float(sec) != v.MaxX) {
            t.setDrawStyle(DrawSurface::StyleDashDotDot);
            t.Line(x, v.PlotTop, x, bottom, grid);
            t.setDrawStyle(DrawSurface::StyleSolid);
        }
    }

    // Ticks are four screen pixels (60 twips) long on every target, printers included.
    const double p = ScreenTwipsPerPixel;
    for (int k = 1; k <= 9; ++k) {
        // Nine inner rules at the tenths of the plot's height; the frame gives the top and bottom
        // lines.
        const double y = double(v.PlotHeight) / 10 * k + v.PlotTop;
        t.Line(v.PlotLeft - 4 * p, y, v.PlotLeft, y);
        t.Line(right + 4 * p, y, right, y);
        t.setDrawStyle(DrawSurface::StyleDashDotDot);
        t.Line(v.PlotLeft, y, right, y, grid);
        t.setDrawStyle(DrawSurface::StyleSolid);
    }

    // Y axes: one 630-twip column per shown series, from the left edge of the target
    // outwards on the left and from the plot's right edge on the right.
    const int32_t leftCount = LeftCount(g);
    double leftPos = 0;
    double rightPos = right;
    const double halfZeros = t.TextHeight(QStringLiteral("000000")) / 2;
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const uclVyxGraph::Series &e = g.series(s);
        // A hidden series takes no column here, though axisRoomOf counted room for it, so the
        // columns after it move inward.
        if (!e.Visible)
            continue;
        const GraphLayout::Axis &a = v.Axes[size_t(s)];
        // Normally ten steps, giving eleven labels from MinY to MaxY; a zero step gives the single
        // label at MinY.
        const int32_t n = a.PosYStp == 0 ? 0 : rounded((double(a.MaxY) - a.MinY) / a.PosYStp);
        double &pos = s < leftCount ? leftPos : rightPos;
        const double edge = pos + AxisColumn;
        t.setForeColor(e.Color);
        t.setCurrentX(edge - t.TextWidth(e.Name));
        t.setCurrentY(v.DrawArea.Top + 2 * ScreenTwipsPerPixel);
        t.Print(e.Name, true);
        t.setCurrentX(edge - t.TextWidth(e.Unit));
        t.setCurrentY(bottom + 1.5 * eights);
        t.Print(e.Unit, true);
        for (int32_t k = 0; k <= n; ++k) {
            const float value = float(k) * a.PosYStp + a.MinY;
            const QString text = RunTime::formatSingle(value, e.FormatY);
            t.setCurrentX(edge - t.TextWidth(text));
            // Each label is centred vertically on its value by half the height of "000000".
            t.setCurrentY(v.yPos(value, s) - halfZeros);
            t.Print(text, false);
        }
        pos += AxisColumn;
    }
}

void GraphPass::DrawLines(const uclVyxGraph &g, DrawSurface &t, const GraphLayout &layout)
{
    const GraphLayout &v = layout;
    t.setDrawWidth(g.DrawLineWidth());
    t.setDrawStyle(DrawSurface::StyleSolid);
    const float missing = uclVyxGraph::MissingValue;
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const uclVyxGraph::Series &e = g.series(s);
        if (!e.Visible)
            continue;
        // Segments run from each point j to j + 1, so the value at LastIndex is read as the end of
        // the last segment; only segments starting at or after MinX and before MaxX are drawn.
        for (int32_t j = 0; j < e.LastIndex; ++j) {
            const int32_t sec = g.pointSeconds(j);
            if (!(v.MinX <= sec && sec < v.MaxX))
                continue;
            const float here = g.value(s, j);
            const float next = g.value(s, j + 1);
            const double xj = v.xPos(float(sec));
            // Before a missing value the point still shows, as a line of no length draws a dot.
            if (next == missing) {
                const double y = v.yPos(here, s);
                t.Line(xj, y, xj, y, e.Color);
                continue;
            }
            const double xn = v.xPos(float(g.pointSeconds(j + 1)));
            const double yn = v.yPos(next, s);
            // After a missing value the segment is flat at the next value's height, so the curve
            // restarts without a slope from the gap.
            if (here == missing)
                t.Line(xj, yn, xn, yn, e.Color);
            else
                t.Line(xj, v.yPos(here, s), xn, yn, e.Color);
        }
    }
    // Leaves the fill transparent, as DrawMark also does, so later boxes are not filled.
    t.setFillStyle(DrawSurface::FillTransparent);
}

std::vector<float> GraphPass::DrawEvents(const uclVyxGraph &g, DrawSurface &t, const GraphLayout &layout)
{
    const GraphLayout &v = layout;
    const double bottom = double(v.PlotTop) + v.PlotHeight;
    const bool bold = t.FontBold();
    const double size = t.FontSize();
    t.setFontBold(false);
    // Event labels are drawn 3.5 points smaller and not bold; the saved font is restored before
    // returning.
    t.setFontSize(size - 3.5);

    const int32_t leftCount = LeftCount(g);
    std::vector<float> markerY;
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const uclVyxGraph::EventSeries &ev = g.events(s);
        markerY.push_back(ev.MarkerY);
        if (!ev.EventVisible)
            continue;
        const OleColor color = g.series(s).Color;
        // At most MaxEventsValue + 1 events per series are read, whatever EventCount says.
        const int32_t count = std::min(ev.EventCount, uclVyxGraph::MaxEventsValue + 1);
        for (int32_t j = 0; j < count; ++j) {
            const QString &label = ev.Labels[size_t(j)];
            const int32_t sec = ev.Times[size_t(j)].Seconds;
            if (label.isEmpty() || sec < v.MinX || sec > v.MaxX)
                continue;
            const double x = v.xPos(float(sec));
            const bool leftSide = s < leftCount;
            // Rows are spaced 150 twips per series index. Left-side series hang down from the top
            // (series 0 at PlotTop + 300), and right-side ones rise from the bottom (series 1 at
            // bottom - 750).
            const double y = leftSide ? v.PlotTop + (s / 2.0 + 1) * 300 : bottom - (s / 2.0 + 2) * 300;
            DrawMark(g, t, x, y, false, MarkerSize, color);
            markerY.back() = float(y);
            t.setCurrentX(x - t.TextWidth(label) / 2);
            // Labels sit 240 twips above markers on the left-side rows and 120 twips below those
            // on the right.
            t.setCurrentY(leftSide ? y - 240 : y + 120);
            t.Print(label, true);
        }
    }

    if (g.globalEventVisible()) {
        // Global markers come from the points' own labels, for point indexes up to MaxEventsValue.
        // They point up from 300 twips above the plot's bottom, with their label 180 twips above
        // it.
        for (int32_t i = 0; i < g.SampleCount() && i <= uclVyxGraph::MaxEventsValue; ++i) {
            const int32_t sec = g.pointSeconds(i);
            const QString &label = g.globalLabel(i);
            if (label.isEmpty() || sec < v.MinX || sec > v.MaxX)
                continue;
            const double x = v.xPos(float(sec));
            DrawMark(g, t, x, bottom - 300, true, MarkerSize, GlobalMarkerColor);
            t.setCurrentX(x - t.TextWidth(label) / 2);
            t.setCurrentY(bottom - 180);
            t.Print(label, true);
        }
    }

    t.setFontBold(bold);
    t.setFontSize(size);
    return markerY;
}

// Draws a filled triangle in device units with its tip at (x, y) and its base 2.2 × size away,
// above the tip unless up is set. The tip is nudged one device unit toward the base. Size 50 on a
// 15-twip screen gives a half-width of 41.5 twips (about 2.8 pixels) and a height of 110 twips
// (about 7.3 pixels).
void GraphPass::DrawMark(const uclVyxGraph &g, DrawSurface &t, double x, double y, bool up, double size, OleColor c)
{
    t.setFillColor(c);
    t.setForeColor(c);
    t.setFillStyle(DrawSurface::FillSolid);
    t.setDrawWidth(g.DrawLineWidth());
    // Marker corners are device points: whole pixels on screen, twips on paper.
    const double dx = t.IsPrinter() ? 1 : RunTime::roundHalfEven(t.TwipsPerPixelX());
    const double dy = t.IsPrinter() ? 1 : RunTime::roundHalfEven(t.TwipsPerPixelY());
    const double half = 0.83 * size;
    const double depth = up ? 2.2 * size : -2.2 * size;
    const int tipShift = up ? 1 : -1;
    const QVector<QPoint> points{
        QPoint(rounded(x / dx), rounded(y / dy) + tipShift),
        QPoint(rounded((x - half) / dx), rounded((y + depth) / dy)),
        QPoint(rounded((x + half) / dx), rounded((y + depth) / dy)),
    };
    t.Polygon(points);
    // The fill goes back to transparent so that later boxes are drawn as outlines.
    t.setFillStyle(DrawSurface::FillTransparent);
}
