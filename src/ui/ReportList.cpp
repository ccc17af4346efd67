#include "ReportList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>

ReportList::ReportList(QWidget *parent) : QTreeView(parent)
{
    setModel(&m_model);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ReportList::columnClicked);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Q_EMIT itemClickedKey(m_model.keyAt(i.row())); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        Q_EMIT selectedKeyChanged(i.isValid() ? m_model.keyAt(i.row()) : QString());
    });
    // New items or columns in place of the old: the selection goes first, told as a change of
    // the current item (a reset alone would drop it without a word).
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, selectionModel(),
            &QItemSelectionModel::clear);
}

ReportList::~ReportList()
{
    // The model goes before the view's own parts: the view lets go of it first.
    setModel(nullptr);
}

void ReportList::addColumn(const QString &key, const QString &caption, double widthFraction)
{
    m_model.addColumn(key, caption);
    m_fractions.insert(key, widthFraction);
    applyFractions();
}

void ReportList::clearColumns()
{
    clearItems();
    m_model.clearColumns();
    m_fractions.clear();
}

void ReportList::setColumnFraction(const QString &key, double fraction)
{
    if (m_model.columnIndex(key) < 0)
        return;
    m_fractions.insert(key, fraction);
    applyFractions();
}

double ReportList::columnFraction(const QString &key) const
{
    return m_fractions.value(key, 0);
}

void ReportList::applyFractions()
{
    const int inner = viewport()->width();
    const QStringList keys = m_model.columnKeys();
    for (int c = 0; c < keys.size(); ++c) {
        const double f = m_fractions.value(keys[c], 0);
        if (f > 0)
            setColumnWidth(c, static_cast<int>(f * inner));
    }
}

void ReportList::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    applyFractions();
}

void ReportList::addItem(const QString &key, const QStringList &texts)
{
    m_model.addRow(key, texts);
}

void ReportList::setItems(QList<Item> items)
{
    m_model.setRows(std::move(items));
}

void ReportList::setSortedItems(QList<Item> items, int column, bool ascending)
{
    m_model.setSortedRows(std::move(items), column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ReportList::removeItem(const QString &key)
{
    m_model.removeKey(key);
}

void ReportList::clearItems()
{
    setItems({});
}

QModelIndex ReportList::indexOf(const QString &key) const
{
    const int row = m_model.rowOf(key);
    return row < 0 ? QModelIndex() : m_model.index(row, 0);
}

QRect ReportList::itemRect(const QString &key) const
{
    const QModelIndex index = indexOf(key);
    return index.isValid() ? visualRect(index) : QRect();
}

void ReportList::sortBy(int column, bool ascending)
{
    // The view's own sorting stays off: it would sort again by whichever heading is clicked.
    m_sortColumn = column;
    m_ascending = ascending;
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
    m_model.sort(column, order);
}

void ReportList::sortOff()
{
    m_sortColumn = -1;
    header()->setSortIndicatorShown(false);
}

QString ReportList::selectedKey() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? m_model.keyAt(current.row())
                                                                      : QString();
}

void ReportList::selectKey(const QString &key)
{
    const QModelIndex index = indexOf(key);
    if (!index.isValid()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ReportList::setDropHighlight(const QString &key)
{
    m_model.setHighlight(key, palette().color(QPalette::Highlight).lighter(160));
}

QString ReportList::keyAt(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? m_model.keyAt(index.row()) : QString();
}
