#include "DatabaseError.h"

DatabaseError::DatabaseError(Kind kind, const QString &message, int sqliteCode)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_sqliteCode(sqliteCode)
{
}
