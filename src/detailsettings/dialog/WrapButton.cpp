/*
 * Draws a push button in two passes: the style draws the bevel with the caption removed, and then
 * the caption is drawn centred inside the contents rectangle. Runs of blanks become line breaks
 * first. stretch condenses the font where a line is too wide, and word wrap handles any line that
 * still does not fit. lacking reports the pixels missing at full width so that the layout can grow
 * the button.
 */
#include "WrapButton.h"

#include "FittedCellDelegate.h"

#include <QRegularExpression>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

// Pixels a line keeps clear of the caption area's sides: the toolkit wraps a line that only
// just fits by the widths rounded to pixels.
constexpr int LineClearance = 2;

} // namespace

WrapButton::WrapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

QString WrapButton::shownCaption(const QString &caption)
{
    // Compiled once and shared by every call. It matches two or more blanks, so "Export    csv
    // file" becomes "Export\ncsv file", while single blanks stay as they are and can still wrap.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return QString(caption).replace(blanks, QStringLiteral("\n"));
}

QRect WrapButton::captionArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The rectangle is asked for with the caption removed, the same way paintEvent draws the
    // bevel, so the measuring and the drawing use one area.
    option.text.clear();
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

int WrapButton::stretch() const
{
    const QString lines = shownCaption(text()).replace(u'\n', QChar::LineSeparator);
    // LineClearance is taken off the area so a line that only just fits is condensed rather than
    // wrapped.
    return FittedCellDelegate::fittingStretch(font(), lines, captionArea().width() - LineClearance);
}

QSize WrapButton::lacking() const
{
    const QStringList lines = shownCaption(text()).split(u'\n');
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    const QRect area = captionArea();
    const int height = int(lines.size()) * fontMetrics().lineSpacing();
    // Example: a widest line of 90 pixels plus 2 against an area 80 wide lacks 12; two lines of
    // 15-pixel spacing against an area 26 high lack 4. Either part is 0 when it fits.
    return {std::max(0, widest + LineClearance - area.width()), std::max(0, height - area.height())};
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With no text the style draws only the bevel and focus, so its own caption cannot overlap the
    // one drawn below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // The disabled colour group greys the caption of a disabled button, as the style would have
    // done.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The font is changed only when condensing is needed, so at 100 the painter keeps the button's
    // own font.
    if (const int s = stretch(); s != 100) {
        QFont condensed = font();
        condensed.setStretch(s);
        painter.setFont(condensed);
    }
    // TextWordWrap still breaks a line that is too wide even after condensing, at its blanks.
    painter.drawText(captionArea(), Qt::AlignCenter | Qt::TextWordWrap, shownCaption(caption));
}
