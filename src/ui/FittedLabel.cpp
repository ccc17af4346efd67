/*
 * Condenses a one-line plain-text label whose text overflows a little, and paints it in that case.
 * Rich text, multi-line text and labels tall enough for two lines stay with QLabel. stretch
 * measures with lineWidth, as the label's own layout does, and paintEvent repeats stretch's room
 * to draw into.
 */
#include "FittedLabel.h"

#include "FittedCellDelegate.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

int FittedLabel::stretch() const
{
    const QString shown = text();
    if (shown.isEmpty() || textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)) || shown.contains(u'\n'))
        return 100;
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // With room for two lines QLabel may wrap instead.
    if (room.height() >= 2 * fontMetrics().lineSpacing())
        return 100;
    // Compared as fractions: 100.4 pixels in a room of 100 counts as too wide, since the label
    // would break it.
    if (lineWidth(font(), shown) <= room.width())
        return 100;
    // Clearance is taken off only when the text is condensed.
    return FittedCellDelegate::fittingStretch(font(), shown, room.width() - Clearance);
}

double FittedLabel::lineWidth(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    const int s = stretch();
    if (s == 100) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QFont condensed = font();
    condensed.setStretch(s);
    painter.setFont(condensed);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The alignment is mirrored for a right-to-left layout.
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}
