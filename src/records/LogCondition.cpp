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

LogCondition &LogCondition::text(const QString &column, const QString &value)
{
    m_clauses.append(textClause(column, value, m_values));
    return *this;
}

LogCondition &LogCondition::serialNo(const QString &value)
{
    return text(QStringLiteral("SerialNo"), value);
}

LogCondition &LogCondition::stationId(const QString &value)
{
    return text(QStringLiteral("StationID"), value);
}

LogCondition &LogCondition::userId(const QString &value)
{
    return text(QStringLiteral("UserID"), value);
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
