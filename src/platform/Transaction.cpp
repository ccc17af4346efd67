#include "Transaction.h"

#include "Database.h"

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.rollback();
    } catch (...) {
        // Closing the database rolls back what is left; nothing more can be done here.
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}
