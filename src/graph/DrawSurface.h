#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

#include <cstdint>

// A colour as the program stores it: red in the low byte, green in the next, blue in the
// third (0x00BBGGRR).
using OleColor = uint32_t;

// Something the graph and the printed pages draw on: a picture, an image or a printer page.
// Every length is in twips (1/1440 inch) from the top left corner of the drawable area,
// except the device points of Polygon, which are in the device's own units.
//
// The print position works as on a classic drawing target: a text is printed with its top
// left corner at (CurrentX, CurrentY); printed without a line end it moves CurrentX past the
// text, with a line end it moves CurrentY down by the text's height and CurrentX back to 0.
// A line or a box leaves the print position at its end point.
class DrawSurface
{
public:
    // Line styles of DrawStyle.
    static constexpr int StyleSolid = 0;
    static constexpr int StyleDashDotDot = 4;
    // Fill styles of FillStyle.
    static constexpr int FillSolid = 0;
    static constexpr int FillTransparent = 1;

    virtual ~DrawSurface() = default;

    // ---- Print position ----
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // ---- Font and text ----
    virtual QString FontName() const = 0;
    virtual void setFontName(const QString &name) = 0;
    virtual double FontSize() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual bool FontBold() const = 0;
    virtual void setFontBold(bool bold) = 0;
    // Measured in the current font on this surface. An empty text is one line high.
    virtual double TextWidth(const QString &text) const = 0;
    virtual double TextHeight(const QString &text) const = 0;
    virtual void Print(const QString &text, bool lineEnd) = 0;

    // ---- Pens, colours and shapes ----
    virtual OleColor ForeColor() const = 0;
    virtual void setForeColor(OleColor c) = 0;
    virtual OleColor BackColor() const = 0;
    virtual void setBackColor(OleColor c) = 0;
    virtual OleColor FillColor() const = 0;
    virtual void setFillColor(OleColor c) = 0;
    virtual int FillStyle() const = 0;
    virtual void setFillStyle(int style) = 0;
    // Pen width in device pixels.
    virtual double DrawWidth() const = 0;
    virtual void setDrawWidth(double width) = 0;
    virtual int DrawStyle() const = 0;
    virtual void setDrawStyle(int style) = 0;

    // A line in the fore colour, or in the colour given.
    void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, ForeColor()); }
    virtual void Line(double x1, double y1, double x2, double y2, OleColor c) = 0;
    // The outline of a box between two corners (never filled).
    virtual void Box(double x1, double y1, double x2, double y2, OleColor c) = 0;
    // A polygon through device points, filled with the fill colour when the fill style is
    // solid and outlined in the fore colour.
    virtual void Polygon(const QVector<QPoint> &devicePoints) = 0;
    // Clears the whole surface to its back colour; the print position goes to 0, 0.
    virtual void Cls() = 0;

    // ---- Size and device ----
    // The drawable area (ScaleWidth, ScaleHeight) and the whole page or picture (Width,
    // Height), in twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // Resizes a picture; pages keep their size.
    virtual void Resize(double width, double height) = 0;
    virtual bool IsPrinter() const = 0;
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // ---- Pages (printer surfaces fill these in; a picture has one page and no document) ----
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void KillDoc() {}
};
