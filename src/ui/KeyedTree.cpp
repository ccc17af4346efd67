/*
 * A single-column tree widget whose nodes are found by a unique, non-empty string key. The key map
 * m_nodes is kept in step with the items by every add and remove. Clicks and changes of the
 * current node are reported by key. A node may carry two picture names, the second shown while it
 * is the current item. Icons come from a picture source and are cached by name. One node at a time
 * can carry a drop highlight, which is remembered by its key.
 */
#include "KeyedTree.h"

#include <QHeaderView>

#include <functional>
#include <stdexcept>
#include <utility>

namespace
{
// These roles above Qt::UserRole hold each item's key and its two picture names in column 0.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int PictureRole = Qt::UserRole + 2;
constexpr int SelectedPictureRole = Qt::UserRole + 3;
}

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *i, int) { Q_EMIT nodeClicked(i->data(0, KeyRole).toString()); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i, QTreeWidgetItem *old) {
        // When this runs, currentItem() is already the new item, so showPicture gives the old node
        // its plain picture back and the new node its selected picture.
        if (old)
            showPicture(old);
        if (i)
            showPicture(i);
        Q_EMIT selectedKeyChanged(i ? i->data(0, KeyRole).toString() : QString());
    });
}

QTreeWidgetItem *KeyedTree::item(const QString &key) const
{
    // A missing key gives nullptr, which callers take as "no such node". An empty key also gives
    // nullptr, because no node is ever stored under one.
    return m_nodes.value(key, nullptr);
}

void KeyedTree::addNode(const QString &parentKey, const QString &key, const QString &text)
{
    // Every check throws before any item is made, so a refused node leaves both the tree and the
    // map unchanged.
    if (key.isEmpty())
        throw std::invalid_argument("tree keys cannot be empty");
    if (m_nodes.contains(key))
        throw std::invalid_argument("tree key \"" + key.toStdString() + "\" is already used");
    QTreeWidgetItem *parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = item(parentKey);
        if (!parent)
            throw std::invalid_argument("tree has no parent node \"" + parentKey.toStdString() + "\"");
    }
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, KeyRole, key);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    m_nodes.insert(key, node);
}

void KeyedTree::addNodes(const QList<NewNode> &nodes)
{
    // The items are made outside the tree first: those of new parents under them, the others
    // kept aside with the node they go under. Nothing reaches the tree before every node is
    // known to be good; the keys are taken as they come, and given back on an error.
    QList<QTreeWidgetItem *> topLevel;
    // These are nodes whose parent is already in this tree. Attaching them now would show them
    // before the whole batch has been checked.
    QList<std::pair<QTreeWidgetItem *, QTreeWidgetItem *>> underExisting; // parent, node
    qsizetype taken = 0;
    m_nodes.reserve(m_nodes.size() + nodes.size());
    try {
        for (const NewNode &n : nodes) {
            if (n.key.isEmpty())
                throw std::invalid_argument("tree keys cannot be empty");
            QTreeWidgetItem *parent = nullptr;
            if (!n.parentKey.isEmpty()) {
                parent = item(n.parentKey);
                if (!parent)
                    throw std::invalid_argument("tree has no parent node \"" + n.parentKey.toStdString() +
                                                "\"");
            }
            // Keys go into the map as each node is made. That lets a later node name an earlier
            // node of the same batch as its parent, and it also catches a key repeated within the
            // batch.
            if (m_nodes.contains(n.key))
                throw std::invalid_argument("tree key \"" + n.key.toStdString() + "\" is already used");
            auto *node = new QTreeWidgetItem(QStringList{n.text});
            node->setData(0, KeyRole, n.key);
            if (!n.picture.isEmpty() || !n.selectedPicture.isEmpty()) {
                node->setData(0, PictureRole, n.picture);
                node->setData(0, SelectedPictureRole, n.selectedPicture);
                node->setIcon(0, icon(n.picture));
            }
            if (!parent)
                topLevel.append(node);
            else if (parent->treeWidget() == this)
                underExisting.append(std::pair(parent, node));
            else
                parent->addChild(node);
            m_nodes.insert(n.key, node);
            ++taken;
        }
    } catch (...) {
        // The failing node was never counted, so exactly the keys this batch added are removed,
        // found by their position in nodes.
        for (qsizetype i = 0; i < taken; ++i)
            m_nodes.remove(nodes[i].key);
        // Deleting the first items made deletes the items under them.
        qDeleteAll(topLevel);
        // Every other item made is a child of one of these roots and is deleted along with it.
        for (const auto &[parent, node] : std::as_const(underExisting))
            delete node;
        throw;
    }
    // The tree is touched only here, after every node has passed its checks.
    for (const auto &[parent, node] : std::as_const(underExisting))
        parent->addChild(node);
    addTopLevelItems(topLevel);
}

QStringList KeyedTree::keysInTreeOrder() const
{
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(m_nodes.size()));
    // The walk is held in a std::function so the lambda can call itself. It goes depth first with
    // each parent before its children; A with children B and C gives A, B, C.
    const std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *node) {
        keys.append(node->data(0, KeyRole).toString());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    return keys;
}

