/*
 * Registers two shots of the graph widget, at zoom 1 and zoom 4. makeGraph sizes the widget from
 * the context at 15 twips per pixel. It gives both the widget and its picture surface the form
 * font, fills the graph with a fixture, applies the zoom, and, when zoomed, moves the scroll bar
 * to the middle before refreshing. fillFixture clears the graph, adds three gases, sets both
 * titles and 180 samples, and adds event markers and a cursor position.
 */
#include "GraphShots.h"

#include "KitValues.h"
#include "RunTime.h"
#include "ShotRegistry.h"
#include "VyxGraphWidget.h"

#include <QScrollBar>

#include <cmath>

namespace {

// Three gases over an hour and a half of 30-second samples, with a gap, warning and alarm
// markers and one global marker; both titles set, as the data view sets them.
void fillFixture(uclVyxGraph &g)
{
    g.Clear();
    g.AddSample(QStringLiteral("CH4"), 0x0000C0, QStringLiteral("##0"), 100, QStringLiteral("%LEL"), 1);
    g.AddSample(QStringLiteral("O2"), 0x008000, QStringLiteral("#0.0"), 25, QStringLiteral("vol%"), 0.1f);
    g.AddSample(QStringLiteral("CO"), 0xC00000, QStringLiteral("##0"), 500, QStringLiteral("ppm"), 1);
    g.setTitleTop(QStringLiteral("Data Browse (SERIAL 0001)"));
    const QDateTime start = RunTime::makeDate(2026, 12, 1, 9, 0, 0);
    // 180 samples 30 seconds apart span 5370 seconds from first to last, which is the end time the
    // bottom title names.
    constexpr int Points = 180;
    g.setTitleBottom(QStringLiteral("Sampling Date/Time: 01-Dec-26 09:00:00 to 01-Dec-26 10:29:30"));
    for (int i = 0; i < Points; ++i) {
        g.setValueX(i, start.addSecs(qint64(i) * 30));
        // The rounded sine stays between 5 and 35.
        g.setValueY(0, i, float(std::round(20 + 15 * std::sin(i / 20.0))));
        // Samples 60 to 63 are missing, which leaves a two-minute gap. The rest form a 40-sample
        // sawtooth that falls from 20.9 by 0.05 per sample, down to 18.95.
        g.setValueY(1, i, i >= 60 && i < 64 ? uclVyxGraph::MissingValue : float(20.9 - (i % 40) * 0.05));
        // The third gas stays at 5 except for samples 101 to 129, where it climbs by 3 per sample
        // from 63 to 147.
        g.setValueY(2, i, float(i > 100 && i < 130 ? 60 + (i - 100) * 3 : 5));
    }
    // Both markers fall inside that climb, at samples 110 and 120. Their count is set once both
    // are filled.
    g.setEventX(2, 0, start.addSecs(110 * 30));
    g.setEventFlag(2, 0, QStringLiteral("WARNING"));
    g.setEventX(2, 1, start.addSecs(120 * 30));
    g.setEventFlag(2, 1, QStringLiteral("ALARM"));
    g.setEventCount(2, 2);
    g.setEventVisible(2, true);
    g.setEventFlag(1000, 40, QStringLiteral("MODE"));
    g.setEventVisible(1000, true);
    // The sample count is set after all values are in place.
    g.setSampleCount(Points);
    g.view().CursorIndex = 45;
}

std::unique_ptr<QWidget> makeGraph(const ShotContext &context, int zoom)
{
    auto w = std::make_unique<VyxGraphWidget>();
    w->setObjectName(zoom > 1 ? QStringLiteral("vyxGraphZoomed") : QStringLiteral("vyxGraph"));
    // Drawn in the font of the windows the graph is placed on.
    const QFont font = KitValues::formFont();
    w->setFont(font);
    w->pictureSurface().setFontName(font.family());
    w->pictureSurface().setFontSize(font.pointSizeF());
    // At the default context this gives 837 by 550 pixels.
    w->resize(int(context.width / 15), int(context.height / 15));
    fillFixture(w->graph());
    w->setZoom(zoom);
    // The scroll bar is read after the data and zoom are set, then moved to half of its maximum.
    if (zoom > 1)
        w->scrollBar()->setValue(w->scrollBar()->maximum() / 2);
    // Refresh runs last, once data, zoom and scroll position are final.
    w->Refresh();
    return w;
}

} // namespace

void registerGraphShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("graph"), [](const ShotContext &c) { return makeGraph(c, 1); });
    registry.add(QStringLiteral("graph-zoomed"), [](const ShotContext &c) { return makeGraph(c, 4); });
}
