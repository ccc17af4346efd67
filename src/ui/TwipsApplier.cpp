#include "TwipsApplier.h"

#include <QRectF>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *PlacedProperty = "quardoTwips";
}

void TwipsApplier::place(QWidget *widget, const TwipsRect &rect)
{
    const TwipsRect r = rect.clamped();
    widget->setProperty(PlacedProperty, QRectF(r.left, r.top, r.width, r.height));
    widget->setGeometry(r.toPixels());
}

QStringList TwipsApplier::placeNamed(QWidget *root, const QHash<QString, TwipsRect> &rects)
{
    QStringList missing;
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        auto *w = root->findChild<QWidget *>(it.key());
        if (!w) {
            missing << it.key();
            continue;
        }
        place(w, it.value());
    }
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
