#include "BackupInProgress.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "FileCallHooks.h"
#include "FileIdentity.h"
#include "FileSizeLimit.h"
#include "HiddenProc.h"
#include "InstanceLock.h"
#include "InterfaceTexts.h"
#include "KilledCreation.h"
#include "PipedChild.h"
#include "RunTime.h"
#include "SmallFileSystem.h"
#include "TableRow.h"
#include "TempHome.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <iomanip>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The columns of a gas group as the file must hold them, written out once per table kind.
QStringList gasGroup(int gas, const QStringList &suffixes)
{
    QStringList names;
    for (const QString &s : suffixes)
        names << QStringLiteral("Gas%1%2").arg(gas).arg(s);
    return names;
}

QStringList gasGroups(int gases, const QString &suffixes)
{
    QStringList names;
    for (int n = 1; n <= gases; ++n)
        names << gasGroup(n, suffixes.split(QLatin1Char(',')));
    return names;
}

QStringList words(const char *commaSeparated)
{
    return QString::fromLatin1(commaSeparated).split(QLatin1Char(','));
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The kind of the error an operation throws; fails the test when it throws none.
DatabaseError::Kind errorKind(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const DatabaseError &e) {
        return e.kind();
    }
    ADD_FAILURE() << "no DatabaseError was thrown";
    return DatabaseError::Kind::Usage;
}

class DatabaseTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        path = file(QStringLiteral("QUARDO.mdb"));
    }

    // A new database of the program, open.
    void createAndOpen()
    {
        modMain::CreateNewDatabase(path);
        db.open(path);
    }

    QString path;
    Database db;
};

// ---------------------------------------------------------------- creation and the schema

TEST_F(DatabaseTest, NewFileHasTheNineTablesWithEveryColumnInOrder)
{
    createAndOpen();
    struct Expected {
        const char *table;
        QStringList columns;
    };
    const QStringList headGas = gasGroups(
        7, QStringLiteral("Name,Full,Desit,Enable,Point,Unit,Avr,Max,Min,Warning,Alarm,TWA,STEL,MaxDate,MinDate,"
                          "Ratio,_IRHiFs,_IRHiChg,_IRHiPnt,_IRHiUnit"));
    const QStringList historyGas =
        gasGroups(6, QStringLiteral("Name,Full,Desit,Point,Unit,Ratio,Enable,Before,After,_IRHiFs,_IRHiChg,"
                                    "_IRHiPnt,_IRHiUnit"));
    const QStringList latestGas =
        gasGroups(7, QStringLiteral("Name,Full,Desit,Point,Unit,Ratio,Enable,AutoCal,CalDate,Before,After,"
                                    "_IRHiFs,_IRHiChg,_IRHiPnt,_IRHiUnit"));
    const QList<Expected> expected = {
        {"Log_head", words("SeqNo,Names,UserID,StationID,SerialNo,RomNum,Types,LogNo,Dcount,FolderID,Dates,Last,"
                           "Interval,Sampling,LunchBreak,LEL_lo,LEL_hi,ppm_lo,ppm_hi,vol_lo,vol_hi") +
                         headGas + QStringList{QStringLiteral("ValueFile"), QStringLiteral("ValueFileKey"),
                                                  QStringLiteral("ValueFileLayout")}},
        {"Interval_Data", words("SeqNo,RelNo,Datetimes,EvtTime,Gas1Value,Gas1cnt,Gas2Value,Gas2cnt,Gas3Value,"
                                "Gas3cnt,Gas4Value,Gas4cnt,Gas5Value,Gas5cnt,Gas6Value,Gas6cnt")},
        {"Interval_Event",
         words("SeqNo,RelNo,Datetimes,BaseDate,Gas1Event,Gas2Event,Gas3Event,Gas4Event,Gas5Event,Gas6Event")},
        {"Alarm_Data", words("SeqNo,RelNo,Datetimes,Gas1Value,Gas2Value,Gas3Value,Gas4Value,Gas5Value,Gas6Value")},
        {"cHistory", words("SeqNo,RelNo,UserID,StationID,SerialNo,WriteDates,Dates,LunchBreak") + historyGas},
        {"cLatestHist", words("SeqNo,UserID,StationID,SerialNo,WriteDates,CalLimit") + latestGas},
        {"Alarm_Event", words("SeqNo,RelNo,GasNo,GasName,Alarm_Type,Dates")},
        {"Trouble_Event", words("SeqNo,RelNo,GasNo,GasName,Alarm_Type,Dates")},
        {"Power_Event", words("SeqNo,RelNo,LogCnt,Dates,Power_Type")},
    };
    const int counts[] = {164, 16, 10, 9, 86, 111, 6, 6, 5};

    Recordset tables = db.openRecordset(
        QStringLiteral("Select name From sqlite_master Where type='table' Order By rowid;"));
    QStringList created;
    for (; !tables.eof(); tables.moveNext())
        created << tables.field(QStringLiteral("name")).toString();
    QStringList expectedTables;
    for (const Expected &e : expected)
        expectedTables << QString::fromLatin1(e.table);
    EXPECT_EQ(created, expectedTables);

    for (int t = 0; t < expected.size(); ++t) {
        SCOPED_TRACE(expected[t].table);
        Recordset info = db.openRecordset(QStringLiteral("Select name From pragma_table_info(?);"),
                                          {QString::fromLatin1(expected[t].table)});
        QStringList columns;
        for (; !info.eof(); info.moveNext())
            columns << info.field(0).toString();
        EXPECT_EQ(columns.size(), counts[t]);
        EXPECT_EQ(columns, expected[t].columns);
        Recordset rows = db.openRecordset(QStringLiteral("Select Count(*) From %1;").arg(expected[t].table));
        EXPECT_EQ(rows.field(0).toInt(), 0);
    }
}

TEST_F(DatabaseTest, ColumnsKeepTheirTypesAndWidths)
{
    createAndOpen();
    struct Case {
        const char *table;
        const char *column;
        const char *type;
    };
    const Case cases[] = {
        {"Log_head", "SeqNo", "Integer"},      {"Log_head", "Names", "Varchar(40)"},
        {"Log_head", "FolderID", "Varchar(10)"}, {"Log_head", "Dates", "Date"},
        {"Log_head", "Gas7Enable", "YesNo"},   {"Log_head", "Gas7_IRHiUnit", "Varchar(5)"},
        {"Power_Event", "LogCnt", "Long"},     {"Power_Event", "Power_Type", "YesNo"},
        {"cLatestHist", "Gas3CalDate", "Date"}, {"cHistory", "Gas6After", "Float"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        Recordset info = db.openRecordset(QStringLiteral("Select type From pragma_table_info(?) Where name=?;"),
                                          {QString::fromLatin1(c.table), QString::fromLatin1(c.column)});
        ASSERT_EQ(info.recordCount(), 1);
        // Letter case of the type words is SQLite's.
        EXPECT_EQ(info.field(0).toString().toUpper().toStdString(), QByteArray(c.type).toUpper().toStdString());
    }
}

TEST_F(DatabaseTest, CreationLeavesAnExistingFileUntouched)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text file", QByteArray("Name,Value\nnot a database\n")},
        {"empty file", QByteArray()},
        {"mdb-like binary", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\x5a')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        const QByteArray before = fileHash(path);
        modMain::CreateNewDatabase(path);
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(errorKind([&] { db.open(path); }), DatabaseError::Kind::NotOurs);
        EXPECT_EQ(errorKind([&] { db.create(path); }), DatabaseError::Kind::Exists);
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QUARDO.mdb")});
        QFile::remove(path);
    }
}

TEST_F(DatabaseTest, AnSqliteFileOfAnotherProgramIsRefusedAndNotWritten)
{
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "create table Log_head (SeqNo integer primary key, Names text);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const QByteArray before = fileHash(path);

    modMain::CreateNewDatabase(path);
    EXPECT_EQ(errorKind([&] { db.open(path); }), DatabaseError::Kind::NotOurs);
    EXPECT_EQ(fileHash(path), before);
}

// A file whose header says it must not be written (write version above 2) opens for reading
// only, for every user: it tells so, and a write fails and leaves the file as it was.
TEST_F(DatabaseTest, AFileMarkedNotToBeWrittenOpensReadOnly)
{
    createAndOpen();
    EXPECT_FALSE(db.isReadOnly());
    db.close();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(18));
        ASSERT_EQ(f.write("\x03", 1), 1);
    }
    const QByteArray before = fileHash(path);
    db.open(path);
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(errorKind([&] { db.execute(QStringLiteral("Delete From Log_head;")); }),
              DatabaseError::Kind::Engine);
    db.close();
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(DatabaseTest, OpeningMissingFileOrFolderIsRefused)
{
    EXPECT_EQ(errorKind([&] { db.open(path); }), DatabaseError::Kind::Missing);
    EXPECT_FALSE(Database::exists(path));
    QDir(home()).mkdir(QStringLiteral("QUARDO.mdb"));
    EXPECT_EQ(errorKind([&] { db.open(path); }), DatabaseError::Kind::NotOurs);
}

