/*
 * Places widgets by rectangles in twips and keeps the unrounded twips as dynamic properties on
 * each widget. place() stores the rectangle and then sets the pixel geometry, placed() reads it
 * back, and clientSize() trusts its stored size only while the window's pixel size still matches
 * it.
 */
#include "TwipsApplier.h"

#include <QRectF>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *PlacedProperty = "quardoTwips";
constexpr const char *ClientProperty = "quardoClientTwips";
}

void TwipsApplier::place(QWidget *widget, const TwipsRect &rect)
{
    // Clamped before storing, so placed() returns the same rectangle that set the geometry.
    const TwipsRect r = rect.clamped();
    widget->setProperty(PlacedProperty, QRectF(r.left, r.top, r.width, r.height));
    widget->setGeometry(r.toPixels());
}

QStringList TwipsApplier::placeNamed(const QHash<QString, QWidget *> &controls, const QHash<QString, TwipsRect> &rects)
{
    QStringList missing;
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        QWidget *w = controls.value(it.key());
        if (!w) {
            missing << it.key();
            continue;
        }
        place(w, it.value());
    }
    // Sorted because QHash iteration order is arbitrary, so callers get a stable list.
    missing.sort();
    return missing;
}

std::optional<TwipsRect> TwipsApplier::placed(const QWidget *widget)
{
    const QVariant v = widget->property(PlacedProperty);
    if (!v.isValid())
        return std::nullopt;
    const QRectF r = v.toRectF();
    return TwipsRect{r.x(), r.y(), r.width(), r.height()};
}

QSizeF TwipsApplier::clientSize(const QWidget *window)
{
    const QVariant v = window->property(ClientProperty);
    if (v.isValid()) {
        const QSizeF twips = v.toSizeF();
        // Only while the window still has the pixel size that this size gave it.
        if (window->size() == QSize(Twips::toPixels(twips.width()), Twips::toPixels(twips.height())))
            return twips;
    }
    // Fallback from pixels; at 15 twips per pixel, a 100 x 50 window gives 1500 x 750.
    return QSizeF(window->width() * Twips::PerPixel, window->height() * Twips::PerPixel);
}

void TwipsApplier::setClientSize(QWidget *window, double width, double height)
{
    // A resize by other means leaves this property, but clientSize() then ignores it because the
    // pixel size no longer matches.
    window->setProperty(ClientProperty, QSizeF(width, height));
    window->resize(Twips::toPixels(width), Twips::toPixels(height));
}
