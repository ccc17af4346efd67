#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class Recordset;

// Reads the columns of the current row of a recordset into the typed fields of a record.
// Every getter takes the column's name and the value that a Null column gives; a value that
// does not fit the type asked for is a DatabaseError (BadValue) that names the column and
// the value, so a damaged row never turns into a made-up number.
//
// Numbers convert as the run-time conversions do: whole numbers round half to even, numeric
// texts are numbers, a single must lie within the range of a single.
class ColumnReader
{
public:
    explicit ColumnReader(const Recordset &rs) : m_rs(rs) {}

    // "Gas<n><suffix>": the column of gas n of a stored row ("Gas2Max", "Gas1_IRHiFs").
    static QString gasColumn(int gas, const char *suffix);

    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;
    // Whether the row has the column at all (a file of an older edition may lack one).
    bool has(const QString &column) const;

    // The column's default text form.
    QString text(const QString &column, const QString &ifNull) const;
    int16_t int16(const QString &column, int16_t ifNull) const;
    int32_t int32(const QString &column, int32_t ifNull) const;
    float single(const QString &column, float ifNull) const;
    // Booleans, numbers (any but 0 is true) and the texts True and False.
    bool boolean(const QString &column, bool ifNull) const;
    // A date column; any other value is BadValue.
    QDateTime date(const QString &column, const QDateTime &ifNull) const;
    // The same by the column's index (Recordset::columnIndex): what a loop over many rows
    // reads, the names looked up once.
    float single(int column, float ifNull) const;
    QDateTime date(int column, const QDateTime &ifNull) const;

private:
    [[noreturn]] static void badValue(const QString &column, const QVariant &v, const char *what);
    // A date value as a date; nothing for a value of another kind.
    static std::optional<QDateTime> dateOf(const QVariant &v);

    const Recordset &m_rs;
};
