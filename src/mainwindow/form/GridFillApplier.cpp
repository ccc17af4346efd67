/*
 * Moves grid contents between GridFill and GridModel in both directions. Apply turns redrawing off
 * while it writes and restores the caller's setting at the end, so the grid repaints once instead
 * of after every cell. Shown and Read rebuild cells and merged rows from what the grid holds.
 */
#include "GridFillApplier.h"

#include "GridModel.h"

namespace GridFillApplier {

void Apply(const GridFill &fill, GridModel &grid, int fixedRows, int fixedCols)
{
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    grid.clear();
    grid.setRows(fill.rows());
    grid.setCols(fill.cols());
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    for (int r = 0; r < fill.rows(); ++r) {
        // The row's merge flag is cleared first, and the cell loop finishes before any flag is set
        // again. Listed rows outside 0..rows-1 are skipped.
        grid.setMergeRow(r, false);
        for (int c = 0; c < fill.cols(); ++c) {
            const GridCell &cell = fill.cell(r, c);
            grid.setText(r, c, cell.text);
            // fixedBack takes precedence over the cell's own back colour.
            grid.setBackColor(r, c, cell.fixedBack ? grid.fixedBackColor() : cell.back);
            grid.setForeColor(r, c, cell.fore);
            if (cell.centred)
                grid.setCellAlignment(r, c, r, c, GridModel::Align::Centre);
            if (cell.check)
                grid.setCheck(r, c, *cell.check ? GridModel::Check::Checked : GridModel::Check::Unchecked);
        }
    }
    for (int r : fill.mergedRows) {
        if (r >= 0 && r < fill.rows())
            grid.setMergeRow(r, true);
    }
    grid.setRedraw(redraw);
}

GridCell Shown(const GridModel &grid, int row, int col)
{
    GridCell cell;
    cell.text = grid.text(row, col);
    cell.back = grid.backColor(row, col);
    // Compares the colour shown rather than the one set, so a cell whose own colour equals the
    // fixed colour also reads back as fixedBack.
    cell.fixedBack = grid.shownBackColor(row, col) == grid.fixedBackColor();
    cell.fore = grid.foreColor(row, col);
    cell.centred = grid.alignment(row, col) == GridModel::Align::Centre;
    // Check::None leaves cell.check empty, which Apply reads as "no check box".
    switch (grid.check(row, col)) {
    case GridModel::Check::None:
        break;
    case GridModel::Check::Checked:
        cell.check = true;
        break;
    case GridModel::Check::Unchecked:
        cell.check = false;
        break;
    }
    return cell;
}

GridFill Read(const GridModel &grid)
{
    GridFill fill(grid.rows(), grid.cols());
    for (int r = 0; r < grid.rows(); ++r) {
        if (grid.mergeRow(r))
            fill.mergedRows.push_back(r);
        for (int c = 0; c < grid.cols(); ++c)
            fill.cell(r, c) = Shown(grid, r, c);
    }
    return fill;
}

} // namespace GridFillApplier
