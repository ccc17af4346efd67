#include "FittedLabel.h"

#include "FittedCellDelegate.h"

#include <QPainter>
#include <QStyle>

int FittedLabel::stretch() const
{
    const QString shown = text();
    if (shown.isEmpty() || textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)) || shown.contains(u'\n'))
        return 100;
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (room.height() >= 2 * fontMetrics().lineSpacing())
        return 100;
    if (fontMetrics().horizontalAdvance(shown) <= room.width())
        return 100;
    return FittedCellDelegate::fittingStretch(font(), shown, room.width() - Clearance);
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
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}
