/*
 * Lays out the Set page. The display frame goes on the left with its nine buttons. To its right
 * goes either the settings frame, with its command buttons and status panel, or the calibration
 * frame, with its grid and three buttons. The option grid runs across the bottom, followed by the
 * column widths. Each helper takes a frame already placed and positions controls against it.
 * Panels widen or grow taller where measured captions need room, within limits that keep the
 * frame's margins.
 */
#include "SetLayout.h"

#include <algorithm>
#include <iterator>

namespace {

// The room a frame keeps at each side of a panel that widens inside it.
constexpr double FrameSide = 120;

void placeDisplayButtons(PageLayout &L, const SetLayoutInput &in, const TwipsRect &display)
{
    using R = SetStatusRows;
    // Never narrower than the form's button, so the clamp below always has a low bound at or under
    // its high bound.
    const double widest = std::max(R::DisplayButtonWidth, display.width - 2 * FrameSide);
    const double width = std::clamp(in.displayButtonWidth, R::DisplayButtonWidth, widest);
    // Taller buttons keep the form's room between them, the panel keeping its top under the
    // frame's caption and growing down by as much as its nine rows do, as far as the frame
    // allows.
    const TwipsRect form = Twips::centredIn(display.width, display.height, in.centre0Width, in.centre0Height);
    const double gap = R::DisplayButtonPitch - R::DisplayButtonHeight;
    // The extra height per row is the room under the form's panel, less the frame margin, shared
    // among nine rows.
    const double tallest = std::max(R::DisplayButtonHeight, (display.height - FrameSide - form.bottom()) / 9
                                                                + R::DisplayButtonHeight);
    const double height = std::clamp(in.displayButtonHeight, R::DisplayButtonHeight, tallest);
    const double pitch = height + gap;
    const double wider = width - R::DisplayButtonWidth;
    // The panel widens by the buttons' extra width, half on each side, so it stays centred on the
    // form's place.
    L.place("fraOptionCenter0", {form.left - wider / 2, form.top, form.width + wider,
                                 form.height + 9 * (height - R::DisplayButtonHeight)});
    for (int k = 0; k < 9; ++k)
        L.place(QStringLiteral("cmdOptionDisp_%1").arg(k), {0, k * pitch, width, height});
}

void placeCommandButtons(PageLayout &L, const SetLayoutInput &in, const TwipsRect &status)
{
    // The form gives each button a share of the frame with room for the gaps; a frame 8400 wide
    // gives 2000.
    const double form = status.width / 4.2;
    double widths[4];
    double total = 0; // of the buttons shown, from the frame's left edge
    for (int k = 0; k < 4; ++k) {
        widths[k] = std::max(form, in.commandButtonWidth[k]);
        // A width of 0 marks a hidden button. It still gets a slot of the form width and moves the
        // next button along, but it does not count toward the total.
        if (in.commandButtonWidth[k] > 0)
            total += (total > 0 ? 120 : 0) + widths[k];
    }
    // Buttons shown wider than the frame holds keep the form's widths.
    if (total > status.width)
        std::fill(std::begin(widths), std::end(widths), form);
    double left = status.left;
    for (int k = 0; k < 4; ++k) {
        L.place(QStringLiteral("cmdOption_%1").arg(k), {left, status.bottom() + 120, widths[k], in.buttonHeight});
        left += widths[k] + 120;
    }
}

void placeStatusPanel(PageLayout &L, const SetLayoutInput &in, const TwipsRect &status)
{
    using R = SetStatusRows;
    bool fitCondensed = true;
    double lack = 0;
    for (int k = 0; k < 7; ++k) {
        const double room = R::Captions[k].form.width - in.captionClearance;
        // Widening is skipped when every caption fits once condensed by captionMinStretch; lack is
        // the largest overflow at full width.
        fitCondensed = fitCondensed && in.statusCaptionWidth[k] * in.captionMinStretch <= room;
        lack = std::max(lack, in.statusCaptionWidth[k] - room);
    }
    // The panel is centred in the frame: widened by `shift`, its controls reach `Right + shift`
    // from a left edge half the shift further left.
    const double roomLeft = status.width - in.centre1Width - 2 * FrameSide;
    const double roomRight = status.width - FrameSide - (status.width - in.centre1Width) / 2 - R::Right;
    // A widened, centred panel's right end moves by only half the shift, hence the doubled
    // roomRight. roomLeft keeps FrameSide on both sides, and the max with 0 keeps the shift from
    // going negative.
    const double most = std::max(0.0, std::min(roomLeft, 2 * roomRight));
    const double shift = fitCondensed ? 0 : std::min(lack, most);
    L.place("fraOptionCenter1",
            Twips::centredIn(status.width, status.height, in.centre1Width + shift, in.centre1Height));
    for (const R::Place &caption : R::Captions) {
        TwipsRect r = caption.form;
        // Captions take the extra width, while fields and clocks below move right by the same
        // amount, so they stay beside their captions.
        r.width += shift;
        L.place(QString::fromLatin1(caption.name), r);
    }
    for (const R::Place &field : R::Fields) {
        TwipsRect r = field.form;
        r.left += shift;
        L.place(QString::fromLatin1(field.name), r);
    }
    for (const R::Place &clock : R::Clocks) {
        TwipsRect r = clock.form;
        r.left += shift;
        // A clock grows toward its requested width, but not past the widened panel's right end.
        // The max keeps the upper bound at or above the form's width.
        r.width = std::clamp(in.clockWidth, r.width, std::max(r.width, R::Right + shift - r.left));
        L.place(QString::fromLatin1(clock.name), r);
    }
}

} // namespace

