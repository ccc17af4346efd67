#include "Database.h"

#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "FileIdentity.h"
#include "InstanceLock.h"
#include "InterfaceTexts.h"
#include "RunTime.h"
#include "ScratchFile.h"
#include "TableRow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace {

// How long a statement waits for a lock that another connection holds before it fails.
constexpr int BusyTimeoutMs = 3000;

std::function<void()> &WorkObserver()
{
    static std::function<void()> observer;
    return observer;
}

int ReportWork(void *)
{
    if (WorkObserver())
        WorkObserver()();
    return 0; // go on
}

// Prepared statements kept for SQL text run again and again; the cache starts over when full.
constexpr int CacheLimit = 128;

// What the first 100 bytes of an SQLite database say of it: its user version (offset 60) and
// application id (offset 68), both big-endian. nullopt when they are no database's header
// (too short, or without SQLite's magic text).
struct DatabaseHeader {
    qint32 userVersion = 0;
    qint32 applicationId = 0;
};

std::optional<DatabaseHeader> databaseHeader(const QByteArray &bytes)
{
    static const QByteArray magic("SQLite format 3\0", 16);
    if (bytes.size() < 100 || !bytes.startsWith(magic))
        return std::nullopt;
    const auto *header = reinterpret_cast<const uchar *>(bytes.constData());
    return DatabaseHeader{qFromBigEndian<qint32>(header + 60), qFromBigEndian<qint32>(header + 68)};
}

// Reads the identity from the file's header without letting SQLite touch the file.
void checkHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(DatabaseError::Kind::Engine,
                            QStringLiteral("The database file \"%1\" cannot be read: %2").arg(path, file.errorString()));
    }
    const std::optional<DatabaseHeader> header = databaseHeader(file.read(100));
    if (!header) {
        throw DatabaseError(DatabaseError::Kind::NotOurs,
                            QStringLiteral("The file \"%1\" is not a QUARDO Logger database.").arg(path));
    }
    // A database whose creation was broken off right after its move into place still carries
    // the creation's mark: it is whole, and opening it completes it.
    if (header->applicationId != DatabaseSchema::ApplicationId
        && header->applicationId != Database::CreationUnderWayId) {
        throw DatabaseError(DatabaseError::Kind::NotOurs,
                            QStringLiteral("The file \"%1\" is a database of another program, not of QUARDO Logger.")
                                .arg(path));
    }
    if (header->userVersion > DatabaseSchema::LayoutVersion) {
        throw DatabaseError(DatabaseError::Kind::NotOurs,
                            QStringLiteral("The database \"%1\" was made by a newer version of QUARDO Logger.").arg(path));
    }
}

// Six letters or digits: what the names of scratch files end with.
constexpr int NameLetters = 6;

bool isNameLetters(QStringView letters)
{
    return letters.size() == NameLetters && std::all_of(letters.begin(), letters.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
           });
}

QString freshNameLetters()
{
    static const QLatin1String letters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString name;
    for (int i = 0; i < NameLetters; ++i)
        name += QChar(letters[int(QRandomGenerator::global()->bounded(letters.size()))]);
    return name;
}

// The name a creation gives its scratch file beside the database: the database's name, ".new-"
// and six letters or digits (the toolkit's temporary file name), and the journal SQLite keeps
// beside it while it writes.
enum class ScratchKind { None, Database, Journal };

ScratchKind scratchKindOf(const QString &name, const QString &database)
{
    const QString prefix = database + QStringLiteral(".new-");
    if (!name.startsWith(prefix))
        return ScratchKind::None;
    QStringView rest = QStringView(name).mid(prefix.size());
    const QLatin1String journal("-journal");
    const bool isJournal = rest.size() == NameLetters + journal.size() && rest.endsWith(journal);
    if (isJournal)
        rest.chop(journal.size());
    if (!isNameLetters(rest))
        return ScratchKind::None;
    return isJournal ? ScratchKind::Journal : ScratchKind::Database;
}

// The name the sweep moves a file under a scratch name to right before it removes it: that
// scratch name, ".aside-" and six letters or digits. No creation gives a file such a name, and
// the sweep never removes one: what a sweep broken off in the middle of a removal left under it
// may be another program's file, put at the scratch name meanwhile.
const QLatin1String AsideInfix(".aside-");

