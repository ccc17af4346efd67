#include "InstanceLock.h"

#include "StagedFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Tries at most this many times while the lock file changes under it (another program takes
// over or makes the lock file at the same moment); then the folder counts as another's.
constexpr int LockTries = 8;

// Why no file can be made in the folder, as the system says it; empty when one can.
QString writeProblem(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("QUARDO.XXXXXX.probe")));
    return probe.open() ? QString() : probe.errorString();
}

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The holder a lock file names on its first two lines, each ended by a line feed: its process
// number and its program. A process number of 0: the file names none (empty, cut short, or
// not a lock file's text).
struct LockHolder {
    qint64 process = 0;
    QString program;
    qint64 size = 0; // the lock file's size
};

LockHolder readHolder(int fd)
{
    LockHolder holder;
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        holder.size = st.st_size;
    QByteArray bytes(InstanceLock::HolderBytes, '\0');
    ssize_t got = -1;
    do {
        got = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    } while (got < 0 && errno == EINTR);
    bytes.truncate(got > 0 ? qsizetype(got) : 0);
    const qsizetype processEnd = bytes.indexOf('\n');
    if (processEnd <= 0)
        return holder;
    bool ok = false;
    const qint64 process = bytes.left(processEnd).toLongLong(&ok);
    if (!ok || process <= 0)
        return holder;
    holder.process = process;
    const qsizetype programEnd = bytes.indexOf('\n', processEnd + 1);
    if (programEnd > processEnd)
        holder.program = QString::fromUtf8(bytes.mid(processEnd + 1, programEnd - processEnd - 1));
    return holder;
}

// True while the path names the open file (it was not taken away and made anew meanwhile).
bool namesFile(const QString &path, int fd)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The system's lock on the whole file, without waiting: 0, or the system's error (EWOULDBLOCK
// while another open file holds it; another where the file system keeps no such locks).
int lockFile(int fd)
{
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// True when the process runs (also one of another user, which may not be signalled).
bool processRuns(qint64 process)
{
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno != ESRCH);
}

// For a file system that keeps no locks: a named holder that has ended. One that cannot be
// told (no holder named) counts as running.
bool holderEnded(const LockHolder &holder)
{
    return holder.process > 0 && !processRuns(holder.process);
}

// The processes that hold the system's lock on the open file, as the system lists its locks
// (/proc/locks, one a line: "1: FLOCK  ADVISORY  WRITE 4711 fe:00:5319072 0 EOF", a waiter's
// with "->" after its number); nullopt when the list cannot be read or does not list the file
// (a file system that numbers its files otherwise for the list).
std::optional<QList<qint64>> lockHolders(int fd)
{
    struct stat st {};
    QFile list(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &st) != 0 || !list.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray file = QByteArray::number(qulonglong(major(st.st_dev)), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(qulonglong(minor(st.st_dev)), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(qulonglong(st.st_ino));
    std::optional<QList<qint64>> holders;
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != file)
            continue;
        if (!holders)
            holders.emplace();
        holders->append(fields[4].toLongLong());
    }
    return holders;
}

// True when the process holds the lock on the open file that another holds, as far as it can be
// told: as the system lists it, or else (no list) when the process runs.
bool holdsLock(qint64 process, int fd)
{
    const std::optional<QList<qint64>> holders = lockHolders(fd);
    return holders ? holders->contains(process) : processRuns(process);
}

// What the lock file says of its holder: this program's process number, its program, then the
// computer's name and identity and the boot's, one a line (the lock file of the toolkit's
// own lock has these lines too).
QByteArray holderText()
{
    return QByteArray::number(qint64(::getpid())) + '\n' + InstanceLock::ownProgram().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

} // namespace

QString InstanceLock::ownProgram()
{
    // A lock names its program by the file name of the program's executable.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString InstanceLock::lockPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("QUARDO.lock"));
}

InstanceLock::InstanceLock(const QString &folder) : m_folder(folder) {}

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, and only while it is this lock's file.
    if (namesFile(lockPath(m_folder), m_fd))
        ::unlink(QFile::encodeName(lockPath(m_folder)).constData());
    ::close(m_fd);
    m_fd = -1;
}

