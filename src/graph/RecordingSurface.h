#pragma once

#include "SurfaceBase.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

// One drawing operation as a recording surface logged it, with the pen, colours and font
// in force at that moment.
struct SurfaceOp
{
    enum Kind { Line, Box, Text, Polygon, Cls, Resize, NewPage, EndDoc, KillDoc };
    Kind kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line and box ends; a text's top left in x1, y1
    OleColor color = 0;                    // line or box colour; text and polygon fore colour
    OleColor fillColor = 0;
    int fillStyle = 0;
    double drawWidth = 1;
    int drawStyle = 0;
    QString text;
    bool lineEnd = false;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    QVector<QPoint> points; // polygon device points
    int page = 1;           // page the operation was drawn on
};

// A surface that draws nothing and logs every operation, for tests and for counting the
// pages a print job would take. Its text metrics are fixed so that places can be worked
// out by hand:
//   TextWidth  = characters of the longest line x font size x 8 twips
//   TextHeight = lines x font size x 24 twips (an empty text is one line)
// (a 9-point font: 72 twips a character, 216 twips a line). Line breaks are "\n", with or
// without "\r" before them. Size, printer flag and twips per pixel are set at construction.
class RecordingSurface : public SurfaceBase
{
public:
    RecordingSurface(double scaleWidth, double scaleHeight, bool isPrinter = false, double twipsPerPixel = 15);

    double TextWidth(const QString &text) const override;
    double TextHeight(const QString &text) const override;
    using DrawSurface::Line;
    void Line(double x1, double y1, double x2, double y2, OleColor c) override;
    void Box(double x1, double y1, double x2, double y2, OleColor c) override;
    void Polygon(const QVector<QPoint> &devicePoints) override;
    void Cls() override;

    double ScaleWidth() const override { return m_scaleWidth; }
    double ScaleHeight() const override { return m_scaleHeight; }
    double Width() const override { return m_width; }
    double Height() const override { return m_height; }
    // The physical size when it differs from the drawable area (a page with margins).
    void setPageSize(double width, double height);
    void Resize(double width, double height) override;
    bool IsPrinter() const override { return m_isPrinter; }
    double TwipsPerPixelX() const override { return m_tpp; }
    double TwipsPerPixelY() const override { return m_tpp; }

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    // Makes NewPage throw std::runtime_error when it would start this page (2 = the second
    // page); 0 never fails.
    void failOnPage(int page) { m_failPage = page; }

    const std::vector<SurfaceOp> &ops() const { return m_ops; }
    // The operations of one kind, in order.
    std::vector<SurfaceOp> opsOf(SurfaceOp::Kind kind) const;
    // The texts printed, in order.
    QStringList texts() const;
    int pageCount() const { return m_page; }
    void clearLog() { m_ops.clear(); }

protected:
    void putText(double x, double y, const QString &text) override;

private:
    SurfaceOp makeOp(SurfaceOp::Kind kind) const;

    double m_scaleWidth;
    double m_scaleHeight;
    double m_width;
    double m_height;
    bool m_isPrinter;
    double m_tpp;
    int m_page = 1;
    int m_failPage = 0;
    std::vector<SurfaceOp> m_ops;
};
