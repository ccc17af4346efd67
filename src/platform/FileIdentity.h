#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

struct stat;

// Which file a path or an open descriptor names: its device and number, the same for every
// name and every descriptor of one file. A file put at a path in place of another has another
// identity, so an operation that looked at a file through a descriptor tells by it whether the
// path still names that file.
class FileIdentity
{
public:
    // The file a look at a path or a descriptor found.
    static FileIdentity of(const struct stat &found);
    // The file the path itself names (a link is not followed); nullopt when nothing is there.
    static std::optional<FileIdentity> ofPath(const QString &path);
    // The file open at the descriptor; nullopt when it is not open.
    static std::optional<FileIdentity> ofDescriptor(int fd);
    // True while the path names the file open at the descriptor.
    static bool pathNames(const QString &path, int fd);

    bool operator==(const FileIdentity &) const = default;

    // The system's device of the file, and its number there.
    dev_t device() const { return m_device; }
    ino_t number() const { return m_number; }

    // A descriptor through which this process has the file open (a connection of its own, a
    // lock it holds, or one a parent handed down); -1 when it has none. Closing any other
    // descriptor of a file takes away every record lock the process holds on it, so a file
    // this process has open is looked at through this one or not at all. Read from the
    // system's list of the process's descriptors, or, where that list is not there, from
    // every descriptor number the process may use.
    int openHere() const;
    // True when another process has the file open through a descriptor, among the processes
    // whose descriptors this process may list in the system's /proc (those of its own user, or
    // every one for root, of the pid namespace that /proc shows): each descriptor's link there
    // leads to its file, which is looked at without being opened. False where /proc is not
    // there. A file another process only maps into memory, or has open in a process of another
    // user, is not seen.
    bool openElsewhere() const;

private:
    FileIdentity(dev_t device, ino_t number) : m_device(device), m_number(number) {}

    dev_t m_device = 0;
    ino_t m_number = 0;
};
