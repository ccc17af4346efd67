// Without QUARDO_HOME the program keeps its files in "QUARDO Logger" under the user's data
// folder: a path with a space in it, which the folder, the database and the files in it
// must all take.

#include "DataFolder.h"
#include "Database.h"
#include "DatabaseCreation.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class DefaultDataFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = qgetenv("QUARDO_HOME");
        m_xdg = qgetenv("XDG_DATA_HOME");
        qunsetenv("QUARDO_HOME");
        qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("QUARDO_HOME", m_home);
        if (m_xdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_xdg);
    }
    QString dataHome() const { return m_dir.filePath(QStringLiteral("user data")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_xdg;
};

TEST_F(DefaultDataFolder, IsMadeUnderTheUsersDataFolderAndHoldsTheDatabase)
{
    const QString expected = dataHome() + QStringLiteral("/QUARDO Logger");
    ASSERT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(DataFolder::path(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    // The database is made there and works through the path with its spaces.
    const QString dbPath = DataFolder::filePath(QStringLiteral("QUARDO.mdb"));
    EXPECT_EQ(dbPath, expected + QStringLiteral("/QUARDO.mdb"));
    modMain::CreateNewDatabase(dbPath);
    Database db;
    db.open(dbPath);
    db.execute(QStringLiteral("Create Table Probe (Name Text);"));
    db.execute(QStringLiteral("Insert Into Probe Values (?);"), {QStringLiteral("kept")});
    db.close();
    db.open(dbPath);
    Recordset rs = db.openRecordset(QStringLiteral("Select Name From Probe;"));
    ASSERT_FALSE(rs.isEmpty());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("kept"));
    EXPECT_EQ(QDir(expected).entryList(QDir::Files), QStringList{QStringLiteral("QUARDO.mdb")});
}

} // namespace
