#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The result of a query: every row it returned, read at once, with a current row that
// moves like a cursor. It stays readable after the database is closed.
//
// Field values by the column's declared type: Integer and Long give a 32-bit int (64-bit
// only for a value out of that range), Float a double, Date a QDateTime (naive, Qt::UTC),
// YesNo a 16-bit -1 (True) or 0 (False), Varchar a QString. An empty column gives
// RunTime::Null(). A computed column (Max(SeqNo)...) gives the stored value as it is.
class Recordset
{
public:
    Recordset() = default;
    Recordset(const QStringList &columns, QList<QVariantList> rows);

    // Number of rows; the current row starts on the first (at the end when there is none).
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Before the first row / after the last row (both for a recordset without rows).
    bool bof() const { return m_rows.isEmpty() || m_pos < 0; }
    bool eof() const { return m_rows.isEmpty() || m_pos >= m_rows.size(); }
    // Moves; DatabaseError (NoRecord) when there is no row to move to: moveFirst/moveLast on
    // an empty recordset, moveNext at the end, movePrevious before the first row.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Index of the current row (-1 before the first, recordCount() after the last).
    int position() const { return m_pos; }

    QStringList columnNames() const { return m_columns; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    bool hasColumn(const QString &name) const;
    // A field of the current row by column name (letter case ignored) or index.
    // DatabaseError: NoRecord with no current row, Usage for an unknown column.
    QVariant field(const QString &name) const;
    QVariant field(int index) const;
    // The index of a column by its name (letter case ignored), for a loop over many rows
    // that looks the name up once; DatabaseError (Usage) for an unknown column, as field().
    int columnIndex(const QString &name) const;
    // True when the field of the current row is empty (Null).
    bool isNull(const QString &name) const;

    // Drops the rows.
    void close();

private:
    const QVariantList &currentRow() const;

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name -> column
    QList<QVariantList> m_rows;
    int m_pos = 0;
};
