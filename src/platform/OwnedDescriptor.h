#pragma once

#include <QString>

// A file held open by its descriptor for the calls that take it; closed with the object, or
// when another is moved into it. A failed opening keeps the system's error code, read before
// anything else can change it.
class OwnedDescriptor
{
public:
    // Holds none.
    OwnedDescriptor() = default;
    // Opens `path` with the open() flags given (no file is made: no mode is passed).
    OwnedDescriptor(const QString &path, int flags);
    // Takes over the descriptor that a call of the system has just answered, as the argument
    // (OwnedDescriptor(::openat(...))): a negative one keeps that call's error.
    explicit OwnedDescriptor(int fd);
    ~OwnedDescriptor();
    OwnedDescriptor(const OwnedDescriptor &) = delete;
    OwnedDescriptor &operator=(const OwnedDescriptor &) = delete;
    OwnedDescriptor(OwnedDescriptor &&other) noexcept;
    OwnedDescriptor &operator=(OwnedDescriptor &&other) noexcept;

    // The descriptor; negative when none is held (the opening failed).
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // The system's error code of a failed opening; 0 when it opened.
    int error() const { return m_error; }
    // Closes the file now; none is held after.
    void close();

private:
    int m_fd = -1;
    int m_error = 0;
};
