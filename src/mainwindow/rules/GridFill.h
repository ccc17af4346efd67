#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// One cell of a page grid as the page's fill decides it.
struct GridCell {
    QString text;
    // Back colour (an RGB value, PageColours.h); 0 leaves the grid's own colour.
    int32_t back = 0;
    // The grid's fixed-cell colour: the cell does not apply to its row and cannot be
    // edited. The colour and the refusal always go together, so the grid's edit events
    // read this one flag.
    bool fixedBack = false;
    int32_t fore = 0;
    bool centred = false;
    // A check-box cell: ticked or not; no value for a plain text cell.
    std::optional<bool> check;
    bool operator==(const GridCell &) const = default;
};

// The whole content of a page grid: size, cells and the rows whose equal neighbours merge
// into one cell. Built by the pages' fill functions without any widget; the window copies
// it into its grid, and tests read it directly.
class GridFill
{
public:
    GridFill() = default;
    GridFill(int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // A cell outside the grid is an error of the caller (std::out_of_range).
    GridCell &cell(int row, int col);
    const GridCell &cell(int row, int col) const;
    QString text(int row, int col) const { return cell(row, col).text; }
    // The texts of one row, for compact test expectations.
    QStringList rowTexts(int row) const;

    // Writes values into the row from firstCol on, stopping at the last column; with pad the
    // remaining cells get the last value written.
    void setRow(int row, int firstCol, const QStringList &values, bool pad = false);

    std::vector<int> mergedRows;

private:
    int m_rows = 0;
    int m_cols = 0;
    std::vector<GridCell> m_cells;
};
