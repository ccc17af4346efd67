#include "TrendSearchShots.h"

#include "ShotRegistry.h"
#include "TwipsApplier.h"
#include "frmIntermittence.h"

#include <QAbstractButton>

namespace {

std::unique_ptr<QWidget> makeWindow(const ShotContext &context, bool graph, bool summary)
{
    auto w = std::make_unique<frmIntermittence>();
    w->SetLanguageText();
    w->control<QAbstractButton>(graph ? QStringLiteral("optBrowse_1") : QStringLiteral("optBrowse_0"))->setChecked(true);
    w->control(QStringLiteral("vfgSummary"))->setHidden(!summary);
    w->control(QStringLiteral("vfgBrowse"))->setHidden(graph);
    w->control(QStringLiteral("vyxGraph"))->setHidden(!graph);
    if (graph)
        for (int k = 0; k < 8; ++k)
            w->control(QStringLiteral("chkBrowse_%1").arg(k))->show();
    // Shots may ask for sizes below the window's smallest.
    w->setMinimumSize(0, 0);
    TwipsApplier::setClientSize(w.get(), context.width, context.height);
    w->Form_Resize();
    return w;
}

} // namespace

void registerTrendSearchShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("trend-search"), [](const ShotContext &c) { return makeWindow(c, false, false); });
    registry.add(QStringLiteral("trend-search-graph"), [](const ShotContext &c) { return makeWindow(c, true, false); });
    registry.add(QStringLiteral("trend-search-summary"),
                 [](const ShotContext &c) { return makeWindow(c, false, true); });
    registry.add(QStringLiteral("trend-search-graph-summary"),
                 [](const ShotContext &c) { return makeWindow(c, true, true); });
}
