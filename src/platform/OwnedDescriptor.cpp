/*
 * Holds one descriptor and closes it once, and the error code of a failed opening moves along with
 * it.
 */
#include "OwnedDescriptor.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

OwnedDescriptor::OwnedDescriptor(const QString &path, int flags)
    : OwnedDescriptor(::open(QFile::encodeName(path).constData(), flags))
{
}

// errno is read in the initializer, straight after the opening call, before anything else can
// change it; any negative descriptor is kept as -1.
OwnedDescriptor::OwnedDescriptor(int fd) : m_fd(fd < 0 ? -1 : fd), m_error(fd < 0 ? errno : 0) {}

OwnedDescriptor::~OwnedDescriptor()
{
    close();
}

OwnedDescriptor::OwnedDescriptor(OwnedDescriptor &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(std::exchange(other.m_error, 0))
{
}

OwnedDescriptor &OwnedDescriptor::operator=(OwnedDescriptor &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::exchange(other.m_error, 0);
    }
    return *this;
}

void OwnedDescriptor::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
