/*
 * Prints grids that another window built as pages of rows. gridOf fetches the job's grid or
 * throws, and rowCells copies a row's first cells as text. Each routine sets column positions,
 * prints a header and loops over grid rows 1 to rows() - 1, with row 0 never printed as data.
 * After every row it calls BreakPage and reprints the header when a page started. Alignment codes
 * live in the engine and persist between rows, so each routine sets them again after printing a
 * header.
 */
#include "PrintTablePages.h"

#include "DrawSurface.h"
#include "GasTitles.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "PrintEngine.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Cells of a trend table row: number, date/time and the six gases, matching tableHeader.
constexpr int TableCells = 8;
constexpr int ListCells = 12;
// The grid row of the alarm moment in an alarm trend table.
constexpr int AlarmMomentRow = 361;

const GridModel &gridOf(const PrintEngine &engine)
{
    if (!engine.job().Grid)
        throw std::logic_error("The grid to print was not given.");
    return *engine.job().Grid;
}

QStringList rowCells(const GridModel &grid, int row, int count)
{
    QStringList cells;
    for (int c = 0; c < count; ++c)
        cells << grid.text(row, c);
    return cells;
}

QStringList tableHeader(const PrintEngine &engine)
{
    const PrintJob &job = engine.job();
    const GasListSource *record = nullptr;
    // Kind 1 reads the interval record and every other kind the alarm record; a null record throws
    // before anything is printed.
    if (job.DataType == 1)
        record = job.IntervalData;
    else
        record = job.AlarmData;
    if (!record)
        throw std::logic_error("The trend to print was not given.");
    QStringList cells{modMain::LoadText(Text::Number), modMain::LoadText(Text::DateTime)};
    for (int16_t g = 0; g < 6; ++g)
        cells << modGasCommon::GasTitle(record, g, true, false);
    return cells;
}

// Left for a cell with a colour of its own, else centred.
void codesFromRow(PrintEngine &engine, const GridModel &grid, int row)
{
    // Bounded by the engine's 13 columns; columns beyond the grid's keep their previous codes.
    const int cols = std::min(grid.cols(), PrintEngine::ColumnCount);
    for (int c = 0; c < cols; ++c)
        engine.Align[size_t(c)] = grid.backColor(row, c) != 0 ? PrintEngine::AlignLeft : PrintEngine::AlignCentre;
}

} // namespace

void PrintTablePages::PrintGridTable(PrintEngine &engine, DrawSurface &t)
{
    const GridModel &grid = gridOf(engine);
    const double w = t.ScaleWidth();
    // Nine edges make eight columns; ColumnX[8] = w is the right edge of cell 7.
    engine.setColumns({0, 0.05, 0.25, 0.37, 0.49, 0.61, 0.73, 0.85, 1}, w);
    engine.setAllAlign(PrintEngine::AlignCentre);
    t.setForeColor(0);

    engine.BlankRow(t);
    engine.BlankRow(t);
    // Row 0 is the grid's own header, so a grid of one row prints only the header and rule, and
    // one of no rows gives n = -1 and no loop.
    const int n = grid.rows() - 1;
    const QStringList header = tableHeader(engine);
    engine.PrintRow(t, header);
    engine.Rule(t);

    const bool interval = engine.job().DataType == 1;
    // An alarm trend takes its codes once from row 1 and keeps them for all rows, whereas an
    // interval trend reads each row's colours.
    if (!interval && n >= 1)
        codesFromRow(engine, grid, 1);
    for (int r = 1; r <= n; ++r) {
        if (interval)
            codesFromRow(engine, grid, r);
        engine.PrintRow(t, rowCells(grid, r, TableCells));
        // Drawn after the row has printed, so the line sits at the new print position, just under
        // row 361.
        if (!interval && r == AlarmMomentRow) {
            t.setCurrentX(0);
            t.Line(0, t.CurrentY(), w, t.CurrentY(), 0);
        }
        // An interval trend sets all codes to centred because the next row recomputes them anyway.
        // An alarm trend changes only column 1, which then stays centred for the rows that follow.
        if (engine.BreakPage(t, r == n)) {
            if (interval) {
                engine.setAllAlign(PrintEngine::AlignCentre);
            } else {
                engine.Align[1] = PrintEngine::AlignCentre;
            }
            engine.PrintRow(t, header);
            engine.Rule(t);
        }
    }
}

void PrintTablePages::PrintLastCalibration(PrintEngine &engine, DrawSurface &t)
{
    const GridModel &grid = gridOf(engine);
    // The list wants a landscape page; a printer that kept portrait gets a smaller font.
    const bool portrait = !(t.Width() > t.Height());
    t.setFontSize(engine.FontSize * (portrait ? 0.65 : 0.8));
    const double w = t.ScaleWidth();
    engine.ColumnX[0] = 0;
    engine.ColumnX[1] = 0.03 * w;
    // Columns 1 to 12 are spaced evenly over 0.95 of the width from 0.03w. For w = 11000, step =
    // 950, ColumnX[2] = 1280 and ColumnX[12] = 10780 (0.98w).
    const double step = 0.95 * w / 11;
    for (int k = 2; k <= 12; ++k)
        engine.ColumnX[size_t(k)] = engine.ColumnX[1] + (k - 1) * step;
    t.setForeColor(0);

    // Restores the data codes after each header, which is printed centred.
    const auto dataCodes = [&engine] {
        engine.setAllAlign(PrintEngine::AlignLeft);
        engine.Align[0] = PrintEngine::AlignCentre;
    };
    t.setCurrentY(t.ScaleHeight() / 20);
    engine.Rule(t);
    engine.BlankRow(t);
    // The header text comes from grid row 0 and is reused on every page.
    const QStringList header = rowCells(grid, 0, ListCells);
    engine.setAllAlign(PrintEngine::AlignCentre);
    engine.PrintRow(t, header);
    dataCodes();
    const int last = grid.rows() - 1;
    for (int r = 1; r <= last; ++r) {
        engine.PrintRow(t, rowCells(grid, r, ListCells));
        // A continuation page prints the header and then a rule, whereas the first page prints the
        // rule and a blank row before the header.
        if (engine.BreakPage(t, r == last)) {
            engine.setAllAlign(PrintEngine::AlignCentre);
            engine.PrintRow(t, header);
            engine.Rule(t);
            dataCodes();
        }
    }
    // The closing rule runs the full printable width.
    engine.ThickRule(t, w);
}
