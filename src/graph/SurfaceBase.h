#pragma once

#include "DrawSurface.h"

#include <QStringList>

// The state every surface keeps alike: print position, font, colours and pen. Print moves
// the print position the same way on every surface; the surface only puts the text down.
class SurfaceBase : public DrawSurface
{
public:
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }

    QString FontName() const override { return m_fontName; }
    void setFontName(const QString &name) override;
    double FontSize() const override { return m_fontSize; }
    void setFontSize(double points) override;
    bool FontBold() const override { return m_bold; }
    void setFontBold(bool bold) override;
    void Print(const QString &text, bool lineEnd) override;

    OleColor ForeColor() const override { return m_fore; }
    void setForeColor(OleColor c) override { m_fore = c; }
    OleColor BackColor() const override { return m_back; }
    void setBackColor(OleColor c) override { m_back = c; }
    OleColor FillColor() const override { return m_fill; }
    void setFillColor(OleColor c) override { m_fill = c; }
    int FillStyle() const override { return m_fillStyle; }
    void setFillStyle(int style) override { m_fillStyle = style; }
    double DrawWidth() const override { return m_drawWidth; }
    void setDrawWidth(double width) override { m_drawWidth = width; }
    int DrawStyle() const override { return m_drawStyle; }
    void setDrawStyle(int style) override { m_drawStyle = style; }
    using DrawSurface::Line;

protected:
    // The lines of a text as drawn: split at line feeds, carriage returns dropped.
    static QStringList textLines(const QString &text);
    // Puts a text down with its top left corner at x, y.
    virtual void putText(double x, double y, const QString &text) = 0;
    // Called after the face, size or bold flag changed.
    virtual void fontChanged() {}
    void moveTo(double x, double y)
    {
        m_x = x;
        m_y = y;
    }

private:
    double m_x = 0;
    double m_y = 0;
    QString m_fontName;
    double m_fontSize = 9;
    bool m_bold = false;
    OleColor m_fore = 0;
    OleColor m_back = 0xFFFFFF;
    OleColor m_fill = 0;
    int m_fillStyle = FillTransparent;
    double m_drawWidth = 1;
    int m_drawStyle = StyleSolid;
};
