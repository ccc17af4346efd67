#include "DataViewLayout.h"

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

void browseWidths(PageLayout &L, int C, double G)
{
    auto set = [&](int col, double fraction) { L.width("vfgBrowse", col, fraction * G); };
    switch (C) {
    case 2:
        set(0, 0.29);
        break;
    case 3:
        set(0, 0.29);
        set(1, 0.71 / 2);
        break;
    case 4:
        set(0, 0.07);
        set(1, 0.22);
        set(2, 0.71 / 2);
        break;
    case 5:
        set(0, 0.1);
        set(1, 0.3);
        set(2, 0.2);
        set(3, 0.2);
        break;
    case 6:
        set(0, 0.1);
        set(1, 0.3);
        for (int c = 2; c <= 4; ++c)
            set(c, 0.13);
        break;
    case 7:
        set(0, 0.07);
        set(1, 0.22);
        for (int c = 2; c <= 5; ++c)
            set(c, 0.14);
        break;
    case 8:
    case 10:
        set(0, 0.07);
        set(1, 0.19);
        for (int c = 2; c <= 7; ++c)
            set(c, 0.74 / 6);
        break;
    case 9:
        set(0, 0.05);
        set(1, 0.16);
        set(2, 0.07);
        for (int c = 3; c <= 7; ++c)
            set(c, 0.12);
        break;
    default:
        break;
    }
}

} // namespace

PageLayout DataViewLayout(const DataViewLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const bool table = in.tableChosen;
    const bool graph = in.graphChosen;

    // 1. What shows for the view.
    L.visible.insert("vfgBrowse", table);
    L.visible.insert("vyxGraph", graph);
    if (!graph)
        for (int k = 0; k < 8; ++k)
            L.visible.insert(QStringLiteral("chkBrowse_%1").arg(k), false);
    L.visible.insert("lblTitle_1", graph);
    L.visible.insert("cmbBrowse", graph);
    if (!graph) {
        L.visible.insert("fraUnit", false);
        L.visible.insert("fraIr", false);
        L.visible.insert("fraAlarmCAT", in.selectedKind == 2);
    } else {
        L.visible.insert("fraAlarmCAT", false);
        showByTag(L, "fraUnit", in.unitTag);
        showByTag(L, "fraIr", in.irTag);
    }
    L.visible.insert("chkEvent", table);
    L.visible.insert("chkOutline", table);

    // 2. Mode row and, at its right, the buttons (5), their places in the row's width: "Return"
    // flush with the data grid's right edge. Where the row wraps, what stands under it moves
    // down.
    const double taller = std::max(0.0, in.lineTaller);
    const double G = std::max(0.0, W - 240); // the data grid's width
    DataViewTopRow top;
    top.controls = {{"optBrowse_0", in.tableOptionWidth, in.modeNeeded[0], in.optionHeight, true, false},
                    {"optBrowse_1", in.graphOptionWidth, in.modeNeeded[1], in.optionHeight, true, false},
                    {"chkEvent", in.eventWidth, in.modeNeeded[2], in.checkHeight, table, true},
                    {"chkOutline", in.outlineWidth, in.modeNeeded[3], in.checkHeight, table, true}};
    // The panel's caption is taller too: the row stands under it.
    top.top = 240 + taller;
    top.right = 120 + G;
    top.buttonWidth = 0.12 * G;
    top.buttonHeight = in.checkHeight + taller;
    top.buttonNeeded = in.buttonNeeded;
    const double R = top.top + in.optionHeight + top.grows();
    // The rows under the graph grow by as much as the zoom caption and the unit frames do.
    const double rowsTaller = std::max(0.0, in.zoomHeight - 225) + 2 * taller;
    const double alarmUnitHeight = in.alarmUnitHeight + 2 * taller;

    // 3. Content. The graph moves in every view, so the rows under it (among them the alarm
    // trend's unit frame shown under a table) follow the present window size.
    TwipsRect browse;
    TwipsRect graphArea;
    if (in.summaryShown) {
        const double f = table || graph ? 0.3 : 0.8;
        const TwipsRect summary = L.place("vfgSummary", {120, R + 120, W - 240, f * H});
        browse = L.place("vfgBrowse", {120, summary.bottom() + 120, W - 240,
                                       H - summary.top - summary.height - 240 - alarmUnitHeight});
        graphArea = L.place("vyxGraph",
                            {120, browse.top, browse.width, H - summary.top - summary.height - 1200 - rowsTaller});
        if (in.summaryCols > 0) {
            const double S = summary.width;
            L.width("vfgSummary", 0, 0.26 * S);
            for (int c = 1; c <= in.summaryCols - 2; ++c)
                L.width("vfgSummary", c, 0.74 * S / (in.summaryCols - 1));
        }
    } else {
        browse = L.place("vfgBrowse", {120, R + 120, W - 240, H - R - 240 - alarmUnitHeight});
        graphArea = L.place("vyxGraph", {120, browse.top, browse.width, H - R - 1200 - rowsTaller});
    }

    // 4. Rows under the graph.
    const double T = graphArea.bottom() + 120;
    DataViewGasRow gases;
    gases.W = W;
    gases.top = T;
    gases.right = W - 120;
    gases.formWidth = in.gasBoxWidth;
    gases.height = in.gasBoxHeight + taller;
    gases.needed = in.gasNeeded;
    gases.condensed = in.gasCondensed;
    gases.start = 120 + in.zoomWidth + 120; // after the Zoom caption
    gases.place(L);
    const TwipsRect gas0 = L.rects.value(QStringLiteral("chkBrowse_0"));
    const TwipsRect zoom = L.place("lblTitle_1", {120, gas0.top, in.zoomWidth, in.zoomHeight});
    const TwipsRect list = L.place("cmbBrowse", {120, zoom.bottom() + 120, in.zoomListWidth, in.zoomListHeight});
    const TwipsRect unit = DataViewUnitFrame::placeWith(
        L, {"fraUnit", {list.right() + 120, list.top, in.unitWidth, in.unitHeight}, "optHC", 3, "lblCatCh"},
        in.unitNeeded, taller);
    DataViewUnitFrame::placeWith(
        L, {"fraIr", {5 * W / 7, unit.top, in.irWidth, in.unitHeight}, "optIr", 2, "lblIrCh"},
        in.irNeeded, taller);
    DataViewUnitFrame::placeWith(
        L, {"fraAlarmCAT", {120, unit.top, in.alarmUnitWidth, in.alarmUnitHeight}, "optHCGrid", 3, nullptr},
        in.alarmUnitNeeded, taller);
    L.place("chkBrowse_6", {3 * W / 7, gas0.bottom(), in.gasBoxWidth, gas0.height});
    L.place("chkBrowse_7", {4 * W / 7, gas0.bottom(), in.gasBoxWidth, gas0.height});

    // 5. The mode row, the buttons at its right.
    top.place(L);

    // 6. Data grid columns.
    browseWidths(L, in.browseCols, G);
    return L;
}
