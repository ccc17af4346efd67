#include "InstrumentInformationLayout.h"

#include <algorithm>
#include <iterator>

namespace {

// The group's width: the form's quarter of the page, or wider by as much as its widest caption
// needs, at most a third of the page.
double groupWidth(const InstrumentInformationLayoutInput &in)
{
    using R = InstrumentStatusRows;
    const double form = 0.25 * in.W;
    const double widest = *std::max_element(std::begin(in.captionWidth), std::end(in.captionWidth));
    const double panel = R::Left + widest + R::Side;
    if (panel <= in.centreWidth)
        return form;
    return std::max(form, std::min(panel + 2 * R::GroupSide, in.W / 3));
}

// Places the panel's rows in a group of `groupWidth` and the form's `groupHeight`; returns the
// group's height, grown where the panel needs more.
double placeStatusRows(PageLayout &L, const InstrumentInformationLayoutInput &in, double groupWidth,
                       double groupHeight)
{
    using R = InstrumentStatusRows;
    const double widest = *std::max_element(std::begin(in.captionWidth), std::end(in.captionWidth));
    const double panelWidth =
        std::max(in.centreWidth, std::min(R::Left + widest + R::Side, groupWidth - 2 * R::GroupSide));
    double lower = 0; // how far the rows under a taller caption move down
    for (size_t k = 0; k < std::size(R::Rows); ++k) {
        const R::Row &row = R::Rows[k];
        const double height = std::max(R::CaptionHeight, in.captionHeight[k]);
        const double width = std::max(row.captionWidth, std::min(in.captionWidth[k], panelWidth - R::Left));
        L.place(row.caption, {R::Left, row.captionTop + lower, width, height});
        lower += height - R::CaptionHeight;
        // A widened panel's boxes take its width, as the form's take the form's panel's.
        L.place(row.box, {R::Left, row.boxTop + lower, std::max(R::BoxWidth, panelWidth - 2 * R::Left), R::BoxHeight});
    }
    TwipsRect panel = Twips::centredIn(groupWidth, groupHeight, panelWidth, in.centreHeight + lower);
    // Its first caption under the group's caption; the group as tall as the panel then needs.
    panel.top = std::max(panel.top, in.titleHeight - R::Rows[0].captionTop);
    L.place("fraInstCeneter", panel);
    return std::max(groupHeight, panel.bottom() + R::Bottom);
}

} // namespace

PageLayout InstrumentInformationLayout(const InstrumentInformationLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const double width = groupWidth(in);
    const TwipsRect group = L.place("fraInst", {120, 240, width, placeStatusRows(L, in, width, 0.45 * H)});
    const TwipsRect inst = L.place("vfgInst", {group.right() + 120, 360, W - group.left - group.width - 240, group.height - 120});
    if ((in.edition == QLatin1String("EN") || in.edition == QLatin1String("JP"))
        && (in.instCols == 5 || in.instCols == 6)) {
        L.width("vfgInst", 0, 0.19 * inst.width);
        L.width("vfgInst", 1, 0.25 * inst.width);
        for (int c = 2; c < in.instCols - 1; ++c)
            L.width("vfgInst", c, 0.12 * inst.width);
        // The last column takes the room the others leave it, also where that is less than a
        // column's default width (a group widened for its captions).
        L.width("vfgInst", in.instCols - 1, 100);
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
