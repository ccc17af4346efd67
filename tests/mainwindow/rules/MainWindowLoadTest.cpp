/*
 * Runs MainWindowLoad::run against a temporary home folder and checks what the window start does
 * there: the order of the window steps, the files it creates and the global settings it fills.
 * RecordingHost implements StartupHost and writes a short tag for each hook it is given, so a
 * whole start can be compared as one list. The fixture resets the global settings and program
 * values before and after each test, so nothing read by one test reaches the next. The cases cover
 * a first start, a saved settings file, unusable and read-only databases, and an older schema that
 * must be upgraded.
 */
#include "AppSettings.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseSchema.h"
#include "MainWindowLoad.h"
#include "ProgramValues.h"
#include "SettingsFile.h"
#include "StartupHost.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Records the window steps in their order.
class RecordingHost : public StartupHost
{
public:
    // Each overridden hook appends its own tag here. The tests compare the whole list, so both the
    // order and the count of the calls matter.
    QStringList steps;
    // The last text given to storageUnavailable. The tests check its opening words and that it
    // names the database path.
    QString storageMessage;

    // Adds "storage" to the list. The tests expect it before the nine window steps, which gives
    // ten steps when the database cannot be used.
    void storageUnavailable(const QString &message) override
    {
        storageMessage = message;
        steps << QStringLiteral("storage");
    }
    void setWindowDefaults() override { steps << QStringLiteral("defaults"); }
    void applyAutoBoxes() override { steps << QStringLiteral("autoBoxes"); }
    void applyDisplaySettings() override { steps << QStringLiteral("display"); }
    void setLanguageText() override { steps << QStringLiteral("texts"); }
    void openCommPort() override { steps << QStringLiteral("port"); }
    void sizeAndCentre() override { steps << QStringLiteral("size"); }
    void prepareSetPage() override { steps << QStringLiteral("setPage"); }
    // Checks serialLogPath at the moment this hook is called, so a test can tell whether the old
    // log was moved or deleted before this step.
    void startSerialLog() override
    {
        // The logs of earlier runs are housed before the new log starts.
        logWasThere = QFile::exists(serialLogPath);
        steps << QStringLiteral("serialLog");
    }
    void finishLoad() override { steps << QStringLiteral("finish"); }

    // The fixture sets this in SetUp, pointing into the temporary home.
    QString serialLogPath;
    // Starts true, so a false value proves that the hook ran and found no file.
    bool logWasThere = true;
};

class MainWindowLoadTest : public TempHome
{
protected:
    // TempHome goes first so that file() points into a fresh folder; then the globals are reset so
    // that no settings count as read.
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        host.serialLogPath = file(QStringLiteral("SerialLog.log"));
    }
    // The globals are reset before the temporary home is taken down, the reverse of SetUp.
    void TearDown() override
    {
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        TempHome::TearDown();
    }
    // A failed ASSERT returns only from this helper. The test is still marked failed, but its
    // later lines still run.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Gives an empty array when the file cannot be opened.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    RecordingHost host;
};

} // namespace

// There is no settings file and no database yet, but an old log is present. The start must run all
// nine steps without "storage" and build the database and default settings.
TEST_F(MainWindowLoadTest, FirstStartMakesFolderDatabaseAndDefaults)
{
    writeFile(QStringLiteral("SerialLog.log"), "old run");
    MainWindowLoad::run(host, file(QStringLiteral("QUARDO.mdb")));

    EXPECT_EQ(host.steps, (QStringList{"defaults", "autoBoxes", "display", "texts", "port", "size", "setPage",
                                       "serialLog", "finish"}));
    EXPECT_TRUE(QDir(file(QStringLiteral("Data"))).exists());
    EXPECT_TRUE(modMain::StorageAvailable);
    Database db;
    db.open(file(QStringLiteral("QUARDO.mdb")));
    Recordset tables = db.openRecordset(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table';"));
    // Nine tables is the count the created database is expected to hold in sqlite_master.
    EXPECT_EQ(tables.field(0).toInt(), 9);
    EXPECT_TRUE(modMain::AccessPassword.matches(QStringLiteral("qoz")));
    EXPECT_EQ(modMain::CommRetry, 3);
    EXPECT_FLOAT_EQ(modMain::SpanGasValues[0], 50);
    EXPECT_FLOAT_EQ(modMain::SpanGasValues[6], -101);
    // "Serial Log File" is off: the old log is deleted before the new one starts.
    EXPECT_FALSE(host.logWasThere);
}

// WriteSettings saves a password, a retry count and SerialLogFile = -1. ResetSettings then clears
// the values in memory, so run() can only get them back from the file.
TEST_F(MainWindowLoadTest, SettingsFileIsReadOverTheDefaults)
{
    modMain::SetSettingsDefaults();
    modMain::AccessPassword = PasswordHash::fromPassword(QStringLiteral("Kept"));
    modMain::CommRetry = 7;
    modMain::SerialLogFile = -1;
    ASSERT_TRUE(modMain::WriteSettings());
    modMain::ResetSettings();
    writeFile(QStringLiteral("SerialLog.log"), "previous");

    MainWindowLoad::run(host, file(QStringLiteral("QUARDO.mdb")));
    // The password was saved as "Kept", so this match passes only if the check ignores letter
    // case.
    EXPECT_TRUE(modMain::AccessPassword.matches(QStringLiteral("kept")));
    EXPECT_EQ(modMain::CommRetry, 7);
    EXPECT_FALSE(host.logWasThere);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("SerialLog1.log")))) << "the log was kept as generation 1";
}

