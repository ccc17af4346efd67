#include "OwnedDescriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

OwnedDescriptor::OwnedDescriptor(const QString &path, int flags)
    : m_fd(::open(QFile::encodeName(path).constData(), flags)), m_error(m_fd < 0 ? errno : 0)
{
}

OwnedDescriptor::~OwnedDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
