#pragma once

#include "PrintJob.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class DrawSurface;

// What every page routine prints through: the job, the column position and alignment code
// tables, the title line, one row of cells, the rule and the page break. It holds no graph and
// knows no page routine; frmPrint puts a job's pages together from them.
class PrintEngine
{
public:
    static constexpr int ColumnCount = 13;
    // Alignment codes of a cell (see PrintRow).
    static constexpr int32_t AlignLeft = 0;
    static constexpr int32_t AlignCentre = 1;
    static constexpr int32_t AlignRight = 2;       // ends at 80 % of the column
    static constexpr int32_t AlignNumberRight = 3; // a number as AlignRight, else centred
    static constexpr int32_t AlignDashOrNumber = 4; // "---" or a number centred, else left

    // The job with its printed pen widths bounded (see PrintJob::boundedWidth).
    explicit PrintEngine(PrintJob job);

    const PrintJob &job() const { return m_job; }

    // The engine's own font: the default face at 9 points. Its face prints every text on a
    // printer; the Last Calibration list scales its size.
    QString FontName;
    double FontSize = 9;
    // The clock of the title's date (tests fix it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Column c of a row runs from ColumnX[c] to ColumnX[c + 1]; Align[c] is its code.
    std::array<double, ColumnCount> ColumnX{};
    std::array<int32_t, ColumnCount> Align{};
    void setAllAlign(int32_t code) { Align.fill(code); }
    // ColumnX[c] = fractions[c] x width, for the columns given; the others keep theirs.
    void setColumns(std::initializer_list<double> fractions, double width);

    // The title line at the top of a page: "QUARDO Data Logger" and the kind text in 12-point
    // bold at 10, 10, today's date right-aligned 300 twips from the right edge in 9-point
    // bold. A trend printed with only part of its samples (PrintJob::samplesCutShort) has
    // that line below the title in 9-point bold, smaller when it would pass the date's right
    // edge. Leaves 9 points, not bold, black, at x 0 on the line below.
    void PrintTitle(DrawSurface &t) const;
    // One row: cell c printed in column c by its alignment code, then the print position moves
    // down by 1.1 x TextHeight("W"). A text may run on over the empty cells after it; one
    // wider than its room up to the next printed cell (less a blank) prints from its column's
    // left edge at the font size that fits it. At most 13 cells; a cell whose code is 1 to 4 reads the
    // next column's position, so such a cell is at most cell 11. A row of one empty cell only
    // advances (a blank row).
    void PrintRow(DrawSurface &t, const QStringList &cells) const;
    void BlankRow(DrawSurface &t) const { PrintRow(t, {QString()}); }
    // A black line of pen width 1 from (0, Y + 30) to (W, Y + 30), Y the print position; the
    // print position ends at the line's end.
    void Rule(DrawSurface &t) const;
    // The closing rule of a page routine: as Rule, but of pen width 4 and ending at x `right`;
    // the pen is back at width 1 after it.
    void ThickRule(DrawSurface &t, double right) const;
    // After a row on a printer: when it was not the last row and it ended below 0.95 of the
    // page height, a new page with its title, continuing at 0.1 of the page's width from the
    // top (the list pages' rule). True when a page was started.
    bool BreakPage(DrawSurface &t, bool lastRow) const;

private:
    PrintJob m_job;
};
