#pragma once

#include "OwnedDescriptor.h"

#include <QByteArray>

// A file made in a folder without a name, to be written whole and only then given a name, never
// over a file: no other program sees it before, and a kill at any moment leaves nothing, or the
// file whole under its name. It gets its name through the system's link of its descriptor
// (/proc/self/fd); where the file system has no unnamed files, or /proc is not there, the file is
// made another way. Closed before it has a name, it is gone with what it holds.
class UnnamedFile
{
public:
    // Makes the file in `folder`, a path relative to the folder open at `at` (or AT_FDCWD), open
    // for `access` (O_WRONLY or O_RDWR).
    UnnamedFile(int at, const QByteArray &folder, int access);

    // Negative when it could not be made.
    int fd() const { return m_file.fd(); }
    // Why it could not be made, in the system's code; 0 when it was.
    int error() const { return m_file.error(); }
    // It could not be made because the folder's file system has no unnamed files.
    bool unsupported() const;
    // Gives the file `name`, a path relative to the folder open at `at` (or AT_FDCWD), never over
    // a file: 0, or the system's error: EEXIST when a file has the name, ENOENT when /proc is not
    // there.
    int link(int at, const QByteArray &name) const;
    // The open file, for a holder that keeps it once it has its name; this object holds none after.
    OwnedDescriptor take() { return std::move(m_file); }

private:
    OwnedDescriptor m_file;
};
