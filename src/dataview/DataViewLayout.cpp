#include "DataViewLayout.h"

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

    // 2. Mode row.
    const TwipsRect tableOption = L.place("optBrowse_0", {120, 240, in.tableOptionWidth, in.optionHeight});
    const TwipsRect graphOption = L.place("optBrowse_1", {tableOption.right() + 120, 240, in.graphOptionWidth, in.optionHeight});
    const TwipsRect event = L.place("chkEvent", {graphOption.right() + 120, 240, in.eventWidth, in.checkHeight});
    L.place("chkOutline", {event.right() + 120, 240, in.outlineWidth, in.checkHeight});

    // 3. Content. The graph moves in every view, so the rows under it (among them the alarm
    // trend's unit frame shown under a table) follow the present window size.
    const double R = tableOption.bottom();
    TwipsRect browse;
    TwipsRect graphArea;
    if (in.summaryShown) {
        const double f = table || graph ? 0.3 : 0.8;
        const TwipsRect summary = L.place("vfgSummary", {120, R + 120, W - 240, f * H});
        browse = L.place("vfgBrowse", {120, summary.bottom() + 120, W - 240,
                                       H - summary.top - summary.height - 240 - in.alarmUnitHeight});
        graphArea = L.place("vyxGraph", {120, browse.top, browse.width, H - summary.top - summary.height - 1200});
        if (in.summaryCols > 0) {
            const double S = summary.width;
            L.width("vfgSummary", 0, 0.26 * S);
            for (int c = 1; c <= in.summaryCols - 2; ++c)
                L.width("vfgSummary", c, 0.74 * S / (in.summaryCols - 1));
        }
    } else {
        browse = L.place("vfgBrowse", {120, R + 120, W - 240, H - R - 240 - in.alarmUnitHeight});
        graphArea = L.place("vyxGraph", {120, browse.top, browse.width, H - R - 1200});
    }

    // 4. Rows under the graph.
    const double T = graphArea.bottom() + 120;
    TwipsRect gas0;
    for (int k = 0; k < 6; ++k) {
        const TwipsRect box = L.place(QStringLiteral("chkBrowse_%1").arg(k), {(k + 1) * W / 7, T, in.gasBoxWidth, in.gasBoxHeight});
        if (k == 0)
            gas0 = box;
    }
    const TwipsRect zoom = L.place("lblTitle_1", {120, gas0.top, in.zoomWidth, in.zoomHeight});
    const TwipsRect list = L.place("cmbBrowse", {120, zoom.bottom() + 120, in.zoomListWidth, in.zoomListHeight});
    const TwipsRect unit = L.place("fraUnit", {list.right() + 120, list.top, in.unitWidth, in.unitHeight});
    L.place("fraIr", {5 * W / 7, unit.top, in.irWidth, unit.height});
    L.place("fraAlarmCAT", {120, unit.top, in.alarmUnitWidth, in.alarmUnitHeight});
    L.place("chkBrowse_6", {3 * W / 7, gas0.bottom(), in.gasBoxWidth, in.gasBoxHeight});
    L.place("chkBrowse_7", {4 * W / 7, gas0.bottom(), in.gasBoxWidth, in.gasBoxHeight});

    // 5. Buttons at the top right: "Return" flush with the data grid's right edge.
    const double G = browse.width;
    const TwipsRect ret = L.place("cmdBrowse_4", {browse.left + G - 0.12 * G, 240, 0.12 * G, event.height});
    const TwipsRect summaryButton = L.place("cmdBrowse_3", {ret.left - ret.width - 240, 240, ret.width, ret.height});
    const TwipsRect exportButton = L.place("cmdBrowse_2", {summaryButton.left - summaryButton.width, 240, ret.width, ret.height});
    L.place("cmdBrowse_0", {exportButton.left - exportButton.width, 240, ret.width, ret.height});

    // 6. Data grid columns.
    browseWidths(L, in.browseCols, G);
    return L;
}
