#pragma once

#include "GridFill.h"

class GridModel;

// Copies a page fill into a grid and reads a cell of the grid back as the fill's cell, so the
// page rules that work on GridFill also judge what the grid shows.
namespace GridFillApplier {

// Clears the grid and writes the fill: its size, the first fixedRows rows and fixedCols
// columns as headings, texts, colours, centred cells, check boxes and the merged rows. A cell
// that the fill marks fixedBack gets the grid's fixed-cell back colour.
void Apply(const GridFill &fill, GridModel &grid, int fixedRows, int fixedCols);

// The cell as the grid shows it; fixedBack is true when it shows the fixed-cell back colour
// (a heading, or a cell painted so because it does not apply).
GridCell Shown(const GridModel &grid, int row, int col);

// The whole grid read back.
GridFill Read(const GridModel &grid);

} // namespace GridFillApplier