QString asideName(const QString &scratchPath)
{
    return scratchPath + AsideInfix + freshNameLetters();
}

// The scratch name of a file under an aside name; empty when the name is no aside name.
QString nameBeforeAside(const QString &name, const QString &database)
{
    const qsizetype infix = name.size() - NameLetters - AsideInfix.size();
    if (infix <= 0 || !QStringView(name).mid(infix).startsWith(AsideInfix)
        || !isNameLetters(QStringView(name).right(NameLetters)))
        return {};
    const QString scratch = name.left(infix);
    return scratchKindOf(scratch, database) == ScratchKind::None ? QString() : scratch;
}

// A creation's scratch database as a kill or a power cut leaves it: nothing written yet (its
// pages go to the file only when its transaction commits), or pages whose header carries the
// creation's mark, which the creation wrote first. A database of the program's own id, of
// another program's or anything else is no scratch file, whatever its name.
bool isCreationScratch(const ScratchFile &file)
{
    if (file.size() == 0)
        return true;
    const std::optional<DatabaseHeader> header = databaseHeader(file.read(100));
    return header && header->applicationId == Database::CreationUnderWayId;
}

// The journal of a creation's transaction as a kill or a power cut leaves it: nothing written
// yet, or its header alone. The database was empty when the transaction began, so SQLite kept
// no page of it (it keeps only pages that were there before): the header says an initial size
// of 0 pages and nothing but zeros follows it up to the end of its sector. Its first eight
// bytes are SQLite's journal magic, or zeros until SQLite syncs the journal. A journal of a
// database that had pages (a copy of the database's own journal) holds them and stays.
bool isCreationJournal(const ScratchFile &file)
{
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    constexpr qint64 LargestSector = 65536;
    constexpr int HeaderBytes = 28; // magic, record count, nonce, initial size, sector and page size
    if (file.size() > LargestSector)
        return false;
    const QByteArray bytes = file.read(LargestSector);
    if (bytes.size() != file.size())
        return false;
    const auto zeros = [&bytes](qsizetype from, qsizetype to) {
        return std::all_of(bytes.begin() + from, bytes.begin() + to, [](char c) { return c == 0; });
    };
    if (zeros(0, bytes.size()))
        return true; // nothing, or nothing of it on the disk yet
    if (bytes.size() < HeaderBytes)
        return false;
    const bool magicOrZeros = bytes.startsWith(magic) || zeros(0, 8);
    const bool emptyBefore = zeros(16, 20);
    return magicOrZeros && emptyBefore && zeros(HeaderBytes, bytes.size());
}

} // namespace

Database::~Database()
{
    close();
}

