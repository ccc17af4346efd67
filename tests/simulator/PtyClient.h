#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>

// The link's end of a simulator pty, for tests that talk to it byte by byte: opens the
// slave device raw, as a serial port would be, and collects what each read returns.
class PtyClient
{
public:
    ~PtyClient() { close(); }

    bool open(const QString &path)
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return false;
        termios tio{};
        ::tcgetattr(m_fd, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_fd, TCSANOW, &tio);
        return true;
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool write(const QByteArray &bytes)
    {
        return ::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

    // Reads until `done` holds for everything read so far, or nothing arrived for `quietMs`
    // (a safety net against a hanging test, not a measurement: generous, as a busy machine
    // may keep the instrument's thread waiting). Each element of the result is what one read
    // returned; `chunk` caps a read, to play a slow reader.
    QList<QByteArray> readUntil(const std::function<bool(const QByteArray &)> &done, int quietMs = 30000,
                                int chunk = 65536)
    {
        QList<QByteArray> reads;
        QByteArray all;
        QByteArray buffer(chunk, 0);
        while (!done(all)) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0)
                break;
            const ssize_t n = ::read(m_fd, buffer.data(), static_cast<size_t>(chunk));
            if (n <= 0)
                continue;
            reads.append(buffer.left(n));
            all += reads.last();
        }
        return reads;
    }

    QByteArray readFrame()
    {
        return readUntil([](const QByteArray &b) { return b.endsWith('\x04'); }).join();
    }

    QByteArray readBytes(qsizetype count, int chunk = 65536)
    {
        return readUntil([count](const QByteArray &b) { return b.size() >= count; }, 30000, chunk).join();
    }

private:
    int m_fd = -1;
};
