#include "CaptionWidth.h"

#include "FittedLabel.h"
#include "TwipsApplier.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

double CaptionWidth::needed(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label != nullptr && label->wordWrap())
        return needed(label, label->text());
    return Twips::fromPixels(widget->sizeHint().width());
}

double CaptionWidth::needed(const QLabel *label, const QString &text)
{
    // The frame, the margins and the indent: what the label's contents lack of its width.
    const int around = label->width() - label->contentsRect().width() + 2 * label->margin()
                       + std::max(0, label->indent());
    // The text's whole line as the label lays it out, up to the next whole pixel.
    const int advance = int(std::ceil(FittedLabel::lineWidth(label->font(), text)));
    return Twips::fromPixels(advance + around);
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