bool Database::exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool Database::isReadOnly() const
{
    requireOpen();
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void Database::requireOpen() const
{
    if (m_db == nullptr)
        throw DatabaseError(DatabaseError::Kind::Usage, QStringLiteral("The database is not open."));
}

void Database::fail(int rc, bool writing, const QString &statement) const
{
    const QString reason = QString::fromUtf8(m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    const int code = m_db != nullptr ? sqlite3_extended_errcode(m_db) : rc;
    throw DatabaseError(DatabaseError::Kind::Engine, DatabaseError::refusal(m_shownPath, writing, reason), code, statement);
}

void Database::open(const QString &path)
{
    close();
    if (!exists(path)) {
        throw DatabaseError(DatabaseError::Kind::Missing,
                            QStringLiteral("The database file \"%1\" does not exist.").arg(path));
    }
    if (!QFileInfo(path).isFile()) {
        throw DatabaseError(DatabaseError::Kind::NotOurs,
                            QStringLiteral("\"%1\" is not a QUARDO Logger database file.").arg(path));
    }
    checkHeader(path);
    openFile(path, true);
}

void Database::openFile(const QString &path, bool checkIdentity, const QString &shownPath)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    sqlite3 *db = nullptr;
    // A connection is only ever used by the thread that opened it: without a lock of its own,
    // reading a row's columns takes no lock per column (a list of 14,000 logs took some
    // 450,000 locks and releases).
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QStringLiteral("The database file \"%1\" cannot be opened: %2")
                                    .arg(shown, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        throw DatabaseError(DatabaseError::Kind::Engine, message, rc);
    }
    m_db = db;
    m_path = path;
    m_shownPath = shown;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    if (WorkObserver())
        sqlite3_progress_handler(m_db, WorkSteps, &ReportWork, nullptr);
    if (!checkIdentity)
        return;
    // The header said so; SQLite confirms it now that it owns the file (a damaged file fails
    // here rather than in the first statement of an operation).
    try {
        Recordset rs = openRecordset(QStringLiteral("PRAGMA application_id;"));
        const qlonglong id = rs.isEmpty() ? 0 : rs.field(0).toLongLong();
        if (id == CreationUnderWayId)
            completeCreation();
        else if (id != DatabaseSchema::ApplicationId) {
            throw DatabaseError(DatabaseError::Kind::NotOurs,
                                QStringLiteral("The file \"%1\" is not a QUARDO Logger database.").arg(path));
        }
    } catch (const DatabaseError &e) {
        close();
        if (e.kind() == DatabaseError::Kind::Engine && (e.sqliteCode() & 0xff) == SQLITE_NOTADB) {
            throw DatabaseError(DatabaseError::Kind::NotOurs,
                                QStringLiteral("The file \"%1\" is not a QUARDO Logger database.").arg(path));
        }
        throw;
    }
}

void Database::completeCreation()
{
    if (isReadOnly())
        return;
    beginTransaction();
    // Read again under the write lock: another program may have completed it meanwhile.
    if (openRecordset(QStringLiteral("PRAGMA application_id;")).field(0).toLongLong() == CreationUnderWayId)
        execute(QStringLiteral("PRAGMA application_id = %1;").arg(DatabaseSchema::ApplicationId));
    commit();
}

void Database::create(const QString &path, const std::function<void(Database &)> &setup)
{
    close();
    if (exists(path)) {
        throw DatabaseError(DatabaseError::Kind::Exists,
                            QStringLiteral("A file \"%1\" exists already; it is left as it is.").arg(path));
    }
    const QFileInfo target(path);
    if (!target.absoluteDir().exists()) {
        throw DatabaseError(DatabaseError::Kind::Engine,
                            QStringLiteral("The folder of \"%1\" does not exist.").arg(path));
    }
    QTemporaryFile scratch(target.absoluteFilePath() + QStringLiteral(".new-XXXXXX"));
    if (!scratch.open()) {
        throw DatabaseError(DatabaseError::Kind::Engine, QStringLiteral("A new database cannot be made beside \"%1\": %2")
                                                             .arg(path, scratch.errorString()));
    }
    const QString scratchPath = scratch.fileName();
    scratch.close();

    try {
        // Whatever fails on the way is the database's failure: the scratch file is gone by
        // the time anyone reads the message.
        openFile(scratchPath, false, path);
        beginTransaction();
        // First: whatever of the file reaches the disk carries the mark of a creation.
        execute(QStringLiteral("PRAGMA application_id = %1;").arg(CreationUnderWayId));
        execute(QStringLiteral("PRAGMA user_version = %1;").arg(DatabaseSchema::LayoutVersion));
        if (setup)
            setup(*this);
        commit();
        close();
    } catch (...) {
        close();
        throw;
    }

    // Moved into place only when complete; QFile::rename never replaces an existing file.
    const std::optional<FileIdentity> made = FileIdentity::ofPath(scratchPath);
    if (!QFile::rename(scratchPath, path)) {
        if (exists(path)) {
            throw DatabaseError(DatabaseError::Kind::Exists,
                                QStringLiteral("A file \"%1\" appeared while the database was made; it is left as it is.")
                                    .arg(path));
        }
        throw DatabaseError(DatabaseError::Kind::Engine,
                            QStringLiteral("The new database cannot be moved to \"%1\".").arg(path));
    }
    // In place: opening it gives it the program's id. When that fails (a full disk), the new
    // file goes again, as in any failed creation.
    try {
        openFile(path, true);
    } catch (...) {
        close();
        if (made && FileIdentity::ofPath(path) == made)
            ::unlink(QFile::encodeName(path).constData());
        throw;
    }
}

void Database::close()
{
    if (m_db == nullptr)
        return;
    m_cache.clear();
    for (const auto &weak : m_statements) {
        if (const auto handle = weak.lock())
            handle->finalize();
    }
    m_statements.clear();
    if (sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_shownPath.clear();
}

Statement Database::prepare(const QString &sql)
{
    requireOpen();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc, false, sql); // preparing reads the file's tables
    auto handle = std::make_shared<Statement::Handle>();
    handle->stmt = stmt;
    handle->sql = sql;
    if (stmt == nullptr)
        throw DatabaseError(DatabaseError::Kind::Usage, QStringLiteral("No SQL statement in \"%1\".").arg(sql.left(200)));
    // One statement per call: anything after the first statement other than blanks and
    // semicolons is refused instead of being silently ignored.
    const QByteArray rest = QByteArray(tail).trimmed();
    for (const char c : rest) {
        if (c != ';' && !QChar::isSpace(static_cast<uchar>(c))) {
            throw DatabaseError(DatabaseError::Kind::Usage,
                                QStringLiteral("Only one SQL statement may be run at a time (%1).").arg(sql.left(200)));
        }
    }
    std::erase_if(m_statements, [](const std::weak_ptr<Statement::Handle> &w) { return w.expired(); });
    m_statements.push_back(handle);
    return Statement(handle);
}

Statement Database::cached(const QString &sql)
{
    const auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd() && it->isValid())
        return *it;
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    Statement statement = prepare(sql);
    m_cache.insert(sql, statement);
    return statement;
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    requireOpen();
    return cached(sql).execute(values);
}

