#include "TableRow.h"

#include "RunTime.h"

#include <stdexcept>

TableRow::TableRow(const QString &table) : m_table(DatabaseSchema::table(table))
{
    if (m_table == nullptr)
        throw std::out_of_range("no such table: " + table.toStdString());
    m_values.resize(m_table->columns.size());
    m_set.fill(false, m_table->columns.size());
}

int TableRow::position(const QString &column) const
{
    const int i = m_table->indexOf(column);
    if (i < 0)
        throw std::out_of_range("no column " + column.toStdString() + " in " + m_table->name.toStdString());
    return i;
}

void TableRow::set(const QString &column, const QVariant &value)
{
    const int i = position(column);
    m_values[i] = value;
    m_set[i] = true;
}

QVariant TableRow::value(const QString &column) const
{
    const int i = position(column);
    return m_set.at(i) ? m_values.at(i) : RunTime::Null();
}

bool TableRow::isSet(const QString &column) const
{
    return m_set.at(position(column));
}

QStringList TableRow::columns() const
{
    QStringList names;
    for (int i = 0; i < m_set.size(); ++i) {
        if (m_set.at(i))
            names.append(m_table->columns.at(i).name);
    }
    return names;
}

QVariantList TableRow::values() const
{
    QVariantList list;
    for (int i = 0; i < m_set.size(); ++i) {
        if (m_set.at(i))
            list.append(m_values.at(i));
    }
    return list;
}

QString TableRow::insertStatement() const
{
    return DatabaseSchema::insertStatement(m_table->name, columns());
}
