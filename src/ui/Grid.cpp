#include "Grid.h"

#include "GridTableModel.h"
#include "TwipsRect.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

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
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    m_heading = new QTableView(this);
    m_heading->setModel(m_table);
    m_heading->horizontalHeader()->hide();
    m_heading->verticalHeader()->hide();
    m_heading->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_heading->horizontalHeader()->setMinimumSectionSize(0);
    m_heading->setFocusPolicy(Qt::NoFocus);
    m_heading->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_heading->setSelectionMode(QAbstractItemView::NoSelection);
    m_heading->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_heading->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_heading->setFrameShape(QFrame::NoFrame);
    m_heading->setWordWrap(false);
    m_heading->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_heading->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int size) { m_heading->setColumnWidth(col, size); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_scrolling)
            return;
        m_scrolling = true;
        m_grid.setTopRow(value + m_grid.fixedRows());
        m_scrolling = false;
        placeHeading();
    });
    connect(m_table, &GridTableModel::shapeChanged, this, [this] {
        applySpans(0, m_grid.rows() - 1);
        applyWidths();
        applyView();
    });
    connect(m_table, &GridTableModel::cellsChanged, this,
            [this](int row1, int, int row2, int) { applySpans(row1, row2); });
    connect(m_table, &GridTableModel::widthsChanged, this, &Grid::applyWidths);
    connect(m_table, &GridTableModel::viewChanged, this, &Grid::applyView);
    connect(m_table, &GridTableModel::shapeChanged, this, &Grid::placeHeading);
}

int Grid::bottomRow() const
{
    if (m_grid.rows() == 0)
        return -1;
    const int row = rowAt(viewport()->height() - 1);
    return row >= 0 ? row : m_grid.rows() - 1;
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeHeading();
}

void Grid::placeHeading()
{
    const int fixed = std::min(m_grid.fixedRows(), m_grid.rows());
    if (fixed == 0) {
        m_heading->hide();
        return;
    }
    int height = 0;
    for (int r = 0; r < fixed; ++r)
        height += rowHeight(r);
    const QRect area = viewport()->geometry();
    m_heading->setGeometry(area.x(), area.y(), area.width(), std::min(height, area.height()));
    for (int c = 0; c < m_grid.cols(); ++c)
        m_heading->setColumnWidth(c, columnWidth(c));
    m_heading->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_heading->verticalScrollBar()->setValue(0);
    // Shown only while rows scroll beneath it; at the top the grid's own fixed rows are in view.
    m_heading->setVisible(verticalScrollBar()->value() > 0);
    m_heading->raise();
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
            if (m_heading->columnSpan(r, c) > 1)
                m_heading->setSpan(r, c, 1, 1);
            c += std::max(1, span);
        }
        for (int c = 0; c < m_grid.cols();) {
            const auto [first, count] = m_grid.mergedSpan(r, c);
            if (count > 1)
                setSpan(r, first, 1, count);
            if (r < m_grid.fixedRows()) {
                if (m_heading->columnSpan(r, first) != count)
                    m_heading->setSpan(r, first, 1, count);
            }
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
    // The top row is the first row below the fixed ones.
    const int value = m_grid.topRow() - m_grid.fixedRows();
    if (!m_scrolling && verticalScrollBar()->value() != value) {
        m_scrolling = true;
        verticalScrollBar()->setValue(value);
        m_scrolling = false;
        placeHeading();
    }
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
