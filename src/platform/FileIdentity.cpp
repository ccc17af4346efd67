#include "FileIdentity.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

FileIdentity FileIdentity::of(const struct stat &found)
{
    return FileIdentity(found.st_dev, found.st_ino);
}

std::optional<FileIdentity> FileIdentity::ofPath(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity(st.st_dev, st.st_ino);
}

std::optional<FileIdentity> FileIdentity::ofDescriptor(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return FileIdentity(st.st_dev, st.st_ino);
}

bool FileIdentity::pathNames(const QString &path, int fd)
{
    const std::optional<FileIdentity> open = ofDescriptor(fd);
    return open && ofPath(path) == open;
}

int FileIdentity::openHere() const
{
    if (DIR *descriptors = ::opendir("/proc/self/fd")) {
        const int listing = ::dirfd(descriptors);
        int found = -1;
        while (const dirent *entry = ::readdir(descriptors)) {
            bool number = false;
            const int fd = QByteArray(entry->d_name).toInt(&number);
            if (number && fd != listing && ofDescriptor(fd) == *this) {
                found = fd;
                break;
            }
        }
        ::closedir(descriptors);
        return found;
    }
    // No /proc: every number below the limit of descriptors, the lowest first.
    struct rlimit limit {};
    const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                            ? limit.rlim_cur
                            : rlim_t(65536);
    for (rlim_t fd = 0; fd < std::min(last, rlim_t(1) << 20); ++fd) {
        if (ofDescriptor(int(fd)) == *this)
            return int(fd);
    }
    return -1;
}
