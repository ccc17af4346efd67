#include "InstrumentInformationLayout.h"

PageLayout InstrumentInformationLayout(const InstrumentInformationLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const TwipsRect group = L.place("fraInst", {120, 240, 0.25 * W, 0.45 * H});
    L.place("fraInstCeneter", Twips::centredIn(group.width, group.height, in.centreWidth, in.centreHeight));
    const TwipsRect inst = L.place("vfgInst", {group.right() + 120, 360, W - group.left - group.width - 240, group.height - 120});
    if ((in.edition == QLatin1String("EN") || in.edition == QLatin1String("JP"))
        && (in.instCols == 5 || in.instCols == 6)) {
        L.width("vfgInst", 0, 0.19 * inst.width);
        L.width("vfgInst", 1, 0.25 * inst.width);
        for (int c = 2; c < in.instCols - 1; ++c)
            L.width("vfgInst", c, 0.12 * inst.width);
    }
    const TwipsRect sensor = L.place("vfgInstSensor", {120, group.bottom() + 120, W - 240, H - group.top - group.height - 360});
    const int c = in.sensorCols;
    if (c > 0) {
        L.width("vfgInstSensor", 0, 0.25 * sensor.width);
        for (int i = 1; i < c; ++i)
            L.width("vfgInstSensor", i, 0.75 * sensor.width / (c - 1));
        L.width("vfgInstSensor", c - 1, 100);
    }
    return L;
}