Recordset Database::openRecordset(const QString &sql, const QVariantList &values)
{
    requireOpen();
    return cached(sql).query(values);
}

void Database::forEachRow(const QString &sql, const QVariantList &values,
                          const std::function<void(const Statement::Row &)> &visit)
{
    requireOpen();
    cached(sql).forEachRow(values, visit);
}

void Database::insert(const TableRow &row)
{
    execute(row.insertStatement(), row.values());
}

void Database::beginTransaction()
{
    requireOpen();
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, true);
}

void Database::commit()
{
    requireOpen();
    const int rc = sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, true);
}

void Database::setWorkObserver(std::function<void()> observer)
{
    WorkObserver() = std::move(observer);
}

void Database::rollback()
{
    if (m_db == nullptr || sqlite3_get_autocommit(m_db) != 0)
        return;
    const int rc = sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw DatabaseError(DatabaseError::Kind::Engine,
                            QStringLiteral("The transaction on the database file \"%1\" cannot be rolled back: %2")
                                .arg(m_shownPath, QString::fromUtf8(sqlite3_errmsg(m_db))),
                            sqlite3_extended_errcode(m_db));
    }
}

bool Database::inTransaction() const
{
    return m_db != nullptr && sqlite3_get_autocommit(m_db) == 0;
}

int32_t Database::nextKey(const QString &table)
{
    requireOpen();
    const DatabaseSchema::Table *t = DatabaseSchema::table(table);
    if (t == nullptr)
        throw DatabaseError(DatabaseError::Kind::Usage, QStringLiteral("No table %1 in the database layout.").arg(table));
    if (!inTransaction()) {
        throw DatabaseError(DatabaseError::Kind::Usage,
                            QStringLiteral("A new key of %1 is taken only inside a transaction.").arg(t->name));
    }
    Recordset rs = openRecordset(QStringLiteral("Select Max(SeqNo) As MaxSeq From \"%1\";").arg(t->name));
    const QVariant max = rs.field(0);
    if (RunTime::isNull(max))
        return 1;
    const qlonglong last = max.toLongLong();
    if (last >= std::numeric_limits<int32_t>::max()) {
        throw DatabaseError(DatabaseError::Kind::Engine,
                            QStringLiteral("No key is left in table %1 (its largest SeqNo is %2).").arg(t->name).arg(last));
    }
    return static_cast<int32_t>(last + 1);
}

