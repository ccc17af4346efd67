#pragma once

#include <QString>

#include <stdexcept>

// The error of every database operation that fails: the database layer throws it wherever
// SQLite or the file refuses an operation, so an operation ends at the first failure and
// its caller decides what to do (an import goes on with the next kind, a page shows the
// message).
class DatabaseError : public std::runtime_error
{
public:
    enum class Kind {
        Missing,    // no file at the path
        Exists,     // a new database was asked for where a file already is
        NotOurs,    // the file is not a database of this program (or of a newer layout)
        Engine,     // SQLite refused an operation or a statement
        NoRecord,   // a field was read with no current row, or a move went past the rows
        Usage,      // a value that cannot be stored, an unknown field, a key without transaction
        BadValue,   // a stored value that does not fit the field it is read into
    };

    DatabaseError(Kind kind, const QString &message, int sqliteCode = 0);

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // The extended result code of SQLite for Engine errors, else 0.
    int sqliteCode() const { return m_sqliteCode; }

private:
    Kind m_kind;
    QString m_message;
    int m_sqliteCode;
};
