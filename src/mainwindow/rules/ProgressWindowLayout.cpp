/*
 * Computes the window's geometry from the screen's twips per pixel. placeOnScreen calls compute
 * twice: once with the button to centre the window, once in the real mode to size it.
 */
#include "ProgressWindowLayout.h"

ProgressWindowLayout ProgressWindowLayout::compute(double tpx, double tpy, bool buttonShown, double labelHeight)
{
    ProgressWindowLayout l;
    // At 15 twips per pixel, the window is 288 * 15 + 240 = 4560 wide.
    l.width = 288 * tpx + 240;
    const double strip = 64 * tpy;
    // Stored as a single-precision value, as the window's height always was.
    l.height = static_cast<float>(strip + (buttonShown ? 2.6 : 2.0) * labelHeight);
    l.animation = TwipsRect{60, 60, l.width - 120, strip};
    l.label = TwipsRect{60, l.animation.bottom() + 60, l.width - 120, labelHeight};
    // With tpy 15 the label spans 1080 to 1692, so the bar covers 1512 to 1692, inside the label.
    l.bar = TwipsRect{l.label.left, l.label.bottom() - BarHeight, l.label.width, BarHeight};
    if (buttonShown)
        l.button = TwipsRect{60, l.label.bottom() + 60, l.width - 120, l.height - l.label.bottom() - 120};
    return l;
}

TwipsRect ProgressWindowLayout::placeOnScreen(double screenWidth, double screenHeight, double tpx, double tpy,
                                              bool buttonShown)
{
    const ProgressWindowLayout withButton = compute(tpx, tpy, true);
    const ProgressWindowLayout shown = compute(tpx, tpy, buttonShown);
    // Centring always uses the with-button height, so the window's top stays the same whether or
    // not the button shows.
    return TwipsRect{(screenWidth - withButton.width) / 2, (screenHeight - withButton.height) / 2, shown.width,
                     shown.height};
}
