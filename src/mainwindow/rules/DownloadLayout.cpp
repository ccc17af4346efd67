#include "DownloadLayout.h"

#include <algorithm>

namespace {

void placeIdentity(PageLayout &L, const DownloadLayoutInput &in, const TwipsRect &group, double taller)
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
        // A caption that does not fit its room even condensed: the panel takes the group's
        // whole inside and the boxes its right side, clear of the group's border only.
        double condensedLeft = 0;
        for (int k = 0; k < 3; ++k)
            if (in.identityCaptionCondensed[k] > 0)
                condensedLeft = std::max(condensedLeft, R::CaptionLeft[k] + in.identityCaptionCondensed[k] + R::Gap);
        if (condensedLeft > boxLeft) {
            width = std::max(in.centreWidth, group.width - 2 * R::Edge);
            boxLeft = std::max(R::BoxLeft, width - R::Edge - R::BoxWidth);
        }
    }
    // A taller line: the rows stand further apart and their boxes grow by as much, and the
    // panel, growing with them, stays under the group's caption.
    TwipsRect panel = Twips::centredIn(group.width, group.height, width, in.centreHeight + 3 * taller, 240);
    if (taller > 0)
        panel.top = std::max(panel.top, 240 + taller);
    L.place("fraDown3Ceneter", panel);
    for (int k = 0; k < 3; ++k) {
        const double room = boxLeft - R::Gap - R::CaptionLeft[k];
        const double top = R::Top[k] + k * taller;
        L.place(QStringLiteral("lblStatus_%1").arg(k + 2),
                {R::CaptionLeft[k], top, std::min(in.identityCaptionWidth[k], room), in.identityCaptionHeight[k]});
        L.place(QStringLiteral("lblStatus_%1").arg(k + 5), {boxLeft, top, R::BoxWidth, R::BoxHeight + taller});
    }
}

// The status strip's lamps and captions, left to right: each caption takes the width it needs
// (at least the form's), the next lamp standing after it where the form's place is too near;
// where the last would pass the strip's right, the captions wider than the form's give up the
// excess in proportion to how much wider they are.
void placeStatus(PageLayout &L, const DownloadLayoutInput &in, const TwipsRect &status, double taller)
{
    static const char *const labels[] = {"lblStatus_0", "lblStatus_1", "lblStatus_8", "lblStatus_9"};
    double width[4];
    for (int k = 0; k < 4; ++k)
        width[k] = in.statusShown[k] ? std::max(in.statusLabelWidth[k], in.statusLabelNeeded[k])
                                     : in.statusLabelWidth[k];
    const auto flow = [&](bool place) {
        double right = 0, last = 0;
        for (int k = 0; k < 4; ++k) {
            const double slot = k == 0 ? 120 : status.width * k / 4;
            const double left = in.statusShown[k] ? std::max(slot, right + 120) : slot;
            const TwipsRect lamp = {left, 240 + taller, in.lampWidth, in.lampHeight};
            const TwipsRect label = {lamp.right() + 60, 240 + taller, width[k], in.statusLabelHeight + taller};
            if (place) {
                L.place(QStringLiteral("shpStatus_%1").arg(k), lamp);
                L.place(labels[k], label);
            }
            // A caption wider than the form's keeps a blank's room from the next lamp; one of
            // the form's width leaves the next lamp its slot.
            if (in.statusShown[k]) {
                right = width[k] > in.statusLabelWidth[k] ? label.right() : 0;
                last = label.right();
            }
        }
        return last;
    };
    const double excess = flow(false) - (status.width - 120);
    double grown = 0;
    for (int k = 0; k < 4; ++k)
        if (in.statusShown[k])
            grown += width[k] - in.statusLabelWidth[k];
    if (excess > 0 && grown > 0)
        for (int k = 0; k < 4; ++k)
            width[k] -= std::min(excess, grown) * (width[k] - in.statusLabelWidth[k]) / grown;
    flow(true);
}

} // namespace

PageLayout DownloadLayout(const DownloadLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    // A taller line: the frames' captions are taller, and so are the captions under them.
    const double taller = std::max(0.0, in.lineTaller);
    // The page's caption is taller too: the frames under it move down by as much.
    const TwipsRect status = L.place("fraDown_0", {120, 240 + taller, 0.6 * W, in.statusHeight + 2 * taller});
    placeStatus(L, in, status, taller);
    const TwipsRect title = L.place("lblTitle_0", {120, status.bottom() + 60, in.titleWidth, in.titleHeight});
    // The log box gives up the room the Instrument group needs for its grown panel under its
    // caption.
    double logHeight = 0.55 * H;
    if (taller > 0) {
        const double groupNeeds = 240 + taller + in.centreHeight + 3 * taller + 120;
        logHeight -= std::max(0.0, groupNeeds - (H - title.bottom() - 120 - logHeight - 240));
    }
    const TwipsRect log = L.place("rtbLog", {120, title.bottom() + 120, 0.6 * W, logHeight});
    const TwipsRect identity = L.place("fraDown_3", {120, log.bottom() + 120, 0.6 * W, H - log.top - log.height - 240});
    const TwipsRect automatic =
        L.place("fraDown_1", {log.right() + 60, 240 + taller, W - log.width - 240, in.autoHeight + 3 * taller});
    const double checkHeight = in.autoHeight / 5 + taller;
    const TwipsRect check0 = L.place("chkAutoLoad_0", {120, 240 + taller, automatic.width - 240, checkHeight});
    L.place("chkAutoLoad_1", {120, check0.bottom() + 60, automatic.width - 240, checkHeight});
    const TwipsRect commands = L.place("fraDown_2", {log.right() + 60, automatic.bottom(), W - log.width - 240,
                                                     H - automatic.top - automatic.height - 120});
    // Eight equal slots, the sixth and seventh empty; buttons whose widest caption does not fit
    // on one line grow to hold two, as far as six slots fit the frame, and the image import
    // button then takes the sixth.
    const double buttonWidth = commands.width - 240;
    double buttonHeight = (commands.height - 900) / 9;
    const bool twoLines = in.commandCaptionWidth > buttonWidth && in.commandTwoLineHeight > buttonHeight;
    if (twoLines)
        buttonHeight =
            std::max(buttonHeight, std::min(in.commandTwoLineHeight, (commands.height - 360 - taller) / 6 - 120));
    TwipsRect button = L.place("cmdDown_0", {120, 240 + taller, buttonWidth, buttonHeight});
    const TwipsRect first = button;
    for (int k = 1; k <= 6; ++k)
        button = L.place(QStringLiteral("cmdDown_%1").arg(k), {120, button.bottom() + 120, first.width, first.height});
    placeIdentity(L, in, identity, taller);
    L.visible.insert("picOptionToHalvo", false);
    L.visible.insert("cmdDown_5", false);
    L.visible.insert("cmdDown_6", false);
    // The image import button takes the eighth slot, below the two empty ones, or the sixth.
    const TwipsRect after = twoLines ? L.rects.value("cmdDown_4") : button;
    L.place("CmdInportDat", {120, after.bottom() + 120, first.width, first.height});
    return L;
}
