#include "frmPrint.h"

#include "DrawSurface.h"
#include "GraphPass.h"
#include "AppSettings.h"
#include "PrintCalibrationHistory.h"
#include "PrintEventList.h"
#include "PrintTablePages.h"
#include "PrintTrendInfo.h"
#include "RunTime.h"
#include "StoredEventLogSource.h"
#include "TrendGraphFill.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <stdexcept>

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
    const QString date = RunTime::generalDate(now());
    t.setCurrentX(t.ScaleWidth() - t.TextWidth(date) - 300);
    t.setCurrentY(10);
    t.Print(date, true);
    t.setFontBold(false);
}

void frmPrint::PrintRow(DrawSurface &t, const QStringList &cells) const
{
    const double advance = 1.1 * t.TextHeight(QStringLiteral("W"));
    // A blank's width stays free before the next printed cell.
    const double blank = t.TextWidth(QStringLiteral(" "));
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
        // A text runs on over empty cells; one wider than the room up to the next printed cell
        // is printed smaller from its column's left edge, so that it never overprints that cell.
        double right = t.ScaleWidth();
        for (int n = c + 1; n < count; ++n)
            if (!cells[n].isEmpty()) {
                right = ColumnX[size_t(n)];
                break;
            }
        const double room = right - left - blank;
        if (tw > room && room > 0) {
            const double points = t.FontSize();
            t.setFontSize(points * room / tw);
            t.setCurrentX(left);
            t.Print(text, false);
            t.setFontSize(points);
            continue;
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

void frmPrint::setColumns(std::initializer_list<double> fractions, double width)
{
    size_t c = 0;
    for (const double f : fractions)
        ColumnX.at(c++) = f * width;
}

void frmPrint::ThickRule(DrawSurface &t, double right) const
{
    t.setDrawWidth(4);
    t.setCurrentX(0);
    const double y = t.CurrentY() + 30;
    t.Line(0, y, right, y, Black);
    t.setDrawWidth(1);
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
        PrintTrendInfo::print(*this, t);
        PrintTablePages::PrintGridTable(*this, t);
        break;
    case 9:
        // The data view empties a bar hole trend's table: its information stands alone.
        PrintTrendInfo::print(*this, t);
        break;
    case 3:
        PrintCalibrationHistory::print(*this, t);
        break;
    case 4:
        PrintTablePages::PrintLastCalibration(*this, t);
        break;
    default:
        if (m_job.Events) {
            PrintEventList::print(*this, t, *m_job.Events);
        } else {
            StoredEventLogSource stored(m_job.DatabasePath);
            PrintEventList::print(*this, t, stored);
        }
        break;
    }
    t.EndDoc();
}

void frmPrint::FillPrintGraph()
{
    TrendGraphFill::Inputs in;
    in.catUnit = m_job.CurrentGraphUnit;
    in.irUnit = m_job.CurrentGraphUnitIR;
    for (size_t g = 0; g < in.colours.size(); ++g)
        in.colours[g] = OleColor(modMain::GraphGasColors[g]);
    in.dataLineWidth = m_job.DataLineWidth;
    in.scaleLineWidth = m_job.ScaleLineWidth;
    if (m_job.DataType == 1 || m_job.DataType == 9) {
        if (!m_job.IntervalData)
            throw std::logic_error("The interval trend to print was not given.");
        TrendGraphFill::fillPrint(m_graph, *m_job.IntervalData, in);
    } else {
        if (!m_job.AlarmData)
            throw std::logic_error("The alarm trend to print was not given.");
        TrendGraphFill::fillPrint(m_graph, *m_job.AlarmData, in);
    }
}

void frmPrint::PrintGraphPage(DrawSurface &t)
{
    if (m_job.DataType != 9)
        PrintTrendInfo::print(*this, t);
    const double w = t.ScaleWidth();
    const double h = t.ScaleHeight();
    m_graph.setSetDrawLeft(float(0.02 * w));
    m_graph.setSetDrawTop(float(0.40 * h));
    m_graph.setSetDrawWidth(float(0.95 * w));
    m_graph.setSetDrawHeight(float(0.45 * h));
    // The graph draws on the page only while the page exists.
    struct Target
    {
        uclVyxGraph &graph;
        ~Target() { graph.setDrawObj(nullptr); }
    } target{m_graph};
    m_graph.setDrawObj(&t);
    // The graph's texts in the page's font made bold (the title above it is set back to
    // regular for the information in between).
    t.setFontBold(true);
    // The hidden graph's own frame: 0.95 of the page's width, 0.45 of its height.
    const PictureFrame frame{0.95 * double(int32_t(t.Width())), 0.45 * double(int32_t(t.Height())), 252};
    GraphPass::Refresh(m_graph, nullptr, frame);
}
