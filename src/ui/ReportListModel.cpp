/*
 * Keeps a report list's rows as a table model: m_rows holds them in the order shown and m_rowOf
 * maps each key to its position, so every change of rows either rebuilds that index (indexRows,
 * rowsByKey) or appends to it in step with the list. Changes reach views through the model's
 * begin/end and dataChanged signals, so a view fetches texts and pictures only for rows it draws,
 * and pictures come from the picture source, cached by name. m_sortedColumn records the column and
 * order the rows are known to be in: addRow, setRows and setText on that column forget it, and
 * sort() uses it to skip work. sortOrder works on texts alone, so rows can be ordered before
 * setSortedRows hands them over.
 */
#include "ReportListModel.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Called before anything changes, so a throw leaves the model as it was; an empty key is reported
// as empty even when it is also taken.
void checkKey(const QString &key, bool taken)
{
    if (key.isEmpty())
        throw std::invalid_argument("list item keys cannot be empty");
    if (taken)
        throw std::invalid_argument("list item key \"" + key.toStdString() + "\" is already used");
}

// Returns the text itself when nothing is cut: "ab  " gives end 2 and "ab", and a text of blanks
// only gives "".
QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return end == text.size() ? text : text.left(end);
}

} // namespace

ReportListModel::ReportListModel(QObject *parent) : QAbstractTableModel(parent) {}

// ---- Columns ----

void ReportListModel::addColumn(const QString &key, const QString &caption)
{
    // The check comes before beginInsertColumns, so a throw leaves no insertion half announced to
    // views.
    if (m_columnKeys.contains(key))
        throw std::invalid_argument("list column key \"" + key.toStdString() + "\" is already used");
    const int column = static_cast<int>(m_columnKeys.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_columnKeys << key;
    m_captions << caption;
    endInsertColumns();
}

void ReportListModel::clearColumns()
{
    // Rows hold one text per column, so they go with the columns, all in one reset.
    beginResetModel();
    m_columnKeys.clear();
    m_captions.clear();
    m_rows.clear();
    m_sortedColumn = -1;
    m_rowOf.clear();
    m_highlight.clear();
    endResetModel();
}

// ---- Rows ----

void ReportListModel::addRow(const QString &key, const QStringList &texts, const QString &picture)
{
    // A row added at the end may break the known order, so it is forgotten.
    m_sortedColumn = -1;
    checkKey(key, m_rowOf.contains(key));
    // The new row's position is the old size, so m_rowOf stays in step without rebuilding it.
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append({key, texts, picture});
    m_rowOf.insert(key, row);
    endInsertRows();
}

namespace
{

// Builds the key index of a whole list, throwing at the first empty or repeated key: keys a, b, a
// throw at the third, before the model is touched.
QHash<QString, int> rowsByKey(const QList<ReportListModel::Row> &rows)
{
    QHash<QString, int> rowOf;
    rowOf.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        checkKey(rows[r].key, rowOf.contains(rows[r].key));
        rowOf.insert(rows[r].key, r);
    }
    return rowOf;
}

} // namespace

void ReportListModel::setSortedRows(QList<Row> rows, int column, Qt::SortOrder order)
{
    // setRows forgets the known sort, so it is recorded after; sort(column, order) then returns at
    // once without comparing, whether or not the rows really are in that order.
    setRows(std::move(rows));
    m_sortedColumn = column;
    m_sortedOrder = order;
}

void ReportListModel::setRows(QList<Row> rows)
{
    m_sortedColumn = -1;
    // The index is built before beginResetModel, so a bad key throws with the rows, the views and
    // the highlight untouched.
    QHash<QString, int> rowOf = rowsByKey(rows);
    beginResetModel();
    m_rows = std::move(rows);
    m_rowOf = std::move(rowOf);
    // The highlighted key may not be among the new rows.
    m_highlight.clear();
    endResetModel();
}

void ReportListModel::removeKey(const QString &key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Every later row moves up one, so the whole index is rebuilt.
    m_rows.removeAt(row);
    indexRows();
    if (m_highlight == key)
        m_highlight.clear();
    endRemoveRows();
}

void ReportListModel::clearRows()
{
    // Columns stay; only rows go.
    setRows({});
}

int ReportListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent gets no rows, so views see a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columnKeys.size());
}

