/*
 * Carries out the twip-based drawing calls with a QPainter on any QPaintDevice. Twips are divided
 * by the device's twips per pixel, taken from its logical dpi when painting begins. beginPainting
 * and endPainting bracket the painter's use. Drawing calls do nothing while the painter is
 * inactive, though Line and Box still move the current point. The pen is cached by colour, width
 * and style, and the cache is forgotten wherever the painter's pen is set some other way.
 */
#include "PainterSurface.h"

#include "TwipsRect.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPolygon>

#include <algorithm>

PainterSurface::PainterSurface(QPaintDevice *device, bool isPrinter)
    : m_isPrinter(isPrinter)
{
    beginPainting(device);
}

PainterSurface::~PainterSurface()
{
    endPainting();
}

QColor PainterSurface::toQColor(OleColor c)
{
    // The low byte is red, then green, then blue; the top byte is ignored, so 0x0000FF is pure
    // red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void PainterSurface::endPainting()
{
    forgetPen();
    if (m_painter.isActive())
        m_painter.end();
}

void PainterSurface::beginPainting(QPaintDevice *device)
{
    m_device = device;
    // A newly begun painter starts with a default pen, so the cached pen key no longer holds.
    forgetPen();
    if (!m_device)
        return;
    // For example, 96 dpi gives 15 twips per pixel; a dpi of 0 counts as 1.
    m_tppX = 1440.0 / std::max(1, m_device->logicalDpiX());
    m_tppY = 1440.0 / std::max(1, m_device->logicalDpiY());
    if (m_painter.begin(m_device)) {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painter.setFont(currentFont());
    }
}

QFont PainterSurface::currentFont() const
{
    QFont f = FontName().isEmpty() ? QGuiApplication::font() : QFont(FontName());
    f.setPointSizeF(std::max(1.0, FontSize()));
    f.setBold(FontBold());
    return f;
}

void PainterSurface::fontChanged()
{
    if (m_painter.isActive())
        m_painter.setFont(currentFont());
}

double PainterSurface::penWidth() const
{
    const double width = std::max(1.0, DrawWidth());
    if (!m_isPrinter)
        return width;
    // A dot of a printer is a hairline that hardly shows (a twip on a 1440 dpi page): on paper
    // each unit of a pen width is at least a screen pixel wide, so curves, markers, frames and
    // rules print as wide as they show on screen, a thick rule still as thick beside a thin one.
    return width * std::max(1.0, Twips::PerPixel / m_tppX);
}

QPen PainterSurface::pen(OleColor c) const
{
    QPen p(toQColor(c));
    p.setWidthF(penWidth());
    p.setCapStyle(Qt::FlatCap);
    // A dashed style shows only on a thin pen, as on the classic targets.
    if (DrawStyle() == StyleDashDotDot && DrawWidth() <= 1)
        p.setStyle(Qt::DashDotDotLine);
    return p;
}

void PainterSurface::usePen(OleColor c)
{
    const PenKey key{c, DrawWidth(), DrawStyle()};
    // The painter's pen is set again only when colour, width or style changed since it was last
    // set here.
    if (m_penKnown && key == m_pen)
        return;
    m_painter.setPen(pen(c));
    m_pen = key;
    m_penKnown = true;
}

double PainterSurface::TextWidth(const QString &text) const
{
    if (!m_device)
        return 0;
    const QFontMetricsF fm(currentFont(), m_device);
    double widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    // The widest line of a text with several lines, in twips.
    return widest * m_tppX;
}

double PainterSurface::TextHeight(const QString &text) const
{
    if (!m_device)
        return 0;
    const QFontMetricsF fm(currentFont(), m_device);
    // Each line counts one font height, so a text of two lines is twice as high as "8".
    return fm.height() * double(textLines(text).size()) * m_tppY;
}

void PainterSurface::putText(double x, double y, const QString &text)
{
    if (!m_painter.isActive())
        return;
    const QFontMetricsF fm(currentFont(), m_device);
    m_painter.setPen(toQColor(ForeColor()));
    // Text sets the painter's pen directly to the fore colour, so the cache must be dropped for
    // the next usePen to set its own pen again.
    forgetPen();
    double top = y / m_tppY;
    for (const QString &line : textLines(text)) {
        // drawText places the baseline, so the font's ascent is added to make y the top of the
        // line.
        m_painter.drawText(QPointF(x / m_tppX, top + fm.ascent()), line);
        top += fm.height();
    }
}

void PainterSurface::Line(double x1, double y1, double x2, double y2, OleColor c)
{
    if (m_painter.isActive()) {
        usePen(c);
        const QPointF a(x1 / m_tppX, y1 / m_tppY);
        const QPointF b(x2 / m_tppX, y2 / m_tppY);
        // A line of no length still marks its point.
        if (a == b)
            m_painter.drawPoint(a);
        else
            m_painter.drawLine(a, b);
    }
    moveTo(x2, y2);
}

void PainterSurface::Box(double x1, double y1, double x2, double y2, OleColor c)
{
    if (m_painter.isActive()) {
        usePen(c);
        m_painter.setBrush(Qt::NoBrush);
        // normalized accepts the corners in either order.
        m_painter.drawRect(QRectF(QPointF(x1 / m_tppX, y1 / m_tppY), QPointF(x2 / m_tppX, y2 / m_tppY)).normalized());
    }
    moveTo(x2, y2);
}

void PainterSurface::Polygon(const QVector<QPoint> &devicePoints)
{
    if (!m_painter.isActive())
        return;
    usePen(ForeColor());
    if (FillStyle() == FillSolid)
        m_painter.setBrush(toQColor(FillColor()));
    else
        m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolygon(QPolygon(devicePoints));
    // The brush is reset so that later drawing is not filled by this polygon's fill colour.
    m_painter.setBrush(Qt::NoBrush);
}

void PainterSurface::Cls()
{
    if (m_painter.isActive()) {
        m_painter.save();
        // The Source mode replaces the pixels instead of blending onto them; save and restore keep
        // the painter's own mode and brush.
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.fillRect(QRect(0, 0, m_device->width(), m_device->height()), toQColor(BackColor()));
        m_painter.restore();
    }
    forgetPen();
    moveTo(0, 0);
}

double PainterSurface::ScaleWidth() const
{
    // Device pixels times twips per pixel: 256 pixels at 15 give 3840 twips.
    return m_device ? m_device->width() * m_tppX : 0;
}

double PainterSurface::ScaleHeight() const
{
    return m_device ? m_device->height() * m_tppY : 0;
}

double PainterSurface::Width() const
{
    return ScaleWidth();
}

double PainterSurface::Height() const
{
    return ScaleHeight();
}
