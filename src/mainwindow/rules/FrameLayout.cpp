/*
 * Computes the frame rectangle and six stacked navigation buttons from the client size, fixing the
 * bar width B first. Example: SW 10000 gives B 1200; a 2500 caption is capped at 2000.
 */
#include "FrameLayout.h"

#include <algorithm>

FrameGeometry FrameLayout(double SW, double SH, double captionWidth)
{
    const double B = std::max(0.12 * SW, std::min(captionWidth, 0.2 * SW));
    FrameGeometry g;
    g.frame = TwipsRect{0, 120, SW - B - 240, SH - 180}.clamped();
    const double h = Twips::atLeastZero((SH - 840) / 6);
    g.buttons[0] = {SW - B - 120, 180, B, h};
    for (size_t k = 1; k < g.buttons.size(); ++k) {
        const TwipsRect &above = g.buttons[k - 1];
        g.buttons[k] = {above.left, above.top + above.height + 120, above.width, above.height};
    }
    return g;
}
