#include "Grid.h"

#include "FittedCellDelegate.h"
#include "GridTableModel.h"
#include "KitValues.h"
#include "TwipsRect.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

Grid::Grid(QWidget *parent) : QTableView(parent)
{
    m_table = new GridTableModel(m_grid, this);
    setModel(m_table);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(Twips::toPixels(255));
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setItemDelegate(new FittedCellDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Tab and Shift+Tab go on to the window's next and previous control, as they do from
    // every other control: the arrow keys move within the grid. Otherwise Tab walks every
    // cell, headings included, and the keyboard cannot leave the grid.
    setTabKeyNavigation(false);

    m_heading = makeOverlay();
    m_side = makeOverlay();
    m_corner = makeOverlay();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &Grid::placeHeading);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        for (QTableView *overlay : {m_heading, m_side, m_corner})
            overlay->setColumnWidth(col, size);
        placeHeading();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_scrolling)
            return;
        m_scrolling = true;
        m_grid.setTopRow(value + m_grid.fixedRows());
        m_scrolling = false;
        placeHeading();
    });
    connect(m_table, &GridTableModel::shapeChanged, this, [this] {
        applyAllSpans();
        applyWidths();
        applyView();
    });
    connect(m_table, &GridTableModel::cellsChanged, this,
            [this](int row1, int, int row2, int) { applySpans(row1, row2); });
    connect(m_table, &GridTableModel::widthsChanged, this, &Grid::applyWidths);
    connect(m_table, &GridTableModel::viewChanged, this, &Grid::applyView);
    connect(m_table, &GridTableModel::editReturned, this, &Grid::focusEditor);
    connect(m_table, &GridTableModel::shapeChanged, this, &Grid::placeHeading);
}

int Grid::bottomRow() const
{
    if (m_grid.rows() == 0)
        return -1;
    const int row = rowAt(viewport()->height() - 1);
    return row >= 0 ? row : m_grid.rows() - 1;
}

void Grid::setHeadingRow()
{
    if (m_grid.rows() < 1)
        m_grid.setRows(1);
    m_grid.setFixedRows(1);
}

void Grid::setExtendLastCol(bool on)
{
    horizontalHeader()->setStretchLastSection(on);
}

void Grid::setDefaultColWidth(double twips)
{
    horizontalHeader()->setDefaultSectionSize(Twips::toPixels(twips));
}

bool Grid::extendLastCol() const
{
    return horizontalHeader()->stretchLastSection();
}

void Grid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    applyCentre();
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyCentre();
    placeHeading();
}

QTableView *Grid::makeOverlay()
{
    auto *overlay = new QTableView(this);
    overlay->setModel(m_table);
    overlay->horizontalHeader()->hide();
    overlay->verticalHeader()->hide();
    overlay->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    overlay->horizontalHeader()->setMinimumSectionSize(0);
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overlay->setSelectionMode(QAbstractItemView::NoSelection);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    overlay->setFrameShape(QFrame::NoFrame);
    overlay->setWordWrap(false);
    overlay->setItemDelegate(new FittedCellDelegate(overlay));
    overlay->hide();
    return overlay;
}

void Grid::placeHeading()
{
    const int fixedRows = std::min(m_grid.fixedRows(), m_grid.rows());
    const int fixedCols = std::min(m_grid.fixedCols(), m_grid.cols());
    int height = 0;
    for (int r = 0; r < fixedRows; ++r)
        height += rowHeight(r);
    int width = 0;
    for (int c = 0; c < fixedCols; ++c)
        width += columnWidth(c);
    const QRect area = viewport()->geometry();
    height = std::min(height, area.height());
    width = std::min(width, area.width());
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    for (QTableView *overlay : {m_heading, m_side, m_corner})
        for (int c = 0; c < m_grid.cols(); ++c)
            overlay->setColumnWidth(c, columnWidth(c));
    // Each is shown only while cells scroll beneath it; unscrolled, the grid's own fixed
    // cells are in view.
    m_heading->setGeometry(area.x(), area.y(), area.width(), height);
    m_heading->horizontalScrollBar()->setValue(h);
    m_heading->verticalScrollBar()->setValue(0);
    m_heading->setVisible(fixedRows > 0 && v > 0);
    m_side->setGeometry(area.x(), area.y(), width, area.height());
    m_side->horizontalScrollBar()->setValue(0);
    m_side->verticalScrollBar()->setValue(v);
    m_side->setVisible(fixedCols > 0 && h > 0);
    m_corner->setGeometry(area.x(), area.y(), width, height);
    m_corner->setVisible(fixedRows > 0 && fixedCols > 0 && (h > 0 || v > 0));
    m_heading->raise();
    m_side->raise();
    m_corner->raise();
}

