/*
 * Keeps a grid's cells in one row-major vector of Cell, with per-column alignment, text sources
 * and widths, and per-row merge flags and values. Each setter changes this state and then tells
 * the listener through cellsChanged, shapeChanged, viewChanged or widthsChanged, and only while
 * redraw is on. An edit runs from beginEdit through commitEdit or settleEdit, with setEditText
 * while the user types and abandonEdit on Esc; the beforeEdit, validateEdit and afterEdit handlers
 * can cancel or change it. A refused entry is kept until the user types again and colours its cell
 * RefusedBack, and any change of shape ends the open edit.
 */
#include "GridModel.h"

#include "TwipsRect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void GridModel::checkRow(int row) const
{
    if (row < 0 || row >= m_rows)
        throw std::out_of_range("grid row " + std::to_string(row) + " outside " + std::to_string(m_rows) + " rows");
}

void GridModel::checkCell(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        throw std::out_of_range("grid cell (" + std::to_string(row) + ", " + std::to_string(col)
                                + ") outside " + std::to_string(m_rows) + " rows x "
                                + std::to_string(m_cols) + " columns");
}

const GridModel::Cell &GridModel::cell(int row, int col) const
{
    checkCell(row, col);
    // Computed in size_t so the product cannot overflow int; with 5 columns, cell (2, 3) is
    // element 13.
    return m_cells[static_cast<size_t>(row) * m_cols + col];
}

GridModel::Cell &GridModel::cell(int row, int col)
{
    checkCell(row, col);
    return m_cells[static_cast<size_t>(row) * m_cols + col];
}

void GridModel::reshape(int rows, int cols)
{
    // Negative counts become zero, and an unchanged shape returns without any notice.
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    if (rows == m_rows && cols == m_cols)
        return;
    if (cols == m_cols) {
        // Rows come and go at the end of the row-major table: the cells that stay, stay put.
        m_cells.resize(static_cast<size_t>(rows) * cols);
    } else {
        // A new column count moves every kept cell to its new index: going from 3 columns to 2,
        // cell (1, 1) moves from element 4 to element 3, and cells outside the new shape are
        // dropped.
        std::vector<Cell> cells(static_cast<size_t>(rows) * cols);
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            for (int c = 0; c < std::min(cols, m_cols); ++c)
                cells[static_cast<size_t>(r) * cols + c] = std::move(m_cells[static_cast<size_t>(r) * m_cols + c]);
        m_cells = std::move(cells);
    }
    m_rows = rows;
    m_cols = cols;
    // New columns get General alignment, no source and width -1; new rows are not merged and have
    // no value.
    m_colAlign.resize(cols, Align::General);
    m_sources.resize(cols);
    m_widths.resize(cols, -1);
    m_merge.resize(rows, false);
    m_rowValues.resize(rows);
    m_fixedRows = std::min(m_fixedRows, rows);
    m_fixedCols = std::min(m_fixedCols, cols);
    // With no rows or columns the top row and the current cell clamp to 0.
    m_topRow = std::clamp(m_topRow, 0, std::max(0, rows - 1));
    m_row = std::clamp(m_row, 0, std::max(0, rows - 1));
    m_col = std::clamp(m_col, 0, std::max(0, cols - 1));
    // The current cell leaves the headings before the shape notice, which also ends any open edit.
    keepCurrentOffHeadings();
    shapeChanged();
}

void GridModel::setRows(int rows)
{
    reshape(rows, m_cols);
}

void GridModel::setCols(int cols)
{
    reshape(m_rows, cols);
}

void GridModel::setFixedRows(int n)
{
    m_fixedRows = std::clamp(n, 0, m_rows);
    keepCurrentOffHeadings();
    shapeChanged();
}

void GridModel::setFixedCols(int n)
{
    m_fixedCols = std::clamp(n, 0, m_cols);
    keepCurrentOffHeadings();
    shapeChanged();
}

