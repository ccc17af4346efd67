#include "Lamp.h"

#include "KitValues.h"

#include <QPainter>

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
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.drawRoundedRect(r, 3, 3);
}
