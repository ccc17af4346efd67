#pragma once

#include <QStringList>

#include <vector>

class GridModel;

// Rows of a grid as texts and back, for the rules that work on texts.
namespace GridTexts {

std::vector<QStringList> rows(const GridModel &grid, int firstRow, int count);
void setRow(GridModel &grid, int row, const QStringList &texts);
// True when a cell of the rows from firstRow, columns from firstCol, has a red background or
// red text.
bool anyRed(const GridModel &grid, int firstRow, int firstCol);

} // namespace GridTexts
