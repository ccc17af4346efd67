#include "ScratchFile.h"

#include "RecordLock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when this process has the file open (a connection of its own, a backup into it), or
// when that cannot be told.
bool openInThisProcess(const struct stat &file)
{
    DIR *descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr)
        return true;
    const int listing = ::dirfd(descriptors);
    bool open = false;
    while (const dirent *entry = ::readdir(descriptors)) {
        bool number = false;
        const int fd = QByteArray(entry->d_name).toInt(&number);
        struct stat st {};
        if (number && fd != listing && ::fstat(fd, &st) == 0 && sameFile(st, file)) {
            open = true;
            break;
        }
    }
    ::closedir(descriptors);
    return open;
}

} // namespace

ScratchFile::ScratchFile(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    m_regular = true;
    if (openInThisProcess(named))
        return;
    // Not waiting even if a FIFO was put at the path meanwhile; what was opened must be the
    // regular file looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat open {};
    if (::fstat(fd, &open) != 0 || !S_ISREG(open.st_mode) || !sameFile(open, named)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_size = open.st_size;
}

ScratchFile::~ScratchFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ScratchFile::unused() const
{
    // The read lock first: once it is held no writer comes, and what is found free stays so
    // until the removal.
    return m_fd >= 0 && RecordLock::keepWritersOut(m_fd)
           && RecordLock::find(m_fd).state == RecordLock::Finding::State::Free;
}

bool ScratchFile::inUse() const
{
    return m_regular && (m_fd < 0 || RecordLock::find(m_fd).state != RecordLock::Finding::State::Free);
}

QByteArray ScratchFile::read(qint64 limit) const
{
    if (m_fd < 0)
        return {};
    QByteArray bytes(qsizetype(std::min(limit, m_size)), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(m_fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

bool ScratchFile::remove() const
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat named {};
    struct stat open {};
    return m_fd >= 0 && ::lstat(name.constData(), &named) == 0 && ::fstat(m_fd, &open) == 0
           && sameFile(named, open) && ::unlink(name.constData()) == 0;
}