Grid::~Grid()
{
    // The adapter listens to m_grid; it goes first (it is a child, but the model is a member).
    setModel(nullptr);
    delete m_table;
}

double Grid::widthTwips() const
{
    return Twips::fromPixels(width());
}

void Grid::applySpans(int row1, int row2)
{
    for (int r = std::max(0, row1); r <= row2 && r < m_grid.rows(); ++r) {
        // Undo the row's old spans first: a new span may not overlap an old one.
        for (int c = 0; c < m_grid.cols();) {
            const int span = columnSpan(r, c);
            if (span > 1)
                setSpan(r, c, 1, 1);
            for (QTableView *overlay : {m_heading, m_side, m_corner})
                if (overlay->columnSpan(r, c) > 1)
                    overlay->setSpan(r, c, 1, 1);
            c += std::max(1, span);
        }
        applyRowSpans(r);
    }
}

void Grid::applyAllSpans()
{
    // Every row may be new: the old spans go at once, and only the rows that merge are
    // asked for theirs, instead of every cell of every row asked and undone one by one (a
    // data table of 54,000 rows, none merging, asked its views some two million times).
    clearSpans();
    for (QTableView *overlay : {m_heading, m_side, m_corner})
        overlay->clearSpans();
    for (int r = 0; r < m_grid.rows(); ++r)
        applyRowSpans(r);
}

void Grid::applyRowSpans(int row)
{
    if (!m_grid.mergeRow(row))
        return;
    for (int c = 0; c < m_grid.cols();) {
        const auto [first, count] = m_grid.mergedSpan(row, c);
        if (count > 1) {
            setSpan(row, first, 1, count);
            for (QTableView *overlay : {m_heading, m_side, m_corner})
                overlay->setSpan(row, first, 1, count);
        }
        c = first + count;
    }
}

void Grid::applyWidths()
{
    for (int c = 0; c < m_grid.cols(); ++c) {
        const int w = m_grid.colWidth(c);
        if (w >= 0)
            setColumnWidth(c, Twips::toPixels(w));
    }
}

void Grid::applyView()
{
    if (m_grid.rows() == 0 || m_grid.cols() == 0)
        return;
    // A refused commit, also one a command made, leaves the check's text in the editor and
    // marks it; the user's typing takes the mark off.
    if (QWidget *editor = openEditor()) {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line != nullptr && line->text() != m_grid.editText())
            showCheckedText(*line);
        applyEditorLook(*editor);
    }
    if (applyCentre())
        return; // the new top row applied the view
    const QModelIndex current = m_table->index(m_grid.currentRow(), m_grid.currentCol());
    // The current cell moves without selecting anything: a heading cell is never shown as
    // selected. Nor does it scroll the view: where the grid shows its rows is the top row's
    // say alone (the user's own cursor moves still scroll to the cell).
    if (currentIndex() != current) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    // The top row is the first row below the fixed ones.
    const int value = m_grid.topRow() - m_grid.fixedRows();
    if (!m_scrolling && verticalScrollBar()->value() != value) {
        m_scrolling = true;
        if (isVisible()) {
            // The scroll range must know the rows before a top row past the first screen.
            executeDelayedItemsLayout();
            updateGeometries();
        }
        verticalScrollBar()->setValue(value);
        m_scrolling = false;
        placeHeading();
        // A top row past the last one the view scrolls to: the model takes the row shown.
        if (isVisible() && verticalScrollBar()->value() != value)
            m_grid.setTopRow(verticalScrollBar()->value() + m_grid.fixedRows());
    }
}

bool Grid::applyCentre()
{
    const int target = m_grid.centreRow();
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int height = viewport()->height();
    // Until the grid is shown with its height the target waits.
    if (target < 0 || !isVisible() || !m_grid.redraw() || rowHeight <= 0 || height < rowHeight || m_grid.rows() == 0)
        return false;
    const int visible = (height + rowHeight - 1) / rowHeight;
    // The scroll range must know the rows before the top row can go past the first screen.
    executeDelayedItemsLayout();
    updateGeometries();
    m_grid.setCentreRow(-1);
    // The current cell goes along: the view keeps it in sight and would scroll back to it.
    if (m_grid.cols() > 0 && std::min(target, m_grid.rows() - 1) >= m_grid.fixedRows())
        m_grid.setCurrentCell(std::min(target, m_grid.rows() - 1),
                              std::min(std::max(m_grid.currentCol(), m_grid.fixedCols()), m_grid.cols() - 1));
    m_grid.setTopRow(GridModel::centredTopRow(target, visible, m_grid.rows(), m_grid.fixedRows()));
    applyView();
    return true;
}