// Moves the current cell off the fixed rows and columns only when a non-fixed one exists: with 1
// fixed row of 5, row 0 becomes row 1, while a grid of fixed rows only keeps it.
void GridModel::keepCurrentOffHeadings()
{
    if (m_row < m_fixedRows && m_rows > m_fixedRows)
        m_row = m_fixedRows;
    if (m_col < m_fixedCols && m_cols > m_fixedCols)
        m_col = m_fixedCols;
}

// Empties contents and formats but keeps the shape, the fixed counts, the widths and the current
// cell.
void GridModel::clear()
{
    for (Cell &c : m_cells)
        c = Cell();
    std::fill(m_colAlign.begin(), m_colAlign.end(), Align::General);
    std::fill(m_merge.begin(), m_merge.end(), false);
    std::fill(m_rowValues.begin(), m_rowValues.end(), QVariant());
    std::fill(m_sources.begin(), m_sources.end(), TextSource());
    m_centreRow = -1;
    shapeChanged();
}

void GridModel::setFormatString(const QString &format)
{
    if (format.isEmpty())
        return;
    // One column per part and at least one row: "A|B|C" gives 3 columns whose row 0 holds A, B and
    // C.
    const QStringList parts = format.split(u'|');
    reshape(std::max(1, m_rows), static_cast<int>(parts.size()));
    for (int c = 0; c < m_cols; ++c) {
        cell(0, c).text = parts[c];
        cell(0, c).sourced = false;
    }
    cellsChanged(0, 0, 0, m_cols - 1);
}

QString GridModel::text(int row, int col) const
{
    return shownText(cell(row, col), row, col);
}

void GridModel::setText(int row, int col, const QString &text)
{
    Cell &c = cell(row, col);
    // Compared with what the cell shows, so writing a sourced cell's shown text leaves it sourced
    // and sends no notice.
    if (shownText(c, row, col) == text)
        return;
    c.text = text;
    c.sourced = false;
    // A merged row's spans may change with any text in it.
    if (m_merge[row])
        cellsChanged(row, 0, row, m_cols - 1);
    else
        cellsChanged(row, col, row, col);
}

void GridModel::setRowTexts(int row, std::span<const QString> texts)
{
    checkRow(row);
    // Texts beyond the last column are ignored and columns beyond the last text keep theirs;
    // nothing is compared, so a notice goes out whenever a text was written.
    const int count = std::min(m_cols, static_cast<int>(texts.size()));
    Cell *cells = m_cells.data() + static_cast<size_t>(row) * m_cols;
    for (int c = 0; c < count; ++c) {
        cells[c].text = texts[size_t(c)];
        cells[c].sourced = false;
    }
    if (count > 0)
        cellsChanged(row, 0, row, m_merge[row] ? m_cols - 1 : count - 1);
}

void GridModel::setTextSource(int col, int fromRow, TextSource source)
{
    colWidth(col); // range check
    const int first = std::max(0, fromRow);
    // A start at or past the last row leaves the column and its stored source as they were.
    if (first >= m_rows)
        return;
    m_sources[static_cast<size_t>(col)] = std::move(source);
    // Cells count as sourced only when the source converts to true; their own text is cleared
    // either way.
    const bool sourced = bool(m_sources[static_cast<size_t>(col)]);
    for (int r = first; r < m_rows; ++r) {
        Cell &c = m_cells[static_cast<size_t>(r) * m_cols + col];
        c.text.clear();
        c.sourced = sourced;
    }
    // Notifies every column from the first row on, not just this one.
    cellsChanged(first, 0, m_rows - 1, m_cols - 1);
}

QStringList GridModel::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < m_cols; ++c)
        out << text(row, c);
    return out;
}

int32_t GridModel::backColor(int row, int col) const
{
    return cell(row, col).back;
}

void GridModel::setBackColor(int row, int col, int32_t rgb)
{
    cell(row, col).back = rgb;
    cellsChanged(row, col, row, col);
}

int32_t GridModel::foreColor(int row, int col) const
{
    return cell(row, col).fore;
}

void GridModel::setForeColor(int row, int col, int32_t rgb)
{
    cell(row, col).fore = rgb;
    cellsChanged(row, col, row, col);
}

