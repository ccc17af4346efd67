#pragma once

#include "LogCondition.h"
#include "Recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Database;

// What the windows read from the stored logs and how they delete them: the data tree and
// list, the detail grids, the data view, the trend search and the latest calibration page
// go through this class and write no SQL of their own. Every value is bound; conditions
// are LogConditions.
//
// The database is the file at the path given; each call opens it and closes it again. A query that fails (no file, a damaged
// file) throws DatabaseError. A deletion never throws: it answers what it did.
class StoredLogQuery
{
public:
    // One line of the data list.
    struct ListRow {
        int32_t seqNo = 0;
        int16_t types = 0;
        int32_t sampling = 0; // Null reads as 0
        QString name;         // Names as stored
        QString serialNo;
        QString stationId;
        QString userId;
        QDateTime dates;      // invalid when not stored
    };

    // What a deletion did. `rowsDeleted` is true when its rows are gone (the transaction
    // committed, also when nothing matched); on a database failure it is false, `error`
    // says why and nothing was deleted, neither rows nor files. `filesLeft` names every
    // value file or folder that could not be removed after the rows went, with the reason.
    struct Deletion {
        bool rowsDeleted = false;
        int logs = 0; // head rows (or latest calibration rows) deleted
        QStringList filesLeft;
        QString error;
    };

    explicit StoredLogQuery(QString databasePath);
    // A copy reads the same database, outside any tree session of the query it copies.
    StoredLogQuery(const StoredLogQuery &other)
        : m_path(other.m_path), m_afterRowsDeleted(other.m_afterRowsDeleted)
    {
    }
    StoredLogQuery &operator=(const StoredLogQuery &other)
    {
        m_path = other.m_path;
        m_afterRowsDeleted = other.m_afterRowsDeleted;
        return *this;
    }

    // One opening of the database for the data tree's questions asked while it lives,
    // instead of an opening each: a tree of hundreds of months asks hundreds of them. It
    // opens the database when made (DatabaseError as a query's) and closes it when gone.
    class TreeSession
    {
    public:
        explicit TreeSession(const StoredLogQuery &store);
        ~TreeSession();
        TreeSession(const TreeSession &) = delete;
        TreeSession &operator=(const TreeSession &) = delete;

    private:
        const StoredLogQuery &m_store;
        std::unique_ptr<Database> m_db;
    };

    // ---- the data tree ----
    // One combination of the columns the data tree groups by, as stored (Null reads as an
    // empty text; a Types of Null as none).
    struct TreeRow {
        QString serialNo;
        QString stationId;
        QString userId;
        QString folderId;
        std::optional<int16_t> types;
    };
    // Every distinct combination of the stored logs, in no order the tree relies on: the tree
    // in any grouping, with its kind folders, is made from them. One question, answered from
    // the index that holds these five columns in one pass over it, however many instruments,
    // months and kinds there are. Without `identities` only the months and kinds (the three
    // identity texts empty), answered from the smaller index of those two: the tree grouped
    // by month alone.
    QList<TreeRow> treeRows(bool identities = true) const;

    // Distinct values under a condition, letter case ignored, in ascending order; an empty,
    // blank or Null value is one entry, the empty text (the tree shows it as blanks, and
    // the condition of that text takes all three).
    QStringList serialNumbers(const LogCondition &condition = {}) const;
    QStringList stations(const LogCondition &condition = {}) const;
    QStringList users(const LogCondition &condition = {}) const;
    QStringList months(const LogCondition &condition = {}) const;
    // The LogDataType codes of the logs under a condition (a month's node), ascending.
    QList<int16_t> kinds(const LogCondition &condition = {}) const;

    // ---- the data list and the detail grids ----
    // The logs under a condition, in the order they were stored.
    QList<ListRow> listRows(const LogCondition &condition) const;
    // The same handed over one at a time as they are read: a list of thousands of logs is
    // never held twice.
    void forEachListRow(const LogCondition &condition,
                        const std::function<void(const ListRow &)> &each) const;
    // The Log_head row with this key (no row when there is none).
    Recordset logByKey(int32_t seqNo) const;
    // The Log_head rows with this name (letter case ignored), first stored first.
    Recordset logByName(const QString &name) const;
    // The Log_head rows of a kind under a condition (for the trend search: a serial number,
    // a date window and the log to leave out), oldest first.
    Recordset logsOfKind(int16_t types, const LogCondition &condition = {}) const;
    // The cHistory rows of a calibration history, newest first.
    Recordset calibrationRows(int32_t relNo) const;
    // The rows of an alarm (5), trouble (6) or power (7) event log, newest first (equal
    // dates: last stored first), or of a sensor change history (8) of a database that holds
    // a SensorHistory table (one made here has none: DatabaseError). Any other kind is a
    // DatabaseError (Usage).
    Recordset eventRows(int16_t types, int32_t relNo) const;
    // The newest `limit` of those rows, in the same order, and how many the log holds: what
    // a preview of a log of tens of thousands of events reads.
    Recordset eventRows(int16_t types, int32_t relNo, int limit) const;
    int eventCount(int16_t types, int32_t relNo) const;
    // The latest calibration of every instrument, last downloaded first.
    Recordset latestCalibrations() const;

    // ---- deletion ----
    // One log: its head row and its kind's detail rows in one transaction, then its own
    // value file (interval and alarm trends; a bar hole trend has none). No row with the
    // key: nothing is deleted, rowsDeleted true, logs 0.
    Deletion deleteLog(int32_t seqNo) const;
    // Every log under a condition (a folder of the tree): head rows and all their detail
    // rows in one transaction, then their value files.
    Deletion deleteFolder(const LogCondition &condition) const;
    // Every stored log: all head rows and detail rows in one transaction, then the value
    // files of those head rows, as for a folder. A file that no deleted row names stays (a
    // log another writer stored after the commit keeps its file). The latest calibrations
    // stay.
    Deletion deleteEverything() const;
    // The latest calibration rows of a serial number and user (blank and Null alike).
    Deletion deleteLatestCalibrations(const QString &serialNo, const QString &userId) const;

    // Runs after a deletion's rows are committed and before its value files are removed:
    // the moment at which another writer may store logs of its own (tests put one there).
    void setAfterRowsDeleted(std::function<void()> step) { m_afterRowsDeleted = std::move(step); }

    // The value file of a stored log, empty for a kind without one (also for a bar hole
    // trend, whose name it shares with the plain trend of the same start). `ownName` is the
    // head row's ValueFile, empty for the usual name.
    static QString valueFileOf(int types, const QString &folderId, const QString &name,
                               const QString &ownName = QString());

    // The database file the queries read.
    QString path() const;

private:
    void open(Database &db) const;
    // The tree session's database while one lives, else `local` opened.
    Database &treeDatabase(Database &local) const;
    QStringList distinct(const QString &column, const LogCondition &condition) const;
    // Deletes the detail rows of the head rows that `where` selects (given the first one's
    // kind) within the transaction that deletes those head rows.
    using DetailDeleter = std::function<void(Database &db, int types)>;
    // The head rows under `where` (bound to `values`) with their detail rows in one
    // transaction, then their value files.
    Deletion deleteLogs(const QString &where, const QVariantList &values, const DetailDeleter &deleteDetails) const;

    QString m_path;
    std::function<void()> m_afterRowsDeleted;
    mutable Database *m_treeSession = nullptr;
};