bool Grid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid() || !(m_table->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    if (trigger == QAbstractItemView::NoEditTriggers || !(editTriggers() & trigger))
        return QTableView::edit(index, trigger, event);
    if (state() == QAbstractItemView::EditingState)
        return false;
    if (!m_grid.beginEdit(index.row(), index.column()))
        return false;
    if (QTableView::edit(index, trigger, event)) {
        // The model holds what the editor shows, so a command can settle the edit without
        // the widget (a key that opened the editor has already been typed into it).
        if (auto *line = qobject_cast<QLineEdit *>(indexWidget(index))) {
            m_grid.setEditText(line->text());
            connect(line, &QLineEdit::textChanged, this, [this](const QString &text) { m_grid.setEditText(text); });
        }
        return true;
    }
    m_grid.abandonEdit();
    return false;
}

void Grid::commitData(QWidget *editor)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const QString text = line ? line->text() : QString();
    m_refused = !m_grid.commitEdit(text);
    // A refused edit shows what the check left in the edit text (it may replace the entry).
    if (m_refused && line != nullptr)
        showCheckedText(*line);
}

void Grid::showCheckedText(QLineEdit &line)
{
    // Not reported back as typed: the model keeps the refused entry as the user's until the
    // user types. Selected, so that what the user types next replaces it.
    const QSignalBlocker quiet(&line);
    line.setText(m_grid.editText());
    line.selectAll();
}

QWidget *Grid::openEditor() const
{
    if (!m_grid.editing())
        return nullptr;
    return indexWidget(m_table->index(m_grid.editRow(), m_grid.editCol()));
}

void Grid::applyEditorLook(QWidget &editor)
{
    QPalette look; // nothing of its own: the grid's colours
    if (m_grid.entryRefused())
        look.setColor(QPalette::Base,
                      KitValues::color(m_grid.shownBackColor(m_grid.editRow(), m_grid.editCol())));
    editor.setPalette(look);
}

void Grid::focusEditor()
{
    QWidget *editor = openEditor();
    if (editor == nullptr)
        return;
    // What the check left in place of a refused entry is selected again (leaving the editor
    // took the selection), so that what the user types replaces it.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line != nullptr && m_grid.entryRefused())
        line->selectAll();
    editor->setFocus(Qt::OtherFocusReason);
}

void Grid::leaveEditor()
{
    QWidget *editor = openEditor();
    if (editor == nullptr)
        return;
    // An entry the user typed since the last check is checked now; one refused already would
    // only be refused again.
    if (!m_grid.entryRefused()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        editor = openEditor();
    }
    if (editor != nullptr)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        m_grid.abandonEdit();
        m_refused = false;
        QTableView::closeEditor(editor, hint);
        return;
    }
    if (m_refused) {
        // A refused edit keeps its editor open. The keyboard stays in it while the grid keeps
        // the keyboard (Return, Tab; a press on another cell then leaves the editor); a
        // control the user chose outside the grid keeps it, and the editor shows the entry
        // as refused meanwhile.
        m_refused = false;
        const QWidget *focus = QApplication::focusWidget();
        if (focus == nullptr || focus == this || focus == viewport() || focus == editor)
            editor->setFocus();
        return;
    }
    m_grid.abandonEdit(); // closed without a commit (focus lost after an accepted edit: no-op)
    QTableView::closeEditor(editor, hint);
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            m_grid.pressRight(index.row(), index.column());
        else
            m_grid.pressRight(-1, -1);
        return;
    }
    // A press elsewhere than on the open editor leaves it, and then goes on as on any cell.
    const QWidget *editor = openEditor();
    if (editor != nullptr && !editor->geometry().contains(event->position().toPoint()))
        leaveEditor();
    QTableView::mousePressEvent(event);
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // A key that moves the current cell leaves the open editor first.
    leaveEditor();
    return QTableView::moveCursor(action, modifiers);
}

void Grid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The keyboard of a grid with an open editor is the editor's (a click is the press's).
    if (event->reason() != Qt::MouseFocusReason)
        focusEditor();
}

bool Grid::viewportEvent(QEvent *event)
{
    // The toolkit puts the keyboard on the cells' area when a refused editor loses it to
    // another window (a message about the entry): the editor takes it back with its window.
    if (event->type() == QEvent::FocusIn)
        focusEditor();
    return QTableView::viewportEvent(event);
}

void Grid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()
        && (current.row() != m_grid.currentRow() || current.column() != m_grid.currentCol()))
        m_grid.setCurrentCell(current.row(), current.column());
}
