#pragma once

#include <QString>

// A file opened by path and held open for the calls that take its descriptor; closed with the
// object. A failed opening keeps the system's error code, read before anything else can
// change it.
class OwnedDescriptor
{
public:
    // Opens `path` with the open() flags given (no file is made: no mode is passed).
    OwnedDescriptor(const QString &path, int flags);
    ~OwnedDescriptor();
    OwnedDescriptor(const OwnedDescriptor &) = delete;
    OwnedDescriptor &operator=(const OwnedDescriptor &) = delete;

    // The descriptor; negative when the opening failed.
    int fd() const { return m_fd; }
    // The system's error code of a failed opening; 0 when it opened.
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error;
};
