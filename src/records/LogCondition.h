#pragma once

#include <QByteArray>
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
// do, letter case ignored; identifiers also ignore blanks at their end: the logs of one
// instrument may hold its identity padded to the field's width and as it was given (a power
// event log stored before its identity was padded as the log headers pad it), and they are
// the logs of one instrument. A value that is empty or blanks only matches every row whose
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
    // The same for an identifier, blanks at the end ignored: a range of the column that an
    // index on it finds (every text that begins with the value and goes on with blanks sorts
    // in it) and the comparison without those blanks.
    static QString identifierClause(const QString &column, const QString &value, QVariantList &values);
    static bool isBlank(const QString &value);

    // What the comparisons above make of a text: texts that compare equal give one key, and
    // keys sort as SQLite's NOCASE sorts their texts (the letters A to Z as small ones, then
    // the bytes of UTF-8). A blank text's key is empty, before every other; an identifier's
    // key leaves out its blanks at the end.
    static QByteArray identifierKey(const QString &value);
    static QByteArray folderKey(const QString &value);

private:
    LogCondition &text(const QString &column, const QString &value);
    LogCondition &identifier(const QString &column, const QString &value);

    QStringList m_clauses;
    QVariantList m_values;
};
