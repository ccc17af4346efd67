/*
 * Builds Log_head conditions whose values are kept apart as bound parameters. Each condition
 * method appends one clause and its values together, so the nth "?" in sql() matches the nth entry
 * of values(). Identifiers match through a column range that an index can use plus a trimmed,
 * case-blind comparison. The key functions reproduce that comparison in memory.
 */
#include "LogCondition.h"

#include "LogDataType.h"

bool LogCondition::isBlank(const QString &value)
{
    for (const QChar c : value) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString LogCondition::textClause(const QString &column, const QString &value, QVariantList &values)
{
    if (isBlank(value))
        return QStringLiteral("(%1 Is Null Or Trim(%1) = '')").arg(column);
    values.append(value);
    return column + QStringLiteral("=?");
}

namespace
{

QStringView withoutEndBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

// The bytes SQLite's NOCASE compares.
QByteArray nocaseBytes(QStringView text)
{
    QByteArray bytes = text.toUtf8();
    // Only the ASCII letters are folded, as NOCASE folds them; every other UTF-8 byte is kept as
    // it is.
    for (char &c : bytes) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return bytes;
}

} // namespace

QString LogCondition::identifierClause(const QString &column, const QString &value, QVariantList &values)
{
    if (isBlank(value))
        return textClause(column, value, values);
    // For "AB  " the values "AB", "AB!" and "AB" are bound: the range admits "AB", "AB   " and
    // "AB" followed by a tab, and the RTrim comparison then keeps the first two but not the tab
    // one.
    const QString bare = withoutEndBlanks(value).toString();
    // "!" is the character after the blank: the texts from `bare` up to `bare` and "!" are
    // `bare` followed by blanks, or by characters below the blank, which RTrim does not drop.
    values << bare << bare + QLatin1Char('!') << bare;
    return QStringLiteral("(%1 >= ? And %1 < ? And RTrim(%1) = ? Collate NoCase)").arg(column);
}

QByteArray LogCondition::identifierKey(const QString &value)
{
    // A blank value gives the empty key, which sorts first; "ab  " and "AB" give the same key.
    return isBlank(value) ? QByteArray() : nocaseBytes(withoutEndBlanks(value));
}

QByteArray LogCondition::folderKey(const QString &value)
{
    // Folder keys keep their end blanks, matching the plain equality that folderId uses.
    return isBlank(value) ? QByteArray() : nocaseBytes(value);
}

LogCondition &LogCondition::text(const QString &column, const QString &value)
{
    m_clauses.append(textClause(column, value, m_values));
    return *this;
}

LogCondition &LogCondition::identifier(const QString &column, const QString &value)
{
    m_clauses.append(identifierClause(column, value, m_values));
    return *this;
}

LogCondition &LogCondition::serialNo(const QString &value)
{
    return identifier(QStringLiteral("SerialNo"), value);
}

LogCondition &LogCondition::stationId(const QString &value)
{
    return identifier(QStringLiteral("StationID"), value);
}

LogCondition &LogCondition::userId(const QString &value)
{
    return identifier(QStringLiteral("UserID"), value);
}

LogCondition &LogCondition::folderId(const QString &value)
{
    return text(QStringLiteral("FolderID"), value);
}

LogCondition &LogCondition::kind(int types)
{
    m_clauses.append(QStringLiteral("Types=?"));
    m_values.append(types);
    return *this;
}

LogCondition &LogCondition::excludingKey(int32_t seqNo)
{
    m_clauses.append(QStringLiteral("SeqNo <> ?"));
    m_values.append(seqNo);
    return *this;
}

LogCondition &LogCondition::datesBetween(const QDateTime &first, const QDateTime &last)
{
    m_clauses.append(QStringLiteral("Dates >= ? And Dates <= ?"));
    m_values.append(first);
    m_values.append(last);
    return *this;
}

bool LogCondition::addNode(QChar letter, const QString &value)
{
    switch (letter.unicode()) {
    case '#':
        // The root adds no clause, but it is still a known letter.
        return true;
    case 'S':
        serialNo(value);
        return true;
    case 'T':
        stationId(value);
        return true;
    case 'U':
        userId(value);
        return true;
    case 'M':
        folderId(value);
        return true;
    default:
        break;
    }
    // Any other letter is looked up as a kind folder letter, and its code becomes a Types clause.
    const LogDataType::Kind *k = LogDataType::byFolderLetter(letter);
    if (k == nullptr)
        return false;
    kind(k->code);
    return true;
}

QString LogCondition::where() const
{
    return isEmpty() ? QString() : QStringLiteral(" Where ") + sql();
}
