#pragma once

#include "InstrumentModel.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace sim
{

// Pseudo-terminal front end: the instrument model serves the master side of a pty on a
// thread of its own, so the real serial transport can open the slave device as if it were
// the infrared adapter's port. It keeps a slave descriptor of its own open, so the link can
// close and reopen the port without the master seeing a hang-up. Writes wait until the
// reader has room (a 4 MiB memory dump does not fit the pty's buffer) and can be paced at
// the line rate of 921600 baud 8N1, 92,160 bytes per second.
class PtyInstrument
{
public:
    static constexpr int PacedBytesPerSecond = 92160;

    explicit PtyInstrument(const InstrumentState &state = InstrumentState());
    ~PtyInstrument();
    PtyInstrument(const PtyInstrument &) = delete;
    PtyInstrument &operator=(const PtyInstrument &) = delete;

    // Creates the pty and starts serving. False with a reason when the pty cannot be made.
    bool start(QString *error = nullptr);
    // Stops serving and closes the pty; a write under way is abandoned.
    void stop();
    bool running() const { return m_thread.joinable(); }

    // Path of the slave device ("/dev/pts/7"); empty before start().
    QString slavePath() const { return m_slavePath; }

    void setPaced(bool paced) { m_paced = paced; }

    // Runs f on the model while the serving thread keeps off it (configure faults, read the
    // commands heard, change the state).
    template <class F> auto withModel(F f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_model);
    }

    // Called on the serving thread after the instrument went away (fault Detach) or switched
    // itself off ("RO,W,"), once the reader took its last bytes (or after a few seconds
    // when nobody reads them).
    void setDetachHandler(std::function<void()> handler);
    void setPowerOffHandler(std::function<void()> handler);
    // Called on the serving thread with a line for each frame heard and each answer sent.
    void setTrace(std::function<void(const QString &)> trace);

    // True when no command waits to be read or is being answered and the reader took every
    // byte sent: a late answer can no longer reach the link. Call it from the reader's
    // thread while that thread writes nothing.
    bool quiet() const;

    // Total bytes written to the master side since start.
    qint64 bytesSent() const { return m_bytesSent; }

private:
    void serve();
    void send(const InstrumentModel::Output &out);
    bool writeAll(const QByteArray &bytes, bool oneAtATime);
    void waitUntilRead();
    void trace(const QString &line);

    InstrumentModel m_model;
    std::mutex m_mutex;
    std::mutex m_handlerMutex;
    std::function<void()> m_detachHandler;
    std::function<void()> m_powerOffHandler;
    std::function<void(const QString &)> m_trace;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paced{false};
    std::atomic<bool> m_handling{false};
    std::atomic<qint64> m_bytesSent{0};
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

} // namespace sim
