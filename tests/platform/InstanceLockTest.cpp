#include "InstanceLock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class InstanceLockTest : public TempHome
{
};

TEST_F(InstanceLockTest, SecondProgramOnTheFolderIsRefused)
{
    InstanceLock first(home());
    ASSERT_TRUE(first.acquire());
    InstanceLock second(home());
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_TRUE(second.reason().isEmpty());
}

TEST_F(InstanceLockTest, LockOfAProgramThatIsGoneIsTakenOver)
{
    // A process that has ended leaves its number behind.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    {
        QFile stale(InstanceLock::lockPath(home()));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
                    QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n');
    }
    InstanceLock lock(home());
    EXPECT_TRUE(lock.acquire());
}

// A folder in which no lock file can be made is not a folder another program holds: the lock
// says why it cannot be written. A folder below a plain file cannot be written by anyone,
// root included; permission bits stop only other users.
// The first start: the data folder, and the folder above it, are not there yet. The lock makes
// them and holds the folder.
TEST_F(InstanceLockTest, AFolderThatIsNotThereIsMadeAndHeld)
{
    const QString folder = file(QStringLiteral("share/QUARDO Logger"));
    InstanceLock lock(folder);
    EXPECT_TRUE(lock.acquire()) << lock.reason().toStdString();
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo::exists(InstanceLock::lockPath(folder)));
}

TEST_F(InstanceLockTest, AFolderThatCannotBeWrittenSaysWhyInsteadOfBeingHeld)
{
    struct Case {
        const char *name;
        bool needsPermissions; // root writes whatever the bits say
        const char *reason;
    };
    const Case cases[] = {
        {"below a plain file", false, "Not a directory"},
        {"read-only folder", true, "Permission denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString folder;
        if (!c.needsPermissions) {
            QFile plain(file(QStringLiteral("plain")));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            folder = plain.fileName() + QStringLiteral("/home");
        } else {
            if (geteuid() == 0)
                continue;
            folder = file(QStringLiteral("read-only"));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        InstanceLock lock(folder);
        EXPECT_FALSE(lock.acquire());
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.heldElsewhere());
        EXPECT_TRUE(lock.reason().contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << lock.reason().toStdString();
        EXPECT_EQ(lock.folder(), folder);
        if (c.needsPermissions)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

} // namespace
