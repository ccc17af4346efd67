/*
 * Adapts a GridModel to the Qt table model interface so Grid can show it. The constructor makes
 * this object the grid's one listener and the destructor removes it again, so the grid must
 * outlive this object. Row and column counts are cached, and they change only inside a model reset
 * when the grid reports a new shape. Cell data is read from the grid on each request, role by
 * role. Each grid notice is passed on as a signal, and a cell change also goes out as dataChanged.
 */
#include "GridTableModel.h"

#include "KitValues.h"

GridTableModel::GridTableModel(GridModel &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid), m_rows(grid.rows()), m_cols(grid.cols())
{
    m_grid.setListener(this);
}

GridTableModel::~GridTableModel()
{
    m_grid.setListener(nullptr);
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    const int r = index.row();
    const int c = index.column();
    // The view can still ask with the cached counts before a reset arrives, so the index is
    // checked against the grid's present shape, since GridModel throws std::out_of_range for a
    // cell outside it.
    if (!index.isValid() || r >= m_grid.rows() || c >= m_grid.cols())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // Identifiers are stored padded with blanks: shown without the trailing ones, a blank
        // identifier is an empty cell (not an ellipsis) and a padded one centres on its text.
        const QString text = m_grid.text(r, c);
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        // The string is returned unchanged when nothing was trimmed; "AB  " shows as "AB" and "
        // " as an empty cell.
        return end == text.size() ? text : text.left(end);
    }
    case Qt::EditRole:
        return m_grid.text(r, c);
    case Qt::BackgroundRole: {
        const int32_t back = m_grid.shownBackColor(r, c);
        // A value of 0 means the cell has no colour of its own, and an invalid QVariant lets the
        // view use its default.
        return back != 0 ? QVariant(KitValues::color(back)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const int32_t fore = m_grid.foreColor(r, c);
        return fore != 0 ? QVariant(KitValues::color(fore)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        switch (m_grid.alignment(r, c)) {
        case GridModel::Align::Left:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case GridModel::Align::Centre:
            return QVariant::fromValue(Qt::AlignCenter);
        case GridModel::Align::Right:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case GridModel::Align::General:
            // General gives no role value, so the view uses its default alignment.
            return {};
        }
        return {};
    case Qt::CheckStateRole:
        switch (m_grid.check(r, c)) {
        case GridModel::Check::None:
            return {};
        case GridModel::Check::Checked:
            return Qt::Checked;
        case GridModel::Check::Unchecked:
            return Qt::Unchecked;
        }
        return {};
    default:
        return {};
    }
}

bool GridTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    // The value is ignored: a check click flips the state through toggleCheck, which runs the
    // before, validate and after handlers and returns false when any of them refuses.
    if (role == Qt::CheckStateRole)
        return m_grid.toggleCheck(index.row(), index.column());
    return false; // text edits go through Grid, which keeps a refused editor open
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int r = index.row();
    const int c = index.column();
    // Fixed cells, cells outside the present shape and every cell of a grid that is not editable
    // can be selected but not changed.
    if (r >= m_grid.rows() || c >= m_grid.cols() || m_grid.isFixed(r, c) || !m_grid.editable())
        return f;
    // A check cell is toggled, never edited as text.
    if (m_grid.check(r, c) != GridModel::Check::None)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

void GridTableModel::gridShapeChanged()
{
    beginResetModel();
    m_rows = m_grid.rows();
    m_cols = m_grid.cols();
    endResetModel();
    Q_EMIT shapeChanged();
}

void GridTableModel::gridCellsChanged(int row1, int col1, int row2, int col2)
{
    // The rectangle the grid reported is repainted by the view, and the same rectangle goes out to
    // Grid as cellsChanged.
    Q_EMIT dataChanged(index(row1, col1), index(row2, col2));
    Q_EMIT cellsChanged(row1, col1, row2, col2);
}

void GridTableModel::gridWidthsChanged()
{
    Q_EMIT widthsChanged();
}

void GridTableModel::gridViewChanged()
{
    Q_EMIT viewChanged();
}

void GridTableModel::gridEditReturned()
{
    Q_EMIT editReturned();
}