QString ReportListModel::keyAt(int row) const
{
    // Out of range gives "", which no row can have as its key.
    return row >= 0 && row < m_rows.size() ? m_rows[row].key : QString();
}

QStringList ReportListModel::keys() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const Row &row : m_rows)
        out << row.key;
    return out;
}

QString ReportListModel::text(const QString &key, int column) const
{
    const int row = rowOf(key);
    // A column beyond the row's texts gives "".
    return row < 0 ? QString() : m_rows[row].texts.value(column);
}

void ReportListModel::setText(const QString &key, int column, const QString &text)
{
    // A new text in the sorted column may break the order, so it is forgotten even when the key
    // turns out unknown.
    if (column == m_sortedColumn)
        m_sortedColumn = -1;
    const int row = rowOf(key);
    if (row < 0 || column < 0)
        return;
    QStringList &texts = m_rows[row].texts;
    // A row with fewer texts is padded with empty ones: two texts and column 4 add three "",
    // giving five.
    while (texts.size() <= column)
        texts << QString();
    texts[column] = text;
    rowChanged(row, column, column, {Qt::DisplayRole, Qt::EditRole});
}

QString ReportListModel::picture(const QString &key) const
{
    const int row = rowOf(key);
    return row < 0 ? QString() : m_rows[row].picture;
}

void ReportListModel::setPicture(const QString &key, const QString &picture)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    m_rows[row].picture = picture;
    // Only column 0 shows a picture, so only that cell is announced.
    rowChanged(row, 0, 0, {Qt::DecorationRole, PictureRole});
}

void ReportListModel::setPictureSource(PictureSource source)
{
    m_pictures = std::move(source);
    // Cached icons came from the old source, so they are dropped and column 0 of every row is
    // announced for redrawing.
    m_icons.clear();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

// The cache is mutable because drawing asks through const data(); a source returning a null icon
// is asked once too, since that null is cached.
QIcon ReportListModel::iconOf(const QString &name) const
{
    if (!m_pictures || name.isEmpty())
        return QIcon();
    auto it = m_icons.constFind(name);
    if (it == m_icons.cend())
        it = m_icons.insert(name, m_pictures(name));
    return *it;
}

QIcon ReportListModel::icon(const QString &key) const
{
    return iconOf(picture(key));
}

void ReportListModel::setHighlight(const QString &key, const QColor &colour)
{
    // The old row is found before m_highlight changes, so both rows are repainted, and only once
    // when they are the same.
    const int old = rowOf(m_highlight);
    m_highlight = contains(key) ? key : QString();
    m_highlightColour = colour;
    const QList<int> roles{Qt::BackgroundRole};
    if (old >= 0)
        rowChanged(old, 0, columnCount() - 1, roles);
    // An unknown key leaves m_highlight empty, so only the old row repaints.
    if (const int row = rowOf(m_highlight); row >= 0 && row != old)
        rowChanged(row, 0, columnCount() - 1, roles);
}

// ---- Sorting ----

void ReportListModel::sort(int column, Qt::SortOrder order)
{
    // A column out of range or fewer than two rows leaves the order and the known sort as they
    // are.
    if (column < 0 || column >= columnCount() || m_rows.size() < 2)
        return;
    if (column == m_sortedColumn && order == m_sortedOrder)
        return;
    QStringList texts;
    texts.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows))
        texts << row.texts.value(column);
    const std::vector<int> sorted = sortOrder(texts, order);
    // sortOrder returns 0, 1, 2, ... when the rows are already in order, so it is recorded without
    // a layout change.
    if (std::is_sorted(sorted.begin(), sorted.end())) {
        m_sortedColumn = column;
        m_sortedOrder = order;
        return;
    }

    // Views must be told before rows move, so they can keep their persistent indexes.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(sorted.size());
    QList<Row> rows;
    rows.reserve(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // newRow inverts sorted: sorted [2, 0, 1] shows old row 2 first, giving newRow[2] = 0,
        // newRow[0] = 1 and newRow[1] = 2.
        newRow[static_cast<size_t>(sorted[i])] = static_cast<int>(i);
        rows.append(std::move(m_rows[sorted[i]]));
    }
    m_rows = std::move(rows);
    indexRows();
    // Persistent indexes such as the selection and current item are moved to their rows' new
    // places, so they stay on the same rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to << index(newRow[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(from, to);
    m_sortedColumn = column;
    m_sortedOrder = order;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> ReportListModel::sortOrder(const QStringList &texts, Qt::SortOrder order)
{
    // A list of thousands of names compares each many times. A text of ASCII characters only
    // gets a key once, its letters made small: two keys compare byte by byte exactly as
    // QString::compare compares their texts ignoring case; any other pair is compared by it.
    const size_t n = static_cast<size_t>(texts.size());
    // keyStart[i] to keyStart[i + 1] bounds text i's key; a non-ASCII text is cut back to its
    // start, leaving an empty range, so "Ab", "é" give keys "ab" and keyStart 0, 2, 2.
    std::string keys; // every ASCII text's key, one after the other
    std::vector<qsizetype> keyStart(n + 1, 0);
    std::vector<bool> ascii(n, true);
    for (size_t i = 0; i < n; ++i) {
        const QString &text = texts[qsizetype(i)];
        const size_t start = keys.size();
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= 0x80) {
                ascii[i] = false;
                keys.resize(start);
                break;
            }
            keys += char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        }
        keyStart[i] = qsizetype(start);
        keyStart[i + 1] = qsizetype(keys.size());
    }
    const auto compare = [&](int a, int b) {
        if (ascii[size_t(a)] && ascii[size_t(b)]) {
            const std::string_view x(keys.data() + keyStart[size_t(a)],
                                     size_t(keyStart[size_t(a) + 1] - keyStart[size_t(a)]));
            const std::string_view y(keys.data() + keyStart[size_t(b)],
                                     size_t(keyStart[size_t(b) + 1] - keyStart[size_t(b)]));
            // Bytes compare as unsigned characters, shorter first when one begins the other.
            return x.compare(y);
        }
        return texts[a].compare(texts[b], Qt::CaseInsensitive);
    };
    // Descending only flips the comparison: stable_sort still keeps equal texts in their first
    // order.
    const bool ascending = order == Qt::AscendingOrder;
    const auto before = [&](int a, int b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    };
    std::vector<int> sorted(n);
    // Starts from positions in their given order, so stable sorting keeps ties in that order.
    std::iota(sorted.begin(), sorted.end(), 0);
    // Texts already in order (a list filled in the order it sorts by) cost one pass.
    if (!std::is_sorted(sorted.begin(), sorted.end(), before))
        std::stable_sort(sorted.begin(), sorted.end(), before);
    return sorted;
}

