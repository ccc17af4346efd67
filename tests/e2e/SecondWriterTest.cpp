// Two writers on one database: the program holds a write transaction while quardo-import
// stores into the same data folder. The import waits for the lock (the database's busy
// time-out) and then stores everything; when the first writer keeps the database past that
// wait, the import fails and says why. Nothing either writer stored is lost.

#include "Database.h"
#include "DatabaseCreation.h"
#include "ImagePresets.h"
#include "ImportProcess.h"
#include "StoredLogs.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

const QStringList WriterIdentity{"--serial", "QD-0001", "--user", "USER01", "--station", "STATION-A"};

class SecondWriter : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        image = file("small.DAT");
        ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
        const QString referenceHome = folder("reference");
        const ImportRun whole = RunImport(referenceHome, QStringList{image} + WriterIdentity);
        ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
        reference = StoredLogs::Read(referenceHome);
        ASSERT_FALSE(reference.logs.isEmpty());

        home = folder("home");
        dbPath = QDir(home).filePath("QUARDO.mdb");
        modMain::CreateNewDatabase(dbPath);
        // The program's own write, under way while the import runs.
        holder.open(dbPath);
        holder.beginTransaction();
        holder.execute("Create Table ProgramsOwn (Name Text);");
        holder.execute("Insert Into ProgramsOwn Values (?);", {QStringLiteral("kept")});
    }

    QString folder(const QString &name) const
    {
        const QString path = file(name);
        QDir().mkpath(path);
        return path;
    }
    // The program's write is in the database.
    void expectProgramsRow()
    {
        Database db;
        db.open(dbPath);
        Recordset rs = db.openRecordset("Select Name From ProgramsOwn;");
        ASSERT_FALSE(rs.isEmpty());
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("kept"));
    }

    QString image;
    QString home;
    QString dbPath;
    StoredLogs reference;
    Database holder;
};

} // namespace

TEST_F(SecondWriter, ImportWaitsForTheProgramsTransactionThenStoresEverything)
{
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUARDO_HOME", home);
    import.setProcessEnvironment(env);
    import.setProcessChannelMode(QProcess::MergedChannels);
    import.start(QStringLiteral(QUARDO_IMPORT_PATH), QStringList{image} + WriterIdentity);
    ASSERT_TRUE(import.waitForStarted(10000));
    // Well inside the busy time-out the import cannot have stored anything, so it is still
    // there, waiting.
    EXPECT_FALSE(import.waitForFinished(1000)) << import.readAll().toStdString();
    holder.commit();
    holder.close();

    ASSERT_TRUE(import.waitForFinished(5 * 60 * 1000));
    EXPECT_EQ(import.exitCode(), 0) << import.readAll().toStdString();
    expectProgramsRow();
    const StoredLogs stored = StoredLogs::Read(home);
    EXPECT_TRUE(stored.logs == reference.logs);
    EXPECT_EQ(stored.files, reference.files);
}

TEST_F(SecondWriter, ImportThatCannotGetTheDatabaseFailsClearlyAndLosesNothing)
{
    const ImportRun blocked = RunImport(home, QStringList{image} + WriterIdentity);
    // It gives up once the wait is over, and says so.
    EXPECT_NE(blocked.exitCode, 0) << blocked.output.toStdString();
    EXPECT_TRUE(blocked.output.contains("database is locked")) << blocked.output.toStdString();
    holder.commit();
    holder.close();
    expectProgramsRow();
    EXPECT_TRUE(StoredLogs::Read(home).logs.isEmpty()) << "a half-stored log";

    // Once the database is free, the same import stores everything.
    const ImportRun again = RunImport(home, QStringList{image} + WriterIdentity);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    expectProgramsRow();
    EXPECT_TRUE(StoredLogs::Read(home).logs == reference.logs);
}
