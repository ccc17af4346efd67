#include "Savepoint.h"

#include "Database.h"

Savepoint::Savepoint(Database &db, const QString &name) : m_db(db), m_name(name)
{
    m_db.execute(QStringLiteral("SAVEPOINT %1;").arg(m_name));
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    try {
        m_db.execute(QStringLiteral("ROLLBACK TO %1;").arg(m_name));
        m_db.execute(QStringLiteral("RELEASE %1;").arg(m_name));
    } catch (...) {
        // The database is failing already; the error that brought us here is reported.
    }
}

void Savepoint::release()
{
    m_db.execute(QStringLiteral("RELEASE %1;").arg(m_name));
    m_done = true;
}
