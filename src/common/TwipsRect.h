#pragma once

#include <QRect>

// A control's place in twips (1/1440 inch), relative to the client area of its container.
// Layouts compute in double and hand these to the TwipsApplier; at this program's scale one
// pixel is 15 twips.
struct TwipsRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }

    // The same rectangle with a negative width or height made 0 (left and top unchanged).
    TwipsRect clamped() const;

    // The rectangle in pixels: each edge is rounded to the nearest pixel on its own (halves
    // away from zero), so two rectangles that touch in twips still touch in pixels and the
    // sizes never drift from the positions.
    QRect toPixels() const;

    bool operator==(const TwipsRect &) const = default;
};

namespace Twips {

constexpr double PerPixel = 15.0;

// Left (or top) that centres an inner extent in an outer one: outer / 2 - inner / 2.
double centred(double outer, double inner);

// A rectangle of the given size centred in a container of outerWidth x outerHeight; `raise`
// is subtracted from the centred top (the pages that lift an inner frame a little).
TwipsRect centredIn(double outerWidth, double outerHeight, double width, double height,
                    double raise = 0);

// Whole twips, halves to even (1198.5 -> 1198, 1199.5 -> 1200): how column widths that are
// fractions of a grid's width are kept.
int roundHalfEven(double twips);

// Negative values become 0.
double atLeastZero(double v);

// A pixel length in twips and back (rounded to the nearest pixel).
double fromPixels(int px);
int toPixels(double twips);

} // namespace Twips
