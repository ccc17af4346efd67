#pragma once

#include "ModemLines.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A byte transport to the instrument: the serial port, or a stand-in in tests. The port
// properties are kept here while the port is closed and applied when it opens; DTR and RTS
// are set before hardware flow control is switched on.
//
// Received bytes and line events are pushed to the handlers the owner installs; no handler
// is called while the port is closed.
class Transport
{
public:
    // Line and device events, numbered as the link's event codes.
    enum Event {
        Break = 1001,
        FramingError = 1004,
        Overrun = 1006,
        ReceiveOverflow = 1008,
        ParityError = 1009,
        SendBufferFull = 1010, // a write could not be queued
        DeviceError = 1011,    // the device failed
        DeviceLost = 1100      // the device went away; the port closes right after
    };

    using ReceiveHandler = std::function<void(const QByteArray &bytes)>;
    using EventHandler = std::function<void(int event, const QString &detail)>;

    virtual ~Transport() = default;

    // Opens with the current properties; false with errorString() telling why.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues the bytes for sending; false when the port is closed or refuses them.
    virtual bool write(const QByteArray &bytes) = 0;
    // The reason of the last failed open or write; an open's names the device it concerns.
    virtual QString errorString() const = 0;
    // The port's modem lines (valid while the transport lives).
    virtual ModemLines &modemLines() = 0;

    void setReceiveHandler(ReceiveHandler handler) { m_receive = std::move(handler); }
    void setEventHandler(EventHandler handler) { m_event = std::move(handler); }

    // Port properties. Handshaking: 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 RTS/CTS and XON/XOFF.
    QString portName() const { return m_portName; }
    virtual void setPortName(const QString &name) { m_portName = name; }
    QString settings() const { return m_settings; }
    virtual void setSettings(const QString &text) { m_settings = text; }
    bool dtr() const { return m_dtr; }
    virtual void setDtr(bool on) { m_dtr = on; }
    bool rts() const { return m_rts; }
    virtual void setRts(bool on) { m_rts = on; }
    int handshaking() const { return m_handshaking; }
    virtual void setHandshaking(int mode) { m_handshaking = mode; }

protected:
    void deliverBytes(const QByteArray &bytes)
    {
        if (m_receive && isOpen() && !bytes.isEmpty())
            m_receive(bytes);
    }
    void deliverEvent(int event, const QString &detail)
    {
        if (m_event && isOpen())
            m_event(event, detail);
    }

private:
    ReceiveHandler m_receive;
    EventHandler m_event;
    QString m_portName;
    QString m_settings = QStringLiteral("9600,n,8,1");
    bool m_dtr = false;
    bool m_rts = false;
    int m_handshaking = 0;
};
