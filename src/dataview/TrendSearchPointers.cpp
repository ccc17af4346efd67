/*
 * Draws the two event pointers as 32 x 32 transparent pixmaps with QPainter and wraps each in a
 * QCursor. Each cursor is held in a function-local static, so it is drawn once on first call and
 * later calls return copies. Each hot spot sits on a corner of its drawing: the chart's where the
 * axes meet, the table's at its top-left.
 */
#include "TrendSearchPointers.h"

#include <QPainter>
#include <QPolygon>

namespace TrendSearchPointers {

QPixmap chartPicture()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    // Axes with tick marks.
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(3, 2, 3, 28);
    g.drawLine(3, 28, 30, 28);
    for (int i = 8; i <= 28; i += 5) {
        // With i = 8, 13, 18, 23 and 28, the y ticks fall at 23, 18, 13, 8 and 3, left of the
        // axis, and the x ticks hang below it from 28 to 30.
        g.drawLine(1, 28 - (i - 3), 3, 28 - (i - 3));
        g.drawLine(i, 28, i, 30);
    }
    // Three curves that rise and cross.
    const struct { QColor colour; QPolygon line; } curves[] = {
        {Qt::blue, QPolygon({QPoint(4, 24), QPoint(12, 20), QPoint(20, 12), QPoint(29, 8)})},
        {Qt::darkGreen, QPolygon({QPoint(4, 18), QPoint(12, 22), QPoint(20, 16), QPoint(29, 4)})},
        {Qt::red, QPolygon({QPoint(4, 26), QPoint(12, 14), QPoint(20, 18), QPoint(29, 12)})},
    };
    for (const auto &c : curves) {
        g.setPen(QPen(c.colour, 1));
        g.drawPolyline(c.line);
    }
    return p;
}

QPixmap tablePicture()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    const int left = 2, top = 3, width = 28, row = 5, rows = 5;
    g.fillRect(left, top, width, row, Qt::gray);
    // The grey header takes y 3 to 8 and the white body y 8 to 28; the red fill then paints over
    // the second body row, y 13 to 18.
    g.fillRect(left, top + row, width, row * (rows - 1), Qt::white);
    g.fillRect(left, top + row * 2, width, row, Qt::red);
    g.setPen(QPen(Qt::black, 1));
    for (int r = 0; r <= rows; ++r)
        g.drawLine(left, top + r * row, left + width, top + r * row);
    for (const int x : {left, left + 8, left + width})
        g.drawLine(x, top, x, top + rows * row);
    return p;
}

QCursor chart()
{
    // The hot spot (3, 28) is the corner where the drawn axes meet.
    static const QCursor c(chartPicture(), 3, 28);
    return c;
}

QCursor table()
{
    static const QCursor c(tablePicture(), 2, 3);
    return c;
}

} // namespace TrendSearchPointers