void GridModel::setFixedBackColor(int32_t rgb)
{
    m_fixedBack = rgb;
    // The whole grid is notified because every fixed cell's shown colour may depend on this value.
    if (m_rows > 0 && m_cols > 0)
        cellsChanged(0, 0, m_rows - 1, m_cols - 1);
}

int32_t GridModel::shownBackColor(int row, int col) const
{
    const int32_t own = cell(row, col).back;
    // The refused editor's cell wins over its own colour; an own colour of 0 counts as none, so a
    // fixed cell then shows the fixed back colour and any other cell 0.
    if (m_refusedEntry && row == m_editRow && col == m_editCol)
        return RefusedBack;
    if (own != 0)
        return own;
    return isFixed(row, col) ? m_fixedBack : 0;
}

GridModel::Align GridModel::alignment(int row, int col) const
{
    const Cell &c = cell(row, col);
    // A cell's own alignment, once set, overrides its column's.
    return c.align ? *c.align : m_colAlign[col];
}

void GridModel::setColAlignment(int col, Align align)
{
    colWidth(col); // range check
    m_colAlign[col] = align;
    if (m_rows > 0)
        cellsChanged(0, col, m_rows - 1, col);
}

void GridModel::setAllColsAlignment(Align align)
{
    std::fill(m_colAlign.begin(), m_colAlign.end(), align);
    if (m_rows > 0 && m_cols > 0)
        cellsChanged(0, 0, m_rows - 1, m_cols - 1);
}

void GridModel::setCellAlignment(int row1, int col1, int row2, int col2, Align align)
{
    // The corners may come in either order and are clipped to the grid: rows 5 to 2 in a 4-row
    // grid become rows 2 to 3.
    const int r1 = std::max(0, std::min(row1, row2));
    const int r2 = std::min(m_rows - 1, std::max(row1, row2));
    const int c1 = std::max(0, std::min(col1, col2));
    const int c2 = std::min(m_cols - 1, std::max(col1, col2));
    if (r1 > r2 || c1 > c2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            cell(r, c).align = align;
    cellsChanged(r1, c1, r2, c2);
}

bool GridModel::mergeRow(int row) const
{
    if (row < 0 || row >= m_rows)
        throw std::out_of_range("grid row " + std::to_string(row) + " outside "
                                + std::to_string(m_rows) + " rows");
    return m_merge[row];
}

void GridModel::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= m_rows)
        throw std::out_of_range("grid row " + std::to_string(row) + " outside "
                                + std::to_string(m_rows) + " rows");
    if (m_merge[row] == merge)
        return;
    m_merge[row] = merge;
    if (m_cols > 0)
        cellsChanged(row, 0, row, m_cols - 1);
}

void GridModel::setMergeAllRows(bool merge)
{
    std::fill(m_merge.begin(), m_merge.end(), merge);
    if (m_rows > 0 && m_cols > 0)
        cellsChanged(0, 0, m_rows - 1, m_cols - 1);
}

// Returns the first column and the count of the run of equal texts around col: with texts "a",
// "a", "b" and no fixed columns, column 1 gives {0, 2}. Unmerged rows give {col, 1}.
std::pair<int, int> GridModel::mergedSpan(int row, int col) const
{
    checkCell(row, col);
    if (!m_merge[row])
        return {col, 1};
    const QString t = text(row, col);
    // Fixed columns and the others form two separate runs.
    const int lo = col < m_fixedCols ? 0 : m_fixedCols;
    const int hi = col < m_fixedCols ? m_fixedCols - 1 : m_cols - 1;
    int first = col;
    while (first > lo && text(row, first - 1) == t)
        --first;
    int last = col;
    while (last < hi && text(row, last + 1) == t)
        ++last;
    return {first, last - first + 1};
}

GridModel::Check GridModel::check(int row, int col) const
{
    return cell(row, col).check;
}

void GridModel::setCheck(int row, int col, Check check)
{
    cell(row, col).check = check;
    cellsChanged(row, col, row, col);
}

