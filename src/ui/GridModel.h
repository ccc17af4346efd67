#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The content of one grid of the program's windows: cell texts, colours, alignment, merged
// rows, check boxes, column widths and the edit rules, without any widget. The Grid widget
// shows it; the page code, the print engine and the tests read and write it directly.
//
// Rows and columns count from 0. The first fixedRows() rows and fixedCols() columns are the
// grid's headings: they stay in view when the grid scrolls, show the fixed back colour and are
// never edited. Colours are 32-bit RGB values (red + 256 x green + 65536 x blue); 0 means
// "no colour of the cell's own".
//
// A cell outside the grid is an error (std::out_of_range) for every cell operation.
class GridModel
{
public:
    // One byte each: a table of tens of thousands of rows keeps one of each per cell.
    enum class Align : uint8_t { General, Left, Centre, Right };
    enum class Check : uint8_t { None, Unchecked, Checked };

    // Who shows the model; told of every change so it can repaint. At most one.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void gridShapeChanged() = 0;                        // rows, columns, fixed parts
        virtual void gridCellsChanged(int row1, int col1, int row2, int col2) = 0;
        virtual void gridWidthsChanged() = 0;
        virtual void gridViewChanged() = 0;                         // top row, current cell, redraw
        virtual void gridEditReturned() {}                          // returnToEdit()
    };

    GridModel() = default;
    GridModel(const GridModel &) = delete;
    GridModel &operator=(const GridModel &) = delete;

    void setListener(Listener *listener) { m_listener = listener; }

    // ---- Shape ----
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Keeps the cells that stay inside; new cells are empty. Negative counts are taken as 0.
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Empties every cell: texts, colours, alignments, checks and merge flags. The shape,
    // widths and edit handlers stay.
    void clear();

    // Heading from a format text "a|b|c": as many columns as parts, row 0 gets the parts (at
    // least one row). An empty text leaves the grid as it is.
    void setFormatString(const QString &format);

    // ---- Texts ----
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    QStringList rowTexts(int row) const;
    // The texts of a row's cells from column 0 on, one text a cell (those past the last
    // column are dropped), with one change notice for the row: what a table of many rows is
    // filled with.
    void setRowTexts(int row, std::span<const QString> texts);
    // Texts made when they are asked for instead of kept: the cells of column `col` from
    // `fromRow` to the last row show source(row) until a text of their own is written into
    // them. A table of tens of thousands of rows makes its row numbers and dates this way for
    // the rows drawn, printed or read only. clear() drops the source; the rows a new shape
    // adds have none; an empty source leaves those cells empty. The source must answer the
    // same text for a row every time it is asked.
    using TextSource = std::function<QString(int row)>;
    void setTextSource(int col, int fromRow, TextSource source);

    // ---- Colours and alignment ----
    int32_t backColor(int row, int col) const;
    void setBackColor(int row, int col, int32_t rgb);
    int32_t foreColor(int row, int col) const;
    void setForeColor(int row, int col, int32_t rgb);
    // The back colour of the cell whose open editor holds an entry the check refused, while it
    // does (entryRefused()): the red the grids mark a failed check with.
    static constexpr int32_t RefusedBack = 0x0000FF;
    // Back colour of the fixed cells that have none of their own (grey by default).
    int32_t fixedBackColor() const { return m_fixedBack; }
    void setFixedBackColor(int32_t rgb);
    // What a cell shows: RefusedBack for the cell being edited while its entry is refused,
    // else its own colour, else the fixed colour for a fixed cell, else 0.
    int32_t shownBackColor(int row, int col) const;

    // A cell's own alignment wins over its column's.
    Align alignment(int row, int col) const;
    void setColAlignment(int col, Align align);
    void setAllColsAlignment(Align align);
    // Every cell of the rectangle (corners in any order, clipped to the grid).
    void setCellAlignment(int row1, int col1, int row2, int col2, Align align);

    // ---- Merging: in a row flagged for it, neighbouring cells of equal text show as one.
    // Fixed and other columns never merge with each other.
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    void setMergeAllRows(bool merge);
    // The first column and the number of columns of the merged cell holding (row, col); a cell
    // that is not merged gives {col, 1}. Always worked out from the present texts.
    std::pair<int, int> mergedSpan(int row, int col) const;

    // ---- Check cells ----
    Check check(int row, int col) const;
    void setCheck(int row, int col, Check check);

    // ---- Column widths in twips; -1 lets the view choose ----
    int colWidth(int col) const;
    // Whole twips, halves to even; negative widths become 0.
    void setColWidth(int col, double twips);
    // fraction x gridWidth twips, rounded the same way.
    void setColWidthFraction(int col, double fraction, double gridWidth);
    std::vector<int> colWidths() const;

    // ---- Editing ----
    // Whether the non-fixed cells may be edited at all (off by default).
    bool editable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }

    // Handlers: before an edit starts (may refuse), when an edit is confirmed (may replace the
    // text, or refuse and keep the editor open), after the edit was committed.
    std::function<void(int row, int col, bool &cancel)> beforeEdit;
    std::function<void(int row, int col, QString &editText, bool &cancel)> validateEdit;
    std::function<void(int row, int col)> afterEdit;

    // Starts an edit of a cell: refused (false) for fixed cells, a grid that is not editable
    // or a before-edit handler that cancels. Check cells are edited by toggleCheck() instead.
    bool beginEdit(int row, int col);
    bool editing() const { return m_editRow >= 0; }
    int editRow() const { return m_editRow; }
    int editCol() const { return m_editCol; }
    // Confirms the edit with `text`: the validate handler may replace it or refuse (false: the
    // editor stays open, nothing is written). Otherwise the text is written, the edit ends and
    // the after-edit handler runs. While the editor shows what the check left in place of a
    // refused entry, and the user has not typed since, confirming that text confirms the
    // refused entry itself (checked again): the text was never the user's.
    bool commitEdit(const QString &text);
    // The entry the check last refused, as the user typed it, while its editor is open and the
    // user has not typed in it since; "" otherwise.
    QString refusedEntry() const { return m_refusedEntry.value_or(QString()); }
    // Whether the open editor holds an entry the check refused, which the user has neither
    // typed in since nor abandoned (Esc): the cell shows it in RefusedBack meanwhile.
    bool entryRefused() const { return m_refusedEntry.has_value(); }
    // The text the open editor holds: the cell's text when the edit begins, then what the
    // view reports as the user types, or what the check left after a refused commit.
    QString editText() const { return m_editText; }
    // What the user typed in the open editor (the view reports each change the user makes,
    // not the text it shows after a refusal): it is the entry from now on.
    void setEditText(const QString &text);
    // What every command that reads the grid does first: an open editor's entry is confirmed
    // as if the user had left the cell. True when no edit is open or the entry was accepted
    // (and written); false when the check refused it (refusedEntry()): the editor stays open
    // on its cell (editRow(), editCol()) showing what the check left, and the cell keeps its
    // old text, which the command must not use.
    bool settleEdit();
    // The user abandoned the edit (Esc, or leaving a refused entry): no handler runs, and the
    // cell shows what it held before the edit began, also where the before-edit handler gave
    // it an edit form (as the alarm grid drops a level's unit for editing).
    void abandonEdit();
    // Gives the keyboard back to the open editor (the view's part; nothing without an open
    // edit). What a command does once it has told the user that the editor's entry is
    // refused: the message asks for a correction or Esc, and the user's next keys go to the
    // cell the message names.
    void returnToEdit();
    // A click on a check cell: the same before / validate / after sequence as a text edit
    // (the edit text is "1" for the new state Checked, "0" for Unchecked); false when refused.
    bool toggleCheck(int row, int col);

    // The headings that name a cell to the user: its row's text in the last fixed column and
    // its column's text in the last fixed row ("" where the grid has none).
    QString rowHeading(int row) const;
    QString colHeading(int col) const;

    // ---- View state ----
    // The first row shown below the fixed rows.
    int topRow() const { return std::max(m_topRow, std::min(m_fixedRows, std::max(0, m_rows - 1))); }
    // Clipped to the non-fixed rows.
    void setTopRow(int row);
    // The current cell starts on the first cell below and right of the headings, and a change
    // of shape or of the fixed parts moves it off a heading (while the grid has other cells);
    // only setCurrentCell() puts it on one.
    int currentRow() const { return m_row; }
    int currentCol() const { return m_col; }
    void setCurrentCell(int row, int col);
    // Off: the view stops repainting until it is switched on again (then repaints once).
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // A row to stand in the middle of the rows in view once the view knows its height (-1:
    // none). The view scrolls to it after its next layout and then drops it; clear() drops it.
    int centreRow() const { return m_centreRow; }
    void setCentreRow(int row);
    // The top row that puts `target` in the middle of a view of `visibleRows` rows (the fixed
    // rows included): target - (visibleRows - 1) / 2 + 1, halves to even, kept to the rows
    // that scroll and never so far that the view would pass the last row.
    static int centredTopRow(int target, int visibleRows, int rows, int fixedRows);

    // A value kept with each row beside its texts (a row's date, for those who read the row
    // back); an invalid QVariant when none was set. clear() drops them.
    QVariant rowValue(int row) const;
    void setRowValue(int row, const QVariant &value);

    // A right press on a cell (-1, -1 outside the cells).
    std::function<void(int row, int col)> rightPress;
    void pressRight(int row, int col);