void KeyedTree::forget(QTreeWidgetItem *node)
{
    // Children are forgotten first, so every key in the subtree leaves the map and the drop
    // highlight before the items are deleted. Otherwise the map would keep pointers to freed
    // items.
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    const QString key = node->data(0, KeyRole).toString();
    m_nodes.remove(key);
    if (m_dropKey == key)
        m_dropKey.clear();
}

void KeyedTree::removeNode(const QString &key)
{
    QTreeWidgetItem *node = item(key);
    if (!node)
        return;
    forget(node);
    // Deleting the item takes it out of its parent or the tree and deletes its children.
    delete node;
}

void KeyedTree::clearNodes()
{
    m_nodes.clear();
    m_dropKey.clear();
    clear();
}

QString KeyedTree::nodeText(const QString &key) const
{
    QTreeWidgetItem *node = item(key);
    return node ? node->text(0) : QString();
}

void KeyedTree::setNodeText(const QString &key, const QString &text)
{
    if (QTreeWidgetItem *node = item(key))
        node->setText(0, text);
}

void KeyedTree::setNodePictures(const QString &key, const QString &picture, const QString &selectedPicture)
{
    QTreeWidgetItem *node = item(key);
    if (!node)
        return;
    node->setData(0, PictureRole, picture);
    node->setData(0, SelectedPictureRole, selectedPicture);
    showPicture(node);
}

QString KeyedTree::nodePicture(const QString &key) const
{
    QTreeWidgetItem *node = item(key);
    if (!node)
        return QString();
    // The current node reports its selected picture and every other node its plain one.
    return node->data(0, node == currentItem() ? SelectedPictureRole : PictureRole).toString();
}

void KeyedTree::setPictureSource(PictureSource source)
{
    m_pictures = std::move(source);
    // The cached icons came from the old source, so they are dropped and every node is drawn again
    // from the new source.
    m_icons.clear();
    for (QTreeWidgetItem *node : std::as_const(m_nodes))
        showPicture(node);
}

void KeyedTree::showPicture(QTreeWidgetItem *node)
{
    const QString name = nodePicture(node->data(0, KeyRole).toString());
    node->setIcon(0, icon(name));
}

QIcon KeyedTree::icon(const QString &name)
{
    // With no source or no name, the node shows no icon. Whatever the source returns, even a null
    // icon, is cached.
    if (!m_pictures || name.isEmpty())
        return QIcon();
    // Hundreds of folders share a few pictures: each is drawn once.
    auto found = m_icons.constFind(name);
    if (found == m_icons.cend())
        found = m_icons.insert(name, m_pictures(name));
    return *found;
}

QString KeyedTree::parentKey(const QString &key) const
{
    QTreeWidgetItem *node = item(key);
    return node && node->parent() ? node->parent()->data(0, KeyRole).toString() : QString();
}

QStringList KeyedTree::childKeys(const QString &key) const
{
    QStringList out;
    // An empty key asks for the top-level nodes, and an unknown key gives an empty list.
    if (key.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            out << topLevelItem(i)->data(0, KeyRole).toString();
        return out;
    }
    if (QTreeWidgetItem *node = item(key))
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->data(0, KeyRole).toString();
    return out;
}

void KeyedTree::setExpanded(const QString &key, bool expanded)
{
    if (QTreeWidgetItem *node = item(key))
        node->setExpanded(expanded);
}

bool KeyedTree::isExpanded(const QString &key) const
{
    QTreeWidgetItem *node = item(key);
    return node && node->isExpanded();
}

QString KeyedTree::selectedKey() const
{
    QTreeWidgetItem *node = currentItem();
    // The current item may not be selected, for example after clearSelection(), so both conditions
    // must hold.
    return node && node->isSelected() ? node->data(0, KeyRole).toString() : QString();
}

void KeyedTree::selectKey(const QString &key)
{
    QTreeWidgetItem *node = item(key);
    // An unknown key clears both the selection and the current item, and currentItemChanged then
    // reports an empty key.
    if (!node) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(node);
    node->setSelected(true);
    scrollToItem(node);
}

void KeyedTree::setDropHighlight(const QString &key)
{
    // The old highlight is removed first. A key that is not in the tree clears the highlight
    // without setting a new one.
    if (QTreeWidgetItem *old = item(m_dropKey))
        old->setData(0, Qt::BackgroundRole, QVariant());
    m_dropKey = item(key) ? key : QString();
    if (QTreeWidgetItem *node = item(m_dropKey))
        node->setData(0, Qt::BackgroundRole, palette().color(QPalette::Highlight).lighter(160));
}

QString KeyedTree::keyAt(const QPoint &viewportPos) const
{
    // The position is in viewport coordinates, as itemAt expects, and an empty string means no
    // item is there.
    QTreeWidgetItem *node = itemAt(viewportPos);
    return node ? node->data(0, KeyRole).toString() : QString();
}
