#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

// The rows of a report list (the Data page's list of a folder) as a model for a view: columns
// and rows known by unique keys, each row one text per column from the first and the name of
// its picture. A row is plain texts until the view draws it: only then does it ask for the
// row's texts and picture, so a list of ten thousand logs costs what its visible rows cost.
//
// A text is shown without the blanks that pad it at its end; the row keeps it as given.
//
// Rows stay in the order shown: added at the end, reordered only by sort(), which compares
// one column's texts ignoring case and keeps rows of equal texts in the order they had.
class ReportListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The row's key, for a view that maps an index back to its row.
    static constexpr int KeyRole = Qt::UserRole + 1;
    // The name of the row's picture ("" without one).
    static constexpr int PictureRole = Qt::UserRole + 2;

    struct Row {
        QString key;
        QStringList texts;
        QString picture;
        bool operator==(const Row &) const = default;
    };

    explicit ReportListModel(QObject *parent = nullptr);

    // ---- Columns ----
    // A duplicate column key is an error (std::invalid_argument) and adds nothing.
    void addColumn(const QString &key, const QString &caption);
    // Removes every column and every row.
    void clearColumns();
    QStringList columnKeys() const { return m_columnKeys; }
    int columnIndex(const QString &key) const { return static_cast<int>(m_columnKeys.indexOf(key)); }

    // ---- Rows ----
    // Adds a row at the end. A duplicate or empty key is an error (std::invalid_argument) and
    // adds nothing.
    void addRow(const QString &key, const QStringList &texts, const QString &picture = QString());
    // Replaces every row at once, in the order given (what a list of thousands is filled
    // with: one reset instead of a change per row). The same errors as addRow, checked before
    // anything changes.
    void setRows(QList<Row> rows);
    // The same for rows already in the order sort(column, order) gives (sortOrder's order
    // of their texts): a sort by that column before the next change leaves them as they are
    // without comparing them again.
    void setSortedRows(QList<Row> rows, int column, Qt::SortOrder order);
    void removeKey(const QString &key);
    void clearRows();
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool contains(const QString &key) const { return m_rowOf.contains(key); }
    // The row of a key in the order shown, -1 when unknown.
    int rowOf(const QString &key) const { return m_rowOf.value(key, -1); }
    QString keyAt(int row) const;
    QStringList keys() const; // in the order shown
    QString text(const QString &key, int column) const;
    void setText(const QString &key, int column, const QString &text);
    QString picture(const QString &key) const;
    // An unknown key does nothing.
    void setPicture(const QString &key, const QString &picture);

    // What draws a picture of a name: asked once per name while it stays set, when a row
    // of that picture is first drawn. Without one no picture is shown.
    using PictureSource = std::function<QIcon(const QString &name)>;
    void setPictureSource(PictureSource source);
    // The picture a row shows (null without a source or a picture name).
    QIcon icon(const QString &key) const;

    // The row drawn as the target of a drag, in the given colour ("" for none; an unknown key
    // clears it).
    void setHighlight(const QString &key, const QColor &colour);
    QString highlight() const { return m_highlight; }

    // Sorts the rows by one column's texts, ignoring case; rows of equal texts keep their
    // order. Views keep their selection on the same rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The order sort() puts texts in: the positions of `texts` from the first shown to the
    // last. Texts compare as QString::compare ignoring case compares them; equal ones keep
    // their order.
    static std::vector<int> sortOrder(const QStringList &texts, Qt::SortOrder order = Qt::AscendingOrder);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void indexRows();
    QIcon iconOf(const QString &name) const;
    void rowChanged(int row, int firstColumn, int lastColumn, const QList<int> &roles);

    QStringList m_columnKeys;
    QStringList m_captions;
    QList<Row> m_rows; // in the order shown
    QHash<QString, int> m_rowOf;
    PictureSource m_pictures;
    mutable QHash<QString, QIcon> m_icons; // drawn so far, by name
    QString m_highlight;
    QColor m_highlightColour;
    // The column and order the rows are known to be in, until a row changes (-1: none).
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
};
