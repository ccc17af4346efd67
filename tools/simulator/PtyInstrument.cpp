#include "PtyInstrument.h"

#include "CommandFrame.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace sim
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int PollMs = 20;
// How long a dribbled byte or a split reply waits for the reader before going on anyway.
constexpr auto ReaderPatience = std::chrono::seconds(5);

QString systemError(const char *what)
{
    return QString("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyInstrument::PtyInstrument(const InstrumentState &state) : m_model(state) {}

PtyInstrument::~PtyInstrument()
{
    stop();
}

bool PtyInstrument::start(QString *error)
{
    if (running())
        return true;
    auto fail = [&](const char *what) {
        if (error)
            *error = systemError(what);
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
        m_master = m_slave = -1;
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (::grantpt(m_master) != 0)
        return fail("grantpt");
    if (::unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail("open slave");
    // A serial line passes bytes unchanged: no echo, no line editing, no CR translation.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B921600);
    ::cfsetospeed(&tio, B921600);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    const int flags = ::fcntl(m_master, F_GETFL);
    if (flags < 0 || ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("fcntl");
    m_stop = false;
    m_bytesSent = 0;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void PtyInstrument::stop()
{
    if (m_thread.joinable()) {
        m_stop = true;
        m_thread.join();
    }
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_master = m_slave = -1;
}

void PtyInstrument::setDetachHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_detachHandler = std::move(handler);
}

void PtyInstrument::setPowerOffHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_powerOffHandler = std::move(handler);
}

void PtyInstrument::setTrace(std::function<void(const QString &)> trace)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_trace = std::move(trace);
}

void PtyInstrument::trace(const QString &line)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    if (m_trace)
        m_trace(line);
}

void PtyInstrument::serve()
{
    char buffer[4096];
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        const int ready = ::poll(&p, 1, PollMs);
        if (ready <= 0)
            continue;
        if (!(p.revents & POLLIN)) {
            // A hang-up or error state that poll keeps reporting: do not spin on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
            continue;
        }
        // Set before the bytes leave the master's queue, so quiet() never finds neither.
        m_handling = true;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            m_handling = false;
            continue;
        }
        InstrumentModel::Output out;
        qsizetype heardBefore = 0;
        QStringList heard;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            heardBefore = m_model.commands().size();
            out = m_model.receive(QByteArray(buffer, static_cast<qsizetype>(n)));
            heard = m_model.commands().mid(heardBefore);
        }
        for (const QString &c : heard)
            trace("> " + CommandFrame::printable(c.toLatin1()));
        send(out);
        m_handling = false;
    }
}

bool PtyInstrument::quiet() const
{
    if (!running())
        return true;
    // In this order: a command still in the master's queue, then one being answered, then
    // an answer the reader has not taken (a poll also moves bytes still on their way).
    auto unread = [](int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    };
    if (unread(m_master))
        return false;
    if (m_handling)
        return false;
    return !unread(m_slave);
}

void PtyInstrument::send(const InstrumentModel::Output &out)
{
    for (int waited = 0; waited < out.delayMs && !m_stop; waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (const InstrumentModel::Segment &s : out.segments) {
        if (s.raw)
            trace(QString("< %1 raw bytes").arg(s.bytes.size()));
        else
            trace("< " + CommandFrame::printable(s.bytes));
        if (!writeAll(s.bytes, s.dribble))
            return;
        if (s.drain)
            waitUntilRead();
    }
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        if (out.detach)
            handler = m_detachHandler;
        else if (out.powerOff)
            handler = m_powerOffHandler;
    }
    // The reader sees the last bytes before it sees the instrument go away.
    if (handler)
        waitUntilRead();
    if (out.detach)
        trace("instrument detached");
    if (out.powerOff)
        trace("instrument switched off");
    if (handler)
        handler();
}

bool PtyInstrument::writeAll(const QByteArray &bytes, bool oneAtATime)
{
    const auto started = Clock::now();
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (m_stop)
            return false;
        qsizetype chunk = bytes.size() - done;
        if (oneAtATime)
            chunk = 1;
        else if (m_paced)
            chunk = qMin<qsizetype>(chunk, 256);
        if (m_paced) {
            // Not ahead of a line that carries 92,160 bytes a second.
            const auto due = started + std::chrono::microseconds(done * 1000000LL / PacedBytesPerSecond);
            std::this_thread::sleep_until(due);
        }
        pollfd p{m_master, POLLOUT, 0};
        if (::poll(&p, 1, PollMs) <= 0 || !(p.revents & POLLOUT))
            continue;
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(chunk));
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        done += n;
        m_bytesSent += n;
        if (oneAtATime)
            waitUntilRead();
    }
    return true;
}

void PtyInstrument::waitUntilRead()
{
    // Bytes written to the master reach the slave's input queue through a deferred kernel
    // step, so a byte count taken right after the write may show nothing although the reader
    // never saw them. A poll of the slave first moves whatever is on its way into the queue,
    // and then tells exactly whether anything is still waiting for the reader.
    auto waiting = [this] {
        pollfd p{m_slave, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    };
    // Wait until the reader took them all (or gave up reading).
    const auto giveUp = Clock::now() + ReaderPatience;
    while (!m_stop && waiting() && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

} // namespace sim