PageLayout SetLayout(const SetLayoutInput &in)
{
    PageLayout L;
    const double W = in.W;
    const double H = in.H;
    const TwipsRect display = L.place("fraOption_0", {120, 240, 0.3 * W, 0.5 * H});
    placeDisplayButtons(L, in, display);
    const double right = W - display.left - display.width - 360;
    double calWidth = in.calWidth;
    if (in.settingsView) {
        const TwipsRect status = L.place("fraOption_1", {display.right() + 120, 240, right,
                                                          display.height - in.buttonHeight - 120});
        placeCommandButtons(L, in, status);
        placeStatusPanel(L, in, status);
    } else {
        const TwipsRect cal = L.place("fraOption_2", {display.right() + 120, 240, right, display.height});
        const TwipsRect G = L.place("vfgCal", {120, 240, cal.width - 240, 0.7 * cal.height});
        const double top = G.bottom() + 120;
        const double height = cal.height - G.top - G.height - 240;
        L.place("cmdCal_0", {120, top, 0.31 * G.width, height});
        // The three buttons are each 31% of the grid wide, with lefts at 120, about 33.4% and
        // about 66.7% of the grid's width.
        L.place("cmdCal_1", {G.width - 0.666 * G.width, top, 0.31 * G.width, height});
        L.place("cmdCal_2", {G.width - 0.333 * G.width - 120, top, 0.31 * G.width, height});
        // The calibration column widths below then follow this grid rather than the input's
        // calWidth.
        calWidth = G.width;
    }
    const TwipsRect grid = L.place("vfgOption", {120, display.bottom() + 120, W - 240, H - display.top - display.height - 360});
    const int C = in.optionCols;
    const bool en = in.edition == QLatin1String("EN");
    const bool jp = in.edition == QLatin1String("JP");
    // Only the EN and JP editions set widths: the first column gets 15% or 13%, and the other
    // columns share the rest equally.
    if ((en || jp) && C > 0) {
        L.width("vfgOption", 0, (en ? 0.15 : 0.13) * grid.width);
        for (int i = 1; i < C; ++i)
            L.width("vfgOption", i, (en ? 0.85 : 0.87) * grid.width / (C - 1));
        L.width("vfgOption", C - 1, 100);
    }
    const double calFractions[] = {0.3, 0.1, 0.3};
    // At most three calibration columns get widths (0.3, 0.1 and 0.3 of calWidth), fewer when
    // calCols is smaller.
    for (int c = 0; c < 3 && c < in.calCols; ++c)
        L.width("vfgCal", c, calFractions[c] * calWidth);
    return L;
}
