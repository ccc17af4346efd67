/*
 * Creates the file with openat's O_TMPFILE and names it by hard-linking its /proc/self/fd entry.
 */
#include "UnnamedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

UnnamedFile::UnnamedFile(int at, const QByteArray &folder, int access)
    : m_file(::openat(at, folder.constData(), O_TMPFILE | access | O_CLOEXEC, 0666))
{
}

bool UnnamedFile::unsupported() const
{
    const int code = error();
    return code == EOPNOTSUPP || code == EISDIR || code == EINVAL;
}

int UnnamedFile::link(int at, const QByteArray &name) const
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd());
    // AT_SYMLINK_FOLLOW links the open file itself, not the /proc symlink.
    return ::linkat(AT_FDCWD, self.constData(), at, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}
