#include "CaptionWidth.h"

#include "TwipsApplier.h"

#include <QLabel>
#include <QWidget>

double CaptionWidth::needed(const QWidget *widget)
{
    return Twips::fromPixels(widget->sizeHint().width());
}

double CaptionWidth::widen(QWidget *widget)
{
    const std::optional<TwipsRect> placed = TwipsApplier::placed(widget);
    if (!placed)
        return 0;
    const double grow = needed(widget) - placed->width;
    if (grow <= 0)
        return 0;
    TwipsRect wider = *placed;
    wider.width += grow;
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label != nullptr && (label->alignment() & Qt::AlignRight))
        wider.left -= grow;
    TwipsApplier::place(widget, wider);
    return grow;
}
