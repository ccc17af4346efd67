#include "PrintEngine.h"

#include "DrawSurface.h"
#include "RunTime.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

namespace {

constexpr OleColor Black = 0;
// The title's date ends this far from the page's right edge (twips).
constexpr double DateRightMargin = 300;

bool isNumber(const QString &text)
{
    return RunTime::isNumeric(text.trimmed());
}

} // namespace

PrintEngine::PrintEngine(PrintJob job) : FontName(QGuiApplication::font().family()), m_job(job)
{
    m_job.DataLineWidth = PrintJob::boundedWidth(m_job.DataLineWidth);
    m_job.ScaleLineWidth = PrintJob::boundedWidth(m_job.ScaleLineWidth);
}

void PrintEngine::PrintTitle(DrawSurface &t) const
{
    t.setForeColor(Black);
    if (t.IsPrinter())
        t.setFontName(FontName);
    t.setFontSize(12);
    t.setFontBold(true);
    t.setCurrentX(10);
    t.setCurrentY(10);
    const QString title = QStringLiteral("QUARDO Data Logger");
    const double titleBottom = 10 + t.TextHeight(title);
    t.Print(title, false);
    t.Print(m_job.kindText(), false);
    t.setFontSize(9);
    const QString date = RunTime::generalDate(now());
    t.setCurrentX(t.ScaleWidth() - t.TextWidth(date) - DateRightMargin);
    t.setCurrentY(10);
    t.Print(date, true);
    // A trend printed with only part of its samples says so on every page: no page of it
    // passes for the whole log.
    const QString cutShort = m_job.samplesCutShort();
    if (!cutShort.isEmpty()) {
        t.setCurrentX(10);
        t.setCurrentY(titleBottom);
        const double room = t.ScaleWidth() - 10 - DateRightMargin;
        const double width = t.TextWidth(cutShort);
        if (width > room && room > 0)
            t.setFontSize(9 * room / width);
        t.Print(cutShort, true);
        t.setFontSize(9);
    }
    t.setFontBold(false);
}

void PrintEngine::PrintRow(DrawSurface &t, const QStringList &cells) const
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

void PrintEngine::Rule(DrawSurface &t) const
{
    t.setDrawWidth(1);
    t.setCurrentX(0);
    const double y = t.CurrentY() + 30;
    t.Line(0, y, t.ScaleWidth(), y, Black);
}

void PrintEngine::setColumns(std::initializer_list<double> fractions, double width)
{
    size_t c = 0;
    for (const double f : fractions)
        ColumnX.at(c++) = f * width;
}

void PrintEngine::ThickRule(DrawSurface &t, double right) const
{
    t.setDrawWidth(4);
    t.setCurrentX(0);
    const double y = t.CurrentY() + 30;
    t.Line(0, y, right, y, Black);
    t.setDrawWidth(1);
}

bool PrintEngine::BreakPage(DrawSurface &t, bool lastRow) const
{
    if (lastRow || !t.IsPrinter() || !(t.CurrentY() > 0.95 * t.ScaleHeight()))
        return false;
    t.NewPage();
    PrintTitle(t);
    // A tenth of the page's width, not of its height, as every list page has it.
    t.setCurrentY(0.1 * t.ScaleWidth());
    return true;
}
