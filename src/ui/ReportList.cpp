#include "ReportList.h"

#include <QHeaderView>
#include <QResizeEvent>

#include <stdexcept>

namespace
{
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int PictureRole = Qt::UserRole + 2;

// Items compare their texts ignoring case, as the list shows them.
class ReportItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};
} // namespace

ReportList::ReportList(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ReportList::columnClicked);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *i, int) { Q_EMIT itemClickedKey(i->data(0, KeyRole).toString()); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i, QTreeWidgetItem *) {
        Q_EMIT selectedKeyChanged(i ? i->data(0, KeyRole).toString() : QString());
    });
}

void ReportList::addColumn(const QString &key, const QString &caption, double widthFraction)
{
    if (m_columns.contains(key))
        throw std::invalid_argument("list column key \"" + key.toStdString() + "\" is already used");
    m_columns << key;
    setColumnCount(static_cast<int>(m_columns.size()));
    headerItem()->setText(static_cast<int>(m_columns.size()) - 1, caption);
    m_fractions.insert(key, widthFraction);
    applyFractions();
}

void ReportList::clearColumns()
{
    clearItems();
    m_columns.clear();
    m_fractions.clear();
    setColumnCount(0);
}

int ReportList::columnIndex(const QString &key) const
{
    return static_cast<int>(m_columns.indexOf(key));
}

void ReportList::setColumnFraction(const QString &key, double fraction)
{
    if (!m_columns.contains(key))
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
    for (int c = 0; c < m_columns.size(); ++c) {
        const double f = m_fractions.value(m_columns[c], 0);
        if (f > 0)
            setColumnWidth(c, static_cast<int>(f * inner));
    }
}

void ReportList::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    applyFractions();
}

void ReportList::addItem(const QString &key, const QStringList &texts)
{
    if (key.isEmpty())
        throw std::invalid_argument("list item keys cannot be empty");
    if (m_items.contains(key))
        throw std::invalid_argument("list item key \"" + key.toStdString() + "\" is already used");
    auto *node = new ReportItem(texts);
    node->setData(0, KeyRole, key);
    addTopLevelItem(node);
    m_items.insert(key, node);
}

void ReportList::setItemPicture(const QString &key, const QString &picture)
{
    QTreeWidgetItem *node = item(key);
    if (!node)
        return;
    node->setData(0, PictureRole, picture);
    node->setIcon(0, m_pictures && !picture.isEmpty() ? m_pictures(picture) : QIcon());
}

void ReportList::setPictureSource(PictureSource source)
{
    m_pictures = std::move(source);
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        setItemPicture(it.key(), it.value()->data(0, PictureRole).toString());
}

QString ReportList::itemPicture(const QString &key) const
{
    const QTreeWidgetItem *node = item(key);
    return node ? node->data(0, PictureRole).toString() : QString();
}

void ReportList::removeItem(const QString &key)
{
    QTreeWidgetItem *node = item(key);
    if (!node)
        return;
    m_items.remove(key);
    if (m_dropKey == key)
        m_dropKey.clear();
    delete node;
}

void ReportList::clearItems()
{
    m_items.clear();
    m_dropKey.clear();
    clear();
}

QString ReportList::itemText(const QString &key, int column) const
{
    QTreeWidgetItem *node = item(key);
    return node ? node->text(column) : QString();
}

void ReportList::setItemText(const QString &key, int column, const QString &text)
{
    if (QTreeWidgetItem *node = item(key))
        node->setText(column, text);
}

QStringList ReportList::itemKeys() const
{
    QStringList out;
    for (int i = 0; i < topLevelItemCount(); ++i)
        out << topLevelItem(i)->data(0, KeyRole).toString();
    return out;
}

void ReportList::sortBy(int column, bool ascending)
{
    // The view's own sorting stays off: it would sort again by whichever heading is clicked.
    m_sortColumn = column;
    m_ascending = ascending;
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
    sortItems(column, order);
}

void ReportList::sortOff()
{
    m_sortColumn = -1;
    header()->setSortIndicatorShown(false);
}

QString ReportList::selectedKey() const
{
    QTreeWidgetItem *node = currentItem();
    return node && node->isSelected() ? node->data(0, KeyRole).toString() : QString();
}

void ReportList::selectKey(const QString &key)
{
    QTreeWidgetItem *node = item(key);
    if (!node) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(node);
    node->setSelected(true);
    scrollToItem(node);
}

void ReportList::setDropHighlight(const QString &key)
{
    if (QTreeWidgetItem *old = item(m_dropKey))
        for (int c = 0; c < columnCount(); ++c)
            old->setData(c, Qt::BackgroundRole, QVariant());
    m_dropKey = item(key) ? key : QString();
    if (QTreeWidgetItem *node = item(m_dropKey))
        for (int c = 0; c < columnCount(); ++c)
            node->setData(c, Qt::BackgroundRole, palette().color(QPalette::Highlight).lighter(160));
}

QString ReportList::keyAt(const QPoint &viewportPos) const
{
    QTreeWidgetItem *node = itemAt(viewportPos);
    return node ? node->data(0, KeyRole).toString() : QString();
}
