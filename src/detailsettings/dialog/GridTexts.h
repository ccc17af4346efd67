#pragma once

#include <QStringList>

#include <span>
#include <vector>

class GridModel;

// Rows of a grid as texts and back, for the rules that work on texts, and the shape and
// colours the tables share.
namespace GridTexts {

// A read-only table with a heading row and a number column: the captions ("No|Name|..."),
// the rows with the heading and the column widths in twips.
void shape(GridModel &grid, const QString &captions, int rows, std::span<const double> widths);
// The whole rows firstRow to lastRow in the colour of the fixed cells: entries that stay as
// they are.
void paintFixed(GridModel &grid, int firstRow, int lastRow);
// The cells of a row from column 1 on white where their mark passed, red where it failed.
void paintMarks(GridModel &grid, int row, std::span<const bool> marks);

std::vector<QStringList> rows(const GridModel &grid, int firstRow, int count);
void setRow(GridModel &grid, int row, const QStringList &texts);
// True when a cell of the rows from firstRow, columns from firstCol, has a red background or
// red text.
bool anyRed(const GridModel &grid, int firstRow, int firstCol);

} // namespace GridTexts
