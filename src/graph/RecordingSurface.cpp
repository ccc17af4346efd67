/*
 * Logs each drawing call as a SurfaceOp instead of drawing, so tests and page counting can read
 * back what a print would have done. makeOp stamps each entry with the colours, pen, font and page
 * in force at the call. Line and Box then put their own colour in place of the fore colour. Line,
 * Box, Cls and NewPage move the print position as a drawing surface would, so a later Print lands
 * where expected. NewPage raises the page number that later entries carry and that pageCount
 * reports.
 */
#include "RecordingSurface.h"

#include <algorithm>
#include <stdexcept>

RecordingSurface::RecordingSurface(double scaleWidth, double scaleHeight, bool isPrinter, double twipsPerPixel)
    : m_scaleWidth(scaleWidth), m_scaleHeight(scaleHeight), m_width(scaleWidth), m_height(scaleHeight),
      m_isPrinter(isPrinter), m_tpp(twipsPerPixel)
{
}

double RecordingSurface::TextWidth(const QString &text) const
{
    qsizetype widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, line.size());
    // A 9-point font gives 72 twips a character: "abc\r\nde" has a longest line of 3, so it is 216
    // twips wide. An empty text is one empty line, 0 wide.
    return double(widest) * FontSize() * 8;
}

double RecordingSurface::TextHeight(const QString &text) const
{
    // textLines always gives at least one line, so an empty text is 216 twips tall at 9 points,
    // and "a\nb" is 432.
    return double(textLines(text).size()) * FontSize() * 24;
}

SurfaceOp RecordingSurface::makeOp(SurfaceOp::Kind kind) const
{
    SurfaceOp op;
    op.kind = kind;
    op.color = ForeColor();
    op.fillColor = FillColor();
    op.fillStyle = FillStyle();
    op.drawWidth = DrawWidth();
    op.drawStyle = DrawStyle();
    op.fontName = FontName();
    op.fontSize = FontSize();
    op.bold = FontBold();
    op.page = m_page;
    return op;
}

void RecordingSurface::putText(double x, double y, const QString &text)
{
    SurfaceOp op = makeOp(SurfaceOp::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    m_ops.push_back(op);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, OleColor c)
{
    SurfaceOp op = makeOp(SurfaceOp::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    // The colour passed replaces the ForeColor that makeOp recorded.
    op.color = c;
    m_ops.push_back(op);
    // The print position follows the line's end, so a Print after a Line starts where the line
    // stopped.
    moveTo(x2, y2);
}

void RecordingSurface::Box(double x1, double y1, double x2, double y2, OleColor c)
{
    SurfaceOp op = makeOp(SurfaceOp::Box);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = c;
    m_ops.push_back(op);
    moveTo(x2, y2);
}

void RecordingSurface::Polygon(const QVector<QPoint> &devicePoints)
{
    SurfaceOp op = makeOp(SurfaceOp::Polygon);
    // The points are already device units and are kept as given; the print position does not move.
    op.points = devicePoints;
    m_ops.push_back(op);
}

void RecordingSurface::Cls()
{
    m_ops.push_back(makeOp(SurfaceOp::Cls));
    moveTo(0, 0);
}

void RecordingSurface::setPageSize(double width, double height)
{
    // Only the physical size changes; ScaleWidth and ScaleHeight keep the drawable area, so a page
    // with margins reports both.
    m_width = width;
    m_height = height;
}

void RecordingSurface::Resize(double width, double height)
{
    SurfaceOp op = makeOp(SurfaceOp::Resize);
    op.x2 = width;
    op.y2 = height;
    m_ops.push_back(op);
    // Drawable and physical size become equal again, undoing any setPageSize.
    m_scaleWidth = m_width = width;
    m_scaleHeight = m_height = height;
}

void RecordingSurface::NewPage()
{
    // With failOnPage(2) and m_page at 1, the first NewPage throws before the counter moves or
    // anything is logged, so pageCount stays 1.
    if (m_failPage > 0 && m_page + 1 == m_failPage)
        throw std::runtime_error("The printer refused a new page.");
    ++m_page;
    // Stamped after the increment, so the NewPage entry carries the number of the page it starts.
    m_ops.push_back(makeOp(SurfaceOp::NewPage));
    moveTo(0, 0);
}

void RecordingSurface::EndDoc()
{
    m_ops.push_back(makeOp(SurfaceOp::EndDoc));
}

void RecordingSurface::KillDoc()
{
    m_ops.push_back(makeOp(SurfaceOp::KillDoc));
}

std::vector<SurfaceOp> RecordingSurface::opsOf(SurfaceOp::Kind kind) const
{
    std::vector<SurfaceOp> out;
    // copy_if keeps the log's order.
    std::copy_if(m_ops.begin(), m_ops.end(), std::back_inserter(out), [kind](const SurfaceOp &op) { return op.kind == kind; });
    return out;
}

QStringList RecordingSurface::texts() const
{
    QStringList out;
    for (const SurfaceOp &op : m_ops)
        if (op.kind == SurfaceOp::Text)
            out << op.text;
    return out;
}
