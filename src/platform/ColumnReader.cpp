/*
 * Each typed getter reads one field of the recordset's current row and returns its ifNull value
 * for a Null. Other values go through the RunTime conversions, and an empty conversion result
 * makes badValue() throw. The index forms work the same way; they look up the column's name from
 * Recordset::columnNames() only when a value fails.
 */
#include "ColumnReader.h"

#include "DatabaseError.h"
#include "Recordset.h"
#include "RunTime.h"

#include <QTime>

QString ColumnReader::gasColumn(int gas, const char *suffix)
{
    return QStringLiteral("Gas%1%2").arg(gas).arg(QLatin1String(suffix));
}

// This never returns. The message names the column, the value's text form and the type asked for,
// so the damaged row can be found.
void ColumnReader::badValue(const QString &column, const QVariant &v, const char *what)
{
    throw DatabaseError(DatabaseError::Kind::BadValue,
                        QStringLiteral("The stored %1 \"%2\" is no %3.").arg(column, RunTime::toText(v), QLatin1String(what)));
}

QVariant ColumnReader::value(const QString &column) const
{
    return m_rs.field(column);
}

bool ColumnReader::isNull(const QString &column) const
{
    return RunTime::isNull(m_rs.field(column));
}

bool ColumnReader::has(const QString &column) const
{
    return m_rs.hasColumn(column);
}

QString ColumnReader::text(const QString &column, const QString &ifNull) const
{
    const QVariant v = m_rs.field(column);
    // A non-Null value is taken in its text form; this getter refuses no value.
    return RunTime::isNull(v) ? ifNull : RunTime::toText(v);
}

int16_t ColumnReader::int16(const QString &column, int16_t ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    // An empty result from cint is a value that does not fit a 16-bit whole number under the
    // run-time conversion. Null was answered above, so here it can only mean a bad value.
    const auto n = RunTime::cint(v);
    if (!n)
        badValue(column, v, "16-bit whole number");
    return *n;
}

int32_t ColumnReader::int32(const QString &column, int32_t ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    const auto n = RunTime::clng(v);
    if (!n)
        badValue(column, v, "32-bit whole number");
    return *n;
}

float ColumnReader::single(const QString &column, float ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    const auto f = RunTime::csng(v);
    if (!f)
        badValue(column, v, "single-precision number");
    return *f;
}

bool ColumnReader::boolean(const QString &column, bool ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    const auto b = RunTime::cbool(v);
    if (!b)
        badValue(column, v, "truth value");
    return *b;
}

std::optional<QDateTime> ColumnReader::dateOf(const QVariant &v)
{
    // The value's kind is checked by its metatype, without any conversion, so a text that reads
    // like a date is not a date here. A bare date becomes that day at 00:00 UTC. An invalid date
    // or date-time falls through to nothing.
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        if (v.toDateTime().isValid())
            return v.toDateTime();
        break;
    case QMetaType::QDate:
        if (v.toDate().isValid())
            return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        break;
    default:
        break;
    }
    return std::nullopt;
}

QDateTime ColumnReader::date(const QString &column, const QDateTime &ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    if (const std::optional<QDateTime> d = dateOf(v))
        return *d;
    // badValue() is [[noreturn]], so no return statement is needed after it.
    badValue(column, v, "date");
}

float ColumnReader::single(int column, float ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    const auto f = RunTime::csng(v);
    // The column's name is looked up only on this failing path, so the loop's good path pays
    // nothing for it.
    if (!f)
        badValue(m_rs.columnNames().at(column), v, "single-precision number");
    return *f;
}

QDateTime ColumnReader::date(int column, const QDateTime &ifNull) const
{
    const QVariant v = m_rs.field(column);
    if (RunTime::isNull(v))
        return ifNull;
    if (const std::optional<QDateTime> d = dateOf(v))
        return *d;
    badValue(m_rs.columnNames().at(column), v, "date");
}
