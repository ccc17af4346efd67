#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

// Which stored logs (Log_head rows) a query or a deletion takes: clauses joined by "And",
// each with its own bound values, so that no identifier ever becomes part of the SQL text
// (an apostrophe in a serial number is just a character).
//
// Identifiers (serial number, station, user) and the month folder compare as stored texts
// do, letter case ignored. A value that is empty or blanks only matches every row whose
// column is empty, blanks only or Null: the data tree shows all three as blanks, and a
// folder of such rows must list and delete them all.
//
// An empty condition takes every row.
class LogCondition
{
public:
    LogCondition() = default;

    LogCondition &serialNo(const QString &value);
    LogCondition &stationId(const QString &value);
    LogCondition &userId(const QString &value);
    // The month folder ("mm/yy", or "-----" for histories and event logs).
    LogCondition &folderId(const QString &value);
    // Log_head.Types, a LogDataType code.
    LogCondition &kind(int types);
    // Every log but this one.
    LogCondition &excludingKey(int32_t seqNo);
    // Logs dated from `first` to `last`, both included.
    LogCondition &datesBetween(const QDateTime &first, const QDateTime &last);

    // Adds the clause of one node of the data tree, by its letter and the text it shows:
    // S, T, U and M compare the serial number, station, user and month folder with the
    // text; a kind folder letter (I, J, A, D, E, B, R, X) takes the logs of its kind; the
    // root "#" adds nothing. False, with nothing added, for any other letter.
    bool addNode(QChar letter, const QString &text);

    bool isEmpty() const { return m_clauses.isEmpty(); }
    // The clauses joined by " And ", without "Where"; empty for an empty condition.
    QString sql() const { return m_clauses.join(QStringLiteral(" And ")); }
    // " Where " and the clauses, or nothing for an empty condition.
    QString where() const;
    // The values of the clauses' "?" in their order.
    QVariantList values() const { return m_values; }

    // A clause on one text column by the rule above: "Col=?" for a value with a
    // character other than a blank, else "(Col Is Null Or Trim(Col) = '')".
    static QString textClause(const QString &column, const QString &value, QVariantList &values);
    static bool isBlank(const QString &value);

private:
    LogCondition &text(const QString &column, const QString &value);

    QStringList m_clauses;
    QVariantList m_values;
};
