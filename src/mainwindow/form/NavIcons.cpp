/*
 * Paints each navigation icon on a transparent 64×64 pixmap and wraps it in a QIcon. The pen is 5
 * pixels wide, round-capped and round-joined, in a colour picked by index; the switch on the same
 * index chooses the picture.
 */
#include "NavIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace NavIcons {

QIcon icon(int index)
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {QColor(0, 120, 200), QColor(0, 150, 110), QColor(200, 130, 0),
                                     QColor(150, 60, 170), QColor(90, 90, 90), QColor(190, 40, 40)};
    // The index is clamped before the table is read, so it never reads outside it. An index
    // outside 0..5 still draws the default door picture: 9 gets colour 5, and -1 gets colour 0.
    const QColor c = colours[qBound(0, index, 5)];
    p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // arrow down into a tray
        p.drawLine(32, 8, 32, 40);
        p.drawPolyline(QPolygon({QPoint(20, 28), QPoint(32, 40), QPoint(44, 28)}));
        p.drawPolyline(QPolygon({QPoint(10, 40), QPoint(10, 54), QPoint(54, 54), QPoint(54, 40)}));
        break;
    case 1: // "i" in a circle
        p.drawEllipse(QPoint(32, 32), 24, 24);
        p.drawLine(32, 28, 32, 46);
        p.drawPoint(32, 18);
        break;
    case 2: // stacked records
        for (int k = 0; k < 3; ++k)
            p.drawRoundedRect(QRect(12, 10 + k * 16, 40, 10), 3, 3);
        break;
    case 3: // sheet with a check mark
        p.drawRect(QRect(14, 8, 36, 48));
        p.drawPolyline(QPolygon({QPoint(22, 32), QPoint(30, 42), QPoint(44, 22)}));
        break;
    case 4: // two sliders
        p.drawLine(10, 22, 54, 22);
        p.drawLine(10, 44, 54, 44);
        // The brush is set only here, to fill the two slider knobs. No other case draws after it.
        p.setBrush(c);
        p.drawEllipse(QPoint(24, 22), 6, 6);
        p.drawEllipse(QPoint(42, 44), 6, 6);
        break;
    default: // arrow out of a door
        p.drawPolyline(QPolygon({QPoint(36, 14), QPoint(14, 14), QPoint(14, 50), QPoint(36, 50)}));
        p.drawLine(26, 32, 54, 32);
        p.drawPolyline(QPolygon({QPoint(44, 22), QPoint(54, 32), QPoint(44, 42)}));
        break;
    }
    // The painter must be done with pm before QIcon takes the pixmap.
    p.end();
    return QIcon(pm);
}

} // namespace NavIcons
