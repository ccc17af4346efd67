/*
 * Keeps a grid's cells in one row-major vector of rows x cols. Every access goes through the
 * checked cell(), which throws std::out_of_range.
 */
#include "GridFill.h"

#include <stdexcept>

GridFill::GridFill(int rows, int cols)
    : m_rows(rows), m_cols(cols), m_cells(static_cast<size_t>(rows) * static_cast<size_t>(cols))
{
}

GridCell &GridFill::cell(int row, int col)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        throw std::out_of_range("grid cell outside the grid");
    // Row-major: in a 9 x 6 grid, cell (2, 3) is element 2 x 6 + 3 = 15.
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_cols) + static_cast<size_t>(col)];
}

const GridCell &GridFill::cell(int row, int col) const
{
    return const_cast<GridFill *>(this)->cell(row, col);
}

QStringList GridFill::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < m_cols; ++c)
        out.append(text(row, c));
    return out;
}

void GridFill::setRow(int row, int firstCol, const QStringList &values, bool pad)
{
    int col = firstCol;
    for (const QString &v : values) {
        // Values past the last column are dropped without error.
        if (col >= m_cols)
            return;
        cell(row, col++).text = v;
    }
    // An empty list pads nothing, because there is no last value. {"", title} from column 0 puts
    // the title in column 1 and every later column.
    if (pad && !values.isEmpty()) {
        for (; col < m_cols; ++col)
            cell(row, col).text = values.last();
    }
}
