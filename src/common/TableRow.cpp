#include "TableRow.h"

#include "RunTime.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>
#include <stdexcept>

namespace {

// Insert texts already made, by table and the columns set: the rows of a table mostly set the
// same columns, and a head row's text names some 160 of them. Shared by every thread that
// stores; it starts over when full.
constexpr qsizetype StatementTextLimit = 256;

QMutex &statementTextMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QByteArray, QString> &statementTexts()
{
    static QHash<QByteArray, QString> texts;
    return texts;
}

} // namespace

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
    // The key: the table (the layout's tables stay where they are) and a bit for each column.
    const DatabaseSchema::Table *table = m_table;
    constexpr qsizetype flags = qsizetype(sizeof table); // where the column bits start
    QByteArray key(flags + (m_set.size() + 7) / 8, '\0');
    std::memcpy(key.data(), &table, sizeof table);
    for (qsizetype i = 0; i < m_set.size(); ++i) {
        if (m_set.at(i))
            key[flags + i / 8] = char(key.at(flags + i / 8) | (1 << (i % 8)));
    }
    {
        const QMutexLocker lock(&statementTextMutex());
        const auto it = statementTexts().constFind(key);
        if (it != statementTexts().constEnd())
            return *it;
    }
    const QString text = DatabaseSchema::insertStatement(m_table->name, columns());
    const QMutexLocker lock(&statementTextMutex());
    if (statementTexts().size() >= StatementTextLimit)
        statementTexts().clear();
    statementTexts().insert(key, text);
    return text;
}