// ---- For the view ----

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
    // Indexes from before a reset may outlast the rows, so row and column are checked against the
    // current sizes.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= columnCount())
        return QVariant();
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        // Blanks that pad a text at its end (an identity kept at the width the instrument
        // keeps it) show nothing, but the view would count them as text it has no room for
        // and cut the text short with an ellipsis, though nothing of it is missing.
        return index.column() < row.texts.size() ? QVariant(withoutTrailingBlanks(row.texts[index.column()]))
                                                 : QVariant();
    case Qt::EditRole:
        // The editing text keeps the row's text as given, trailing blanks included.
        return index.column() < row.texts.size() ? QVariant(row.texts[index.column()]) : QVariant();
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return QVariant();
        const QIcon icon = iconOf(row.picture);
        // A null icon gives an empty value, so no picture is drawn.
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::BackgroundRole:
        // Every column of the highlighted row takes the colour.
        return !m_highlight.isEmpty() && row.key == m_highlight ? QVariant(m_highlightColour) : QVariant();
    case KeyRole:
        return row.key;
    case PictureRole:
        return row.picture;
    default:
        return QVariant();
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headings have captions; rows have none.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QVariant();
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(m_captions[section]) : QVariant();
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be selected and no row has children.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// Rebuilds the key index from m_rows after rows move or go.
void ReportListModel::indexRows()
{
    m_rowOf.clear();
    m_rowOf.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r)
        m_rowOf.insert(m_rows[r].key, r);
}

void ReportListModel::rowChanged(int row, int firstColumn, int lastColumn, const QList<int> &roles)
{
    // With no columns setHighlight passes a last column of -1, which sends nothing.
    if (lastColumn >= firstColumn)
        Q_EMIT dataChanged(index(row, firstColumn), index(row, lastColumn), roles);
}
