#include "InstanceLock.h"
#include "ProcessMemory.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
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

// A lock file that no running program holds is taken over whatever it holds: empty (a power
// cut right after a start), cut short, not a lock file's text, or a gigabyte of nothing, of
// which only the first few hundred bytes are read. What was taken over is said.
TEST_F(InstanceLockTest, ALockFileWithoutARunningHolderIsTakenOverWhateverItHolds)
{
    const QString path = InstanceLock::lockPath(home());
    const struct {
        const char *name;
        QByteArray text;
        qint64 size; // zeros after the text, sparse
        const char *said;
    } cases[] = {
        {"empty", "", 0, "(0 bytes) names no holder"},
        {"cut short after the process number", "4", 0, "(1 bytes) names no holder"},
        {"not a lock file's text", "some notes\nof the user\n", 0, "names no holder"},
        {"a gigabyte of nothing", "", qint64(1) << 30, "(1073741824 bytes) names no holder"},
        {"a holder's lines, then a gigabyte", "2147480000\nquardo-import\n", qint64(1) << 30,
         "of quardo-import (process 2147480000), which has ended"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile left(path);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(left.write(c.text), c.text.size());
            if (c.size > 0) {
                ASSERT_TRUE(left.resize(c.size));
            }
        }
        const double before = ProcessMemory::PeakMegabytes();
        InstanceLock lock(home());
        EXPECT_TRUE(lock.acquire()) << lock.reason().toStdString();
        EXPECT_LT(ProcessMemory::PeakMegabytes() - before, 64.0) << "the lock file was read whole";
        EXPECT_FALSE(lock.heldElsewhere());
        EXPECT_TRUE(lock.takenOver().startsWith(QStringLiteral("The lock file %1 ").arg(path)))
            << lock.takenOver().toStdString();
        EXPECT_TRUE(lock.takenOver().contains(QLatin1String(c.said))) << lock.takenOver().toStdString();
        // The lock file is this program's now, and no other takes it.
        QFile mine(path);
        ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
        EXPECT_LT(mine.size(), InstanceLock::HolderBytes);
        EXPECT_TRUE(mine.readAll().startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        InstanceLock second(home());
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(second.holderProcess(), QCoreApplication::applicationPid());
        EXPECT_EQ(second.holderProgram(), InstanceLock::ownProgram());
        EXPECT_TRUE(second.takenOver().isEmpty());
    }
}

// A lock file that a running program keeps locked is its lock, also in the moment after it
// made the file and before it wrote its name there (empty) or while it writes it (cut short):
// the folder is refused, and the holder named where the file names it. Nothing is taken over.
TEST_F(InstanceLockTest, ALockFileThatARunningProgramHoldsIsRefusedEvenBeforeItNamesIt)
{
    const QString path = InstanceLock::lockPath(home());
    const struct {
        const char *name;
        QByteArray text;
        qint64 process;
        const char *program;
    } cases[] = {
        {"just made, empty", "", 0, ""},
        {"its name half written", "12", 0, ""},
        {"named", QByteArray::number(QCoreApplication::applicationPid()) + "\nquardo-import\nhost\n",
         QCoreApplication::applicationPid(), "quardo-import"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        // Another open file of the lock: as another program holds it, with the record lock of
        // its process.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(fd, F_SETLK, &record), 0);
        ASSERT_EQ(::write(fd, c.text.constData(), size_t(c.text.size())), ssize_t(c.text.size()));
        InstanceLock lock(home());
        EXPECT_FALSE(lock.acquire());
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(lock.heldElsewhere());
        EXPECT_TRUE(lock.reason().isEmpty());
        EXPECT_EQ(lock.holderProcess(), c.process);
        EXPECT_EQ(lock.holderProgram(), QLatin1String(c.program));
        EXPECT_TRUE(lock.takenOver().isEmpty());
        ::close(fd);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.text) << "the holder's file is as it made it";
    }
}

// A process the lock file names that is not its holder: one that has ended, or one that runs
// but locks nothing (process 1, a child of the test's), as a process that got the number of a
// holder that ended. Its number in *process, for as long as the object lives.
class NamedProcess
{
public:
    enum class Kind { Ended, First, Child };
    explicit NamedProcess(Kind kind)
    {
        if (kind == Kind::First) {
            m_process = 1;
            return;
        }
        m_child.start(kind == Kind::Ended ? QStringLiteral("true") : QStringLiteral("sleep"),
                      kind == Kind::Ended ? QStringList() : QStringList{QStringLiteral("600")});
        m_child.waitForStarted();
        m_process = m_child.processId();
        if (kind == Kind::Ended)
            m_child.waitForFinished();
    }
    ~NamedProcess()
    {
        m_child.kill();
        m_child.waitForFinished();
    }
    qint64 process() const { return m_process; }

private:
    QProcess m_child;
    qint64 m_process = 0;
};

// While a program takes over a lock file left behind, it holds the file's lock before it makes
// its own. A start in that moment is refused and told that the folder is being taken over, and
// never that the process the left file names holds it: it has ended, or it runs and holds no
// lock. Once the taker has gone without taking it over, the next start takes the file over and
// says which the process was: ended, or running but holding no lock.
TEST_F(InstanceLockTest, AStartWhileALeftLockFileIsTakenOverNamesNoProcessThatDoesNotHoldIt)
{
    const QString path = InstanceLock::lockPath(home());
    const struct {
        const char *name;
        NamedProcess::Kind kind;
        const char *said;
    } cases[] = {
        {"a process that has ended", NamedProcess::Kind::Ended, "which has ended"},
        {"process 1", NamedProcess::Kind::First, "which runs but holds no lock"},
        {"a running child that locks nothing", NamedProcess::Kind::Child, "which runs but holds no lock"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const NamedProcess named(c.kind);
        ASSERT_GT(named.process(), 0);
        {
            QFile left(path);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
            left.write(QByteArray::number(named.process()) + "\nquardo-import\nhost\n");
        }
        // The taker's open file of the left lock, locked.
        const int taker = ::open(QFile::encodeName(path).constData(), O_RDWR);
        ASSERT_GE(taker, 0);
        ASSERT_EQ(::flock(taker, LOCK_EX | LOCK_NB), 0);
        InstanceLock starting(home());
        EXPECT_FALSE(starting.acquire());
        EXPECT_TRUE(starting.heldElsewhere());
        EXPECT_TRUE(starting.beingTakenOver());
        EXPECT_EQ(starting.holderProcess(), 0);
        EXPECT_EQ(starting.holderProgram(), QString());
        EXPECT_TRUE(starting.reason().isEmpty());
        ::close(taker);

        InstanceLock next(home());
        EXPECT_TRUE(next.acquire()) << next.reason().toStdString();
        EXPECT_FALSE(next.beingTakenOver());
        EXPECT_EQ(next.takenOver(),
                  QStringLiteral("The lock file %1 of quardo-import (process %2), %3, was taken over.")
                      .arg(path)
                      .arg(named.process())
                      .arg(QLatin1String(c.said)));
    }
}

// A lock of the folder taken in another process, a child of the test's, as another start of
// the program takes it: what its acquire found, and the folder held until the object goes
// when it got it.
class LockInAnotherProcess
{
public:
    struct Outcome {
        bool held = false;
        bool beingTakenOver = false;
        qint64 holderProcess = 0;
    };

    explicit LockInAnotherProcess(const QString &folder)
    {
        int report[2] = {-1, -1};
        int stop[2] = {-1, -1};
        if (::pipe(report) != 0 || ::pipe(stop) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(report[0]);
            ::close(stop[1]);
            {
                InstanceLock lock(folder);
                Outcome outcome;
                outcome.held = lock.acquire();
                outcome.beingTakenOver = lock.beingTakenOver();
                outcome.holderProcess = lock.holderProcess();
                char end = 0;
                if (::write(report[1], &outcome, sizeof outcome) == ssize_t(sizeof outcome))
                    (void)::read(stop[0], &end, 1);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(stop[0]);
        m_stop = stop[1];
        m_reported =
            m_child > 0 && ::read(report[0], &m_outcome, sizeof m_outcome) == ssize_t(sizeof m_outcome);
        ::close(report[0]);
    }
    ~LockInAnotherProcess()
    {
        if (m_stop >= 0)
            ::close(m_stop);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    bool reported() const { return m_reported; }
    const Outcome &outcome() const { return m_outcome; }
    qint64 process() const { return m_child; }

private:
    pid_t m_child = -1;
    int m_stop = -1;
    bool m_reported = false;
    Outcome m_outcome;
};

// A lock file held in this process as a holder holds it, by hand: locked, with the record lock
// of the process, naming the process and its program.
class LockFileHeldByHand
{
public:
    explicit LockFileHeldByHand(const QString &folder)
    {
        if (!QDir().mkpath(folder))
            return;
        m_fd = ::open(QFile::encodeName(InstanceLock::lockPath(folder)).constData(),
                      O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                + InstanceLock::ownProgram().toUtf8() + '\n';
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(m_fd, F_SETLK, &record) == 0
                 && ::write(m_fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    }
    ~LockFileHeldByHand()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockFileHeldByHand(const LockFileHeldByHand &) = delete;
    LockFileHeldByHand &operator=(const LockFileHeldByHand &) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// The process a lock file names is told as the holder only when the system says that it holds
// the file: a holder in another process, or in this one (a lock of its own, or a file it holds
// by hand), is named with its program; a holder whose file names another process (as one of
// another pid namespace names itself by a number of that namespace, here process 1, which runs
// and holds nothing) is neither named by that number nor taken for a lock file being taken
// over: the folder is in use by the program its file names. A look from this process at a file
// it holds takes none of its locks away.
TEST_F(InstanceLockTest, TheHolderIsNamedOnlyWhenTheSystemSaysThatItHoldsTheFile)
{
    enum class Holder { AnotherProcess, ThisProcess, ThisProcessByHand };
    const struct {
        const char *name;
        Holder holding;
        QByteArray fileSays; // written over the holder's own lines; empty: left as it wrote them
        bool holderNamed;
        const char *program;
    } cases[] = {
        {"another process, as its file names it", Holder::AnotherProcess, "", true, ""},
        {"this process", Holder::ThisProcess, "", true, ""},
        {"this process, by hand", Holder::ThisProcessByHand, "", true, ""},
        {"another process, its file naming process 1", Holder::AnotherProcess, "1\nquardo-import\nhost\n", false,
         "quardo-import"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = file(QString::fromLatin1(c.name));
        std::unique_ptr<LockInAnotherProcess> other;
        std::unique_ptr<InstanceLock> here;
        std::unique_ptr<LockFileHeldByHand> byHand;
        qint64 holder = QCoreApplication::applicationPid();
        if (c.holding == Holder::ThisProcess) {
            here = std::make_unique<InstanceLock>(folder);
            ASSERT_TRUE(here->acquire());
        } else if (c.holding == Holder::ThisProcessByHand) {
            byHand = std::make_unique<LockFileHeldByHand>(folder);
            ASSERT_TRUE(byHand->held());
        } else {
            other = std::make_unique<LockInAnotherProcess>(folder);
            ASSERT_TRUE(other->reported() && other->outcome().held);
            holder = other->process();
        }
        if (!c.fileSays.isEmpty()) {
            QFile lockFile(InstanceLock::lockPath(folder));
            ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(lockFile.write(c.fileSays), c.fileSays.size());
        }
        InstanceLock refused(folder);
        EXPECT_FALSE(refused.acquire());
        EXPECT_TRUE(refused.heldElsewhere());
        EXPECT_FALSE(refused.beingTakenOver());
        EXPECT_TRUE(refused.reason().isEmpty());
        EXPECT_EQ(refused.holderProcess(), c.holderNamed ? holder : 0);
        EXPECT_EQ(refused.holderProgram(),
                  c.holderNamed ? InstanceLock::ownProgram() : QString::fromLatin1(c.program));
        // The look took nothing of the holder's: another process finds it as before.
        const LockInAnotherProcess next(folder);
        ASSERT_TRUE(next.reported());
        EXPECT_FALSE(next.outcome().held);
        EXPECT_FALSE(next.outcome().beingTakenOver);
        EXPECT_EQ(next.outcome().holderProcess, c.holderNamed ? holder : 0);
    }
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
