/*
 * Keeps the font and print position shared by every surface: each font setter stores its value and
 * then calls fontChanged, and Print advances the position after putText has drawn.
 */
#include "SurfaceBase.h"

void SurfaceBase::setFontName(const QString &name)
{
    m_fontName = name;
    fontChanged();
}

void SurfaceBase::setFontSize(double points)
{
    m_fontSize = points;
    fontChanged();
}

void SurfaceBase::setFontBold(bool bold)
{
    m_bold = bold;
    fontChanged();
}

void SurfaceBase::Print(const QString &text, bool lineEnd)
{
    putText(m_x, m_y, text);
    if (lineEnd) {
        m_y += TextHeight(text);
        m_x = 0;
    } else {
        m_x += TextWidth(text);
    }
}

QStringList SurfaceBase::textLines(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    return t.split(QLatin1Char('\n'));
}
