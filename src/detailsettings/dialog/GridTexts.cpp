#include "GridTexts.h"

#include "DetailFiles.h"
#include "GridModel.h"

namespace GridTexts {

std::vector<QStringList> rows(const GridModel &grid, int firstRow, int count)
{
    std::vector<QStringList> out;
    for (int r = firstRow; r < firstRow + count && r < grid.rows(); ++r)
        out.push_back(grid.rowTexts(r));
    return out;
}

void setRow(GridModel &grid, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size() && c < grid.cols(); ++c)
        grid.setText(row, c, texts[c]);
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
