#pragma once

#include "GridModel.h"

#include <QTableView>

class GridTableModel;
class QLineEdit;

// The program's grid control: a table without headers that shows its GridModel (fixed rows
// and columns in the fixed back colour, merged cells, colours, alignment, check boxes, column
// widths in twips at 15 twips per pixel). All content goes through model(); the widget only
// shows it and turns the user's edits, clicks and right presses into the model's events.
//
// The selection, the keyboard and an open editor are one cell. An entry the check refuses
// keeps its editor open, in the refused colour, until the user types in it again or abandons
// it with Esc; a click on another cell of the grid, or a key that moves the current cell,
// leaves the editor: its entry is checked as leaving a cell checks it, and one the check
// refuses ends as Esc ends it, the cell keeping what it held, before the selection moves. A
// control outside the grid that the user clicks takes the keyboard and the editor stays open
// (the commands that read the grid refuse its entry); the keyboard the grid itself gets goes
// to the open editor.
class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    using QTableView::edit; // edit(index) opens the editor as a double click would

    GridModel &model() { return m_grid; }
    const GridModel &model() const { return m_grid; }

    // A table whose first row names its columns: that row is fixed, so it stays in view while
    // the rows below it scroll; a grid without rows gets that one row now. Tables filled
    // later keep it while they have a row.
    void setHeadingRow();

    // On: the last column also takes whatever width the grid has beyond the other columns.
    void setExtendLastCol(bool on);
    bool extendLastCol() const;
    // The width, in twips, of the columns that have none of their own (the toolkit's default
    // until set). With the last column extended, a small one lets that column take exactly the
    // room the others leave it.
    void setDefaultColWidth(double twips);

    // The grid's own width and height in twips (what layouts give it).
    double widthTwips() const;
    // The last row shown whole or in part at the bottom of the grid (-1 without rows).
    int bottomRow() const;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The spans of the merged cells of rows row1 to row2, their old ones undone.
    void applySpans(int row1, int row2);
    // The spans of every row, after a change of shape.
    void applyAllSpans();
    // Sets the spans of a row that merges; its old ones are gone.
    void applyRowSpans(int row);
    void applyWidths();
    void applyView();
    // Writes what the check left in the edit text into the open editor.
    void showCheckedText(QLineEdit &line);
    // The editor of the model's open edit (nullptr without one).
    QWidget *openEditor() const;
    // Leaves the open editor for another cell: its entry checked, and abandoned as Esc
    // abandons it when refused.
    void leaveEditor();
    // The open editor, if any, takes the keyboard.
    void focusEditor();
    // The open editor in the refused colour while its entry is refused, else in the grid's.
    void applyEditorLook(QWidget &editor);
    // Scrolls the model's centre row into the middle of the view once the view has its
    // height; true when it did.
    bool applyCentre();
    void placeHeading();
    QTableView *makeOverlay();

    GridModel m_grid;
    GridTableModel *m_table = nullptr;
    // The fixed rows (and columns, and their corner) drawn again over the top (and left) of
    // the cells, so they stay in view while the other cells scroll underneath.
    QTableView *m_heading = nullptr;
    QTableView *m_side = nullptr;
    QTableView *m_corner = nullptr;
    bool m_scrolling = false;
    bool m_refused = false;
};
