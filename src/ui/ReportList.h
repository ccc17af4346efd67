#pragma once

#include "ReportListModel.h"

#include <QHash>
#include <QIcon>
#include <QTreeView>

#include <functional>

// A list in report view, as the Data page lists a folder's logs: columns and items are known
// by unique keys, column widths are fractions of the list's width (kept on resize), and the
// list can sort by one column. The items live in a ReportListModel, which the view asks for
// the rows it draws: filling the list with thousands of items costs no widget work per item.
class ReportList : public QTreeView
{
    Q_OBJECT
public:
    using Item = ReportListModel::Row;

    explicit ReportList(QWidget *parent = nullptr);
    ~ReportList() override;

    // The items and columns as the view shows them.
    const ReportListModel &items() const { return m_model; }

    // Columns. A duplicate column key is an error (std::invalid_argument). `widest` are the
    // widest texts the column can hold: it is never too narrow to show any of them whole.
    void addColumn(const QString &key, const QString &caption, double widthFraction = 0,
                   const QStringList &widest = {});
    void clearColumns();
    int columnIndex(const QString &key) const { return m_model.columnIndex(key); }
    QStringList columnKeys() const { return m_model.columnKeys(); }
    // Widths as fractions of the list's inner width; applied now and on every resize and
    // change of font (see shareWidths).
    void setColumnFraction(const QString &key, double fraction);
    double columnFraction(const QString &key) const;

    // The widths of columns that take shares of `inner` pixels (a share of 0: the column
    // keeps its own width, -1 here). Each takes its share, but never less than its least
    // width; what some take beyond their shares, the others give up in proportion to their
    // shares, none below its own least width, so that together they keep what their shares
    // gave them while the list is wide enough.
    static QList<int> shareWidths(int inner, const QList<double> &shares, const QList<int> &least);

    // Items: one text per column from the first. A duplicate or empty key is an error
    // (std::invalid_argument) and adds nothing.
    void addItem(const QString &key, const QStringList &texts);
    // Every item at once in place of those listed (the same errors, checked before anything
    // changes); the selection and the drag target are cleared.
    void setItems(QList<Item> items);
    // The same for items already in the order sortBy(column, ascending) gives them
    // (ReportListModel::sortOrder): that sort then compares nothing.
    void setSortedItems(QList<Item> items, int column, bool ascending);
    void removeItem(const QString &key);
    void clearItems();
    bool contains(const QString &key) const { return m_model.contains(key); }
    int itemCount() const { return m_model.rowCount(); }
    QString itemText(const QString &key, int column) const { return m_model.text(key, column); }
    void setItemText(const QString &key, int column, const QString &text)
    {
        m_model.setText(key, column, text);
    }
    // The name of an item's picture (the program's image list names them: "Interval0",
    // "AEvent", ...); "" without one. An unknown key does nothing.
    void setItemPicture(const QString &key, const QString &picture) { m_model.setPicture(key, picture); }
    QString itemPicture(const QString &key) const { return m_model.picture(key); }
    // What draws a picture of a name (items show no picture without it); items already
    // listed take their pictures from the new source at once.
    using PictureSource = ReportListModel::PictureSource;
    void setPictureSource(PictureSource source) { m_model.setPictureSource(std::move(source)); }
    // The picture an item shows (null without one).
    QIcon itemIcon(const QString &key) const { return m_model.icon(key); }
    // The keys in the order shown (after sorting).
    QStringList itemKeys() const { return m_model.keys(); }
    // Where an item is drawn in the viewport (empty for an unknown key).
    QRect itemRect(const QString &key) const;

    // Sorting by a column (texts compared ignoring case), or none (order of adding). A click
    // on a heading changes no order by itself: it is reported by columnClicked.
    void sortBy(int column, bool ascending);
    void sortOff();
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }

    QString selectedKey() const;
    void selectKey(const QString &key);

    void setDropHighlight(const QString &key);
    QString dropHighlight() const { return m_model.highlight(); }
    QString keyAt(const QPoint &viewportPos) const;

Q_SIGNALS:
    void itemClickedKey(const QString &key);
    void selectedKeyChanged(const QString &key);
    void columnClicked(int column);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyFractions();
    // The width a cell of this list needs to show a text whole (without a picture).
    int cellWidth(const QString &text) const;
    QModelIndex indexOf(const QString &key) const;

    ReportListModel m_model;
    QHash<QString, double> m_fractions;
    QHash<QString, QStringList> m_widest;
    int m_sortColumn = -1;
    bool m_ascending = true;
};
