#include "ScratchFile.h"

#include "FlockLock.h"
#include "RecordLock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many names a removal tries for the file it moves aside before it leaves it.
constexpr int AsideTries = 8;

// Moves a file to a name no file has, never over one: 0, or the system's error (EEXIST when a
// file has the name). A file system whose rename cannot refuse to replace moves by a new link
// and the removal of the old name, or, for the move of a name that is looked at right after,
// by a rename once nothing had the new name.
int moveToFreeName(const QByteArray &from, const QByteArray &to, bool linkFirst)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (linkFirst) {
        if (::link(from.constData(), to.constData()) != 0)
            return errno;
        ::unlink(from.constData());
        return 0;
    }
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

ScratchFile::ScratchFile(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    m_regular = true;
    const FileIdentity identity = FileIdentity::of(named);
    if (identity.openHere() >= 0)
        return;
    // Not waiting even if a FIFO was put at the path meanwhile; what was opened must be the
    // regular file looked at.
    OwnedDescriptor file(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat open {};
    if (!file.isOpen() || ::fstat(file.fd(), &open) != 0 || !S_ISREG(open.st_mode)
        || FileIdentity::of(open) != identity) {
        return;
    }
    m_file = std::move(file);
    m_identity = identity;
    m_size = open.st_size;
}

bool ScratchFile::inUse() const
{
    if (!m_regular)
        return false;
    if (!m_file.isOpen() || RecordLock::find(m_file.fd()).state != RecordLock::Finding::State::Free)
        return true;
    return FlockLock::heldElsewhere(*m_identity) || m_identity->openElsewhere();
}

QByteArray ScratchFile::read(qint64 limit) const
{
    if (!m_file.isOpen())
        return {};
    QByteArray bytes(qsizetype(std::min(limit, m_size)), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(m_file.fd(), bytes.data() + got, size_t(bytes.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

bool ScratchFile::holdForRemoval()
{
    if (!m_file.isOpen())
        return false;
    // The read lock first: once it is held no writer comes, and what is found free stays so
    // until the removal; the flock() lock keeps out whoever locks so, and tells of one who holds
    // such a lock already, seen in the system's list or not.
    const int fd = m_file.fd();
    if (!RecordLock::keepWritersOut(fd) || FlockLock::take(fd) != 0 || inUse()
        || !FileIdentity::pathNames(m_path, fd)) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    m_size = st.st_size;
    m_held = true;
    return true;
}

ScratchFile::Removal ScratchFile::remove(const std::function<QString()> &asideName)
{
    if (!m_held)
        return Removal::Stays;
    const QByteArray name = QFile::encodeName(m_path);
    // The name is taken away first, with whatever file it names at that moment: the file under
    // the new name is then the one removed, and another file put at the path meanwhile is
    // never removed in its place.
    QString aside;
    int moved = EEXIST;
    for (int i = 0; i < AsideTries && moved == EEXIST; ++i) {
        aside = asideName();
        moved = moveToFreeName(name, QFile::encodeName(aside), false);
    }
    if (moved != 0)
        return Removal::Stays;
    const QByteArray asideBytes = QFile::encodeName(aside);
    const bool held = FileIdentity::pathNames(aside, m_file.fd());
    if (held && ::unlink(asideBytes.constData()) == 0)
        return Removal::Removed;
    // Another file (or the held one, not removed): its name back, unless yet another file has
    // it by now. What is left under the new name is given its name back by a later sweep.
    if (moveToFreeName(asideBytes, name, true) == 0 || held)
        return Removal::Stays;
    m_elsewhere = aside;
    return Removal::OtherFileMoved;
}

int ScratchFile::giveNameBack(const QString &aside, const QString &name)
{
    const QByteArray from = QFile::encodeName(aside);
    const int moved = moveToFreeName(from, QFile::encodeName(name), true);
    if (moved != EEXIST)
        return moved;
    const std::optional<FileIdentity> atAside = FileIdentity::ofPath(aside);
    if (!atAside || atAside != FileIdentity::ofPath(name))
        return moved;
    return ::unlink(from.constData()) == 0 ? 0 : errno;
}
