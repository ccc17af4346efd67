#include "InstanceLock.h"

#include "FileIdentity.h"
#include "FlockLock.h"
#include "RecordLock.h"
#include "StagedFiles.h"
#include "UnnamedFile.h"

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

#include <fcntl.h>
#include <sys/stat.h>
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

// The descriptor through which this process holds the lock file at the path: it has the file
// open, and holds the record lock of a holder on it; -1 when it does not. Such a file is looked
// at through that descriptor and not opened again: closing another descriptor would take away
// the record lock by which other programs find the holder's process. A file this process has
// open without holding it (a child process made by fork() has the descriptors of its parent's
// locks, but no record lock: the holder's are its process's own) may be opened and closed, as
// that takes nothing from the holder.
int heldHere(const QString &path)
{
    const std::optional<FileIdentity> named = FileIdentity::ofPath(path);
    const int open = named ? named->openHere() : -1;
    if (open < 0)
        return -1;
    const RecordLock::Finding record = RecordLock::find(open);
    const bool holder = record.state == RecordLock::Finding::State::Held && record.writing
                        && record.process == qint64(::getpid());
    return holder ? open : -1;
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

// A lock file made whole before it gets its name: an unnamed file of the folder, locked, holding
// the record lock of this process and naming its holder, on the disk, then linked to the lock
// file's name (never over a file). So no other program ever finds this program's lock file
// without its holder's name, by which it tells an import from another start of the program.
struct WholeLockFile {
    enum class Outcome {
        Made,     // `file` is the lock file, held
        Exists,   // a lock file is there
        NotMade,  // it is made the other way, which also tells why when it cannot be made: the
                  // file system has no unnamed files, /proc is not there to link one through,
                  // or the folder cannot be written
    };
    Outcome outcome = Outcome::NotMade;
    OwnedDescriptor file; // Made: the lock file, held
};

WholeLockFile makeWholeLockFile(const QString &folder, const QByteArray &name)
{
    WholeLockFile made;
    // Closed unless it is made: and with it the file, which has no name.
    UnnamedFile file(AT_FDCWD, QFile::encodeName(folder), O_RDWR);
    if (file.fd() < 0)
        return made;
    // No other program sees the file yet. One whose file system keeps no locks, or that cannot
    // be written, is made the other way.
    if (FlockLock::take(file.fd()) == 0) {
        // Where the file system keeps no record locks, the holder's process is not named.
        RecordLock::holdForThisProcess(file.fd());
        if (StagedFiles::writeAll(file.fd(), holderText())) {
            ::fdatasync(file.fd());
            const int linked = file.link(AT_FDCWD, name);
            if (linked == 0) {
                made.outcome = WholeLockFile::Outcome::Made;
                made.file = file.take();
                return made;
            }
            if (linked == EEXIST)
                made.outcome = WholeLockFile::Outcome::Exists;
        }
    }
    return made;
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
    if (!held())
        return;
    // Removed while still locked, and only while it is this lock's file.
    if (FileIdentity::pathNames(lockPath(m_folder), m_file.fd()))
        ::unlink(QFile::encodeName(lockPath(m_folder)).constData());
    m_file.close();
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
    WholeLockFile whole = makeWholeLockFile(m_folder, name);
    if (whole.outcome == WholeLockFile::Outcome::Made) {
        m_file = std::move(whole.file);
        return true;
    }
    if (whole.outcome == WholeLockFile::Outcome::Exists)
        return examineExisting();
    // Made under its name where it cannot be made whole (and so that the folder's reason is
    // told when no file can be made there): locked before its holder's name is written, and a
    // start in between finds it held but not named.
    OwnedDescriptor file(::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file.isOpen()) {
        const int error = file.error();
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
    if (FlockLock::take(file.fd()) == EWOULDBLOCK || !FileIdentity::pathNames(path, file.fd()))
        return false;
    // And a record lock of this process, which tells the process to any program that finds the
    // file held (the lock above does not). Where the file system keeps no record locks, the
    // holder is not named.
    RecordLock::holdForThisProcess(file.fd());
    if (!StagedFiles::writeAll(file.fd(), holderText())) {
        const int error = errno;
        ::unlink(name.constData());
        m_reason = QStringLiteral("the lock file %1 cannot be written: %2").arg(path, systemText(error));
        return true;
    }
    ::fdatasync(file.fd());
    m_file = std::move(file);
    return true;
}

bool InstanceLock::examineExisting()
{
    const QString path = lockPath(m_folder);
    const QByteArray name = QFile::encodeName(path);
    if (const int here = heldHere(path); here >= 0) {
        // This process's record lock: its file names it, once written.
        const LockHolder holder = readHolder(here);
        m_heldElsewhere = true;
        m_holderProgram = holder.program;
        m_holderProcess = holder.process == qint64(::getpid()) ? holder.process : 0;
        return true;
    }
    OwnedDescriptor file(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (file.error() == EACCES || file.error() == EROFS)
        file = OwnedDescriptor(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (!file.isOpen()) {
        const int error = file.error();
        if (error == ENOENT)
            return false; // gone meanwhile: made anew
        const QString problem = writeProblem(m_folder);
        m_reason = problem.isEmpty() ? QStringLiteral("the lock file %1 cannot be opened: %2").arg(path, systemText(error))
                                     : problem;
        return true;
    }
    const int lockError = FlockLock::take(file.fd());
    // Read once its holder had the time to write its name, if it runs.
    const LockHolder holder = readHolder(file.fd());
    if (lockError == EWOULDBLOCK || (lockError != 0 && !holderEnded(holder))) {
        // Held. A holder keeps a record lock of its process on the file from right after it
        // locked it; the record lock tells that process where the system can (not for a
        // process of another pid namespace). The file's lines are the holder's own once it
        // wrote them, but the process they name is taken for the holder only when the record
        // lock says so: the number may be of another pid namespace.
        const RecordLock::Finding record = RecordLock::find(file.fd());
        const bool recordFree = record.state == RecordLock::Finding::State::Free;
        if (lockError == EWOULDBLOCK && recordFree && holder.process > 0) {
            // No record lock, and the file named a holder: another program takes the file over
            // (it holds the file's lock, which tells no process), not the process named.
            // Taken away meanwhile: the taker's own file is looked at again.
            const bool takenAway = !FileIdentity::pathNames(path, file.fd());
            file.close();
            if (takenAway)
                return false;
            m_heldElsewhere = true;
            m_beingTakenOver = true;
            return true;
        }
        file.close();
        m_heldElsewhere = true;
        if (record.state == RecordLock::Finding::State::Held && record.writing) {
            m_holderProgram = holder.program;
            if (record.process == holder.process)
                m_holderProcess = holder.process;
        }
        return true;
    }
    // No running program holds it: it was left behind. Taken away while locked, so that no
    // one else takes it at the same time, and only while the path still names it.
    if (!FileIdentity::pathNames(path, file.fd())) {
        file.close();
        return false;
    }
    if (::unlink(name.constData()) != 0) {
        const int error = errno;
        file.close();
        const QString problem = writeProblem(m_folder);
        m_reason = problem.isEmpty() ? QStringLiteral("the lock file %1 cannot be removed: %2").arg(path, systemText(error))
                                     : problem;
        return true;
    }
    file.close();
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
