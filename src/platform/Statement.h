#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

#include "Recordset.h"

struct sqlite3_stmt;

// A prepared SQL statement of an open Database: prepared once, then run any number of times
// with the values bound to its "?" parameters. Values are never pasted into the SQL text, so
// apostrophes, quotes and semicolons in them are stored as they are.
//
// Bound values by type: Empty and Null store Null; a bool stores -1 or 0; whole numbers
// store integers; a float stores the double of its text at 7 significant digits, as writing
// the number into SQL text stored it (0.1f stores 0.1; 16777216.0f stores 16777220);
// a double stores itself (NaN stores Null); a QDateTime stores the date text
// "yyyy-MM-dd HH:mm:ss" (an invalid date stores Null), a QDate the date at midnight; a
// QString stores text; a QByteArray a blob. Any other type is a DatabaseError (Usage).
//
// A statement becomes unusable when its database is closed (DatabaseError, Usage).
class Statement
{
public:
    Statement() = default;

    bool isValid() const;
    QString sql() const;
    int parameterCount() const;

    // Runs the statement with these values (as many as it has parameters) and answers the
    // number of rows it inserted, changed or deleted.
    int execute(const QVariantList &values = {});
    // Runs a query with these values and reads all its rows.
    Recordset query(const QVariantList &values = {});

    // One row of a query as SQLite holds it, while `forEachRow` hands it over.
    class Row
    {
    public:
        enum class Type { Integer, Float, Text, Blob, Null };
        Type type(int column) const;
        qint64 integer(int column) const;
        // The stored text's UTF-8 bytes, valid until the next row.
        QByteArrayView text(int column) const;
        // The field as query() reads it, by the column's declared type.
        QVariant value(int column) const;

    private:
        friend class Statement;
        explicit Row(sqlite3_stmt *s) : m_stmt(s) {}
        sqlite3_stmt *m_stmt;
    };
    // Runs a query with these values and hands each row to `visit` as it is read, without
    // gathering the rows: a table of thousands of rows is never held whole (the keys an import
    // checks against, the Data page's list of a month).
    void forEachRow(const QVariantList &values, const std::function<void(const Row &)> &visit);

    // The shared state of a prepared statement; the Database finalizes it when it closes.
    struct Handle {
        sqlite3_stmt *stmt = nullptr;
        QString sql;
        ~Handle();
        void finalize();
    };

private:
    friend class Database;
    explicit Statement(std::shared_ptr<Handle> handle) : m_handle(std::move(handle)) {}
    sqlite3_stmt *ready(const QVariantList &values);
    // Reads the fields of each row as query() does (the list is reused: copy what is kept).
    using RowReader = std::function<void(const QVariantList &fields)>;
    // Runs the query, the column names into `columns` when given, each row to `row`.
    void read(const QVariantList &values, QStringList *columns, const RowReader &row);

    std::shared_ptr<Handle> m_handle;
};
