#include "RecordLock.h"

#include <cerrno>

#include <fcntl.h>

namespace {

// A record lock of the type over the whole file, from its first byte to beyond any end it may
// get (l_len 0), as fcntl takes it.
struct flock recordLockOfWholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    return lock;
}

int control(int fd, int command, struct flock *lock)
{
    int result = 0;
    do {
        result = ::fcntl(fd, command, lock);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

RecordLock::Finding RecordLock::find(int fd)
{
    // Asked as an open file's lock, the question meets this process's own locks too; a kernel
    // without locks of open files answers for the other processes alone.
    struct flock probe = recordLockOfWholeFile(F_WRLCK);
    if (control(fd, F_OFD_GETLK, &probe) != 0) {
        if (errno != EINVAL)
            return {};
        probe = recordLockOfWholeFile(F_WRLCK);
        if (control(fd, F_GETLK, &probe) != 0)
            return {};
    }
    Finding finding;
    if (probe.l_type == F_UNLCK) {
        finding.state = Finding::State::Free;
        return finding;
    }
    finding.state = Finding::State::Held;
    finding.writing = probe.l_type == F_WRLCK;
    // -1: an open file's lock; 0: a process this process's pid namespace does not see.
    finding.process = probe.l_pid > 0 ? qint64(probe.l_pid) : 0;
    return finding;
}

bool RecordLock::holdForThisProcess(int fd)
{
    struct flock lock = recordLockOfWholeFile(F_WRLCK);
    return control(fd, F_SETLK, &lock) == 0;
}

bool RecordLock::keepWritersOut(int fd)
{
    struct flock lock = recordLockOfWholeFile(F_RDLCK);
    return control(fd, F_OFD_SETLK, &lock) == 0;
}
