/*
 * Measures in twips the width captions need, from font and style metrics, and widens placed
 * widgets to fit. needed() uses the size hint, except for word-wrapping labels, which are measured
 * as one line through FittedLabel. least() and leastCondensed() take the text's advance plus what
 * the style draws around it. widen() compares needed() with the rectangle TwipsApplier placed the
 * widget at.
 */
#include "CaptionWidth.h"

#include "FittedCellDelegate.h"
#include "FittedLabel.h"
#include "TwipsApplier.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

double CaptionWidth::needed(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    // A wrapping label's size hint would allow for its wrapped lines, so its text is measured as
    // one line instead.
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

namespace {

// What a button of `button`'s kind adds to its caption's width, in pixels.
int aroundCaption(const QAbstractButton *button)
{
    const QStyle *style = button->style();
    if (qobject_cast<const QCheckBox *>(button) != nullptr)
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
               + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    if (qobject_cast<const QRadioButton *>(button) != nullptr)
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
               + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    // A push button adds its margin and frame on both sides of the caption.
    return 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
}

} // namespace

double CaptionWidth::least(const QAbstractButton *button)
{
    return Twips::fromPixels(button->fontMetrics().horizontalAdvance(button->text()) + aroundCaption(button));
}

double CaptionWidth::leastCondensed(const QAbstractButton *button)
{
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    // For example, text 120 px wide and a MinStretch of 80 give 96 px before the bevel or
    // indicator is added.
    const int condensed = int(std::ceil(text * FittedCellDelegate::MinStretch / 100.0));
    return Twips::fromPixels(condensed + aroundCaption(button));
}

double CaptionWidth::widen(QWidget *widget)
{
    const std::optional<TwipsRect> placed = TwipsApplier::placed(widget);
    // A widget TwipsApplier never placed is left alone.
    if (!placed)
        return 0;
    const double grow = needed(widget) - placed->width;
    // A caption that already fits keeps its exact rectangle.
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