private:
    struct Cell
    {
        QString text;
        int32_t back = 0;
        int32_t fore = 0;
        std::optional<Align> align;
        Check check = Check::None;
        bool sourced = false; // the text is its column's source's (setTextSource)
    };

    const Cell &cell(int row, int col) const;
    Cell &cell(int row, int col);
    QString shownText(const Cell &c, int row, int col) const
    {
        return c.sourced ? m_sources[static_cast<size_t>(col)](row) : c.text;
    }
    void checkCell(int row, int col) const;
    void checkRow(int row) const;
    void reshape(int rows, int cols);
    void keepCurrentOffHeadings();
    void cellsChanged(int row1, int col1, int row2, int col2);
    void shapeChanged();
    void viewChanged();
    void widthsChanged();
    void restoreHeldText(int row, int col, const QString &held, const QString &editForm);

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<Cell> m_cells; // row-major
    std::vector<Align> m_colAlign;
    std::vector<int> m_widths;
    std::vector<bool> m_merge;
    std::vector<TextSource> m_sources; // per column, empty where none
    std::vector<QVariant> m_rowValues;
    int m_centreRow = -1;
    int32_t m_fixedBack = 0xC0C0C0; // light grey (192, 192, 192)
    bool m_editable = false;
    int m_editRow = -1;
    int m_editCol = -1;
    std::optional<QString> m_refusedEntry;
    QString m_editText;
    // The open edit's cell before the before-edit handler ran, and as the handler left it.
    QString m_heldText;
    QString m_editFormText;
    int m_topRow = 0;
    int m_row = 0;
    int m_col = 0;
    bool m_redraw = true;
    Listener *m_listener = nullptr;
};
