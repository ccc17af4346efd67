/*
 * Places the Data page's controls in twips from the frame size, deriving each position from the
 * control placed before it. It then sets the detail grid's column widths from the grid's column
 * count and the edition.
 */
#include "DataLayout.h"

PageLayout DataLayout(const DataLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const TwipsRect tree = L.place("tvwLog", {120, 240, 0.3 * W, 0.75 * H});
    // The frame runs from the tree's bottom to 120 twips above the page's bottom; e.g. H 6000
    // gives a tree 4500 high from 240 and a frame 1140 high.
    const TwipsRect frame = L.place("fraLog", {120, tree.bottom(), tree.width, H - tree.top - tree.height - 120});
    L.place("fraLogCenter", Twips::centredIn(frame.width, frame.height, in.centreWidth, in.centreHeight));
    const TwipsRect list = L.place("lvwLog", {tree.right() + 120, 240, W - tree.left - tree.width - 240, 0.42 * H});
    const TwipsRect grid = L.place("vfgLog", {tree.right() + 120, list.bottom() + 120, list.width, 0.42 * H});
    // The button is 0.48 of the grid's width and starts 180 twips plus half its own width right of
    // the tree.
    L.place("cmdDetail", {tree.right() + 180 + 0.48 * grid.width / 2, grid.bottom() + 240, 0.48 * grid.width,
                          H - grid.top - grid.height - 480});

    const double G = grid.width;
    const bool en = in.edition == QLatin1String("EN");
    auto set = [&](int col, double twips) { L.width("vfgLog", col, twips); };
    // Counts 2 to 5 and 7 set columns from 0 upward, never the last; any other count, 6 included,
    // sets no widths.
    switch (in.logCols) {
    case 2:
        set(0, 0.3 * G);
        break;
    case 3:
        set(0, 0.3 * G);
        set(1, 0.7 * G / 2);
        break;
    case 4:
        set(0, 0.3 * G);
        for (int c = 1; c <= 2; ++c)
            set(c, 0.7 * G / 3);
        break;
    case 5:
        set(0, (en ? 0.25 : 0.2) * G);
        for (int c = 1; c <= 3; ++c)
            set(c, (en ? 0.7 : 0.8) * G / 4);
        break;
    case 7:
        // Five gas columns share 0.8 of the width in every edition, so the last column stays
        // in view.
        set(0, 0.2 * G);
        for (int c = 1; c <= 5; ++c)
            set(c, 0.8 * G / 6);
        break;
    default:
        break;
    }
    return L;
}
