#include "DownloadLayout.h"

#include <algorithm>

namespace {

void placeIdentity(PageLayout &L, const DownloadLayoutInput &in, const TwipsRect &group)
{
    using R = DownloadIdentityRows;
    double boxLeft = R::BoxLeft;
    for (int k = 0; k < 3; ++k)
        boxLeft = std::max(boxLeft, R::CaptionLeft[k] + in.identityCaptionWidth[k] + R::Gap);
    // The panel keeps its side room right of the boxes as left of the captions; it never grows
    // past the group's sides, and never shrinks below the form's width.
    const double widest = std::max(in.centreWidth, group.width - 2 * 120);
    double width = std::max(in.centreWidth, boxLeft + R::BoxWidth + R::Side);
    if (width > widest) {
        width = widest;
        boxLeft = std::max(R::BoxLeft, width - R::Side - R::BoxWidth);
    }
    L.place("fraDown3Ceneter", Twips::centredIn(group.width, group.height, width, in.centreHeight, 240));
    for (int k = 0; k < 3; ++k) {
        const double room = boxLeft - R::Gap - R::CaptionLeft[k];
        L.place(QStringLiteral("lblStatus_%1").arg(k + 2),
                {R::CaptionLeft[k], R::Top[k], std::min(in.identityCaptionWidth[k], room), in.identityCaptionHeight[k]});
        L.place(QStringLiteral("lblStatus_%1").arg(k + 5), {boxLeft, R::Top[k], R::BoxWidth, R::BoxHeight});
    }
}

} // namespace

PageLayout DownloadLayout(const DownloadLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    // A taller line: the frames' captions are taller, and so are the captions under them.
    const double taller = std::max(0.0, in.lineTaller);
    const TwipsRect status = L.place("fraDown_0", {120, 240, 0.6 * W, in.statusHeight + 2 * taller});
    static const char *const labels[] = {"lblStatus_0", "lblStatus_1", "lblStatus_8", "lblStatus_9"};
    for (int k = 0; k < 4; ++k) {
        const double left = k == 0 ? 120 : status.width * k / 4;
        const TwipsRect lamp =
            L.place(QStringLiteral("shpStatus_%1").arg(k), {left, 240 + taller, in.lampWidth, in.lampHeight});
        L.place(labels[k], {lamp.right() + 60, 240 + taller, in.statusLabelWidth[k], in.statusLabelHeight + taller});
    }
    const TwipsRect title = L.place("lblTitle_0", {120, status.bottom() + 60, in.titleWidth, in.titleHeight});
    const TwipsRect log = L.place("rtbLog", {120, title.bottom() + 120, 0.6 * W, 0.55 * H});
    const TwipsRect identity = L.place("fraDown_3", {120, log.bottom() + 120, 0.6 * W, H - log.top - log.height - 240});
    const TwipsRect automatic =
        L.place("fraDown_1", {log.right() + 60, 240, W - log.width - 240, in.autoHeight + 3 * taller});
    const double checkHeight = in.autoHeight / 5 + taller;
    const TwipsRect check0 = L.place("chkAutoLoad_0", {120, 240 + taller, automatic.width - 240, checkHeight});
    L.place("chkAutoLoad_1", {120, check0.bottom() + 60, automatic.width - 240, checkHeight});
    const TwipsRect commands = L.place("fraDown_2", {log.right() + 60, automatic.bottom(), W - log.width - 240,
                                                     H - automatic.top - automatic.height - 120});
    TwipsRect button = L.place("cmdDown_0", {120, 240, commands.width - 240, (commands.height - 900) / 9});
    const TwipsRect first = button;
    for (int k = 1; k <= 6; ++k)
        button = L.place(QStringLiteral("cmdDown_%1").arg(k), {120, button.bottom() + 120, first.width, first.height});
    placeIdentity(L, in, identity);
    L.visible.insert("picOptionToHalvo", false);
    L.visible.insert("cmdDown_5", false);
    L.visible.insert("cmdDown_6", false);
    // The image import button takes the eighth slot, below the two empty ones.
    L.place("CmdInportDat", {120, button.bottom() + 120, first.width, first.height});
    return L;
}