QStringList Database::removeScratchLeftovers(const QString &path, const InstanceLock &folderLock)
{
    // Only the holder of the folder knows that no creation runs in it now: a scratch file of
    // another program's creation under way is never touched.
    const QFileInfo target(path);
    if (!folderLock.held() || QFileInfo(folderLock.folder()).absoluteFilePath() != target.absolutePath())
        return {};
    const QDir folder = target.absoluteDir();
    const QString scratchPattern = target.fileName() + QStringLiteral(".new-*");
    QStringList said;

    // First what a sweep broken off in the middle of a removal left under an aside name: the
    // leftover it was about to remove, or another program's file that it was about to give its
    // name back, which no one can tell apart. Each gets its scratch name back where no file has
    // taken it since, and is named either way; none is removed, nor looked at again by this
    // sweep (a leftover given its name back goes at the next).
    QSet<QString> givenBack;
    const QFileInfoList aside = folder.entryInfoList({scratchPattern + AsideInfix + QLatin1Char('*')},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QFileInfo &entry : aside) {
        const QString scratch = nameBeforeAside(entry.fileName(), target.fileName());
        if (scratch.isEmpty())
            continue;
        const QString movedTo = entry.absoluteFilePath();
        const QString name = folder.filePath(scratch);
        const int error = ScratchFile::giveNameBack(movedTo, name);
        if (error == 0) {
            givenBack.insert(scratch);
            said << modMain::LoadText(Text::LogAsideFileGivenItsNameBack, QDir::toNativeSeparators(name),
                                      QDir::toNativeSeparators(movedTo));
        } else {
            said << modMain::LoadText(Text::LogAsideFileLeftAside, QDir::toNativeSeparators(movedTo),
                                      QDir::toNativeSeparators(name), QString::fromLocal8Bit(std::strerror(error)));
        }
    }

    const QFileInfoList found = folder.entryInfoList({scratchPattern}, QDir::Files | QDir::Hidden | QDir::System
                                                                           | QDir::NoSymLinks | QDir::CaseSensitive);
    // What a file is (empty, a creation's) is read without a lock, and whether a running program
    // uses it (it or `alsoInUse`, a file that keeps it from going) is asked without one: both
    // are asked again once it is held for its removal, as another program may have written or
    // opened it in between. A file that another program writes is no leftover, whatever it
    // holds: a backup into a scratch name is empty, and its journal a header, until the
    // backup's last step, and a plain copy is empty until its first write. A file in use is
    // never held: the sweep's lock would make its writer fail as busy.
    const auto remove = [&said, &givenBack](ScratchFile &file, const QFileInfo &info,
                                            bool (*leftover)(const ScratchFile &),
                                            const std::function<bool()> &alsoInUse) {
        if (givenBack.contains(info.fileName()) || !file.opened() || !leftover(file) || file.inUse() || alsoInUse()
            || !file.holdForRemoval() || !leftover(file) || alsoInUse())
            return false;
        const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
        switch (file.remove([&] { return asideName(info.absoluteFilePath()); })) {
        case ScratchFile::Removal::Removed:
            said << QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.")
                        .arg(shown);
            return true;
        case ScratchFile::Removal::OtherFileMoved:
            said << modMain::LoadText(Text::LogOtherFileLeftUnderAsideName, shown,
                                      QDir::toNativeSeparators(file.elsewhere()));
            return false;
        case ScratchFile::Removal::Stays:
            break;
        }
        return false;
    };
    const QLatin1String journalSuffix("-journal");
    // The scratch databases first: a journal goes only with its database, or without one, and a
    // database stays while its journal is in use.
    QSet<QString> databasesGone;
    for (const QFileInfo &scratch : found) {
        if (scratchKindOf(scratch.fileName(), target.fileName()) != ScratchKind::Database)
            continue;
        ScratchFile file(scratch.absoluteFilePath());
        const QString journal = scratch.absoluteFilePath() + journalSuffix;
        if (remove(file, scratch, &isCreationScratch, [&journal] { return ScratchFile(journal).inUse(); }))
            databasesGone.insert(scratch.fileName());
    }
    for (const QFileInfo &journal : found) {
        if (scratchKindOf(journal.fileName(), target.fileName()) != ScratchKind::Journal)
            continue;
        const QString database = journal.fileName().chopped(journalSuffix.size());
        const bool databaseGone = databasesGone.contains(database) || !Database::exists(folder.filePath(database));
        if (!databaseGone)
            continue;
        ScratchFile file(journal.absoluteFilePath());
        remove(file, journal, &isCreationJournal, [] { return false; });
    }
    return said;
}
