/*
 * Moves rows between grids and text lists and sets the shape and colours the tables share. rows
 * and setRow clip to the grid's size. paintMarks and anyRed use the same Red value, so any cell
 * that paintMarks fails is what anyRed later finds.
 */
#include "GridTexts.h"

#include "DetailFiles.h"
#include "GridModel.h"

namespace GridTexts {

std::vector<QStringList> rows(const GridModel &grid, int firstRow, int count)
{
    std::vector<QStringList> out;
    // The loop stops at the grid's last row, so a short grid returns fewer rows. For example,
    // rows(g, 1, 10) on a 6-row grid gives 5 rows.
    for (int r = firstRow; r < firstRow + count && r < grid.rows(); ++r)
        out.push_back(grid.rowTexts(r));
    return out;
}

void setRow(GridModel &grid, int row, const QStringList &texts)
{
    // Texts beyond the grid's columns are dropped, and columns past the list keep their old texts.
    for (int c = 0; c < texts.size() && c < grid.cols(); ++c)
        grid.setText(row, c, texts[c]);
}

void shape(GridModel &grid, const QString &captions, int rows, std::span<const double> widths)
{
    grid.clear();
    grid.setEditable(false);
    grid.setFormatString(captions);
    grid.setRows(rows);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (size_t c = 0; c < widths.size(); ++c)
        grid.setColWidth(int(c), widths[c]);
}

void paintFixed(GridModel &grid, int firstRow, int lastRow)
{
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setBackColor(r, c, grid.fixedBackColor());
}

void paintMarks(GridModel &grid, int row, std::span<const bool> marks)
{
    // Starting at 1 leaves mark 0, the number column's, unpainted.
    for (size_t c = 1; c < marks.size(); ++c)
        grid.setBackColor(row, int(c), marks[c] ? DetailFiles::White : DetailFiles::Red);
}

bool anyRed(const GridModel &grid, int firstRow, int firstCol)
{
    for (int r = firstRow; r < grid.rows(); ++r)
        for (int c = firstCol; c < grid.cols(); ++c)
            if (grid.backColor(r, c) == DetailFiles::Red || grid.foreColor(r, c) == DetailFiles::Red)
                return true;
    return false;
}

} // namespace GridTexts
