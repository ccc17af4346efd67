#include "IntermittenceLayout.h"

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

    // Top row.
    const TwipsRect table = L.place("optBrowse_0", {120, 240, in.tableOptionWidth, in.optionHeight});
    const TwipsRect graph = L.place("optBrowse_1", {table.right() + 120, 240, in.graphOptionWidth, in.optionHeight});
    L.place("chkEvent", {graph.right() + 120, 240, in.eventWidth, in.eventHeight});

    // The summary, and the table or the graph in one place below it.
    const double B = table.bottom();
    const double C = in.alarmUnitHeight;
    TwipsRect browse;
    TwipsRect plot;
    if (in.summaryShown) {
        const TwipsRect summary = L.place("vfgSummary", {120, B + 120, W - 240, 0.3 * H});
        browse = L.place("vfgBrowse", {120, summary.bottom() + 120, W - 240, H - summary.bottom() - 240 - C});
        plot = L.place("vyxGraph", {120, browse.top, browse.width, H - summary.bottom() - 1200});
    } else {
        browse = L.place("vfgBrowse", {120, B + 120, W - 240, H - B - 240 - C});
        plot = L.place("vyxGraph", {120, browse.top, browse.width, H - B - 1200});
    }

    // The rows under the graph.
    const double E = plot.bottom();
    TwipsRect gas0;
    for (int i = 0; i < 6; ++i) {
        const TwipsRect box =
            L.place(QStringLiteral("chkBrowse_%1").arg(i), {(i + 1) * W / 7, E + 120, in.gasBoxWidth, in.gasBoxHeight});
        if (i == 0)
            gas0 = box;
    }
    const TwipsRect zoom = L.place("lblTitle_1", {120, gas0.top, in.zoomWidth, in.zoomHeight});
    const TwipsRect list = L.place("cmbBrowse", {120, zoom.bottom() + 120, in.zoomListWidth, in.zoomListHeight});
    const TwipsRect unit = L.place("fraUnit", {list.right() + 120, list.top, in.unitWidth, in.unitHeight});
    L.place("fraIr", {5 * W / 7, unit.top, in.irWidth, unit.height});
    L.place("chkBrowse_6", {3 * W / 7, gas0.bottom(), in.gasBoxWidth, in.gasBoxHeight});
    L.place("chkBrowse_7", {4 * W / 7, gas0.bottom(), in.gasBoxWidth, in.gasBoxHeight});
    L.place("fraAlarmCAT", {120, unit.top, in.alarmUnitWidth, in.alarmUnitHeight});

    // The buttons, right-aligned to the table grid, a gap only before "Return".
    const double w = 0.12 * browse.width;
    const TwipsRect back = L.place("cmdBrowse_4", {browse.right() - w, 240, w, in.eventHeight});
    const TwipsRect summaryButton = L.place("cmdBrowse_3", {back.left - w - 240, 240, w, in.eventHeight});
    const TwipsRect exportButton = L.place("cmdBrowse_2", {summaryButton.left - w, 240, w, in.eventHeight});
    L.place("cmdBrowse_0", {exportButton.left - w, 240, w, in.eventHeight});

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
