#include "GraphPass.h"

#include "RunTime.h"
#include "uclVyxGraph.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double AxisColumn = 630;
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

QString pointText(const uclVyxGraph &g, int32_t i)
{
    const QDateTime d = RunTime::fromOleDate(g.pointDate(i)).value_or(RunTime::dateZero());
    return RunTime::formatDate(d, g.FormatX());
}

} // namespace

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
    DrawSurface *target = g.DrawObj() ? g.DrawObj() : picture;
    if (!target)
        return Result::Skipped;
    const bool targetIsPicture = target == picture;
    if (g.SetDrawWidth() == 0)
        g.setSetDrawWidth(float(picture ? picture->Width() : frame.InnerWidth));
    if (g.SetDrawHeight() == 0)
        g.setSetDrawHeight(float(picture ? picture->Height() : frame.InnerHeight));
    if (g.SampleCount() < 1)
        return Result::Skipped;
    if (picture)
        picture->Cls();
    CalcLayout(g, *target, targetIsPicture, frame);
    if (!(g.view().XScale > 0))
        return Result::Cleared;
    DrawScale(g, *target);
    DrawLines(g, *target);
    DrawEvents(g, *target);
    return Result::Drawn;
}

int32_t GraphPass::LeftCount(const uclVyxGraph &g)
{
    return rounded(g.SampleDataCount() / 2.0);
}

void GraphPass::CalcLayout(uclVyxGraph &g, DrawSurface &target, bool targetIsPicture, const PictureFrame &frame)
{
    uclVyxGraph::View &v = g.view();
    g.setFormatX(QString::fromLatin1(uclVyxGraph::CursorDateFormat));

    if (targetIsPicture) {
        double height = frame.InnerHeight;
        if (v.Zoom > 1)
            height -= frame.ScrollBarHeight + 60;
        target.Resize(frame.InnerWidth, height);
    } else {
        if (g.SetDrawWidth() == 0)
            g.setSetDrawWidth(float(frame.InnerWidth));
        if (g.SetDrawHeight() == 0)
            g.setSetDrawHeight(float(frame.InnerHeight));
    }

    const int titles = int(!g.TitleTop().isEmpty()) + int(!g.TitleBottom().isEmpty());
    const int32_t left = LeftCount(g);
    double room = 0;
    double leftRoom = 0;
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const double f = g.series(s).FormatY.isEmpty() ? 0 : FormatRoom;
        room += 160 + f;
        if (s < left)
            leftRoom += 120 + f;
    }

    const double h8 = target.TextHeight(QStringLiteral("8"));
    // The bottom title's height serves both titles, also when only the top one is set.
    const double ht = target.TextHeight(g.TitleBottom());
    const double titleGap = titles > 0 ? ht : 0;
    if (targetIsPicture) {
        v.PlotLeft = float(leftRoom);
        v.PlotTop = float(120 + titleGap);
        v.PlotWidth = float(target.ScaleWidth() - room);
        v.PlotHeight = float(target.ScaleHeight() - h8 - ht * (titles + 1) - 120);
    } else {
        v.PlotLeft = float(leftRoom + g.SetDrawLeft());
        v.PlotTop = float(double(g.SetDrawTop()) + 120 + titleGap);
        v.PlotWidth = float(g.SetDrawWidth() - room);
        v.PlotHeight = float(g.SetDrawHeight() - h8 - ht * (titles + 1) - 120);
    }
    if (v.PlotWidth <= 0)
        v.PlotWidth = 1;
    if (v.PlotHeight <= 0)
        v.PlotHeight = 1;

    if (v.MaxX == 0)
        v.MinX = 0;
    if (!(v.MaxX > 0 && v.MinX < v.MaxX)) {
        double most = -1e11;
        for (int32_t i = 0; i < g.SampleCount(); ++i)
            most = std::max(most, double(g.pointSeconds(i)));
        v.MaxX = float(most);
    }
    v.PosXStp = (v.MaxX - v.MinX) / 10.0f;
    v.XScale = v.MaxX != v.MinX ? float(double(v.PlotWidth) / (double(v.MaxX) - v.MinX)) : 0.0f;
    AutoScaleY(g);
}

