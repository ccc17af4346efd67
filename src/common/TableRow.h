#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "DatabaseSchema.h"

// The values of one row to be inserted into a table of the database, collected column by
// column. Every column name is checked against the table's layout when it is set, so a
// misspelt column fails at once instead of producing a statement the database refuses.
// Columns that are never set are left out of the insert and hold Null.
class TableRow
{
public:
    // Throws std::out_of_range for a table the database does not have.
    explicit TableRow(const QString &table);

    // Sets a column (letter case ignored). Throws std::out_of_range for an unknown column.
    void set(const QString &column, const QVariant &value);
    // The value set for a column; RunTime::Null() when it was not set.
    QVariant value(const QString &column) const;
    bool isSet(const QString &column) const;

    const DatabaseSchema::Table &table() const { return *m_table; }
    // The columns that were set and their values, both in the table's column order, so the
    // same set of columns always gives the same statement.
    QStringList columns() const;
    QVariantList values() const;
    // "Insert Into <table> (...) Values (?,...);" for the columns that were set.
    QString insertStatement() const;

private:
    int position(const QString &column) const;

    const DatabaseSchema::Table *m_table;
    QList<QVariant> m_values;
    QList<bool> m_set;
};
