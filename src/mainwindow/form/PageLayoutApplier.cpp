#include "PageLayoutApplier.h"

#include "DataLayout.h"
#include "DataViewLayout.h"
#include "DownloadLayout.h"
#include "Grid.h"
#include "InstrumentInformationLayout.h"
#include "LastCalibrationLayout.h"
#include "SetLayout.h"
#include "TwipsApplier.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QDebug>
#include <QGroupBox>

namespace {

TwipsRect placedOf(const frmMain &w, const QString &name)
{
    const QWidget *c = w.control(name);
    if (!c)
        return {};
    if (const auto r = TwipsApplier::placed(c))
        return *r;
    return {c->x() * Twips::PerPixel, c->y() * Twips::PerPixel, c->width() * Twips::PerPixel,
            c->height() * Twips::PerPixel};
}

int colsOf(const frmMain &w, const QString &grid)
{
    const Grid *g = w.grid(grid);
    return g ? g->model().cols() : 0;
}

bool shown(const frmMain &w, const QString &name)
{
    const QWidget *c = w.control(name);
    return c && !c->isHidden();
}

bool checked(const frmMain &w, const QString &name)
{
    const auto *b = w.control<QAbstractButton>(name);
    return b && b->isChecked();
}

} // namespace

PageLayout PageLayoutApplier::compute(const frmMain &w, int page)
{
    if (page < 0 || page > 5)
        return {};
    const TwipsRect frame = placedOf(w, QStringLiteral("fraMenu_%1").arg(page));
    switch (page) {
    case 0: {
        DownloadLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        const TwipsRect title = placedOf(w, QStringLiteral("lblTitle_0"));
        in.titleWidth = title.width;
        in.titleHeight = title.height;
        return DownloadLayout(in);
    }
    case 1: {
        InstrumentInformationLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.instCols = colsOf(w, QStringLiteral("vfgInst"));
        in.sensorCols = colsOf(w, QStringLiteral("vfgInstSensor"));
        return InstrumentInformationLayout(in);
    }
    case 2: {
        DataLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.logCols = colsOf(w, QStringLiteral("vfgLog"));
        return DataLayout(in);
    }
    case 3: {
        DataViewLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.tableChosen = checked(w, QStringLiteral("optBrowse_0"));
        in.graphChosen = checked(w, QStringLiteral("optBrowse_1"));
        in.summaryShown = shown(w, QStringLiteral("vfgSummary"));
        in.unitTag = w.control(QStringLiteral("fraUnit"))->property("Tag").toString();
        in.irTag = w.control(QStringLiteral("fraIr"))->property("Tag").toString();
        in.selectedKind = int(w.selectedLog.kind);
        const TwipsRect zoom = placedOf(w, QStringLiteral("lblTitle_1"));
        in.zoomWidth = zoom.width;
        in.zoomHeight = zoom.height;
        in.browseCols = colsOf(w, QStringLiteral("vfgBrowse"));
        in.summaryCols = colsOf(w, QStringLiteral("vfgSummary"));
        return DataViewLayout(in);
    }
    case 4: {
        LastCalibrationLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.historyCols = colsOf(w, QStringLiteral("vfgHistory"));
        return LastCalibrationLayout(in);
    }
    default: {
        SetLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.settingsView = shown(w, QStringLiteral("fraOption_1"));
        in.optionCols = colsOf(w, QStringLiteral("vfgOption"));
        in.calCols = colsOf(w, QStringLiteral("vfgCal"));
        in.calWidth = placedOf(w, QStringLiteral("vfgCal")).width;
        return SetLayout(in);
    }
    }
}

void PageLayoutApplier::apply(frmMain &w, const PageLayout &layout)
{
    for (auto it = layout.visible.cbegin(); it != layout.visible.cend(); ++it)
        if (QWidget *c = w.control(it.key()))
            c->setHidden(!it.value());
    for (auto it = layout.rects.cbegin(); it != layout.rects.cend(); ++it) {
        QWidget *c = w.control(it.key());
        if (!c) {
            qWarning() << "page layout: no control" << it.key();
            continue;
        }
        TwipsApplier::place(c, it.value());
    }
    for (auto it = layout.widths.cbegin(); it != layout.widths.cend(); ++it) {
        Grid *g = w.grid(it.key());
        if (!g)
            continue;
        for (const auto &[col, width] : it.value())
            if (col < g->model().cols())
                g->model().setColWidth(col, width);
    }
}

void PageLayoutApplier::run(frmMain &w, int page)
{
    apply(w, compute(w, page));
}
