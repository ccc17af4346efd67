#include "FittedCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

int FittedCellDelegate::stretchToFit(int natural, int available)
{
    if (natural <= 0 || available <= 0 || natural <= available)
        return 100;
    // Rounded down: the condensed text must not end up a pixel too wide. A text that would
    // need more is cut off at its own width rather than squeezed and cut off too.
    const int stretch = static_cast<int>(100LL * available / natural);
    return stretch >= MinStretch ? stretch : 100;
}

int FittedCellDelegate::fittingStretch(const QFont &font, const QString &text, int available)
{
    const auto widest = [&](const QFont &f) {
        const QFontMetrics metrics(f);
        int width = 0;
        for (const QString &line : text.split(QChar::LineSeparator))
            width = std::max(width, metrics.horizontalAdvance(line));
        return width;
    };
    // Glyph widths do not shrink quite in proportion: checked again in the condensed font.
    for (int stretch = stretchToFit(widest(font), available); stretch >= MinStretch && stretch < 100; --stretch) {
        QFont condensed = font;
        condensed.setStretch(stretch);
        if (widest(condensed) <= available)
            return stretch;
    }
    return 100;
}

void FittedCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty() || option->rect.isEmpty())
        return;
    const QWidget *widget = option->widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The style draws the text inside the text rectangle less a margin on each side; a pixel
    // more on each side keeps a condensed text clear of rounding in its glyph widths.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 2;
    const int available = style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
    const int stretch = fittingStretch(option->font, option->text, available);
    if (stretch == 100)
        return;
    option->font.setStretch(stretch);
    // The style cuts texts off by these metrics.
    option->fontMetrics = QFontMetrics(option->font);
}
