/*
 * Holds a query's rows in memory and walks them with a position index. Column names are looked up
 * without regard to letter case, through a map built once in the constructor. Moves and field
 * reads throw DatabaseError instead of answering a value when there is no row or column.
 */
#include "Recordset.h"

#include "DatabaseError.h"
#include "RunTime.h"

Recordset::Recordset(const QStringList &columns, QList<QVariantList> rows) : m_columns(columns), m_rows(std::move(rows))
{
    // With two names that differ only in letter case, the first column keeps the name: for "Id,
    // ID", "id" finds index 0, and the later column is reached only by its index.
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns.at(i).toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void Recordset::moveFirst()
{
    if (m_rows.isEmpty())
        throw DatabaseError(DatabaseError::Kind::NoRecord, QStringLiteral("No current record."));
    m_pos = 0;
}

void Recordset::moveLast()
{
    if (m_rows.isEmpty())
        throw DatabaseError(DatabaseError::Kind::NoRecord, QStringLiteral("No current record."));
    m_pos = static_cast<int>(m_rows.size()) - 1;
}

void Recordset::moveNext()
{
    // moveNext may reach recordCount(), one past the last row, where eof() holds; only a move from
    // there throws.
    if (eof())
        throw DatabaseError(DatabaseError::Kind::NoRecord, QStringLiteral("No current record."));
    ++m_pos;
}

void Recordset::movePrevious()
{
    // In the same way, movePrevious may reach -1 from the first row.
    if (bof())
        throw DatabaseError(DatabaseError::Kind::NoRecord, QStringLiteral("No current record."));
    --m_pos;
}

bool Recordset::hasColumn(const QString &name) const
{
    return m_index.contains(name.toLower());
}

const QVariantList &Recordset::currentRow() const
{
    if (bof() || eof())
        throw DatabaseError(DatabaseError::Kind::NoRecord, QStringLiteral("No current record."));
    return m_rows.at(m_pos);
}

int Recordset::columnIndex(const QString &name) const
{
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        throw DatabaseError(DatabaseError::Kind::Usage, QStringLiteral("Item not found in this collection: %1").arg(name));
    return it.value();
}

QVariant Recordset::field(const QString &name) const
{
    const int index = columnIndex(name);
    return currentRow().at(index);
}

QVariant Recordset::field(int index) const
{
    if (index < 0 || index >= m_columns.size())
        throw DatabaseError(DatabaseError::Kind::Usage, QStringLiteral("Item not found in this collection: %1").arg(index));
    return currentRow().at(index);
}

bool Recordset::isNull(const QString &name) const
{
    return RunTime::isNull(field(name));
}

void Recordset::close()
{
    // With no rows and position 0, both bof() and eof() hold, so every move and field read throws
    // from here on.
    m_rows.clear();
    m_pos = 0;
}
