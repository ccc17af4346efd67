/*
 * Gets a file's device and inode number from lstat or fstat, so that a path and a descriptor can
 * be compared. pathNames uses this to check that a path still names an open file. openHere
 * searches this process's descriptors for the file: it reads /proc/self/fd, or probes every
 * descriptor number when /proc is not there. openElsewhere searches the descriptor lists under
 * /proc of every other process it may read.
 */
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
    // The descriptor is checked first, so a path that names nothing (nullopt) never counts as a
    // match.
    return open && ofPath(path) == open;
}

int FileIdentity::openHere() const
{
    if (DIR *descriptors = ::opendir("/proc/self/fd")) {
        // This is the descriptor of the directory listing itself, which closedir closes, so it is
        // skipped as an answer.
        const int listing = ::dirfd(descriptors);
        int found = -1;
        while (const dirent *entry = ::readdir(descriptors)) {
            bool number = false;
            // Entries such as "." and ".." fail the number conversion and are skipped.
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
    // For example, a soft limit of 1024 probes numbers 0 to 1023, and an unlimited or unreadable
    // limit probes 65536 numbers.
    const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                            ? limit.rlim_cur
                            : rlim_t(65536);
    // The cap of 1 << 20 (1048576) keeps a huge soft limit from making the loop run nearly
    // forever.
    for (rlim_t fd = 0; fd < std::min(last, rlim_t(1) << 20); ++fd) {
        if (ofDescriptor(int(fd)) == *this)
            return int(fd);
    }
    return -1;
}

bool FileIdentity::openElsewhere() const
{
    DIR *processes = ::opendir("/proc");
    if (processes == nullptr)
        return false;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    bool found = false;
    while (!found) {
        const dirent *process = ::readdir(processes);
        if (process == nullptr)
            break;
        const QByteArray name(process->d_name);
        bool number = false;
        name.toLongLong(&number);
        // Names that are not numbers, such as "self", are not processes.
        if (!number || name == self)
            continue;
        // Not listed: a process of another user, or one that has ended meanwhile.
        const int listed = ::openat(::dirfd(processes), (name + "/fd").constData(),
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // On success fdopendir owns the descriptor and closedir closes it; only on failure is it
        // closed here.
        DIR *descriptors = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (descriptors == nullptr) {
            if (listed >= 0)
                ::close(listed);
            continue;
        }
        while (const dirent *entry = ::readdir(descriptors)) {
            struct stat st {};
            // A flags value of 0 follows each descriptor's link to the file itself, which is
            // looked at without being opened.
            if (entry->d_name[0] != '.' && ::fstatat(listed, entry->d_name, &st, 0) == 0 && of(st) == *this) {
                found = true;
                break;
            }
        }
        ::closedir(descriptors);
    }
    ::closedir(processes);
    return found;
}
