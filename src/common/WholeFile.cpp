#include "WholeFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// What is gathered before it goes to the file: large enough that a text written line by
// line costs few system calls.
constexpr qsizetype HeldBytes = 64 * 1024;

} // namespace

WholeFile::WholeFile(const QString &path) : m_file(path) {}

WholeFile::~WholeFile() = default;

bool WholeFile::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("The file %1 is opened for writing only.").arg(fileName()));
        return false;
    }
    if (!m_file.open(WriteOnly | Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    m_held.clear();
    m_failed = false;
    return QIODevice::open(WriteOnly);
}

qint64 WholeFile::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char *data, qint64 length)
{
    if (m_failed)
        return -1;
    m_held.append(data, length);
    if (m_held.size() >= HeldBytes && !drain())
        return -1;
    return length;
}

bool WholeFile::drain()
{
    qsizetype done = 0;
    while (!m_failed && done < m_held.size()) {
        const qint64 n = m_file.write(m_held.constData() + done, m_held.size() - done);
        if (n > 0) {
            done += qsizetype(n);
            continue;
        }
        m_failed = true;
        setErrorString(m_file.error() != QFileDevice::NoError
                           ? m_file.errorString()
                           : QStringLiteral("the system took no more of it"));
    }
    m_held.clear();
    return !m_failed;
}

bool WholeFile::commit()
{
    if (!isOpen()) {
        setErrorString(QStringLiteral("The file %1 is not open.").arg(fileName()));
        return false;
    }
    const bool written = drain();
    QIODevice::close();
    if (!written) {
        // A cancelled save file refuses its commit: the copy goes, the earlier file stays.
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    // The data on the disk before the file takes the earlier one's place. The save file syncs
    // too but passes over a failure, and a sync that fails means some of the data may never
    // reach the disk: such a file must not replace a whole one.
    if (::fdatasync(m_file.handle()) != 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    if (!m_file.commit()) {
        setErrorString(m_file.errorString());
        return false;
    }
    return true;
}
