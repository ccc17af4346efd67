#include "IntermittenceLayout.h"

#include "DataViewGasRow.h"
#include "DataViewTopRow.h"
#include "DataViewUnitFrame.h"

#include <algorithm>
#include <iterator>

namespace {

// A unit frame's mark: shown for "TRUE", hidden for "FALSE" (any letter case), else unchanged.
void showByTag(PageLayout &L, const char *frame, const QString &tag)
{
    const QString t = tag.toUpper();
    if (t == QLatin1String("TRUE"))
        L.visible.insert(frame, true);
    else if (t == QLatin1String("FALSE"))
        L.visible.insert(frame, false);
}

} // namespace

PageLayout IntermittenceLayout(const IntermittenceLayoutInput &in)
{
    PageLayout L;
    const TwipsRect frame = L.place("fraMenu", {0, 120, in.SW - 0.12 * in.SW - 240, in.SH - 180});
    const double W = frame.width;
    const double H = frame.height;
    const bool G = in.graphChosen;

    // The view's controls.
    if (!G) {
        for (int i = 0; i < 8; ++i)
            L.visible.insert(QStringLiteral("chkBrowse_%1").arg(i), false);
    }
    L.visible.insert("lblTitle_1", G);
    L.visible.insert("cmbBrowse", G);
    if (G) {
        L.visible.insert("fraAlarmCAT", false);
        showByTag(L, "fraUnit", in.unitTag);
        showByTag(L, "fraIr", in.irTag);
    } else {
        L.visible.insert("fraUnit", false);
        L.visible.insert("fraIr", false);
        L.visible.insert("fraAlarmCAT", true);
    }

    // The summary, and the table or the graph in one place below it.
    const double taller = std::max(0.0, in.lineTaller);
    // The top row stands under the window's caption, taller as the line is.
    const double B = 240 + taller + in.optionHeight;
    const double C = in.alarmUnitHeight + 2 * taller;
    // The rows under the graph grow by as much as the zoom caption and the unit frames do.
    const double rowsTaller = 3 * taller;
    TwipsRect browse;
    TwipsRect plot;
    if (in.summaryShown) {
        const TwipsRect summary = L.place("vfgSummary", {120, B + 120, W - 240, 0.3 * H});
        browse = L.place("vfgBrowse", {120, summary.bottom() + 120, W - 240, H - summary.bottom() - 240 - C});
        plot = L.place("vyxGraph", {120, browse.top, browse.width, H - summary.bottom() - 1200 - rowsTaller});
    } else {
        browse = L.place("vfgBrowse", {120, B + 120, W - 240, H - B - 240 - C});
        plot = L.place("vyxGraph", {120, browse.top, browse.width, H - B - 1200 - rowsTaller});
    }

    // The rows under the graph.
    const double E = plot.bottom();
    // "Zoom" keeps the form's width while it fits condensed (45 twips clear of its end).
    const double zoomWidth =
        in.zoomTextWidth * in.zoomMinStretch > in.zoomWidth - 45 ? in.zoomTextWidth : in.zoomWidth;
    DataViewGasRow gases;
    gases.W = W;
    gases.top = E + 120;
    gases.right = W - 120;
    gases.formWidth = in.gasBoxWidth;
    gases.height = in.gasBoxHeight + taller;
    gases.needed = in.gasNeeded;
    gases.condensed = in.gasCondensed;
    gases.start = 120 + zoomWidth + 120;
    gases.place(L);
    const TwipsRect gas0 = L.rects.value(QStringLiteral("chkBrowse_0"));
    const TwipsRect zoom = L.place("lblTitle_1", {120, gas0.top, zoomWidth, in.zoomHeight + taller});
    const TwipsRect list = L.place("cmbBrowse", {120, zoom.bottom() + 120, in.zoomListWidth, in.zoomListHeight});
    const TwipsRect unit = DataViewUnitFrame::placeWith(
        L, {"fraUnit", {list.right() + 120, list.top, in.unitWidth, in.unitHeight}, "optHC", 3, "lblCatCh"},
        in.unitNeeded, taller);
    DataViewUnitFrame::placeWith(
        L, {"fraIr", {5 * W / 7, unit.top, in.irWidth, in.unitHeight}, "optIr", 2, "lblIrCh"},
        in.irNeeded, taller);
    // The Event and Cursor boxes under the gas boxes, moved right by as much as the unit frame
    // widened.
    const TwipsRect event = L.place("chkBrowse_6", {3 * W / 7 + (unit.width - in.unitWidth), gas0.bottom(),
                                                    std::max(in.gasBoxWidth, in.eventNeeded[0]), gas0.height});
    L.place("chkBrowse_7", {std::max(4 * W / 7, event.left + std::max(in.eventNeeded[0], W / 7 - 120) + 120),
                            gas0.bottom(), std::max(in.gasBoxWidth, in.eventNeeded[1]), gas0.height});
    DataViewUnitFrame::placeWith(
        L, {"fraAlarmCAT", {120, unit.top, in.alarmUnitWidth, in.alarmUnitHeight}, "optHCGrid", 3, nullptr},
        in.alarmUnitNeeded, taller);

    // The top row: the view options, the buttons right-aligned to the table grid, a gap only
    // before "Return".
    DataViewTopRow top;
    top.controls = {{"optBrowse_0", in.tableOptionWidth, in.modeNeeded[0], in.optionHeight, true, false},
                    {"optBrowse_1", in.graphOptionWidth, in.modeNeeded[1], in.optionHeight, true, false},
                    {"chkEvent", in.eventWidth, 0, in.eventHeight, false, true}};
    top.top = 240 + taller;
    top.right = browse.right();
    top.buttonWidth = 0.12 * browse.width;
    top.buttonHeight = in.eventHeight + taller;
    top.buttonNeeded = in.buttonNeeded;
    top.place(L);

    // Column widths: the table always has eight columns, the summary seven, its last one
    // keeping its width.
    L.width("vfgBrowse", 0, 0.07 * browse.width);
    L.width("vfgBrowse", 1, 0.19 * browse.width);
    for (int c = 2; c <= 7; ++c)
        L.width("vfgBrowse", c, 0.74 / 6 * browse.width);
    if (in.summaryShown) {
        const double sw = L.rects.value("vfgSummary").width;
        L.width("vfgSummary", 0, 0.26 * sw);
        for (int c = 1; c <= 5; ++c)
            L.width("vfgSummary", c, 0.74 / 6 * sw);
    }
    return L;
}