void GraphPass::AutoScaleY(uclVyxGraph &g)
{
    const uclVyxGraph::View &v = g.view();
    const int32_t n = g.SampleCount();
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        uclVyxGraph::Series &e = g.series(s);
        const float base = e.FullScale >= 10 ? 10.0f : 1.0f;
        if (e.MaxY == 0) {
            double least = 1e11;
            for (int32_t j = 0; j < n; ++j)
                least = std::min(least, double(g.value(s, j)));
            float minY = float(least);
            if (minY >= uclVyxGraph::MissingValue)
                minY = 0;
            else
                minY = -float(RunTime::roundHalfEven(-double(minY)));
            e.MinY = minY;
        }
        if (!(e.MaxY > 0 && e.MinY < e.MaxY)) {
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
            e.MaxY = maxY;
        }
        e.PosYStp = (e.MaxY - e.MinY) / 10.0f;
        e.YScale = e.MaxY != e.MinY ? float(double(v.PlotHeight) / (double(e.MaxY) - e.MinY)) : 0.0f;
    }
}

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

void GraphPass::DrawScale(uclVyxGraph &g, DrawSurface &t)
{
    const uclVyxGraph::View &v = g.view();
    const double bottom = double(v.PlotTop) + v.PlotHeight;
    const double right = double(v.PlotLeft) + v.PlotWidth;
    const OleColor base = t.IsPrinter() ? 0xFFFFFF : t.BackColor();

    t.setDrawWidth(g.ScaleLineWidth());
    t.setFillStyle(DrawSurface::FillTransparent);
    t.Box(v.PlotLeft, v.PlotTop, right, bottom, g.ScaleColor());
    t.setForeColor(g.ScaleColor());

    const double eights = t.TextHeight(QStringLiteral("8888"));
    if (!g.TitleTop().isEmpty()) {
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
    const double labels = RunTime::roundHalfEven((double(v.MaxX) - v.MinX) / (double(v.PosXStp) / zoomOf(g)));
    int32_t step = labels != 0 ? rounded(g.SampleCount() / labels) : 0;
    if (step < 1)
        step = 1;
    double lastEnd = 0;
    for (int32_t i = 0; i < g.SampleCount(); i += step) {
        const int32_t sec = g.pointSeconds(i);
        if (sec < v.MinX || sec > v.MaxX)
            continue;
        const double x = g.xPos(float(sec));
        const QString text = pointText(g, i);
        const double w = t.TextWidth(text);
        if (!(x - w / 2 > lastEnd))
            continue;
        t.Line(x, bottom, x, bottom + 40);
        t.setCurrentX(x - w / 2);
        t.setCurrentY(bottom + 80);
        t.Print(text, false);
        lastEnd = x + 1.125 * w / 2;
        if (float(sec) != v.MinX && float(sec) != v.MaxX) {
            t.setDrawStyle(DrawSurface::StyleDashDotDot);
            t.Line(x, v.PlotTop, x, bottom, grid);
            t.setDrawStyle(DrawSurface::StyleSolid);
        }
    }

    const double p = ScreenTwipsPerPixel;
    for (int k = 1; k <= 9; ++k) {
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
        if (!e.Visible)
            continue;
        const int32_t n = e.PosYStp == 0 ? 0 : rounded((double(e.MaxY) - e.MinY) / e.PosYStp);
        double &pos = s < leftCount ? leftPos : rightPos;
        const double edge = pos + AxisColumn;
        t.setForeColor(e.Color);
        t.setCurrentX(edge - t.TextWidth(e.Name));
        t.setCurrentY(g.SetDrawTop() + 2 * ScreenTwipsPerPixel);
        t.Print(e.Name, true);
        t.setCurrentX(edge - t.TextWidth(e.Unit));
        t.setCurrentY(bottom + 1.5 * eights);
        t.Print(e.Unit, true);
        for (int32_t k = 0; k <= n; ++k) {
            const float value = float(k) * e.PosYStp + e.MinY;
            const QString text = RunTime::formatSingle(value, e.FormatY);
            t.setCurrentX(edge - t.TextWidth(text));
            t.setCurrentY(g.yPos(value, s) - halfZeros);
            t.Print(text, false);
        }
        pos += AxisColumn;
    }
}

void GraphPass::DrawLines(uclVyxGraph &g, DrawSurface &t)
{
    const uclVyxGraph::View &v = g.view();
    t.setDrawWidth(g.DrawLineWidth());
    t.setDrawStyle(DrawSurface::StyleSolid);
    const float missing = uclVyxGraph::MissingValue;
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const uclVyxGraph::Series &e = g.series(s);
        if (!e.Visible)
            continue;
        for (int32_t j = 0; j < e.LastIndex; ++j) {
            const int32_t sec = g.pointSeconds(j);
            if (!(v.MinX <= sec && sec < v.MaxX))
                continue;
            const float here = g.value(s, j);
            const float next = g.value(s, j + 1);
            const double xj = g.xPos(float(sec));
            if (next == missing) {
                const double y = g.yPos(here, s);
                t.Line(xj, y, xj, y, e.Color);
                continue;
            }
            const double xn = g.xPos(float(g.pointSeconds(j + 1)));
            const double yn = g.yPos(next, s);
            if (here == missing)
                t.Line(xj, yn, xn, yn, e.Color);
            else
                t.Line(xj, g.yPos(here, s), xn, yn, e.Color);
        }
    }
    t.setFillStyle(DrawSurface::FillTransparent);
}

