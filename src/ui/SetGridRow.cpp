/*
 * Writes a list of values into one grid row from a start column, clipping at the grid's right edge
 * and, on request, padding the columns after them with the last text written.
 */
#include "SetGridRow.h"

#include "GridModel.h"
#include "RunTime.h"

#include <stdexcept>

void SetGridRow(GridModel &grid, int32_t row, int16_t startCol, bool pad, const QVariantList &values)
{
    if (row < 0 || row >= grid.rows())
        throw std::out_of_range("grid row " + std::to_string(row) + " outside "
                                + std::to_string(grid.rows()) + " rows");
    // The last column is worked out as a 16-bit value, as the grid's column numbers are.
    const int32_t wanted = static_cast<int32_t>(values.size()) - 1 + startCol;
    // Example: 3 values from column 32766 give 32768, past INT16_MAX, so the call throws before
    // any cell changes.
    if (wanted > INT16_MAX || wanted < INT16_MIN)
        throw std::overflow_error("last grid column " + std::to_string(wanted)
                                  + " outside the 16-bit range");
    int last = wanted;
    // Example: with 10 columns, start 8 and 5 values, wanted is 12 and last becomes 9, so only two
    // values are written.
    if (last >= grid.cols())
        last = grid.cols() - 1;

    QVariant lastValue; // Empty until something is written
    int c = startCol;
    for (; c <= last; ++c) {
        const QVariant &v = values[c - startCol];
        if (RunTime::isNull(v))
            throw std::invalid_argument("grid row " + std::to_string(row) + " column "
                                        + std::to_string(c) + ": a Null value cannot be written");
        lastValue = v;
        grid.setText(row, c, RunTime::toText(v));
    }
    // With no values, last is startCol - 1, the loop never runs, and the padding below writes the
    // text of an empty value.
    if (!pad)
        return;
    const QString padText = RunTime::toText(lastValue);
    const int end = grid.cols();
    // c is one past the last column written (or startCol when nothing was), clamped at column 0,
    // so padding begins just after the written values.
    for (int p = std::max<int>(c, 0); p < end; ++p)
        grid.setText(row, p, padText);
}
