#include "FlockLock.h"

#include <cerrno>

#include <sys/file.h>

int FlockLock::take(int fd)
{
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}
