#pragma once

#include "ScriptedModemLines.h"
#include "SerialTransport.h"
#include "Transport.h"

#include <memory>

namespace sim
{

class PtyInstrument;

// The link's port for end-to-end tests: the real serial transport, opened on the slave
// device of a PtyInstrument, with modem lines that the test scripts (a pty has none). Set
// the lines on to attach the instrument; follow() makes them drop by themselves when the
// simulated instrument goes away or switches itself off.
class PtyPort : public Transport
{
public:
    PtyPort();
    ~PtyPort() override;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &bytes) override;
    QString errorString() const override;
    ModemLines &modemLines() override { return *m_lines; }

    void setPortName(const QString &name) override;
    void setSettings(const QString &text) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    void setHandshaking(int mode) override;

    // The lines the link reads. Touch them on the thread the link runs on.
    ScriptedModemLines &lines() { return *m_lines; }
    // Both lines off, through the event loop of the thread that made this port, whenever
    // the instrument detaches or switches off. Safe if the port is gone by then.
    void follow(PtyInstrument &instrument);

private:
    SerialTransport m_port;
    std::shared_ptr<ScriptedModemLines> m_lines;
};

} // namespace sim