// One case gives bytes that are not SQLite at all. The other gives a valid SQLite file with a
// different application_id. The empty content field selects the second branch.
TEST_F(MainWindowLoadTest, UnusableDatabaseIsToldAndStorageStaysOff)
{
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"not a database", "this is no database"},
        {"another program's database", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no database file at all.
        QFile::remove(file(QStringLiteral("QUARDO.mdb")));
        if (c.content.isEmpty()) {
            Database other;
            other.create(file(QStringLiteral("QUARDO.mdb")));
            // Sets the header's application_id to 7, a value this test expects run() to reject.
            other.execute(QStringLiteral("PRAGMA application_id = 7;"));
            other.close();
        } else {
            writeFile(QStringLiteral("QUARDO.mdb"), c.content);
        }
        // Cleared so the ten-step count covers only this case's run. storageMessage is simply
        // overwritten.
        host.steps.clear();
        MainWindowLoad::run(host, file(QStringLiteral("QUARDO.mdb")));
        EXPECT_FALSE(modMain::StorageAvailable);
        ASSERT_FALSE(host.steps.isEmpty());
        EXPECT_EQ(host.steps.front(), QStringLiteral("storage"));
        EXPECT_TRUE(host.storageMessage.startsWith(QStringLiteral("The database cannot be used")))
            << host.storageMessage.toStdString();
        // Ten steps means "storage" followed by all nine window steps.
        EXPECT_EQ(host.steps.size(), 10) << "the start goes on";
    }
}

// A database the program may read but not write counts as unusable at once, as one that
// cannot be opened: told, storing off for the run, the start going on, the file untouched.
// The header's write version above 2 makes SQLite open any file read-only, for root too; a
// file without write permission does so only for other users.
TEST_F(MainWindowLoadTest, ReadOnlyDatabaseIsToldAndStorageStaysOff)
{
    const QString path = file(QStringLiteral("QUARDO.mdb"));
    const struct {
        const char *name;
        std::function<bool()> makeReadOnly; // false: this user writes the file all the same
    } cases[] = {
        {"marked read-only in its header",
         [&] {
             // Returns false when the file cannot be opened or the seek fails, so the case is
             // skipped rather than testing a writable file.
             QFile f(path);
             if (!f.open(QIODevice::ReadWrite) || !f.seek(18))
                 return false;
             return f.write("\x03", 1) == 1;
         }},
        {"without write permission",
         [&] {
             // Makes the file read-only for everyone, then tries to open it for writing. If that
             // still works, as it does for a user who may write any file, the case is skipped.
             QFile::setPermissions(path,
                                   QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             return !QFile(path).open(QIODevice::ReadWrite);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the owner write access again first, so the read-only mode left by the previous
        // case does not carry over into this one.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path);
        // Builds a fresh, valid database before this case's read-only mode is applied.
        modMain::CreateNewDatabase(path);
        if (!c.makeReadOnly()) {
            // Prints a note and goes on to the next case. The test itself is not marked skipped.
            std::printf("[  NOTE    ] %s: skipped, this user writes the file\n", c.name);
            continue;
        }
        // A byte snapshot, used at the end to prove that run() wrote nothing to the file.
        const QByteArray before = readAll(path);
        // Set true so that a false value afterwards can only come from this run.
        modMain::StorageAvailable = true;
        host.steps.clear();
        MainWindowLoad::run(host, file(QStringLiteral("QUARDO.mdb")));
        EXPECT_FALSE(modMain::StorageAvailable);
        ASSERT_FALSE(host.steps.isEmpty());
        EXPECT_EQ(host.steps.front(), QStringLiteral("storage"));
        EXPECT_TRUE(host.storageMessage.startsWith(QStringLiteral("The database cannot be used")))
            << host.storageMessage.toStdString();
        EXPECT_TRUE(host.storageMessage.contains(path)) << host.storageMessage.toStdString();
        EXPECT_EQ(host.steps.size(), 10) << "the start goes on";
        EXPECT_EQ(readAll(path), before);
    }
    // Leaves the file writable for its owner after the last case.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MainWindowLoadTest, OlderDatabaseIsUpgradedAtStart)
{
    {
        Database db;
        db.create(file(QStringLiteral("QUARDO.mdb")), [](Database &newDb) {
            // t is a copy of each schema table, so removeIf trims only the table being created
            // here. The column is dropped from cHistory alone.
            for (DatabaseSchema::Table t : DatabaseSchema::tables()) {
                t.columns.removeIf([&](const DatabaseSchema::Column &c) {
                    return t.name == QLatin1String("cHistory") && c.name == QLatin1String("LunchBreak");
                });
                newDb.execute(DatabaseSchema::createStatement(t));
            }
        });
    }
    MainWindowLoad::run(host, file(QStringLiteral("QUARDO.mdb")));
    EXPECT_TRUE(modMain::StorageAvailable);
    Database db;
    db.open(file(QStringLiteral("QUARDO.mdb")));
    // A count of exactly one shows that the start added the LunchBreak column, and added it once.
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From pragma_table_info('cHistory') Where name = "
                                              "'LunchBreak';"))
                  .field(0)
                  .toInt(),
              1);
}
