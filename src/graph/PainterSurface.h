#pragma once

#include "SurfaceBase.h"

#include <QColor>
#include <QFont>
#include <QPainter>

class QPaintDevice;

// A surface over any paint device (an image, a printer). Twips become device units through
// the device's resolution: 15 twips per pixel on a 96 dpi image, 1 on a 1440 dpi printer.
// Drawing is not antialiased, so a line lands on the pixels its ends name.
class PainterSurface : public SurfaceBase
{
public:
    // The device must outlive the surface; painting starts at once.
    explicit PainterSurface(QPaintDevice *device, bool isPrinter = false);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    static QColor toQColor(OleColor c);

    double TextWidth(const QString &text) const override;
    double TextHeight(const QString &text) const override;
    using DrawSurface::Line;
    void Line(double x1, double y1, double x2, double y2, OleColor c) override;
    void Box(double x1, double y1, double x2, double y2, OleColor c) override;
    void Polygon(const QVector<QPoint> &devicePoints) override;
    void Cls() override;

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double Width() const override;
    double Height() const override;
    void Resize(double, double) override {}
    bool IsPrinter() const override { return m_isPrinter; }
    double TwipsPerPixelX() const override { return m_tppX; }
    double TwipsPerPixelY() const override { return m_tppY; }

protected:
    // Ends painting (before a device changes or is handed on) and starts it again.
    void endPainting();
    void beginPainting(QPaintDevice *device);
    QPainter &painter() { return m_painter; }
    QPaintDevice *device() const { return m_device; }

    void putText(double x, double y, const QString &text) override;
    void fontChanged() override;

private:
    QFont currentFont() const;
    // The pen width in device units: DrawWidth, widened on paper (see the definition).
    double penWidth() const;
    QPen pen(OleColor c) const;
    // Sets the pen of pen(c) unless the painter holds it already: a graph draws tens of
    // thousands of lines in one colour, and a pen made for each costs more than the line.
    void usePen(OleColor c);
    void forgetPen() { m_penKnown = false; }

    // What the pen set last by usePen was made from, while the painter still holds it.
    struct PenKey
    {
        OleColor colour = 0;
        double width = 0;
        int style = 0;
        bool operator==(const PenKey &) const = default;
    };

    QPaintDevice *m_device = nullptr;
    QPainter m_painter;
    bool m_isPrinter;
    double m_tppX = 15;
    double m_tppY = 15;
    PenKey m_pen;
    bool m_penKnown = false;
};
