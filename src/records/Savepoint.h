#pragma once

#include <QString>

class Database;

// A savepoint for the length of a block: the statements run inside it take effect together
// or not at all. Left without release() (an error thrown on the way), everything since the
// savepoint is undone; an enclosing transaction stays open with what was done before.
class Savepoint
{
public:
    Savepoint(Database &db, const QString &name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();

private:
    Database &m_db;
    QString m_name;
    bool m_done = false;
};
