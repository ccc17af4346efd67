#pragma once

class Database;

// A transaction for the length of a block: begun when made, rolled back when the block is
// left without commit() (an error thrown on the way), so that a group of statements takes
// effect whole or not at all.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
