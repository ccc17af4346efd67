/*
 * Paints the status lamp as an antialiased circle in its packed RGB back and border colours; each
 * setter stores the value and schedules a repaint, so several changes cost one paint.
 */
#include "Lamp.h"

#include "KitValues.h"

#include <QPainter>

#include <algorithm>

Lamp::Lamp(QWidget *parent) : QWidget(parent) {}

void Lamp::setBackColor(int32_t rgb)
{
    m_back = rgb;
    update();
}

void Lamp::setBorderColor(int32_t rgb)
{
    m_border = rgb;
    update();
}

void Lamp::setColors(int32_t back, int32_t border)
{
    m_back = back;
    m_border = border;
    update();
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(KitValues::color(m_border));
    pen.setWidth(2);
    p.setPen(pen);
    p.setBrush(KitValues::color(m_back));
    // A circle as large as the lamp's shorter side, centred.
    const qreal d = std::max<qreal>(0, std::min(width(), height()) - 2);
    // For example a 30x20 widget gives an 18-pixel circle centred in it; taking 2 off leaves room
    // for the 2-pixel pen, whose stroke straddles the outline.
    p.drawEllipse(QRectF(0, 0, d, d).translated(rect().center() - QRectF(0, 0, d, d).center()));
}
