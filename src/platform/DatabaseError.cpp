/*
 * Builds the error and the texts made from it: the message stays a QString beside the
 * runtime_error copy, and the static helpers turn any exception into a record line, find its
 * statement, or word a file's refusal.
 */
#include "DatabaseError.h"

DatabaseError::DatabaseError(Kind kind, const QString &message, int sqliteCode, const QString &statement)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_sqliteCode(sqliteCode),
      m_statement(statement.left(200))
{
}

QString DatabaseError::recordText(const std::exception &error)
{
    const auto *database = dynamic_cast<const DatabaseError *>(&error);
    // Anything not a DatabaseError gives its what() text, read in the local 8-bit encoding.
    if (database == nullptr)
        return QString::fromLocal8Bit(error.what());
    return recordText(database->m_message, database->m_statement);
}

QString DatabaseError::recordText(const QString &message, const QString &statement)
{
    if (statement.isEmpty())
        return message;
    // For example, "Disk full" with "Insert Into T" gives "Disk full (in: Insert Into T)".
    return message + QStringLiteral(" (in: ") + statement + QLatin1Char(')');
}

QString DatabaseError::statementOf(const std::exception &error)
{
    const auto *database = dynamic_cast<const DatabaseError *>(&error);
    return database != nullptr ? database->m_statement : QString();
}

QString DatabaseError::refusal(const QString &path, bool writing, const QString &reason)
{
    const QString file = path.isEmpty() ? QStringLiteral("The database") : QStringLiteral("The database file \"%1\"").arg(path);
    return QStringLiteral("%1 cannot be %2: %3")
        .arg(file, writing ? QStringLiteral("written") : QStringLiteral("read"), reason);
}
