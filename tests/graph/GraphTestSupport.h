#pragma once

#include "GraphPass.h"
#include "RecordingSurface.h"
#include "RunTime.h"
#include "uclVyxGraph.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

// A graph on a recording picture, and helpers to fill it the way the hosts do.
namespace graphtest {

inline QDateTime at(double seconds)
{
    return RunTime::makeDate(2026, 3, 14, 12, 0, 0).addMSecs(qint64(seconds * 1000));
}

// Points 0 to n - 1, stepSeconds apart, and SampleCount n.
inline void fillPoints(uclVyxGraph &g, int n, int stepSeconds = 1)
{
    for (int i = 0; i < n; ++i)
        g.setValueX(i, at(double(i) * stepSeconds));
    g.setSampleCount(n);
}

inline void fillValues(uclVyxGraph &g, int s, const std::vector<float> &values)
{
    for (size_t i = 0; i < values.size(); ++i)
        g.setValueY(s, int32_t(i), values[i]);
}

struct PictureGraph
{
    uclVyxGraph g;
    RecordingSurface pic{3840, 1935};
    PictureFrame frame{3840, 1935, 252};

    GraphPass::Result refresh() { return GraphPass::Refresh(g, &pic, frame); }
    double bottom() const { return double(g.view().PlotTop) + g.view().PlotHeight; }
    double right() const { return double(g.view().PlotLeft) + g.view().PlotWidth; }
};

// Every field of the graph's model that a drawing pass reads or could write, one "name value"
// text each, to compare a model before and after a drawing.
inline QStringList modelFields(const uclVyxGraph &g)
{
    QStringList out;
    const auto add = [&out](const QString &name, double value) {
        out << QStringLiteral("%1 %2").arg(name).arg(value, 0, 'g', 17);
    };
    const uclVyxGraph::View &v = g.view();
    add(QStringLiteral("RefreshPending"), v.RefreshPending);
    add(QStringLiteral("PlotLeft"), v.PlotLeft);
    add(QStringLiteral("PlotTop"), v.PlotTop);
    add(QStringLiteral("PlotWidth"), v.PlotWidth);
    add(QStringLiteral("PlotHeight"), v.PlotHeight);
    add(QStringLiteral("XScale"), v.XScale);
    add(QStringLiteral("PosXStp"), v.PosXStp);
    add(QStringLiteral("MinX"), v.MinX);
    add(QStringLiteral("MaxX"), v.MaxX);
    add(QStringLiteral("Zoom"), v.Zoom);
    add(QStringLiteral("CursorIndex"), v.CursorIndex);
    add(QStringLiteral("ReadoutOffset"), v.ReadoutOffset);
    out << QStringLiteral("FormatX ") + g.FormatX();
    add(QStringLiteral("SampleCount"), g.SampleCount());
    add(QStringLiteral("DrawLineWidth"), g.DrawLineWidth());
    add(QStringLiteral("ScaleLineWidth"), g.ScaleLineWidth());
    for (int32_t s = 0; s < g.SampleDataCount(); ++s) {
        const uclVyxGraph::Series &e = g.series(s);
        const QString n = QString::number(s) + QLatin1Char(' ');
        add(n + QStringLiteral("MinY"), e.MinY);
        add(n + QStringLiteral("MaxY"), e.MaxY);
        add(n + QStringLiteral("PosYStp"), e.PosYStp);
        add(n + QStringLiteral("YScale"), e.YScale);
        add(n + QStringLiteral("Visible"), e.Visible);
        add(n + QStringLiteral("MarkerY"), g.events(s).MarkerY);
    }
    return out;
}

// The first text operation printing exactly this text.
inline const SurfaceOp *textOp(const RecordingSurface &s, const QString &text)
{
    for (const SurfaceOp &op : s.ops())
        if (op.kind == SurfaceOp::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace graphtest
