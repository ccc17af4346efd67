/*
 * A single-selection list over a keyed row model that reports clicks and current-row changes by
 * the row's key. Column widths are fractions of the viewport width. They are worked out again on
 * each column change, resize, font change or style change. A column can list sample texts, and the
 * widest of them, as a cell would draw it, is that column's least width. Sorting happens in the
 * model on request, and the header only shows the indicator.
 */
#include "ReportList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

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

void ReportList::addColumn(const QString &key, const QString &caption, double widthFraction,
                           const QStringList &widest)
{
    // Every column change shares the width out again, so earlier columns may narrow to make room.
    m_model.addColumn(key, caption);
    m_fractions.insert(key, widthFraction);
    m_widest.insert(key, widest);
    applyFractions();
}

void ReportList::clearColumns()
{
    // Rows are dropped first, through the same reset as setItems, which also clears the selection.
    clearItems();
    m_model.clearColumns();
    m_fractions.clear();
    m_widest.clear();
}

void ReportList::setColumnFraction(const QString &key, double fraction)
{
    // Unknown keys are ignored, so no fraction is kept for a column that does not exist.
    if (m_model.columnIndex(key) < 0)
        return;
    m_fractions.insert(key, fraction);
    applyFractions();
}

double ReportList::columnFraction(const QString &key) const
{
    return m_fractions.value(key, 0);
}

// Gives each column with a positive share that share of `inner`, except columns whose share would
// fall below their least width: those are held at it and the rest share what is left. For example
// inner 300, shares 0.5 and 0.5, least 200 and 0: the first column would get 150, so it is held at
// 200, and the second gets the 100 left. Shares that sum to less than 1 leave part of the width
// empty.
QList<int> ReportList::shareWidths(int inner, const QList<double> &shares, const QList<int> &least)
{
    const qsizetype n = shares.size();
    auto leastOf = [&least](qsizetype c) { return c < least.size() ? least[c] : 0; };
    // -1 marks a column with no positive share, and applyFractions leaves that column's width as
    // it is.
    QList<int> widths(n, -1);
    QList<bool> atLeast(n, false);
    double budget = 0;
    for (qsizetype c = 0; c < n; ++c)
        budget += shares[c] > 0 ? shares[c] * inner : 0;
    // The columns held at their least widths, found one round at a time: each round's share
    // of what is left can only shrink.
    double left = budget;
    double leftShares = 0;
    // Each round works out what the held columns leave and holds any column whose part of it falls
    // below its least; rounds stop once one holds none, so there are at most one more than the
    // column count.
    for (bool more = true; more;) {
        more = false;
        left = budget;
        leftShares = 0;
        for (qsizetype c = 0; c < n; ++c) {
            if (shares[c] <= 0)
                continue;
            if (atLeast[c])
                left -= leastOf(c);
            else
                leftShares += shares[c];
        }
        for (qsizetype c = 0; c < n; ++c) {
            if (shares[c] <= 0 || atLeast[c])
                continue;
            const double width = leftShares > 0 ? std::max(0.0, left) * shares[c] / leftShares : 0;
            if (width < leastOf(c)) {
                atLeast[c] = true;
                more = true;
            }
        }
    }
    // When no column is held, the widths are the plain shares truncated, without the rounding used
    // for the others.
    const bool asShared = !atLeast.contains(true);
    for (qsizetype c = 0; c < n; ++c) {
        if (shares[c] <= 0)
            continue;
        if (asShared)
            widths[c] = static_cast<int>(shares[c] * inner);
        else if (atLeast[c])
            widths[c] = leastOf(c);
        else
            widths[c] = static_cast<int>(std::lround(std::max(0.0, left) * shares[c] / leftShares));
    }
    return widths;
}

int ReportList::cellWidth(const QString &text) const
{
    // As the item delegate measures a cell of text.
    QStyleOptionViewItem option;
    // Uses the view's own item option, so the measure includes the style's cell margins and font
    // as cells are drawn.
    initViewItemOption(&option);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void ReportList::applyFractions()
{
    const QStringList keys = m_model.columnKeys();
    QList<double> shares;
    QList<int> least;
    for (const QString &key : keys) {
        shares << m_fractions.value(key, 0);
        // With no sample texts a column's least width is 0.
        int width = 0;
        for (const QString &text : m_widest.value(key))
            width = std::max(width, cellWidth(text));
        least << width;
    }
    // The viewport width leaves out the frame and any vertical scroll bar.
    const QList<int> widths = shareWidths(viewport()->width(), shares, least);
    for (qsizetype c = 0; c < keys.size(); ++c)
        if (widths[c] >= 0)
            setColumnWidth(static_cast<int>(c), widths[c]);
}

void ReportList::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // After the base handler, so the viewport already has its new size.
    applyFractions();
}

void ReportList::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    // A new font or style changes the measured widths of the sample texts.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyFractions();
}

void ReportList::addItem(const QString &key, const QStringList &texts)
{
    m_model.addRow(key, texts);
}

void ReportList::setItems(QList<Item> items)
{
    // Replacing every row resets the model, which clears the selection through the connection made
    // in the constructor.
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
    // Only the indicator and the stored column change; the rows keep their present order.
    m_sortColumn = -1;
    header()->setSortIndicatorShown(false);
}

QString ReportList::selectedKey() const
{
    const QModelIndex current = currentIndex();
    // A current row that is not selected, for example after clearSelection, counts as none.
    return current.isValid() && selectionModel()->isSelected(current) ? m_model.keyAt(current.row())
                                                                      : QString();
}

void ReportList::selectKey(const QString &key)
{
    const QModelIndex index = indexOf(key);
    if (!index.isValid()) {
        clearSelection();
        // Clearing the current index as well makes currentChanged report an empty key.
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(index);
    // The whole row is selected, so selectedKey() sees it as selected and not only current.
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ReportList::setDropHighlight(const QString &key)
{
    // A lighter shade of the palette's selection colour, 160 being 60% lighter, so the drop target
    // stands apart from a selected row.
    m_model.setHighlight(key, palette().color(QPalette::Highlight).lighter(160));
}

QString ReportList::keyAt(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? m_model.keyAt(index.row()) : QString();
}
