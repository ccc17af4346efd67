#include "frmPrint.h"

#include "DrawSurface.h"
#include "GraphPass.h"
#include "PrintTablePages.h"
#include "RunTime.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

namespace {

constexpr OleColor Black = 0;

bool isNumber(const QString &text)
{
    return RunTime::isNumeric(text.trimmed());
}

} // namespace

frmPrint::frmPrint(PrintJob job) : FontName(QGuiApplication::font().family()), m_job(job)
{
    m_job.DataLineWidth = PrintJob::boundedWidth(m_job.DataLineWidth);
    m_job.ScaleLineWidth = PrintJob::boundedWidth(m_job.ScaleLineWidth);
}

void frmPrint::PrintTitle(DrawSurface &t) const
{
    t.setForeColor(Black);
    if (t.IsPrinter())
        t.setFontName(FontName);
    t.setFontSize(12);
    t.setFontBold(true);
    t.setCurrentX(10);
    t.setCurrentY(10);
    t.Print(QStringLiteral("QUARDO Data Logger"), false);
    t.Print(m_job.kindText(), false);
    t.setFontSize(9);
    const QString date = RunTime::formatDate(now(), QStringLiteral("General Date"));
    t.setCurrentX(t.ScaleWidth() - t.TextWidth(date) - 300);
    t.setCurrentY(10);
    t.Print(date, true);
    t.setFontBold(false);
}

void frmPrint::PrintRow(DrawSurface &t, const QStringList &cells) const
{
    const double advance = 1.1 * t.TextHeight(QStringLiteral("W"));
    t.setCurrentX(ColumnX[0]);
    const int count = std::min<int>(int(cells.size()), ColumnCount);
    for (int c = 0; c < count; ++c) {
        const QString &text = cells[c];
        const double left = ColumnX[size_t(c)];
        // A code that centres or right-aligns reads the next column's edge.
        const auto width = [&] { return ColumnX.at(size_t(c) + 1) - left; };
        const double tw = t.TextWidth(text);
        double offset = 0;
        switch (Align[size_t(c)]) {
        case AlignCentre: offset = (width() - tw) / 2; break;
        case AlignRight: offset = (width() - tw) - 0.2 * width(); break;
        case AlignNumberRight:
            offset = isNumber(text) ? (width() - tw) - 0.2 * width() : (width() - tw) / 2;
            break;
        case AlignDashOrNumber:
            offset = text.contains(QStringLiteral("---")) || isNumber(text) ? (width() - tw) / 2 : 0;
            break;
        default: break;
        }
        t.setCurrentX(left + offset);
        t.Print(text, false);
    }
    t.setCurrentY(t.CurrentY() + advance);
}

void frmPrint::Rule(DrawSurface &t) const
{
    t.setDrawWidth(1);
    t.setCurrentX(0);
    const double y = t.CurrentY() + 30;
    t.Line(0, y, t.ScaleWidth(), y, Black);
}

bool frmPrint::BreakPage(DrawSurface &t, bool lastRow) const
{
    if (lastRow || !t.IsPrinter() || !(t.CurrentY() > 0.95 * t.ScaleHeight()))
        return false;
    t.NewPage();
    PrintTitle(t);
    // A tenth of the page's width, not of its height, as every list page has it.
    t.setCurrentY(0.1 * t.ScaleWidth());
    return true;
}

void frmPrint::PrintDocument(DrawSurface &t)
{
    PrintTitle(t);
    if (m_job.printsGraph()) {
        PrintGraphPage(t);
        t.EndDoc();
        return;
    }
    switch (m_job.DataType) {
    case 1:
    case 2:
        PrintTablePages::PrintGridTable(*this, t);
        break;
    case 9:
        // The data view empties a bar hole trend's table: its information stands alone.
        break;
    case 4:
        PrintTablePages::PrintLastCalibration(*this, t);
        break;
    default:
        break;
    }
    t.EndDoc();
}

void frmPrint::PrintGraphPage(DrawSurface &t)
{
    const double w = t.ScaleWidth();
    const double h = t.ScaleHeight();
    m_graph.setSetDrawLeft(float(0.02 * w));
    m_graph.setSetDrawTop(float(0.40 * h));
    m_graph.setSetDrawWidth(float(0.95 * w));
    m_graph.setSetDrawHeight(float(0.45 * h));
    m_graph.setDrawObj(&t);
    // The hidden graph's own frame: 0.95 of the page's width, 0.45 of its height.
    const PictureFrame frame{0.95 * double(int32_t(t.Width())), 0.45 * double(int32_t(t.Height())), 252};
    GraphPass::Refresh(m_graph, nullptr, frame);
    m_graph.setDrawObj(nullptr);
}