int GridModel::colWidth(int col) const
{
    if (col < 0 || col >= m_cols)
        throw std::out_of_range("grid column " + std::to_string(col) + " outside "
                                + std::to_string(m_cols) + " columns");
    return m_widths[col];
}

void GridModel::setColWidth(int col, double twips)
{
    colWidth(col); // range check
    m_widths[col] = Twips::roundHalfEven(Twips::atLeastZero(twips));
    widthsChanged();
}

void GridModel::setColWidthFraction(int col, double fraction, double gridWidth)
{
    // The grid width times the fraction: 0.25 of 4000 twips asks for 1000.
    setColWidth(col, fraction * gridWidth);
}

std::vector<int> GridModel::colWidths() const
{
    return m_widths;
}

bool GridModel::beginEdit(int row, int col)
{
    checkCell(row, col);
    // Fixed cells, check-box cells and a grid that is not editable never open an edit.
    if (!m_editable || isFixed(row, col) || cell(row, col).check != Check::None)
        return false;
    // A before-edit handler may show the cell in an edit form (a level without its unit):
    // an edit that does not begin, or that the user abandons, gives the cell back as it was.
    const QString held = text(row, col);
    bool cancel = false;
    if (beforeEdit)
        beforeEdit(row, col, cancel);
    if (cancel) {
        restoreHeldText(row, col, held, text(row, col));
        return false;
    }
    m_editRow = row;
    m_editCol = col;
    m_editText = text(row, col); // as the before-edit handler left it
    m_heldText = held;
    m_editFormText = m_editText;
    m_refusedEntry.reset();
    viewChanged();
    return true;
}

bool GridModel::commitEdit(const QString &text)
{
    if (!editing())
        return false;
    const int row = m_editRow;
    const int col = m_editCol;
    // The text a refusal left in the editor, confirmed again untouched, stands for the entry.
    const QString entry = m_refusedEntry && text == m_editText ? *m_refusedEntry : text;
    QString editText = entry;
    bool cancel = false;
    if (validateEdit)
        validateEdit(row, col, editText, cancel);
    if (cancel) {
        m_refusedEntry = entry;
        m_editText = editText;
        // The open editor shows what the check left, marked as refused. (A change notice of
        // the cell would have the view write the cell's text into the editor.)
        viewChanged();
        return false;
    }
    m_refusedEntry.reset();
    // The edit is closed before the text is written, so the cell's notice goes out without the
    // refused colour, and afterEdit sees the new text.
    m_editRow = m_editCol = -1;
    setText(row, col, editText);
    viewChanged();
    if (afterEdit)
        afterEdit(row, col);
    return true;
}

bool GridModel::settleEdit()
{
    // Commits what the editor last held, as setEditText or the check recorded it.
    return !editing() || commitEdit(m_editText);
}

void GridModel::setEditText(const QString &text)
{
    m_editText = text;
    if (!m_refusedEntry)
        return;
    // The user's own text now: the refusal's mark goes.
    m_refusedEntry.reset();
    viewChanged();
}

void GridModel::abandonEdit()
{
    // Any refusal goes even when no edit is open.
    m_refusedEntry.reset();
    if (!editing())
        return;
    const int row = m_editRow;
    const int col = m_editCol;
    m_editRow = m_editCol = -1;
    restoreHeldText(row, col, m_heldText, m_editFormText);
    viewChanged();
}

void GridModel::restoreHeldText(int row, int col, const QString &held, const QString &editForm)
{
    // Only a cell that still shows the edit form goes back: one the program wrote meanwhile
    // keeps what it wrote.
    const QString shown = text(row, col);
    if (shown == editForm && shown != held)
        setText(row, col, held);
}

void GridModel::returnToEdit()
{
    // Only tells the listener; the edit's state is unchanged.
    if (editing() && m_listener)
        m_listener->gridEditReturned();
}