void GraphPass::DrawEvents(uclVyxGraph &g, DrawSurface &t)
{
    const uclVyxGraph::View &v = g.view();
    const double bottom = double(v.PlotTop) + v.PlotHeight;
    const bool bold = t.FontBold();
    const double size = t.FontSize();
    t.setFontBold(false);
    t.setFontSize(size - 3.5);

    const int32_t leftCount = LeftCount(g);
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        uclVyxGraph::EventSeries &ev = g.events(s);
        if (!ev.EventVisible)
            continue;
        const OleColor color = g.series(s).Color;
        const int32_t count = std::min(ev.EventCount, uclVyxGraph::MaxEventsValue + 1);
        for (int32_t j = 0; j < count; ++j) {
            const QString &label = ev.Labels[size_t(j)];
            const int32_t sec = ev.Times[size_t(j)].Seconds;
            if (label.isEmpty() || sec < v.MinX || sec > v.MaxX)
                continue;
            const double x = g.xPos(float(sec));
            const bool leftSide = s < leftCount;
            const double y = leftSide ? v.PlotTop + (s / 2.0 + 1) * 300 : bottom - (s / 2.0 + 2) * 300;
            DrawMark(g, t, x, y, false, MarkerSize, color);
            ev.MarkerY = float(y);
            t.setCurrentX(x - t.TextWidth(label) / 2);
            t.setCurrentY(leftSide ? y - 240 : y + 120);
            t.Print(label, true);
        }
    }

    if (g.globalEventVisible()) {
        for (int32_t i = 0; i < g.SampleCount() && i <= uclVyxGraph::MaxEventsValue; ++i) {
            const int32_t sec = g.pointSeconds(i);
            const QString &label = g.globalLabel(i);
            if (label.isEmpty() || sec < v.MinX || sec > v.MaxX)
                continue;
            const double x = g.xPos(float(sec));
            DrawMark(g, t, x, bottom - 300, true, MarkerSize, GlobalMarkerColor);
            t.setCurrentX(x - t.TextWidth(label) / 2);
            t.setCurrentY(bottom - 180);
            t.Print(label, true);
        }
    }

    t.setFontBold(bold);
    t.setFontSize(size);
}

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
    t.setFillStyle(DrawSurface::FillTransparent);
}
