#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Recordset.h"
#include "Statement.h"

struct sqlite3;
class InstanceLock;
class TableRow;

// The program's database file, over the SQLite 3 C API: open an existing file by path,
// create a new one, run SQL text with bound values, read query results, transactions.
// Every failure is a DatabaseError. Nothing holds the file open between operations: an
// operation opens it, works and closes it (the destructor closes too).
//
// Only files of this program are opened: a file at the path that is not an SQLite database,
// or an SQLite database made by another program, is refused with a clear error and never
// written to. A new file is built aside and moved into place only when complete, so a
// failed creation leaves no file behind, and an existing file is never replaced. While it is
// made, the new file carries an application id of its own (CreationUnderWayId), which it
// gives up for the program's once it is in place: what a creation broken off by a kill or a
// power cut left beside the database is told by it from any copy a user keeps there.
//
// A Database and its statements are used by one thread at a time.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // True when a file (or anything else) is at the path.
    static bool exists(const QString &path);

    // Opens an existing database of this program for reading and writing.
    // DatabaseError: Missing (no file), NotOurs (not a database of this program), Engine.
    void open(const QString &path);
    // The application id of a database being made: written in the creation's transaction,
    // before anything else, and replaced by DatabaseSchema::ApplicationId right after the file
    // was moved to its path. No database the program stores into carries it; open() completes
    // a database whose creation was broken off between the move and that change.
    static constexpr int32_t CreationUnderWayId = 0x51524E57; // "QRNW"

    // Creates a new database at the path and leaves it open. The file is made under a
    // temporary name in the same folder, marked CreationUnderWayId; `setup` runs on it inside
    // one transaction (it creates the tables); then the file is moved to the path, never over
    // an existing file, and gets the program's application id.
    // DatabaseError: Exists (a file is at the path, before or during creation), Engine, or
    // whatever `setup` throws; in every failure no file is left at the path, and the message
    // names the path, not the scratch file.
    void create(const QString &path, const std::function<void(Database &)> &setup = {});
    // Closes the file; prepared statements of this database become unusable. A transaction
    // still open is rolled back.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    // True when the open file can only be read: SQLite opened it for reading because the
    // file or its file system does not let this user write it, or because its header marks
    // it as not to be written. Every statement that writes then fails.
    bool isReadOnly() const;

    // Runs SQL text with its "?" parameters bound to the values; answers the number of rows
    // inserted, changed or deleted.
    int execute(const QString &sql, const QVariantList &values = {});
    // Runs a query and reads all its rows.
    Recordset openRecordset(const QString &sql, const QVariantList &values = {});
    // Runs a query and hands each row to `visit` as SQLite holds it (Statement::forEachRow): a
    // reader of thousands of rows takes what it needs from the row's bytes, with no value made
    // for every field.
    void forEachRow(const QString &sql, const QVariantList &values,
                    const std::function<void(const Statement::Row &)> &visit);
    // Removes what creations broken off by a kill (or a power cut) left beside the database at
    // `path`, and nothing else: by their exact names ("QUARDO.mdb.new-" and six letters or
    // digits, with or without "-journal"), plain files only, a scratch database that is empty
    // or carries CreationUnderWayId, and a journal that is empty or SQLite's journal of a
    // database that was empty when it began (its header alone), whose scratch database goes
    // too or is not there. A file of any other content stays whatever its name: a copy of the
    // database, of its journal, or anything else a user keeps there. A file that a running
    // program uses stays too, whatever it holds, and so does a database whose journal one uses:
    // one answer (ScratchFile::inUse), as far as the system lets this program see: this program
    // has it open; another holds a record lock on it, or a flock() lock that the system's list of
    // locks shows; or another process whose descriptors this user may list has it open (a
    // backup into it is empty, and its journal a header, until the backup's last step; a plain
    // copy is empty until its first write). Only regular files are opened, without waiting
    // (never a FIFO of such a name), and read without a lock; only a file about to be removed
    // is locked, and read and asked again. Its name is moved aside first (the name with
    // ".aside-" and six letters or digits), and the file under it removed only when it is the
    // one looked at: a file put at the name meanwhile gets the name back. What a sweep broken
    // off there left under an aside name gets its name back at the next sweep where no file
    // has taken it, and is never removed by it. Only while `folderLock` holds the database's
    // folder, so that no creation of another program can be under way there; otherwise
    // nothing is removed. Answers a sentence for each file removed, naming it, for the serial
    // log (a tool prints them), for a file put at a name meanwhile that could not get it back,
    // where it is, and for each file found under an aside name, whether it got its name back.
    static QStringList removeScratchLeftovers(const QString &path, const InstanceLock &folderLock);
    // Prepares SQL text for repeated runs.
    Statement prepare(const QString &sql);
    // Inserts a row built column by column.
    void insert(const TableRow &row);

    // Transactions: begin takes the write lock at once, so that a key read inside it stays
    // free until commit. Rolling back without a transaction does nothing.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Called again and again while statements run (every WorkSteps steps of SQLite's
    // virtual machine), on every database opened while it is set: a measure of the work
    // done that a tool reports as its progress. None unless set; an empty function removes it.
    static constexpr int WorkSteps = 20000;
    static void setWorkObserver(std::function<void()> observer);

    // The key for a new row of a table of the program: the largest SeqNo plus one, 1 for an
    // empty table. Only inside a transaction (DatabaseError, Usage, otherwise), so that no
    // one else can take the same key before the row is inserted.
    int32_t nextKey(const QString &table);

private:
    // `shownPath`: the file that messages name, when it is not the one opened (a creation's
    // scratch file is named by the database it becomes).
    void openFile(const QString &path, bool checkIdentity, const QString &shownPath = QString());
    // The open database still carries CreationUnderWayId: it gets the program's id, in a
    // transaction of its own (a database that cannot be written keeps it and is read as it is).
    void completeCreation();
    Statement cached(const QString &sql);
    // SQLite refused to read or write the file (with the statement that was running).
    [[noreturn]] void fail(int rc, bool writing, const QString &statement = QString()) const;
    void requireOpen() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_shownPath;
    std::vector<std::weak_ptr<Statement::Handle>> m_statements;
    QHash<QString, Statement> m_cache;
};
