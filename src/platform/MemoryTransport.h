#pragma once

#include "ScriptedModemLines.h"
#include "Transport.h"

#include <QList>

#include <functional>

// An in-memory transport for tests and the simulator: what the link writes is kept (and
// handed to an optional peer, such as a fake instrument); what the peer answers is put
// in with inject().
class MemoryTransport : public Transport
{
public:
    bool open() override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_error; }
    ModemLines &modemLines() override { return m_lines; }

    // The lines the link will read.
    ScriptedModemLines &lines() { return m_lines; }
    // Called with every successful write.
    void setPeer(std::function<void(const QByteArray &)> peer) { m_peer = std::move(peer); }
    // Bytes arriving from the far end (ignored while closed).
    void inject(const QByteArray &bytes) { deliverBytes(bytes); }
    // A line or device event (ignored while closed).
    void raise(int event, const QString &detail = QString()) { deliverEvent(event, detail); }

    // Failure switches.
    void failOpen(const QString &reason) { m_openFailure = reason; }
    void failWrites(bool fail) { m_failWrites = fail; }

    const QList<QByteArray> &written() const { return m_written; }
    void clearWritten() { m_written.clear(); }
    int openCount() const { return m_openCount; }

private:
    ScriptedModemLines m_lines;
    std::function<void(const QByteArray &)> m_peer;
    QList<QByteArray> m_written;
    QString m_error;
    QString m_openFailure;
    bool m_open = false;
    bool m_failWrites = false;
    int m_openCount = 0;
};