// Runs the same handlers as a text edit, with "1" or "0" as the edit text, but opens no edit; the
// box flips only if neither handler cancels.
bool GridModel::toggleCheck(int row, int col)
{
    Cell &c = cell(row, col);
    if (!m_editable || isFixed(row, col) || c.check == Check::None)
        return false;
    bool cancel = false;
    if (beforeEdit)
        beforeEdit(row, col, cancel);
    if (cancel)
        return false;
    const Check next = c.check == Check::Checked ? Check::Unchecked : Check::Checked;
    QString editText = next == Check::Checked ? QStringLiteral("1") : QStringLiteral("0");
    if (validateEdit)
        validateEdit(row, col, editText, cancel);
    if (cancel)
        return false;
    setCheck(row, col, next);
    if (afterEdit)
        afterEdit(row, col);
    return true;
}

void GridModel::setTopRow(int row)
{
    // Kept between the first non-fixed row and the last row: with 1 fixed row of 10 that is 1 to
    // 9, and an empty grid gives 0.
    const int top = std::clamp(row, m_fixedRows, std::max(m_fixedRows, m_rows - 1));
    if (top == m_topRow)
        return;
    m_topRow = top;
    viewChanged();
}

void GridModel::setCurrentCell(int row, int col)
{
    // Unlike a reshape, this may place the current cell on a heading.
    checkCell(row, col);
    m_row = row;
    m_col = col;
    viewChanged();
}

void GridModel::setCentreRow(int row)
{
    m_centreRow = row < 0 ? -1 : row;
    viewChanged();
}

// With target 20, 11 visible rows, 100 rows and 1 fixed row: top is round(20 - 5 + 1) = 16, which
// lies within 1 to 90, so 16. With 10 visible rows the raw value is 16.5, and nearbyint in the
// default rounding mode gives 16.
int GridModel::centredTopRow(int target, int visibleRows, int rows, int fixedRows)
{
    const double bottomAtStart = std::max(0, visibleRows - 1);
    const int top = static_cast<int>(std::nearbyint(target - bottomAtStart / 2 + 1));
    const int last = std::max(fixedRows, rows - std::max(0, visibleRows - fixedRows));
    return std::clamp(top, fixedRows, last);
}

QVariant GridModel::rowValue(int row) const
{
    checkRow(row);
    return m_rowValues[static_cast<size_t>(row)];
}

void GridModel::setRowValue(int row, const QVariant &value)
{
    checkRow(row);
    m_rowValues[static_cast<size_t>(row)] = value;
}

// While off, no notice of any kind goes out; turning it on sends one shape notice, which also ends
// an open edit.
void GridModel::setRedraw(bool on)
{
    if (m_redraw == on)
        return;
    m_redraw = on;
    if (on)
        shapeChanged();
}

// The text of the last fixed column in that row, or empty when there is no fixed column;
// colHeading uses the last fixed row the same way.
QString GridModel::rowHeading(int row) const
{
    return m_fixedCols > 0 ? text(row, m_fixedCols - 1) : QString();
}

QString GridModel::colHeading(int col) const
{
    return m_fixedRows > 0 ? text(m_fixedRows - 1, col) : QString();
}

void GridModel::pressRight(int row, int col)
{
    if (rightPress)
        rightPress(row, col);
}

void GridModel::cellsChanged(int row1, int col1, int row2, int col2)
{
    // Every notifier is silent without a listener or with redraw off.
    if (m_listener && m_redraw)
        m_listener->gridCellsChanged(row1, col1, row2, col2);
}

void GridModel::shapeChanged()
{
    // A new shape or a refill ends an open edit: the view closes its editor with the cells it
    // shows, and a text typed over the old content has no cell left to go to.
    m_editRow = m_editCol = -1;
    m_refusedEntry.reset();
    if (m_listener && m_redraw)
        m_listener->gridShapeChanged();
}

void GridModel::viewChanged()
{
    if (m_listener && m_redraw)
        m_listener->gridViewChanged();
}

void GridModel::widthsChanged()
{
    if (m_listener && m_redraw)
        m_listener->gridWidthsChanged();
}