TEST_F(DatabaseTest, FailedCreationLeavesNoFileBehind)
{
    EXPECT_EQ(errorKind([&] {
                  db.create(path, [](Database &d) {
                      d.execute(DatabaseSchema::createStatement(DatabaseSchema::tables().first()));
                      d.execute(QStringLiteral("Create Table broken (;"));
                  });
              }),
              DatabaseError::Kind::Engine);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(QDir(home()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // And a later creation succeeds, leaving the database file alone in the folder.
    modMain::CreateNewDatabase(path);
    EXPECT_NO_THROW(db.open(path));
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QUARDO.mdb")});
}

// What SQLite writes first into the journal of a transaction on a database that was empty
// when it began: the header alone, its magic still zeros until the journal is synced, an
// initial size of 0 pages, sector and page size, zeros to the end of the sector.
QByteArray creationJournalHeader(bool synced)
{
    QByteArray header(512, '\0');
    if (synced)
        header.replace(0, 8, QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
    header.replace(12, 4, QByteArray("\x4e\x91\x07\xc3", 4)); // the nonce
    header.replace(20, 8, QByteArray("\x00\x00\x02\x00\x00\x00\x10\x00", 8));
    return header;
}

// A database of the program at `target` with the creation's mark still in its header: what a
// creation killed after its commit and before its move leaves under its scratch name, or at
// the database's path when killed right after the move.
void makeMarkedDatabase(const QString &target)
{
    modMain::CreateNewDatabase(target);
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(target).constData(), &raw), SQLITE_OK);
    const QByteArray mark = "PRAGMA application_id = " + QByteArray::number(Database::CreationUnderWayId) + ";";
    EXPECT_EQ(sqlite3_exec(raw, mark.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

// A creation killed on the way leaves its scratch file and journal. They go at the next open
// by the holder of the folder's lock, however young, also while the database is there: only
// names the program gives its scratch files, exactly, plain files only, holding nothing or
// what a creation writes there (a database with the creation's mark, a journal's header of a
// database that was empty), a journal only with its database. Each is named as it goes.
// Without the lock (another program holds the folder and may be making its database)
// nothing goes, and a creation alone removes nothing.
TEST_F(DatabaseTest, ScratchFilesOfAKilledCreationAreRemovedByTheFoldersHolder)
{
    const QStringList killed = KilledCreationLeaves(path);
    ASSERT_EQ(killed.size(), 2) << killed.join(' ').toStdString();
    EXPECT_TRUE(killed[0].startsWith("QUARDO.mdb.new-")) << killed[0].toStdString();
    EXPECT_EQ(killed[1], killed[0] + "-journal");
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray header("SQLite format 3\0half a database", 31);
    // Killed after the commit (a whole database, marked), with a synced journal of a database
    // that was empty, with one not synced yet, and before anything was written.
    makeMarkedDatabase(file(QStringLiteral("QUARDO.mdb.new-xyz789")));
    const QStringList scratch = killed + QStringList{QStringLiteral("QUARDO.mdb.new-xyz789"),
                                                     QStringLiteral("QUARDO.mdb.new-xyz789-journal"),
                                                     QStringLiteral("QUARDO.mdb.new-000000-journal"),
                                                     QStringLiteral("QUARDO.mdb.new-Empty1")};
    put(scratch[3], creationJournalHeader(true));
    put(scratch[4], creationJournalHeader(false));
    put(scratch[5], QByteArray());
    const QStringList users{QStringLiteral("QUARDO.mdb.new-AbC12"),        QStringLiteral("QUARDO.mdb.new-AbC1234"),
                            QStringLiteral("QUARDO.mdb.new-AbC12!"),       QStringLiteral("QUARDO.mdb.new-AbC123.bak"),
                            QStringLiteral("QUARDO.mdb.new-AbC123-journal.txt"),
                            QStringLiteral("QUARDO.mdb.new-AbC123-Journal"), QStringLiteral("quardo.mdb.new-AbC123"),
                            QStringLiteral("QUARDO.MDB.new-AbC123"),        QStringLiteral("other.mdb.new-AbC123"),
                            QStringLiteral("QUARDO.mdb.new-"),             QStringLiteral("QUARDO.mdb.new-Äbc123")};
    for (const QString &name : users)
        put(name, header);
    // Names like the program's, but what the user wrote into them: notes, a database header
    // without the creation's mark, zeros and more, and a journal's header beside a database
    // that stays (it may be that database's).
    const QStringList usersLikeScratch{QStringLiteral("QUARDO.mdb.new-backup"),
                                       QStringLiteral("QUARDO.mdb.new-backup-journal"),
                                       QStringLiteral("QUARDO.mdb.new-Half01"),
                                       QStringLiteral("QUARDO.mdb.new-Zero01"),
                                       QStringLiteral("QUARDO.mdb.new-Half01-journal"),
                                       QStringLiteral("QUARDO.mdb.new-Zero02-journal")};
    put(usersLikeScratch[0], "notes of the user");
    put(usersLikeScratch[1], "notes of the user");
    put(usersLikeScratch[2], header);
    put(usersLikeScratch[3], QByteArray(8, '\0') + "notes of the user");
    put(usersLikeScratch[4], creationJournalHeader(true));
    put(usersLikeScratch[5], QByteArray(8, '\0') + "notes of the user");
    ASSERT_TRUE(QFile::link(file(QStringLiteral("other.mdb.new-AbC123")), file(QStringLiteral("QUARDO.mdb.new-Link12"))));
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("QUARDO.mdb.new-Dir123")));
    const QStringList kept = users + usersLikeScratch +
                             QStringList{QStringLiteral("QUARDO.mdb.new-Link12"), QStringLiteral("QUARDO.mdb.new-Dir123")};
    const auto everything = [&] {
        return QDir(home()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    };
    QHash<QString, QByteArray> keptBytes;
    for (const QString &name : kept)
        keptBytes.insert(name, fileHash(file(name)));
    modMain::CreateNewDatabase(path);
    EXPECT_EQ(everything().size(), 1 + scratch.size() + kept.size()) << "a creation removes nothing";

    {
        InstanceLock other(home());
        ASSERT_TRUE(other.acquire());
        InstanceLock refused(home());
        EXPECT_FALSE(refused.acquire());
        EXPECT_EQ(Database::removeScratchLeftovers(path, refused), QStringList()) << "the folder is another's";
        InstanceLock elsewhere(file(QStringLiteral("elsewhere")));
        ASSERT_TRUE(elsewhere.acquire());
        EXPECT_EQ(Database::removeScratchLeftovers(path, elsewhere), QStringList()) << "the lock of another folder";
    }
    EXPECT_EQ(everything().size(), 1 + scratch.size() + kept.size() + 1); // and the other folder

    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    QStringList removed = Database::removeScratchLeftovers(path, held);
    removed.sort();
    QStringList expected;
    for (const QString &name : scratch)
        expected << QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.")
                        .arg(file(name));
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString &name : scratch)
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_EQ(fileHash(file(name)), keptBytes.value(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
}

// A database of the program with stored rows, and its journal caught in the middle of a
// transaction, copied by a user under every name a creation gives its scratch files: the sweep
// keeps each byte for byte, as it keeps a copy of a database just made (nothing stored yet,
// but the program's own), and a copy of the journal without its database.
TEST_F(DatabaseTest, CopiesOfTheDatabaseUnderScratchNamesAreKeptByteForByte)
{
    createAndOpen();
    db.beginTransaction();
    for (int key = 1; key <= 50; ++key) {
        db.execute(QStringLiteral("Insert Into Log_head (SeqNo, Names, SerialNo, Types) Values (?, ?, ?, ?);"),
                   {key, QStringLiteral("LOG%1").arg(key), QStringLiteral("QD-0001"), 1});
    }
    db.commit();
    db.close();
    const QString fresh = file(QStringLiteral("fresh/QUARDO.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fresh).path()));
    modMain::CreateNewDatabase(fresh);
    // The database's own journal while a transaction changes it.
    QByteArray journal;
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "BEGIN; Delete From Log_head;", nullptr, nullptr, nullptr), SQLITE_OK);
        QFile f(path + QStringLiteral("-journal"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        journal = f.readAll();
        sqlite3_exec(raw, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_GT(journal.size(), 512);
    QFile database(path);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray bytes = database.readAll();
    QFile freshFile(fresh);
    ASSERT_TRUE(freshFile.open(QIODevice::ReadOnly));
    const QByteArray freshBytes = freshFile.readAll();

    const struct {
        const char *name;
        const QByteArray &bytes;
    } copies[] = {
        {"QUARDO.mdb.new-backup", bytes},          {"QUARDO.mdb.new-2025ab", bytes},
        {"QUARDO.mdb.new-000000", bytes},          {"QUARDO.mdb.new-backup-journal", journal},
        {"QUARDO.mdb.new-2025ab-journal", bytes},  {"QUARDO.mdb.new-Jrnl01-journal", journal},
        {"QUARDO.mdb.new-Fresh1", freshBytes},     {"QUARDO.mdb.new-Fresh1-journal", journal},
    };
    for (const auto &copy : copies) {
        QFile f(file(QString::fromLatin1(copy.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(copy.bytes), copy.bytes.size());
    }
    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    EXPECT_EQ(Database::removeScratchLeftovers(path, held), QStringList());
    for (const auto &copy : copies) {
        QFile f(file(QString::fromLatin1(copy.name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << copy.name;
        EXPECT_TRUE(f.readAll() == copy.bytes) << copy.name;
    }
    db.open(path);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From Log_head;")).field(0).toInt(), 50);
}

// True when another process finds a lock on some byte of the file (SQLite's are at 1 GiB).
bool LockedForAnotherProcess(const QString &path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}

// Files under scratch names that a running program uses stay, whatever they hold. A backup of
// the database in progress into one (SQLite's backup API, a page at a time) is empty, and its
// journal a header, until its last step: whether another process makes it or a connection of
// this one, the sweep neither removes it nor takes its locks away, and it completes whole. A
// FIFO of such a name is not opened (the sweep would wait for a writer for ever) and stays. An
// empty file that no one holds still goes, and is named.
TEST_F(DatabaseTest, FilesInUseUnderScratchNamesStayAndAnEmptyOneThatNoOneHoldsGoes)
{
    createAndOpen();
    db.beginTransaction();
    for (int key = 1; key <= 400; ++key) {
        db.execute(
            QStringLiteral("Insert Into Log_head (SeqNo, Names, SerialNo, Types) Values (?, ?, ?, ?);"),
            {key, QStringLiteral("LOG%1").arg(key).repeated(40), QStringLiteral("QD-0001"), 1});
    }
    db.commit();
    db.close();
    const QString byAnother = file(QStringLiteral("QUARDO.mdb.new-backup"));
    const QString byThis = file(QStringLiteral("QUARDO.mdb.new-bkup02"));
    BackupInProgress backups[] = {{path, byAnother, BackupInProgress::Maker::OtherProcess},
                                  {path, byThis, BackupInProgress::Maker::ThisProcess}};
    for (const QString &target : {byAnother, byThis}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(QFileInfo(target).size(), 0);
        EXPECT_TRUE(LockedForAnotherProcess(target));
    }
    ASSERT_TRUE(backups[0].underWay() && backups[1].underWay());
    const QStringList fifos{file(QStringLiteral("QUARDO.mdb.new-fifo01")),
                            file(QStringLiteral("QUARDO.mdb.new-fifo02-journal"))};
    for (const QString &fifo : fifos)
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString empty = file(QStringLiteral("QUARDO.mdb.new-Empty2"));
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));

    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    auto sweep = std::async(std::launch::async, [&] { return Database::removeScratchLeftovers(path, held); });
    // A safety limit against a sweep that waits, not a measurement; then a writer of each FIFO
    // lets it go on.
    if (sweep.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
        ADD_FAILURE() << "the sweep waits for a FIFO";
        for (int i = 0; i < 60 && sweep.wait_for(std::chrono::seconds(1)) != std::future_status::ready; ++i) {
            for (const QString &fifo : fifos)
                ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
        }
    }
    const QString said =
        QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.");
    EXPECT_EQ(sweep.get(), QStringList{said.arg(empty)});
    EXPECT_FALSE(QFileInfo::exists(empty));
    for (const QString &fifo : fifos) {
        struct stat st {};
        EXPECT_TRUE(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            << fifo.toStdString();
    }
    EXPECT_TRUE(LockedForAnotherProcess(byThis)) << "the connection of this process lost its lock";
    for (int i = 0; i < 2; ++i) {
        const QString target = i == 0 ? byAnother : byThis;
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(backups[i].finish(), SQLITE_DONE);
        Database copy;
        ASSERT_NO_THROW(copy.open(target));
        EXPECT_EQ(copy.openRecordset(QStringLiteral("PRAGMA integrity_check;")).field(0).toString(),
                  QStringLiteral("ok"));
        EXPECT_EQ(copy.openRecordset(QStringLiteral("Select Count(*) From Log_head;")).field(0).toInt(), 400);
    }
}

// A connection of another program to an SQLite database, in a child process of the test's: it
// runs each statement it is given at once, never waiting for a lock (a lock another holds
// fails it as busy), and answers SQLite's code and the first column of the last row.
class ConnectionInAnotherProcess
{
public:
    struct Outcome {
        int code = SQLITE_ERROR;
        qint64 value = -1; // -1: no row
    };

    explicit ConnectionInAnotherProcess(const QString &database)
        : m_child([&](int commands, int reports) {
              // A connection that cannot be opened answers every statement with why, so that the
              // test is told rather than ended by a write to a pipe that no one reads.
              sqlite3 *connection = nullptr;
              const int opened = sqlite3_open_v2(QFile::encodeName(database).constData(), &connection,
                                                 SQLITE_OPEN_READWRITE, nullptr);
              quint32 length = 0;
              while (::read(commands, &length, sizeof length) == ssize_t(sizeof length)) {
                  QByteArray sql(qsizetype(length), '\0');
                  if (::read(commands, sql.data(), length) != ssize_t(length))
                      break;
                  Outcome outcome;
                  outcome.code = opened;
                  if (opened == SQLITE_OK) {
                      outcome.code = sqlite3_exec(
                          connection, sql.constData(),
                          [](void *to, int, char **values, char **) {
                              *static_cast<qint64 *>(to) =
                                  values[0] != nullptr ? QByteArray(values[0]).toLongLong() : -1;
                              return 0;
                          },
                          &outcome.value, nullptr);
                  }
                  if (::write(reports, &outcome, sizeof outcome) != ssize_t(sizeof outcome))
                      break;
              }
              sqlite3_close_v2(connection);
          })
    {
    }
    ConnectionInAnotherProcess(const ConnectionInAnotherProcess &) = delete;
    ConnectionInAnotherProcess &operator=(const ConnectionInAnotherProcess &) = delete;

    Outcome run(const QByteArray &sql)
    {
        Outcome outcome;
        const quint32 length = quint32(sql.size() + 1);
        if (!m_child.started() || ::write(m_child.commands(), &length, sizeof length) != ssize_t(sizeof length)
            || ::write(m_child.commands(), sql.constData(), length) != ssize_t(length)
            || ::read(m_child.reports(), &outcome, sizeof outcome) != ssize_t(sizeof outcome)) {
            outcome = Outcome{};
        }
        return outcome;
    }

private:
    // Ends once it has read the last statement, when it is destroyed.
    PipedChild m_child;
};

// A database of another program: a table of `rows` rows of the value 'committed', each with
// enough bytes that they take many pages.
void makeOthersDatabase(const QString &target, int rows)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(target).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "Create Table t (v Text, pad Blob);", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray fill = "Insert Into t Select 'committed', zeroblob(1000) From "
                            "(With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < "
                            + QByteArray::number(rows) + ") Select i From n);";
    ASSERT_EQ(sqlite3_exec(raw, fill.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

// Another program killed in the middle of a transaction that changed every row: its cache too
// small to hold them, SQLite wrote changed pages into the database before the commit, and the
// journal that holds the pages as they were is hot. Only a reader that rolls it back reads the
// rows as committed.
void killInTheMiddleOfAChange(const QString &target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3 *raw = nullptr;
        if (sqlite3_open(QFile::encodeName(target).constData(), &raw) != SQLITE_OK
            || sqlite3_exec(raw, "PRAGMA cache_size = 10; Begin; Update t Set v = 'changed';", nullptr, nullptr,
                            nullptr)
                   != SQLITE_OK)
            ::_exit(1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Another program's SQLite database under a scratch name, used by it at the very moment the
// sweep reads the file (each time it does, over repeated sweeps): a writer commits without
// being told that the database is busy, and a reader of a database whose journal is hot rolls
// it back and reads the rows as committed, not the pages a killed transaction left; nothing is
// removed. The sweep takes no lock on a file it only reads: SQLite would take the lock for one
// of a live writer.
TEST_F(DatabaseTest, AnotherProgramsDatabaseUnderAScratchNameIsUsedAsIfTheSweepWereNotThere)
{
    constexpr int Rows = 200;
    const struct {
        const char *name;
        const char *file;
        bool hotJournal;
        QByteArray atRead;
        qint64 value; // the first column of the last row the statement gives; -1: none
    } cases[] = {
        {"a writer", "QUARDO.mdb.new-writer", false, "Insert Into t (v) Values ('committed');", -1},
        {"a reader of a database whose journal is hot", "QUARDO.mdb.new-hot001", true,
         "Select Count(*) From t Where v = 'committed';", Rows},
    };
    createAndOpen();
    db.close();
    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = file(QString::fromLatin1(c.file));
        makeOthersDatabase(target, Rows);
        if (c.hotJournal) {
            killInTheMiddleOfAChange(target);
            ASSERT_GT(QFileInfo(target + QStringLiteral("-journal")).size(), 0);
            // The database alone holds the change: a copy of it without its journal.
            const QString alone = file(QStringLiteral("alone.db"));
            ASSERT_TRUE(QFile::copy(target, alone));
            ConnectionInAnotherProcess copy(alone);
            EXPECT_LT(copy.run("Select Count(*) From t Where v = 'committed';").value, Rows)
                << "no changed page was written before the kill";
        }
        ConnectionInAnotherProcess other(target);
        const std::optional<FileIdentity> identity = FileIdentity::ofPath(target);
        ASSERT_TRUE(identity);
        QList<ConnectionInAnotherProcess::Outcome> outcomes;
        const FileCallHooks hooks(
            [&](int fd) {
                if (FileIdentity::ofDescriptor(fd) == identity)
                    outcomes << other.run(c.atRead);
            },
            {});
        constexpr int Sweeps = 5;
        for (int sweep = 0; sweep < Sweeps; ++sweep)
            EXPECT_EQ(Database::removeScratchLeftovers(path, held), QStringList());
        ASSERT_GE(outcomes.size(), Sweeps) << "the sweep did not read the file";
        for (const ConnectionInAnotherProcess::Outcome &outcome : outcomes) {
            EXPECT_EQ(outcome.code, SQLITE_OK);
            EXPECT_EQ(outcome.value, c.value);
        }
        EXPECT_TRUE(QFileInfo::exists(target));
    }
}

// Other programs hold files under scratch names with flock(), which the system keeps apart from
// record locks, shared or exclusive: files as empty or as marked as a creation's leave them, and
// a journal's header. Each stays, byte for byte, while it is held, and goes, named, once it is
// not.
TEST_F(DatabaseTest, AFileThatAnotherProgramHoldsWithFlockStays)
{
    makeMarkedDatabase(file(QStringLiteral("QUARDO.mdb.new-Marked")));
    QByteArray marked;
    {
        QFile f(file(QStringLiteral("QUARDO.mdb.new-Marked")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        marked = f.readAll();
    }
    const struct {
        const char *name;
        QByteArray bytes;
        int lock;
    } held[] = {
        {"QUARDO.mdb.new-Empty1", {}, LOCK_SH},
        {"QUARDO.mdb.new-Empty2", {}, LOCK_EX},
        {"QUARDO.mdb.new-Marked", marked, LOCK_SH},
        {"QUARDO.mdb.new-Jrnl01-journal", creationJournalHeader(true), LOCK_EX},
    };
    for (const auto &h : held)
        writeFile(file(QString::fromLatin1(h.name)), h.bytes);
    createAndOpen();
    db.close();

    int ready[2] = {-1, -1};
    int stop[2] = {-1, -1};
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(stop), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        ::close(stop[1]);
        for (const auto &h : held) {
            const int fd = ::open(QFile::encodeName(file(QString::fromLatin1(h.name))).constData(), O_RDONLY);
            if (fd < 0 || ::flock(fd, h.lock | LOCK_NB) != 0)
                ::_exit(1);
        }
        char byte = 1;
        if (::write(ready[1], &byte, 1) == 1)
            (void)::read(stop[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(stop[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the holder did not lock the files";
    ::close(ready[0]);

    InstanceLock folder(home());
    ASSERT_TRUE(folder.acquire());
    EXPECT_EQ(Database::removeScratchLeftovers(path, folder), QStringList());
    for (const auto &h : held) {
        QFile f(file(QString::fromLatin1(h.name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << h.name;
        EXPECT_TRUE(f.readAll() == h.bytes) << h.name;
    }

    ::close(stop[1]);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    QStringList removed = Database::removeScratchLeftovers(path, folder);
    removed.sort();
    QStringList expected;
    for (const auto &h : held) {
        expected << QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.")
                        .arg(file(QString::fromLatin1(h.name)));
    }
    expected.sort();
    EXPECT_EQ(removed, expected);
}

// A lock that another process holds on a file through an open file of its own, of the kind given,
// while the process has no descriptor of the file (the open file is on its way over a socket).
enum class HeldBy { RecordLock, SharedFlock, ExclusiveFlock, FlockWithoutADescriptor };

bool HoldOpenFile(int fd, HeldBy by, std::vector<int> &keep)
{
    switch (by) {
    case HeldBy::RecordLock: {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        return ::fcntl(fd, F_SETLK, &lock) == 0;
    }
    case HeldBy::SharedFlock:
        return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    case HeldBy::ExclusiveFlock:
        return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    case HeldBy::FlockWithoutADescriptor: {
        int pair[2] = {-1, -1};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
            return false;
        char byte = 0;
        struct iovec part {&byte, 1};
        alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        struct msghdr message {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        struct cmsghdr *passed = CMSG_FIRSTHDR(&message);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(passed), &fd, sizeof(int));
        keep.push_back(pair[0]);
        keep.push_back(pair[1]);
        return ::sendmsg(pair[0], &message, 0) == 1 && ::close(fd) == 0;
    }
    }
    return false;
}

// An empty scratch database whose journal (a creation's header) another process holds stays with
// its journal, byte for byte, whatever the lock: a record lock, flock() shared or exclusive, or
// flock() through an open file that no descriptor of the holder names (the look at the journal
// asks what the removal of a file asks). Once nothing holds the journal, both go, named.
TEST_F(DatabaseTest, AnEmptyDatabaseWhoseJournalAnotherProgramHoldsStays)
{
    const struct {
        const char *name;
        HeldBy by;
    } cases[] = {
        {"a record lock", HeldBy::RecordLock},
        {"a shared flock()", HeldBy::SharedFlock},
        {"an exclusive flock()", HeldBy::ExclusiveFlock},
        {"flock() of an open file on its way over a socket", HeldBy::FlockWithoutADescriptor},
    };
    createAndOpen();
    db.close();
    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    const QString database = file(QStringLiteral("QUARDO.mdb.new-Held01"));
    const QString journal = database + QStringLiteral("-journal");
    const QString said =
        QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(database, {});
        writeFile(journal, creationJournalHeader(true));
        {
            PipedChild holder([&](int commands, int reports) {
                std::vector<int> keep;
                const int fd = ::open(QFile::encodeName(journal).constData(), O_RDWR | O_CLOEXEC);
                char byte = fd >= 0 && HoldOpenFile(fd, c.by, keep) ? 1 : 0;
                if (::write(reports, &byte, 1) == 1)
                    (void)::read(commands, &byte, 1);
            });
            char byte = 0;
            ASSERT_EQ(::read(holder.reports(), &byte, 1), 1);
            ASSERT_EQ(byte, 1) << "the other process did not hold the journal";
            EXPECT_EQ(Database::removeScratchLeftovers(path, held), QStringList());
            EXPECT_TRUE(QFileInfo::exists(database));
            EXPECT_EQ(fileHash(journal), QCryptographicHash::hash(creationJournalHeader(true),
                                                                   QCryptographicHash::Sha256));
        }
        QStringList removed = Database::removeScratchLeftovers(path, held);
        removed.sort();
        EXPECT_EQ(removed, (QStringList{said.arg(database), said.arg(journal)}));
        EXPECT_FALSE(QFileInfo::exists(database));
        EXPECT_FALSE(QFileInfo::exists(journal));
    }
}

// Another program copies the database into a scratch name as a plain copy does (cp), without a
// lock: caught while the copy is still empty, the file stays, and the copy is whole once the
// program is through. So does an empty file of such a name that another program only reads, and
// an empty journal of such a name that another program has open. Once no other process has them
// open, the ones still empty go, named.
TEST_F(DatabaseTest, AnEmptyFileThatAnotherProgramHasOpenStays)
{
    createAndOpen();
    db.close();
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    const struct {
        const char *name;
        int flags;
        bool copied; // the other program writes the database's bytes into it
    } opened[] = {
        {"QUARDO.mdb.new-cpcopy", O_WRONLY | O_CREAT | O_TRUNC, true},
        {"QUARDO.mdb.new-Read01", O_RDONLY, false},
        {"QUARDO.mdb.new-Jrnl02-journal", O_RDWR, false},
    };
    for (const auto &o : opened) {
        if (!o.copied)
            writeFile(file(QString::fromLatin1(o.name)), {});
    }
    PipedChild other([&](int commands, int reports) {
        std::vector<int> fds;
        for (const auto &o : opened)
            fds.push_back(::open(QFile::encodeName(file(QString::fromLatin1(o.name))).constData(), o.flags | O_CLOEXEC,
                                 0644));
        char byte = std::all_of(fds.begin(), fds.end(), [](int fd) { return fd >= 0; }) ? 1 : 0;
        if (::write(reports, &byte, 1) != 1 || ::read(commands, &byte, 1) != 1)
            return;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (opened[i].copied && ::write(fds[i], bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size()))
                byte = 0;
            ::close(fds[i]);
        }
        (void)::write(reports, &byte, 1);
    });
    char byte = 0;
    ASSERT_EQ(::read(other.reports(), &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the other program did not open the files";

    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    EXPECT_EQ(Database::removeScratchLeftovers(path, held), QStringList());
    for (const auto &o : opened) {
        const QFileInfo info(file(QString::fromLatin1(o.name)));
        EXPECT_TRUE(info.exists() && info.size() == 0) << o.name;
    }
    ASSERT_EQ(::write(other.commands(), &byte, 1), 1);
    ASSERT_EQ(::read(other.reports(), &byte, 1), 1);
    EXPECT_EQ(byte, 1) << "the other program did not write its copy";
    other.wait();
    const QString copy = file(QString::fromLatin1(opened[0].name));
    EXPECT_EQ(fileHash(copy), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));

    QStringList removed = Database::removeScratchLeftovers(path, held);
    removed.sort();
    const QString said =
        QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.");
    EXPECT_EQ(removed, (QStringList{said.arg(file(QString::fromLatin1(opened[2].name))),
                                    said.arg(file(QString::fromLatin1(opened[1].name)))}));
    EXPECT_EQ(fileHash(copy), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

// Another program puts a file of its own at the name of a leftover right before the sweep takes
// the name away: the sweep removes only the file it looked at, so the other file keeps the name,
// byte for byte, and nothing else is left. Should yet another file take the name while the other
// is given it back, the other stays whole under the name the sweep moved it to, which the sweep
// says. The same on a file system whose rename cannot be told not to replace a file; a leftover
// that nothing was put in place of goes on either.
TEST_F(DatabaseTest, AFilePutAtTheNameOfALeftoverWhileItIsRemovedStays)
{
    const QByteArray others("another program's file");
    const QByteArray third("a third program's file");
    enum class Meanwhile { Nothing, OtherPut, NameTakenAgain };
    const struct {
        const char *name;
        Meanwhile meanwhile;
    } cases[] = {
        {"nothing put there", Meanwhile::Nothing},
        {"put there before the name goes", Meanwhile::OtherPut},
        {"and the name taken again before it is given back", Meanwhile::NameTakenAgain},
    };
    createAndOpen();
    db.close();
    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    for (const bool refusesNoReplace : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (refusesNoReplace ? ", rename refusing to be told" : ""));
            const QString leftover = file(QStringLiteral("QUARDO.mdb.new-Empty1"));
            const QString ready = file(QStringLiteral("others.tmp"));
            writeFile(leftover, {});
            writeFile(ready, others);
            const QByteArray name = QFile::encodeName(leftover);
            bool put = false;
            bool takenAgain = false;
            const FileCallHooks hooks({}, [&](const char *call, const QByteArray &from, const QByteArray &to) {
                if (from == name && !put && c.meanwhile != Meanwhile::Nothing) {
                    put = ::rename(QFile::encodeName(ready).constData(), name.constData()) == 0;
                } else if (to == name && put && c.meanwhile == Meanwhile::NameTakenAgain && !takenAgain) {
                    writeFile(leftover, third);
                    takenAgain = true;
                }
                return refusesNoReplace && qstrcmp(call, "renameat2") == 0 ? EINVAL : 0;
            });
            const QStringList said = Database::removeScratchLeftovers(path, held);
            EXPECT_EQ(put, c.meanwhile != Meanwhile::Nothing);
            EXPECT_EQ(takenAgain, c.meanwhile == Meanwhile::NameTakenAgain);
            QStringList scratch = QDir(home()).entryList({QStringLiteral("QUARDO.mdb.new-*")}, QDir::Files);
            if (c.meanwhile == Meanwhile::Nothing) {
                EXPECT_EQ(said, QStringList{QStringLiteral("The file %1, left by a creation of the database that "
                                                           "was broken off, was removed.")
                                                .arg(leftover)});
                EXPECT_EQ(scratch, QStringList());
                continue;
            }
            QFile atName(leftover);
            ASSERT_TRUE(atName.open(QIODevice::ReadOnly));
            if (c.meanwhile == Meanwhile::OtherPut) {
                EXPECT_EQ(said, QStringList());
                EXPECT_EQ(atName.readAll(), others);
                EXPECT_EQ(scratch, QStringList{QStringLiteral("QUARDO.mdb.new-Empty1")});
                ASSERT_TRUE(QFile::remove(leftover));
                continue;
            }
            EXPECT_EQ(atName.readAll(), third);
            scratch.removeAll(QStringLiteral("QUARDO.mdb.new-Empty1"));
            ASSERT_EQ(scratch.size(), 1) << scratch.join(' ').toStdString();
            QFile moved(file(scratch[0]));
            ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
            EXPECT_EQ(moved.readAll(), others);
            EXPECT_EQ(said,
                      QStringList{modMain::LoadText(Text::LogOtherFileLeftUnderAsideName, leftover, file(scratch[0]))});
            ASSERT_TRUE(QFile::remove(file(scratch[0])));
            ASSERT_TRUE(QFile::remove(leftover));
        }
    }
}

// A sweep killed in the middle of a removal leaves what it moved aside under the name it moved it
// to: another program's file put at the name of a leftover, killed right before the sweep gave it
// its name back, or the leftover itself, killed right before its removal (the next sweep cannot
// tell the two apart). The next sweep finds it, gives it its name back, says so, and removes
// nothing of it; where another file has taken the name meanwhile, it leaves it where it is and
// says where, at every sweep until the name is free. A leftover given its name back goes at the
// sweep after, as any.
TEST_F(DatabaseTest, WhatASweepKilledInARemovalMovedAsideIsFoundAndGivenItsNameBack)
{
    enum class Killed { BeforeTheGiveBack, BeforeTheGiveBackAndTheNameTakenSince, BeforeTheRemoval };
    const struct {
        const char *name;
        Killed killed;
    } cases[] = {
        {"killed before another program's file got its name back", Killed::BeforeTheGiveBack},
        {"and another file took the name since", Killed::BeforeTheGiveBackAndTheNameTakenSince},
        {"killed before the leftover moved aside was removed", Killed::BeforeTheRemoval},
    };
    const QByteArray others("another program's file");
    const QByteArray third("a third program's file");
    const QString removedSaid =
        QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.");
    createAndOpen();
    db.close();
    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString leftover = file(QStringLiteral("QUARDO.mdb.new-Empty1"));
        const QString ready = file(QStringLiteral("others.tmp"));
        writeFile(leftover, {});
        writeFile(ready, others);
        const bool otherPut = c.killed != Killed::BeforeTheRemoval;
        {
            // The sweep in a process of its own, which ends at the call it is killed at.
            PipedChild sweep([&](int, int reports) {
                const QByteArray name = QFile::encodeName(leftover);
                bool put = false;
                const FileCallHooks hooks({}, [&](const char *call, const QByteArray &from, const QByteArray &to) {
                    if (otherPut && from == name && !put) {
                        put = ::rename(QFile::encodeName(ready).constData(), name.constData()) == 0;
                        return 0;
                    }
                    const bool killedHere = otherPut ? put && to == name : qstrcmp(call, "unlink") == 0;
                    if (killedHere) {
                        const char killed = 1;
                        (void)::write(reports, &killed, 1);
                        ::_exit(0);
                    }
                    return 0;
                });
                Database::removeScratchLeftovers(path, held);
                const char finished = 0;
                (void)::write(reports, &finished, 1);
            });
            char killed = 0;
            ASSERT_EQ(::read(sweep.reports(), &killed, 1), 1);
            ASSERT_EQ(killed, 1) << "the sweep ended before the call it was to be killed at";
        }
        EXPECT_FALSE(QFileInfo::exists(leftover));
        QStringList scratch = QDir(home()).entryList({QStringLiteral("QUARDO.mdb.new-*")}, QDir::Files);
        ASSERT_EQ(scratch.size(), 1) << scratch.join(' ').toStdString();
        const QString aside = file(scratch[0]);
        const QByteArray movedBytes = otherPut ? others : QByteArray();
        ASSERT_EQ(fileHash(aside), QCryptographicHash::hash(movedBytes, QCryptographicHash::Sha256));

        const QStringList givenBack{modMain::LoadText(Text::LogAsideFileGivenItsNameBack, leftover, aside)};
        if (c.killed == Killed::BeforeTheGiveBackAndTheNameTakenSince) {
            writeFile(leftover, third);
            const QStringList leftAside{modMain::LoadText(Text::LogAsideFileLeftAside, aside, leftover,
                                                          QString::fromLocal8Bit(std::strerror(EEXIST)))};
            for (int sweep = 0; sweep < 2; ++sweep) {
                EXPECT_EQ(Database::removeScratchLeftovers(path, held), leftAside);
                EXPECT_EQ(fileHash(aside), QCryptographicHash::hash(others, QCryptographicHash::Sha256));
                EXPECT_EQ(fileHash(leftover), QCryptographicHash::hash(third, QCryptographicHash::Sha256));
            }
            ASSERT_TRUE(QFile::remove(leftover));
        }
        EXPECT_EQ(Database::removeScratchLeftovers(path, held), givenBack);
        EXPECT_FALSE(QFileInfo::exists(aside));
        EXPECT_EQ(fileHash(leftover), QCryptographicHash::hash(movedBytes, QCryptographicHash::Sha256));
        EXPECT_EQ(Database::removeScratchLeftovers(path, held),
                  otherPut ? QStringList() : QStringList{removedSaid.arg(leftover)});
        EXPECT_EQ(QFileInfo::exists(leftover), otherPut);
        QFile::remove(leftover);
        QFile::remove(ready);
    }
}

// Where a process cannot list its descriptors (no /proc), the files it has open are still told:
// the sweep leaves a backup that a connection of this process makes into a scratch name, and
// its lock, and removes an empty leftover that no one holds; a second lock of the folder in
// this process is refused naming it, and takes nothing from the first.
TEST_F(DatabaseTest, WithoutProcTheFilesThisProcessHasOpenAreStillTold)
{
    createAndOpen();
    db.close();
    const QString backupTarget = file(QStringLiteral("QUARDO.mdb.new-bkup02"));
    BackupInProgress backup(path, backupTarget, BackupInProgress::Maker::ThisProcess);
    ASSERT_TRUE(backup.underWay());
    const QString empty = file(QStringLiteral("QUARDO.mdb.new-Empty1"));
    writeFile(empty, {});
    InstanceLock held(home());
    ASSERT_TRUE(held.acquire());
    QStringList said;
    {
        const HiddenProc hidden;
        if (!hidden.ok())
            GTEST_SKIP() << hidden.why().toStdString();
        ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self/fd")));
        said = Database::removeScratchLeftovers(path, held);
        InstanceLock second(home());
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(second.holderProcess(), QCoreApplication::applicationPid());
    }
    EXPECT_EQ(said, QStringList{QStringLiteral("The file %1, left by a creation of the database that was broken off, "
                                               "was removed.")
                                    .arg(empty)});
    EXPECT_TRUE(LockedForAnotherProcess(backupTarget)) << "the connection of this process lost its lock";
    EXPECT_TRUE(LockedForAnotherProcess(InstanceLock::lockPath(home()))) << "the folder's lock lost its record lock";
    EXPECT_EQ(backup.finish(), SQLITE_DONE);
}

// A creation killed right after its move into place leaves the database whole, still marked as
// being made: opening it completes it (it gets the program's id) and it is used as any other.
TEST_F(DatabaseTest, ADatabaseStillMarkedAsBeingMadeIsCompletedWhenOpened)
{
    makeMarkedDatabase(path);
    const auto applicationId = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.seek(68));
        const QByteArray id = f.read(4);
        return qFromBigEndian<qint32>(reinterpret_cast<const uchar *>(id.constData()));
    };
    ASSERT_EQ(applicationId(), Database::CreationUnderWayId);
    db.open(path);
    EXPECT_EQ(db.openRecordset(QStringLiteral("PRAGMA application_id;")).field(0).toLongLong(),
              DatabaseSchema::ApplicationId);
    db.close();
    EXPECT_EQ(applicationId(), DatabaseSchema::ApplicationId);
    // A new database carries the program's id at once.
    const QString other = file(QStringLiteral("other.mdb"));
    modMain::CreateNewDatabase(other);
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly) && f.seek(68));
    const QByteArray id = f.read(4);
    EXPECT_EQ(qFromBigEndian<qint32>(reinterpret_cast<const uchar *>(id.constData())), DatabaseSchema::ApplicationId);
}

// A disk too small for a new database: the creation fails naming the database, not its
// scratch file (gone by then), and leaves nothing. A full memory file system where one can be
// mounted, and a file-size limit.
TEST_F(DatabaseTest, ACreationOnAFullDiskNamesTheDatabase)
{
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "file-size limit");
        const QString folder = file(fullDisk ? QStringLiteral("disk") : QStringLiteral("limited"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString database = folder + QStringLiteral("/QUARDO.mdb");
        std::unique_ptr<SmallFileSystem> disk;
        std::optional<FileSizeLimit> limit;
        if (fullDisk) {
            disk = std::make_unique<SmallFileSystem>(folder, "8k");
            if (!disk->ok()) {
                std::cout << "skipped: " << disk->why().toStdString() << "\n";
                continue;
            }
        } else {
            limit.emplace(2048);
            ASSERT_TRUE(limit->ok());
        }
        QString message;
        try {
            modMain::CreateNewDatabase(database);
            ADD_FAILURE() << "a database was made";
        } catch (const DatabaseError &e) {
            message = e.message();
        }
        limit.reset();
        EXPECT_TRUE(message.startsWith(QStringLiteral("The database file \"%1\" cannot be ").arg(database)))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral(".new-"))) << message.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// Disks of every size from one that holds nothing to the first that holds a new database: each
// fails at a later moment of the creation (its scratch file, its commit, the change of its
// id once in place), naming the database and leaving nothing; then a database is made.
TEST_F(DatabaseTest, ACreationOnADiskOfAnySizeTooSmallLeavesNothing)
{
    int failed = 0;
    for (int kilobytes = 4;; kilobytes += 4) {
        SCOPED_TRACE(kilobytes);
        ASSERT_LT(kilobytes, 1024) << "no database made on a megabyte";
        const QString folder = file(QStringLiteral("disk%1").arg(kilobytes));
        ASSERT_TRUE(QDir().mkpath(folder));
        const SmallFileSystem disk(folder, QByteArray::number(kilobytes).append('k').constData());
        if (!disk.ok())
            GTEST_SKIP() << disk.why().toStdString();
        const QString database = folder + QStringLiteral("/QUARDO.mdb");
        try {
            modMain::CreateNewDatabase(database);
        } catch (const DatabaseError &e) {
            ++failed;
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The database file \"%1\" cannot be ").arg(database)))
                << e.message().toStdString();
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        db.open(database);
        EXPECT_EQ(db.openRecordset(QStringLiteral("PRAGMA application_id;")).field(0).toLongLong(),
                  DatabaseSchema::ApplicationId);
        db.close();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QUARDO.mdb")});
        break;
    }
    EXPECT_GT(failed, 20);
}

TEST_F(DatabaseTest, CreationInAMissingFolderFails)
{
    const QString inside = file(QStringLiteral("no/such/folder/QUARDO.mdb"));
    EXPECT_THROW(modMain::CreateNewDatabase(inside), DatabaseError);
    EXPECT_FALSE(Database::exists(inside));
}

// ---------------------------------------------------------------- keys and transactions

TEST_F(DatabaseTest, NewKeysAreTheLargestPlusOneAndOnlyInsideATransaction)
{
    createAndOpen();
    EXPECT_EQ(errorKind([&] { db.nextKey(QStringLiteral("Log_Head")); }), DatabaseError::Kind::Usage);
    {
        Transaction t(db);
        EXPECT_EQ(db.nextKey(QStringLiteral("Log_Head")), 1);
        db.execute(QStringLiteral("Insert Into Log_Head (SeqNo) Values (?);"), {41});
        EXPECT_EQ(db.nextKey(QStringLiteral("log_head")), 42);
        EXPECT_EQ(db.nextKey(QStringLiteral("Power_Event")), 1);
        EXPECT_EQ(errorKind([&] { db.nextKey(QStringLiteral("Log_Head; Drop Table cHistory")); }),
                  DatabaseError::Kind::Usage);
        db.execute(QStringLiteral("Insert Into Log_Head (SeqNo) Values (?);"), {2147483647});
        EXPECT_EQ(errorKind([&] { db.nextKey(QStringLiteral("Log_Head")); }), DatabaseError::Kind::Engine);
        t.commit();
    }
}

TEST_F(DatabaseTest, ATransactionLeftWithoutCommitChangesNothing)
{
    createAndOpen();
    try {
        Transaction t(db);
        db.execute(QStringLiteral("Insert Into Power_Event (SeqNo, RelNo) Values (?, ?);"), {1, 7});
        db.execute(QStringLiteral("Insert Into Power_Event (SeqNo, RelNo) Values (?, ?);"), {1, 8}); // same key
        t.commit();
        FAIL() << "the duplicate key was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Engine);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From Power_Event;")).field(0).toInt(), 0);
}

TEST_F(DatabaseTest, OnlyOneStatementRunsPerCall)
{
    createAndOpen();
    db.execute(QStringLiteral("Insert Into Power_Event (SeqNo) Values (1);;  "));
    EXPECT_EQ(errorKind([&] {
                  db.execute(QStringLiteral("Delete From Power_Event; Drop Table Log_head;"));
              }),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From Power_Event;")).field(0).toInt(), 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From Log_Head;")).field(0).toInt(), 0);
}

// ---------------------------------------------------------------- values

TEST_F(DatabaseTest, IdentifiersAreStoredAndFoundVerbatimAndWithoutRegardToCase)
{
    createAndOpen();
    const QStringList ids = {
        QStringLiteral("O'Brien"), QStringLiteral("''"), QStringLiteral("say \"hi\""),
        QStringLiteral("A;B; Drop Table cHistory;--"), QStringLiteral("50% _x_"),
        QStringLiteral("       "), QString::fromLatin1("Stra\xdf" "e \xb0" "C"),
    };
    {
        Transaction t(db);
        for (const QString &id : ids) {
            TableRow row(QStringLiteral("Log_Head"));
            row.set(QStringLiteral("SeqNo"), db.nextKey(QStringLiteral("Log_Head")));
            row.set(QStringLiteral("UserID"), id);
            row.set(QStringLiteral("SerialNo"), id + QStringLiteral("abc"));
            db.insert(row);
        }
        t.commit();
    }
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        Recordset rs = db.openRecordset(
            QStringLiteral("Select * From Log_Head Where UserID=? And SerialNo=? Order By SeqNo;"),
            {id, id + QStringLiteral("ABC")});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.field(QStringLiteral("userid")).toString(), id);
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From cHistory;")).recordCount(), 1);
}

TEST_F(DatabaseTest, ValuesComeBackWithTheTypesOfTheirColumns)
{
    createAndOpen();
    const QDateTime when = RunTime::makeDate(2016, 3, 7, 14, 5, 9);
    TableRow row(QStringLiteral("Log_head"));
    row.set(QStringLiteral("SeqNo"), 1);
    row.set(QStringLiteral("Dates"), when);
    row.set(QStringLiteral("Last"), RunTime::missingDate());
    row.set(QStringLiteral("Gas1MaxDate"), RunTime::makeDate(1899, 9, 20)); // the date value -101
    row.set(QStringLiteral("Gas1Enable"), true);
    row.set(QStringLiteral("Gas2Enable"), QVariant::fromValue<short>(RunTime::BoolFalse));
    row.set(QStringLiteral("Gas3Enable"), QVariant::fromValue<short>(RunTime::BoolTrue));
    row.set(QStringLiteral("Gas1Full"), 0.1f);
    row.set(QStringLiteral("Gas1Ratio"), -101.0f);
    row.set(QStringLiteral("Interval"), QVariant::fromValue<short>(30));
    row.set(QStringLiteral("Names"), QStringLiteral("trend"));
    row.set(QStringLiteral("Gas1Unit"), RunTime::Null());
    db.insert(row);

    Recordset rs = db.openRecordset(QStringLiteral("Select * From Log_Head Where Dates=?;"), {when});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Dates")).toDateTime(), when);
    EXPECT_EQ(rs.field(QStringLiteral("Last")).toDateTime(), RunTime::missingDate());
    EXPECT_EQ(rs.field(QStringLiteral("Gas1MaxDate")).toDateTime(), RunTime::makeDate(1899, 9, 20));
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Enable")).toInt(), -1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas2Enable")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("Gas3Enable")).toInt(), -1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Full")).toDouble(), 0.1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Ratio")).toDouble(), -101.0);
    EXPECT_EQ(rs.field(QStringLiteral("Interval")).typeId(), QMetaType::Int);
    EXPECT_EQ(rs.field(QStringLiteral("Interval")).toInt(), 30);
    // Columns nobody set, and a column set to Null, are Null.
    for (const char *column : {"LogNo", "Gas1Unit", "Gas7Name", "Gas7MinDate", "Gas7Enable"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(rs.isNull(QString::fromLatin1(column)));
        EXPECT_TRUE(RunTime::isNull(rs.field(QString::fromLatin1(column))));
    }
    // Dates stored as text compare exactly to the second and sort in time order.
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * From Log_Head Where Dates=?;"), {when.addSecs(1)}).recordCount(),
              0);
    Recordset stored = db.openRecordset(QStringLiteral("Select Dates From Log_Head;"));
    EXPECT_EQ(stored.field(0).typeId(), QMetaType::QDateTime);
}

// A single is stored as the double that its text at seven significant digits names (0.1f as
// 0.1), exactly as reading RunTime::singleText back gives it: over the singles that need care
// and a spread of every other kind (tiny, huge, whole, negative).
TEST_F(DatabaseTest, ASingleIsStoredAsTheNumberItsSevenDigitTextNames)
{
    createAndOpen();
    QList<float> singles{0.1f,       16777216.0f, -0.0f, 0.5f, 1e-7f, 123456.7f, 9999999.5f, 0.99999994f,
                         1.0e-45f, 1.17549435e-38f, std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(), -101.0f, 3.4e10f, 1.5e16f};
    std::mt19937 random(20240611);
    while (singles.size() < 20000) {
        const uint32_t bits = random();
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f))
            singles << f;
    }
    Statement select = db.prepare(QStringLiteral("Select ?;"));
    for (const float f : singles) {
        bool ok = false;
        const double expected = RunTime::singleText(f).toDouble(&ok);
        ASSERT_TRUE(ok) << f;
        const QVariant stored = select.query({f}).field(0);
        ASSERT_EQ(stored.typeId(), QMetaType::Double) << f;
        ASSERT_EQ(stored.toDouble(), expected) << std::setprecision(9) << f << " stored as "
                                               << std::setprecision(17) << stored.toDouble();
    }
    // Without a number: an infinity as itself, no number as Null.
    EXPECT_EQ(select.query({std::numeric_limits<float>::infinity()}).field(0).toDouble(),
              std::numeric_limits<double>::infinity());
    EXPECT_TRUE(RunTime::isNull(select.query({std::numeric_limits<float>::quiet_NaN()}).field(0)));
}

TEST_F(DatabaseTest, DatesSortInTimeOrder)
{
    createAndOpen();
    const QList<QDateTime> dates = {RunTime::makeDate(2016, 12, 1), RunTime::makeDate(2016, 2, 10, 9),
                                    RunTime::missingDate(), RunTime::makeDate(2016, 2, 10, 10),
                                    RunTime::makeDate(2009, 11, 30, 23, 59, 59)};
    Transaction t(db);
    for (const QDateTime &d : dates)
        db.execute(QStringLiteral("Insert Into Alarm_Event (SeqNo, Dates) Values (?, ?);"),
                   {db.nextKey(QStringLiteral("Alarm_Event")), d});
    t.commit();
    Recordset rs = db.openRecordset(QStringLiteral("Select Dates From Alarm_Event Order By Dates DESC;"));
    QList<QDateTime> read;
    for (; !rs.eof(); rs.moveNext())
        read << rs.field(0).toDateTime();
    QList<QDateTime> sorted = dates;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(read, sorted);
}

TEST_F(DatabaseTest, ValuesThatCannotBeStoredAreRefused)
{
    createAndOpen();
    EXPECT_EQ(errorKind([&] {
                  db.execute(QStringLiteral("Insert Into Power_Event (SeqNo, RelNo) Values (?, ?);"),
                             {1, QPoint(1, 2)});
              }),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(errorKind([&] { db.execute(QStringLiteral("Insert Into Power_Event (SeqNo) Values (?);"), {1, 2}); }),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(errorKind([&] { db.execute(QStringLiteral("Insert Into Power_Event (SeqNo) Values (?);")); }),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From Power_Event;")).field(0).toInt(), 0);
}

// What a refused operation says is read by the user (a download's page names why a kind was
// not stored): the database file and SQLite's reason, never the SQL text, which the error keeps
// apart for a record such as the serial log.
TEST_F(DatabaseTest, ARefusalNamesTheFileAndTheReasonAndKeepsTheStatementApart)
{
    createAndOpen();
    const QString insert = QStringLiteral("Insert Into Power_Event (SeqNo, Power_Type) Values (?, ?);");
    // A check the commit makes, and a file that may not grow.
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
    db.execute(QStringLiteral("Create Table Parent (Id Integer Primary Key);"));
    db.execute(QStringLiteral("Create Table Child (ParentId Integer References Parent (Id) Deferrable Initially Deferred);"));
    const int pages = db.openRecordset(QStringLiteral("PRAGMA page_count;")).field(0).toInt();
    db.execute(QStringLiteral("PRAGMA max_page_count = %1;").arg(pages));
    const QString written = QStringLiteral("The database file \"%1\" cannot be written: ").arg(path);
    const QString read = QStringLiteral("The database file \"%1\" cannot be read: ").arg(path);
    struct Case {
        const char *name;
        std::function<void()> operation;
        QString message;
        QString statement;
    };
    const QString orphan = QStringLiteral("Insert Into Child (ParentId) Values (?);");
    const Case cases[] = {
        {"an insert into a full file",
         [&] { db.execute(insert, {1, QString(20000, QLatin1Char('x'))}); }, written + "database or disk is full", insert},
        {"a commit the file refuses",
         [&] {
             Transaction transaction(db);
             db.execute(orphan, {5});
             transaction.commit();
         },
         written + "FOREIGN KEY constraint failed", QString()},
        {"a query of a table the file lacks",
         [&] { db.openRecordset(QStringLiteral("Select * From Missing_Table;")); }, read + "no such table: Missing_Table",
         QStringLiteral("Select * From Missing_Table;")},
        {"a value that cannot be stored",
         [&] { db.execute(insert, {1, QPoint(1, 2)}); }, QStringLiteral("A value of type QPoint cannot be stored."), insert},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(QString::fromLocal8Bit(e.what()), c.message);
            EXPECT_EQ(e.statement(), c.statement);
            EXPECT_EQ(DatabaseError::statementOf(e), c.statement);
            const QString record =
                c.statement.isEmpty() ? c.message : c.message + QStringLiteral(" (in: ") + c.statement + ')';
            EXPECT_EQ(DatabaseError::recordText(e), record);
            EXPECT_EQ(DatabaseError::recordText(e.message(), e.statement()), record);
        }
    }
    const std::runtime_error other("another failure");
    EXPECT_EQ(DatabaseError::recordText(other), QStringLiteral("another failure"));
    EXPECT_EQ(DatabaseError::statementOf(other), QString());
}

// ---------------------------------------------------------------- recordsets and statements

TEST_F(DatabaseTest, RecordsetMovesLikeACursor)
{
    createAndOpen();
    Statement insert = db.prepare(QStringLiteral("Insert Into Power_Event (SeqNo, RelNo, LogCnt) Values (?, ?, ?);"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(insert.execute({i, 9, i * 100}), 1);

    Recordset rs = db.openRecordset(QStringLiteral("Select * From Power_Event Where RelNo=? Order By SeqNo;"), {9});
    ASSERT_EQ(rs.recordCount(), 3);
    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("LogCnt")).toInt(), 300);
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("SeqNo")).toInt(), 1);
    rs.moveNext();
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorKind([&] { rs.field(QStringLiteral("SeqNo")); }), DatabaseError::Kind::NoRecord);
    EXPECT_EQ(errorKind([&] { rs.moveNext(); }), DatabaseError::Kind::NoRecord);
    rs.movePrevious();
    EXPECT_EQ(rs.field(QStringLiteral("seqno")).toInt(), 3);
    EXPECT_EQ(errorKind([&] { rs.field(QStringLiteral("NoSuchColumn")); }), DatabaseError::Kind::Usage);

    Recordset none = db.openRecordset(QStringLiteral("Select * From Power_Event Where RelNo=?;"), {10});
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.bof());
    EXPECT_EQ(errorKind([&] { none.moveLast(); }), DatabaseError::Kind::NoRecord);
    EXPECT_EQ(errorKind([&] { none.field(0); }), DatabaseError::Kind::NoRecord);
    // Max over an empty table gives one row holding Null.
    Recordset max = db.openRecordset(QStringLiteral("Select Max(SeqNo) As MaxSeq From Alarm_Event;"));
    ASSERT_EQ(max.recordCount(), 1);
    EXPECT_TRUE(max.isNull(QStringLiteral("MaxSeq")));
}

// Rows handed over one at a time carry the fields a recordset holds, dates and Null
// included.
TEST_F(DatabaseTest, RowsReadOneAtATimeAsTheRecordsetHoldsThem)
{
    createAndOpen();
    Statement insert = db.prepare(QStringLiteral("Insert Into Power_Event (SeqNo, RelNo, LogCnt, Dates) Values (?, ?, ?, ?);"));
    insert.execute({1, 9, 100, RunTime::makeDate(2016, 5, 30, 8, 0, 0)});
    insert.execute({2, 9, RunTime::Null(), QStringLiteral("not a date")});
    insert.execute({3, 9, 300, RunTime::Null()});
    const QString sql = QStringLiteral("Select SeqNo, LogCnt, Dates From Power_Event Where RelNo = ? Order By SeqNo;");
    Recordset all = db.openRecordset(sql, {9});
    QList<QVariantList> kept;
    db.forEachRow(sql, {9}, [&kept](const Statement::Row &row) {
        kept.append({row.value(0), row.value(1), row.value(2)});
    });
    ASSERT_EQ(kept.size(), 3);
    for (int r = 0; r < 3; ++r, all.moveNext())
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(kept[r][c], all.field(c)) << r << "," << c;
    EXPECT_EQ(kept[0][2].toDateTime(), RunTime::makeDate(2016, 5, 30, 8, 0, 0));
    EXPECT_EQ(kept[1][2].toString(), QStringLiteral("not a date"));
    EXPECT_TRUE(RunTime::isNull(kept[2][2]));
    int rows = 0;
    db.forEachRow(sql, {10}, [&rows](const Statement::Row &) { ++rows; });
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(errorKind([&] { db.forEachRow(QStringLiteral("Select * From Nowhere;"), {}, [](const Statement::Row &) {}); }),
              DatabaseError::Kind::Engine);
}

TEST_F(DatabaseTest, TableNamesIgnoreLetterCase)
{
    createAndOpen();
    db.execute(QStringLiteral("Insert Into Log_Head (SeqNo, Names) Values (?, ?);"), {1, QStringLiteral("x")});
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * From Log_head;")).recordCount(), 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Last, Interval From LOG_HEAD;")).recordCount(), 1);
}

TEST_F(DatabaseTest, StatementsOfAClosedDatabaseAreUnusable)
{
    createAndOpen();
    Statement st = db.prepare(QStringLiteral("Select * From Log_Head;"));
    EXPECT_EQ(st.parameterCount(), 0);
    db.close();
    EXPECT_FALSE(st.isValid());
    EXPECT_EQ(errorKind([&] { st.query(); }), DatabaseError::Kind::Usage);
    EXPECT_EQ(errorKind([&] { db.execute(QStringLiteral("Select 1;")); }), DatabaseError::Kind::Usage);
}

TEST_F(DatabaseTest, ClosingRollsBackAnOpenTransaction)
{
    createAndOpen();
    db.beginTransaction();
    db.execute(QStringLiteral("Insert Into Power_Event (SeqNo) Values (1);"));
    db.close();
    db.open(path);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * From Power_Event;")).recordCount(), 0);
}

} // namespace
