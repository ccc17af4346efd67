/*
 * Paints a check box whose indicator is shrunk to the box's height when the style's indicator is
 * taller, and whose caption is condensed through FittedCellDelegate::fittingStretch when it
 * overflows its room. indicatorSide decides which path indicatorRect and captionRect take.
 * captionRoom ends the room before the nearest visible sibling that overlaps the box on its right.
 * paintEvent leaves the drawing to QCheckBox only when neither change applies.
 */
#include "FittedCheckBox.h"

#include "FittedCellDelegate.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {

// Pixels a caption keeps clear of a control beside it that overlaps its box (the next gas
// box's indicator), about two blanks, so that the two do not read as one.
constexpr int NeighbourGap = 6;

int styleSide(const QCheckBox &box)
{
    return box.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &box);
}

} // namespace

int FittedCheckBox::indicatorSide() const
{
    // Clamped at 0 for a box with no height; a style side of 13 in a box 10 pixels tall gives 10.
    return std::max(0, std::min(styleSide(*this), height()));
}

QRect FittedCheckBox::indicatorRect() const
{
    const int side = indicatorSide();
    // Here the side equals the box's height, so the square is drawn by hand at the left edge from
    // top to bottom.
    if (side < styleSide(*this))
        return QRect(0, (height() - side) / 2, side, side);
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

QRect FittedCheckBox::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int side = indicatorSide();
    // The caption starts past the shrunk indicator and the style's label spacing; a side of 10 and
    // a spacing of 4 start it at x 14.
    if (side < styleSide(*this))
        return rect().adjusted(side + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this), 0, 0, 0);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

int FittedCheckBox::captionRoom() const
{
    int room = width();
    const QWidget *parent = parentWidget();
    if (parent == nullptr)
        return room;
    for (const QObject *child : parent->children()) {
        const auto *other = qobject_cast<const QWidget *>(child);
        if (other == nullptr || other == this || other->isHidden() || other->isWindow())
            continue;
        const QRect place = other->geometry();
        // Only a sibling that starts right of the box's left edge and overlaps it cuts the room:
        // with the box at x 100 and 120 wide, a neighbour at x 180 leaves 180 - 100 - 6 = 74.
        if (place.left() > x() && place.intersects(geometry()))
            room = std::min(room, place.left() - x() - NeighbourGap);
    }
    return room;
}

int FittedCheckBox::stretch() const
{
    const QString caption = text();
    if (caption.isEmpty())
        return 100;
    // captionRect's left is in the box's pixels, so the space before the caption comes off the
    // room.
    const int available = captionRoom() - captionRect().left();
    if (fontMetrics().horizontalAdvance(caption) <= available)
        return 100;
    return FittedCellDelegate::fittingStretch(font(), caption, available);
}

void FittedCheckBox::paintEvent(QPaintEvent *event)
{
    const int s = stretch();
    // The style's own painting is used only when the indicator is full size and the caption is
    // unstretched.
    if (indicatorSide() >= styleSide(*this) && s == 100) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator and the label share the button's state (checked, enabled) but each gets its
    // own rectangle.
    QStyleOptionButton indicator = option;
    indicator.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    QFont captionFont = font();
    captionFont.setStretch(s);
    painter.setFont(captionFont);
    QStyleOptionButton label = option;
    label.rect = captionRect();
    // The style elides the label by these metrics, so they must be the condensed font's.
    label.fontMetrics = QFontMetrics(captionFont);
    painter.drawControl(QStyle::CE_CheckBoxLabel, label);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame surrounds the text as it is laid out in the condensed metrics.
        focus.rect = style()->itemTextRect(label.fontMetrics, label.rect, Qt::AlignLeft | Qt::AlignVCenter,
                                           isEnabled(), text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
