/*
 * Forwards every Transport call to an inner SerialTransport. Each setter records the value in the
 * Transport base before applying it to the serial port. Bytes and events the serial port receives
 * are routed to the base's delivery methods. The modem lines are a shared ScriptedModemLines
 * object. follow hooks a PtyInstrument's detach and power-off handlers so that these lines switch
 * off.
 */
#include "PtyPort.h"

#include "PtyInstrument.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace sim
{

PtyPort::PtyPort() : m_lines(std::make_shared<ScriptedModemLines>())
{
    // The handlers capture this; m_port is a member, so it cannot outlive the port.
    m_port.setReceiveHandler([this](const QByteArray &bytes) { deliverBytes(bytes); });
    m_port.setEventHandler([this](int event, const QString &detail) { deliverEvent(event, detail); });
}

PtyPort::~PtyPort() = default;

bool PtyPort::open()
{
    return m_port.open();
}

void PtyPort::close()
{
    m_port.close();
}

bool PtyPort::isOpen() const
{
    return m_port.isOpen();
}

bool PtyPort::write(const QByteArray &bytes)
{
    return m_port.write(bytes);
}

QString PtyPort::errorString() const
{
    return m_port.errorString();
}

void PtyPort::setPortName(const QString &name)
{
    Transport::setPortName(name);
    m_port.setPortName(name);
}

void PtyPort::setSettings(const QString &text)
{
    Transport::setSettings(text);
    m_port.setSettings(text);
}

void PtyPort::setDtr(bool on)
{
    Transport::setDtr(on);
    m_port.setDtr(on);
}

void PtyPort::setRts(bool on)
{
    Transport::setRts(on);
    m_port.setRts(on);
}

void PtyPort::setHandshaking(int mode)
{
    Transport::setHandshaking(mode);
    m_port.setHandshaking(mode);
}

void PtyPort::follow(PtyInstrument &instrument)
{
    // The handlers run on the instrument's thread; the lines belong to this thread.
    QObject *context = QCoreApplication::instance();
    // Without an application object there is no event loop to queue on, so the instrument's
    // handlers are left untouched.
    if (!context)
        return;
    QThread *home = QThread::currentThread();
    // A weak pointer, so a handler that fires after the port is destroyed finds nothing and does
    // nothing.
    std::weak_ptr<ScriptedModemLines> lines = m_lines;
    auto drop = [lines, context, home] {
        auto apply = [lines] {
            if (auto l = lines.lock())
                l->setBoth(false);
        };
        // Called on the thread that ran follow, the lines change at once; from any other thread
        // the change is queued to the application object's event loop.
        if (QThread::currentThread() == home)
            apply();
        else
            QMetaObject::invokeMethod(context, apply, Qt::QueuedConnection);
    };
    // Both events share one handler, which replaces any handler set earlier.
    instrument.setDetachHandler(drop);
    instrument.setPowerOffHandler(drop);
}

} // namespace sim
