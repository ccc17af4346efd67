#pragma once

#include <QString>

#include <stdexcept>

// The error of every database operation that fails: the database layer throws it wherever
// SQLite or the file refuses an operation, so an operation ends at the first failure and
// its caller decides what to do (an import goes on with the next kind, a page shows the
// message).
//
// The message is what the user reads: which file could not be read or written and SQLite's
// reason ("The database file "..." cannot be written: database or disk is full"). The SQL
// statement that was running is kept apart (statement()), for a record such as the serial
// log (recordText()).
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

    DatabaseError(Kind kind, const QString &message, int sqliteCode = 0, const QString &statement = QString());

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // The extended result code of SQLite for Engine errors, else 0.
    int sqliteCode() const { return m_sqliteCode; }
    // The SQL text of the statement that failed (its first 200 characters); empty when the
    // failure was not one statement's.
    QString statement() const { return m_statement; }

    // "The database file "<path>" cannot be read: <reason>" ("written" for `writing`), the
    // message of a file SQLite refused; without a path (a database in memory) "The database".
    static QString refusal(const QString &path, bool writing, const QString &reason);

    // The text of an error for a record: a database error's message with the statement after
    // it ("... (in: Insert Into ...)"), any other error's own text.
    static QString recordText(const std::exception &error);
    // The same of a message kept apart from its error, with the statement it ran (none: the
    // message alone).
    static QString recordText(const QString &message, const QString &statement);
    // The statement of a database error; empty for any other error.
    static QString statementOf(const std::exception &error);

private:
    Kind m_kind;
    QString m_message;
    int m_sqliteCode;
    QString m_statement;
};
