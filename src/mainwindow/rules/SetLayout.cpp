#include "SetLayout.h"

PageLayout SetLayout(const SetLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const TwipsRect display = L.place("fraOption_0", {120, 240, 0.3 * W, 0.5 * H});
    L.place("fraOptionCenter0", Twips::centredIn(display.width, display.height, in.centre0Width, in.centre0Height));
    const double right = W - display.left - display.width - 360;
    double calWidth = in.calWidth;
    if (in.settingsView) {
        const TwipsRect status = L.place("fraOption_1", {display.right() + 120, 240, right,
                                                          display.height - in.buttonHeight - 120});
        TwipsRect button = L.place("cmdOption_0", {status.left, status.bottom() + 120, status.width / 4.2, in.buttonHeight});
        for (int k = 1; k <= 3; ++k)
            button = L.place(QStringLiteral("cmdOption_%1").arg(k),
                             {button.right() + 120, status.bottom() + 120, status.width / 4.2, in.buttonHeight});
        L.place("fraOptionCenter1", Twips::centredIn(status.width, status.height, in.centre1Width, in.centre1Height));
    } else {
        const TwipsRect cal = L.place("fraOption_2", {display.right() + 120, 240, right, display.height});
        const TwipsRect G = L.place("vfgCal", {120, 240, cal.width - 240, 0.7 * cal.height});
        const double top = G.bottom() + 120;
        const double height = cal.height - G.top - G.height - 240;
        L.place("cmdCal_0", {120, top, 0.31 * G.width, height});
        L.place("cmdCal_1", {G.width - 0.666 * G.width, top, 0.31 * G.width, height});
        L.place("cmdCal_2", {G.width - 0.333 * G.width - 120, top, 0.31 * G.width, height});
        calWidth = G.width;
    }
    const TwipsRect grid = L.place("vfgOption", {120, display.bottom() + 120, W - 240, H - display.top - display.height - 360});
    const int C = in.optionCols;
    const bool en = in.edition == QLatin1String("EN");
    const bool jp = in.edition == QLatin1String("JP");
    if ((en || jp) && C > 0) {
        L.width("vfgOption", 0, (en ? 0.15 : 0.13) * grid.width);
        for (int i = 1; i < C; ++i)
            L.width("vfgOption", i, (en ? 0.85 : 0.87) * grid.width / (C - 1));
        L.width("vfgOption", C - 1, 100);
    }
    const double calFractions[] = {0.3, 0.1, 0.3};
    for (int c = 0; c < 3 && c < in.calCols; ++c)
        L.width("vfgCal", c, calFractions[c] * calWidth);
    return L;
}
