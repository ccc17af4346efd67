#include "PageLayoutApplier.h"

#include "DataLayout.h"
#include "DataViewLayout.h"
#include "DownloadLayout.h"
#include "FrameBox.h"
#include "Grid.h"
#include "InstrumentInformationLayout.h"
#include "LastCalibrationLayout.h"
#include "SetLayout.h"
#include "TwipsApplier.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

TwipsRect placedOf(const QWidget *c)
{
    if (!c)
        return {};
    if (const auto r = TwipsApplier::placed(c))
        return *r;
    return {c->x() * Twips::PerPixel, c->y() * Twips::PerPixel, c->width() * Twips::PerPixel,
            c->height() * Twips::PerPixel};
}

int colsOf(const Grid *g)
{
    return g ? g->model().cols() : 0;
}

bool shown(const QWidget *c)
{
    return c && !c->isHidden();
}

bool checked(const QAbstractButton *b)
{
    return b && b->isChecked();
}

} // namespace

PageLayout PageLayoutApplier::compute(const frmMain &w, int page)
{
    if (page < 0 || page > 5)
        return {};
    const TwipsRect frame = placedOf(w.pageFrame(page));
    switch (page) {
    case 0: {
        DownloadLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        const TwipsRect title = placedOf(w.download().lblTitle);
        in.titleWidth = title.width;
        in.titleHeight = title.height;
        return DownloadLayout(in);
    }
    case 1: {
        InstrumentInformationLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.instCols = colsOf(w.instrumentInfo().vfgInst);
        in.sensorCols = colsOf(w.instrumentInfo().vfgInstSensor);
        return InstrumentInformationLayout(in);
    }
    case 2: {
        DataLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.logCols = colsOf(w.data().vfgLog);
        return DataLayout(in);
    }
    case 3: {
        DataViewLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        const DataViewPanel &view = w.dataView();
        in.tableChosen = checked(view.optBrowse[0]);
        in.graphChosen = checked(view.optBrowse[1]);
        in.summaryShown = shown(view.vfgSummary);
        in.unitTag = view.fraUnit->property("Tag").toString();
        in.irTag = view.fraIr->property("Tag").toString();
        in.selectedKind = int(w.selectedLog.kind);
        const TwipsRect zoom = placedOf(view.lblZoom);
        in.zoomWidth = zoom.width;
        in.zoomHeight = zoom.height;
        in.browseCols = colsOf(view.vfgBrowse);
        in.summaryCols = colsOf(view.vfgSummary);
        return DataViewLayout(in);
    }
    case 4: {
        LastCalibrationLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.historyCols = colsOf(w.lastCalibration().vfgHistory);
        return LastCalibrationLayout(in);
    }
    default: {
        SetLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        const SetPanel &set = w.setPanel();
        in.settingsView = shown(set.fraOption[1]);
        in.optionCols = colsOf(set.vfgOption);
        in.calCols = colsOf(set.vfgCal);
        in.calWidth = placedOf(set.vfgCal).width;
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
