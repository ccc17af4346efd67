#include "Grid.h"

#include "GridTableModel.h"
#include "TwipsRect.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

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
    connect(m_table, &GridTableModel::shapeChanged, this, [this] {
        applySpans(0, m_grid.rows() - 1);
        applyWidths();
        applyView();
    });
    connect(m_table, &GridTableModel::cellsChanged, this,
            [this](int row1, int, int row2, int) { applySpans(row1, row2); });
    connect(m_table, &GridTableModel::widthsChanged, this, &Grid::applyWidths);
    connect(m_table, &GridTableModel::viewChanged, this, &Grid::applyView);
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
            c += std::max(1, span);
        }
        for (int c = 0; c < m_grid.cols();) {
            const auto [first, count] = m_grid.mergedSpan(r, c);
            if (count > 1)
                setSpan(r, first, 1, count);
            c = first + count;
        }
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
    const QModelIndex current = m_table->index(m_grid.currentRow(), m_grid.currentCol());
    // The current cell moves without selecting anything: a heading cell is never shown as
    // selected.
    if (currentIndex() != current)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    const QModelIndex top = m_table->index(m_grid.topRow(), 0);
    if (rowAt(0) != m_grid.topRow())
        scrollTo(top, QAbstractItemView::PositionAtTop);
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
    if (QTableView::edit(index, trigger, event))
        return true;
    m_grid.abandonEdit();
    return false;
}

void Grid::commitData(QWidget *editor)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const QString text = line ? line->text() : QString();
    m_refused = !m_grid.commitEdit(text);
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
        // A refused edit keeps its editor open with the text the user typed.
        m_refused = false;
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
    QTableView::mousePressEvent(event);
}

void Grid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()
        && (current.row() != m_grid.currentRow() || current.column() != m_grid.currentCol()))
        m_grid.setCurrentCell(current.row(), current.column());
}
