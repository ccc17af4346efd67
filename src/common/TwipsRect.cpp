/*
 * Turns twips rectangles and lengths into pixels at 15 twips a pixel and works out centred places;
 * toPixels rounds a clamped copy, so a negative size gives an empty QRect rather than a negative
 * one.
 */
#include "TwipsRect.h"

#include <cmath>

TwipsRect TwipsRect::clamped() const
{
    return {left, top, Twips::atLeastZero(width), Twips::atLeastZero(height)};
}

QRect TwipsRect::toPixels() const
{
    const TwipsRect r = clamped();
    const int x1 = Twips::toPixels(r.left);
    const int y1 = Twips::toPixels(r.top);
    const int x2 = Twips::toPixels(r.right());
    const int y2 = Twips::toPixels(r.bottom());
    // Sizes come from the rounded edges: left 7.5 and width 15 twips give x1 = lround(0.5) = 1 and
    // x2 = lround(1.5) = 2, so a width of 1.
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

namespace Twips {

double centred(double outer, double inner)
{
    return outer / 2 - inner / 2;
}

TwipsRect centredIn(double outerWidth, double outerHeight, double width, double height,
                    double raise)
{
    return {centred(outerWidth, width), centred(outerHeight, height) - raise, width, height};
}

int roundHalfEven(double twips)
{
    return static_cast<int>(std::nearbyint(twips)); // default rounding mode: to nearest even
}

double atLeastZero(double v)
{
    return v < 0 ? 0 : v;
}

double fromPixels(int px)
{
    return px * PerPixel;
}

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / PerPixel));
}

} // namespace Twips
