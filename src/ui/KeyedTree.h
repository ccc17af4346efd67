#pragma once

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

#include <functional>

// A tree whose nodes are known by unique text keys, as the Data page builds its tree of
// stored logs. Clicks and selection changes report the node's key.
class KeyedTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit KeyedTree(QWidget *parent = nullptr);

    // Adds a node under `parentKey` ("" for a top-level node), after its last child. A key
    // already in the tree, an empty key or an unknown parent is an error (std::invalid_argument) and
    // changes nothing.
    void addNode(const QString &parentKey, const QString &key, const QString &text);
    // A node for addNodes: its parent's key ("" for a top-level node), its key, its text and
    // its pictures (as setNodePictures takes them; none when empty).
    struct NewNode {
        QString parentKey;
        QString key;
        QString text;
        QString picture;
        QString selectedPicture;
    };
    // Adds the nodes in their order as addNode adds each one (a parent before its children)
    // with their pictures, put into the tree at once: thousands of nodes without the view
    // following each one. An error of any of them, as addNode's, adds none of them.
    void addNodes(const QList<NewNode> &nodes);
    // Removes a node and everything below it; an unknown key does nothing.
    void removeNode(const QString &key);
    void clearNodes();

    bool contains(const QString &key) const { return m_nodes.contains(key); }
    int nodeCount() const { return static_cast<int>(m_nodes.size()); }
    QString nodeText(const QString &key) const;
    void setNodeText(const QString &key, const QString &text);
    // A node's pictures by name: one while it is not selected, one while it is. A name
    // shows through the picture source, which draws each name once; without a source no
    // picture is shown.
    void setNodePictures(const QString &key, const QString &picture, const QString &selectedPicture);
    QString nodePicture(const QString &key) const; // the one shown now
    using PictureSource = std::function<QIcon(const QString &name)>;
    void setPictureSource(PictureSource source);
    QString parentKey(const QString &key) const;
    QStringList childKeys(const QString &key) const; // "" gives the top-level keys
    // Every key in tree order: each node before its children, children in their order (the
    // position of a node counts from 1 in this order).
    QStringList keysInTreeOrder() const;
    void setExpanded(const QString &key, bool expanded);
    bool isExpanded(const QString &key) const;

    // The selected node's key, "" when none.
    QString selectedKey() const;
    // Selects a node (and shows it); "" or an unknown key clears the selection.
    void selectKey(const QString &key);

    // The node shown as the target of a drag ("" for none).
    void setDropHighlight(const QString &key);
    QString dropHighlight() const { return m_dropKey; }
    // The key of the node at a point of the viewport, "" when none.
    QString keyAt(const QPoint &viewportPos) const;

Q_SIGNALS:
    void nodeClicked(const QString &key);
    void selectedKeyChanged(const QString &key);

private:
    QTreeWidgetItem *item(const QString &key) const;
    void forget(QTreeWidgetItem *item);
    void showPicture(QTreeWidgetItem *node);
    // The picture of a name as the source draws it, each name drawn once; none without a source.
    QIcon icon(const QString &name);

    QHash<QString, QTreeWidgetItem *> m_nodes;
    QString m_dropKey;
    PictureSource m_pictures;
    QHash<QString, QIcon> m_icons; // drawn by the source so far, by name
};
