#pragma once

#include <QVariantList>

#include <cstdint>

class GridModel;

// Writes `values` into row `row` of `grid`, the first value into column `startCol`, clipped at
// the grid's last column (values that do not fit are dropped). With `pad`, the text of the last
// value written is repeated into every column after it (the empty text when nothing was
// written). Values are written in their default text form (Empty gives ""); nothing but cell
// texts changes.
//
// Errors (cells written before the error keep their new text): a Null value
// (std::invalid_argument), a last column beyond the 16-bit range (std::overflow_error), a row
// outside the grid (std::out_of_range).
void SetGridRow(GridModel &grid, int32_t row, int16_t startCol, bool pad, const QVariantList &values);
