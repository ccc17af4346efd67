#pragma once

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

#include <functional>

// A list in report view, as the Data page lists a folder's logs: columns and items are known
// by unique keys, column widths are fractions of the list's width (kept on resize), and the
// list can sort by one column.
class ReportList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ReportList(QWidget *parent = nullptr);

    // Columns. A duplicate column key is an error (std::invalid_argument).
    void addColumn(const QString &key, const QString &caption, double widthFraction = 0);
    void clearColumns();
    int columnIndex(const QString &key) const; // -1 when unknown
    QStringList columnKeys() const { return m_columns; }
    // Widths as fractions of the list's inner width; applied now and on every resize.
    void setColumnFraction(const QString &key, double fraction);
    double columnFraction(const QString &key) const;

    // Items: one text per column from the first. A duplicate or empty key is an error
    // (std::invalid_argument) and adds nothing.
    void addItem(const QString &key, const QStringList &texts);
    void removeItem(const QString &key);
    void clearItems();
    bool contains(const QString &key) const { return m_items.contains(key); }
    int itemCount() const { return static_cast<int>(m_items.size()); }
    QString itemText(const QString &key, int column) const;
    void setItemText(const QString &key, int column, const QString &text);
    // The name of an item's picture (the program's image list names them: "Interval0",
    // "AEvent", ...); "" without one. An unknown key does nothing.
    void setItemPicture(const QString &key, const QString &picture);
    QString itemPicture(const QString &key) const;
    // What draws a picture of a name (items show no picture without it); items already
    // listed take their pictures from the new source at once.
    using PictureSource = std::function<QIcon(const QString &name)>;
    void setPictureSource(PictureSource source);
    // The keys in the order shown (after sorting).
    QStringList itemKeys() const;

    // Sorting by a column (texts compared ignoring case), or none (order of adding). A click
    // on a heading changes no order by itself: it is reported by columnClicked.
    void sortBy(int column, bool ascending);
    void sortOff();
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }

    QString selectedKey() const;
    void selectKey(const QString &key);

    void setDropHighlight(const QString &key);
    QString dropHighlight() const { return m_dropKey; }
    QString keyAt(const QPoint &viewportPos) const;

Q_SIGNALS:
    void itemClickedKey(const QString &key);
    void selectedKeyChanged(const QString &key);
    void columnClicked(int column);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyFractions();
    QTreeWidgetItem *item(const QString &key) const { return m_items.value(key, nullptr); }

    QStringList m_columns;
    QHash<QString, double> m_fractions;
    QHash<QString, QTreeWidgetItem *> m_items;
    int m_sortColumn = -1;
    bool m_ascending = true;
    QString m_dropKey;
    PictureSource m_pictures;
};
