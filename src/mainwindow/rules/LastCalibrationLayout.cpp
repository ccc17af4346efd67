/*
 * Lays out the Last Calibration page. The row of options is placed first, and the grid's top and
 * height follow the first option. The column widths and the print button are then sized from the
 * grid's width.
 */
#include "LastCalibrationLayout.h"

PageLayout LastCalibrationLayout(const LastCalibrationLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const int n = 3;
    TwipsRect option = L.place("optHistory_0", {60, 240, W / (n + 1), in.optionHeight});
    const TwipsRect first = option;
    // With W = 12000, each option is 3000 wide, at lefts 60, 3180 and 6300.
    for (int k = 1; k < n; ++k)
        option = L.place(QStringLiteral("optHistory_%1").arg(k), {option.right() + 120, 240, W / (n + 1), in.optionHeight});
    const TwipsRect grid = L.place("vfgHistory", {60, first.bottom() + 60, W - 120, H - first.top - first.height - 120});
    const int C = in.historyCols;
    // With a single column, only column 0 gets a width; the loop below sets none.
    if (C > 0)
        L.width("vfgHistory", 0, 0.06 * grid.width);
    for (int i = 1; i < C; ++i)
        L.width("vfgHistory", i, 0.94 * grid.width / (C - 1));
    L.place("cmdLastCal", {grid.left + grid.width - 0.142 * grid.width, 240, 0.142 * grid.width, first.height});
    return L;
}
