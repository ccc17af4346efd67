#include "FlockLock.h"

#include "FileIdentity.h"

#include <QByteArray>
#include <QList>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The whole of a file of the system's /proc, which tells no size; empty when it cannot be read.
QByteArray readWhole(const char *path)
{
    QByteArray bytes;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(chunk, qsizetype(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace

int FlockLock::take(int fd)
{
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool FlockLock::heldElsewhere(const FileIdentity &file)
{
    // A line: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:123456 0 EOF", with "->" after the number for
    // a lock waited for; the file as its device's major and minor numbers (hexadecimal) and its
    // number.
    const qint64 self = qint64(::getpid());
    const QByteArray device =
        QByteArray::number(::major(file.device()), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(::minor(file.device()), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(quint64(file.number()));
    for (const QByteArray &line : readWhole("/proc/locks").split('\n')) {
        QList<QByteArray> words = line.simplified().split(' ');
        if (!words.isEmpty())
            words.removeFirst();
        if (!words.isEmpty() && words.first() == "->")
            words.removeFirst();
        if (words.size() < 5 || words[0] != "FLOCK" || words[4] != device)
            continue;
        bool number = false;
        const qint64 process = words[3].toLongLong(&number);
        if (!number || process != self)
            return true;
    }
    return false;
}