bool InstanceLock::acquire()
{
    if (held())
        return true;
    m_heldElsewhere = false;
    m_beingTakenOver = false;
    m_reason.clear();
    m_holderProgram.clear();
    m_holderProcess = 0;
    m_takenOver.clear();
    // A data folder not there yet (the first start) is made here, durably: its name is an
    // entry of the folder above it, on disk before anything is stored in it.
    if (!QFileInfo(m_folder).isDir() && !StagedFiles::makeFolder(m_folder, &m_reason))
        return false;
    for (int i = 0; i < LockTries; ++i) {
        if (tryOnce()) {
            if (!held())
                m_takenOver.clear();
            return held();
        }
    }
    // Other programs keep making and taking the lock file at this moment: one of them has it.
    m_heldElsewhere = true;
    return false;
}

bool InstanceLock::tryOnce()
{
    const QString path = lockPath(m_folder);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            return examineExisting();
        const QString problem = writeProblem(m_folder);
        m_reason = problem.isEmpty() ? QStringLiteral("the lock file %1 cannot be made: %2").arg(path, systemText(error))
                                     : problem;
        return true;
    }
    // Locked before anything is written: from now on no one takes it for a file left behind.
    // Locked by another first (it found the file still empty and takes it away), or taken away
    // before the lock: made anew.
    if (lockFile(fd) == EWOULDBLOCK || !namesFile(path, fd)) {
        ::close(fd);
        return false;
    }
    if (!StagedFiles::writeAll(fd, holderText())) {
        const int error = errno;
        ::unlink(name.constData());
        ::close(fd);
        m_reason = QStringLiteral("the lock file %1 cannot be written: %2").arg(path, systemText(error));
        return true;
    }
    ::fdatasync(fd);
    m_fd = fd;
    return true;
}

bool InstanceLock::examineExisting()
{
    const QString path = lockPath(m_folder);
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return false; // gone meanwhile: made anew
        const QString problem = writeProblem(m_folder);
        m_reason = problem.isEmpty() ? QStringLiteral("the lock file %1 cannot be opened: %2").arg(path, systemText(error))
                                     : problem;
        return true;
    }
    const int lockError = lockFile(fd);
    // Read once its holder had the time to write its name, if it runs.
    const LockHolder holder = readHolder(fd);
    if (lockError == EWOULDBLOCK && holder.process > 0 && !holdsLock(holder.process, fd)) {
        // Another program takes the file over: it holds the lock, not the process named.
        // Taken away meanwhile: the taker's own file is looked at again.
        const bool takenAway = !namesFile(path, fd);
        ::close(fd);
        if (takenAway)
            return false;
        m_heldElsewhere = true;
        m_beingTakenOver = true;
        return true;
    }
    if (lockError == EWOULDBLOCK || (lockError != 0 && !holderEnded(holder))) {
        ::close(fd);
        m_heldElsewhere = true;
        m_holderProgram = holder.program;
        m_holderProcess = holder.process;
        return true;
    }
    // No running program holds it: it was left behind. Taken away while locked, so that no
    // one else takes it at the same time, and only while the path still names it.
    if (!namesFile(path, fd)) {
        ::close(fd);
        return false;
    }
    if (::unlink(name.constData()) != 0) {
        const int error = errno;
        ::close(fd);
        const QString problem = writeProblem(m_folder);
        m_reason = problem.isEmpty() ? QStringLiteral("the lock file %1 cannot be removed: %2").arg(path, systemText(error))
                                     : problem;
        return true;
    }
    ::close(fd);
    // A process that runs though it held no lock got the number after the holder had ended.
    m_takenOver = holder.process > 0
                      ? QStringLiteral("The lock file %1 of %2 (process %3), %4, was taken over.")
                            .arg(path, holder.program.isEmpty() ? QStringLiteral("a program") : holder.program)
                            .arg(holder.process)
                            .arg(processRuns(holder.process) ? QStringLiteral("which runs but holds no lock")
                                                             : QStringLiteral("which has ended"))
                      : QStringLiteral("The lock file %1 (%2 bytes) names no holder and no running program held it: "
                                       "it was left behind, and was taken over.")
                            .arg(path)
                            .arg(holder.size);
    return false;
}
