#pragma once

#include "GraphPass.h"
#include "RecordingSurface.h"
#include "RunTime.h"
#include "uclVyxGraph.h"

#include <QDateTime>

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

// The first text operation printing exactly this text.
inline const SurfaceOp *textOp(const RecordingSurface &s, const QString &text)
{
    for (const SurfaceOp &op : s.ops())
        if (op.kind == SurfaceOp::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace graphtest
