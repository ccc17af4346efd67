/*
 * Drives a QSerialPort as the program's transport. open() reads the port settings, configures and
 * opens the device, sets DTR and RTS, and then applies the flow control for the handshaking mode.
 * Bytes go to the receive handler as each readyRead arrives, and port errors go to onError, which
 * turns them into link events. Each step that may fail harmlessly (configuring, setting lines,
 * reading pins) raises m_quiet around itself and clears the error before lowering it, so expected
 * refusals and the NoError that clearError emits never become events. read() answers the CTS and
 * DSR lines for ModemLines.
 */
#include "SerialTransport.h"

#include "PortSettings.h"

namespace {

// Maps the handshaking mode to flow control: 1 gives software (XON/XOFF), 2 and 3 both give
// hardware, and 0 or any unknown value gives none.
QSerialPort::FlowControl flowFor(int handshaking)
{
    switch (handshaking) {
    case 1: return QSerialPort::SoftwareControl;
    case 2:
    case 3: return QSerialPort::HardwareControl;
    default: return QSerialPort::NoFlowControl;
    }
}

} // namespace

SerialTransport::SerialTransport()
{
    // The port itself is each connection's context object, so the connections end with m_port when
    // this object is destroyed.
    QObject::connect(&m_port, &QSerialPort::readyRead, &m_port, [this] { deliverBytes(m_port.readAll()); });
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

SerialTransport::~SerialTransport()
{
    // No handler may run while the owner is being torn down.
    setReceiveHandler({});
    setEventHandler({});
    // This is raised and never lowered, so the close below and anything later produce no event.
    ++m_quiet;
    if (m_port.isOpen())
        m_port.close();
}

bool SerialTransport::open()
{
    if (m_port.isOpen())
        return true;
    const std::optional<PortSettings> settings = PortSettings::parse(Transport::settings());
    if (!settings) {
        m_error = openFailure(QStringLiteral("Invalid port settings \"%1\"").arg(Transport::settings()));
        return false;
    }
    if (portName().isEmpty()) {
        m_error = QStringLiteral("No serial port chosen");
        return false;
    }
    ++m_quiet;
    m_port.setPortName(portName());
    m_port.setBaudRate(settings->baudRate);
    m_port.setParity(settings->parity);
    m_port.setDataBits(settings->dataBits);
    m_port.setStopBits(settings->stopBits);
    // Flow control stays off while DTR and RTS are set; applyFlowControl sets the chosen mode once
    // the port is open.
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    const bool opened = m_port.open(QIODevice::ReadWrite);
    if (!opened) {
        m_error = openFailure(m_port.errorString());
        m_port.clearError();
        --m_quiet;
        return false;
    }
    // DTR and RTS first: RTS cannot be set once hardware flow control owns it. A device
    // without modem lines refuses both, which is no reason to fail.
    m_port.setDataTerminalReady(dtr());
    m_port.setRequestToSend(rts());
    applyFlowControl();
    m_port.clearError();
    --m_quiet;
    m_error.clear();
    return true;
}

QString SerialTransport::openFailure(const QString &why) const
{
    const QString words = why.trimmed();
    // Port "ttyUSB0" with "Permission denied" gives "ttyUSB0: Permission denied". Blank words give
    // "ttyUSB0" alone, and no port gives the words alone.
    if (portName().isEmpty() || words.isEmpty())
        return portName().isEmpty() ? words : portName();
    return portName() + QStringLiteral(": ") + words;
}

void SerialTransport::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialTransport::isOpen() const
{
    return m_port.isOpen();
}

bool SerialTransport::write(const QByteArray &bytes)
{
    if (!m_port.isOpen()) {
        m_error = QStringLiteral("The port is not open");
        return false;
    }
    const qint64 n = m_port.write(bytes);
    // Any count other than the whole array, -1 included, is a failure reported with the port's
    // error text.
    if (n != bytes.size()) {
        m_error = m_port.errorString();
        return false;
    }
    return true;
}

void SerialTransport::setDtr(bool on)
{
    Transport::setDtr(on);
    if (m_port.isOpen()) {
        ++m_quiet;
        m_port.setDataTerminalReady(on);
        m_port.clearError();
        --m_quiet;
    }
}

void SerialTransport::setRts(bool on)
{
    Transport::setRts(on);
    // While hardware flow control owns RTS it is not driven here. The value stored by
    // Transport::setRts is applied by the next open().
    if (m_port.isOpen() && m_port.flowControl() != QSerialPort::HardwareControl) {
        ++m_quiet;
        m_port.setRequestToSend(on);
        m_port.clearError();
        --m_quiet;
    }
}

void SerialTransport::setHandshaking(int mode)
{
    Transport::setHandshaking(mode);
    if (m_port.isOpen()) {
        ++m_quiet;
        applyFlowControl();
        m_port.clearError();
        --m_quiet;
    }
}

void SerialTransport::applyFlowControl()
{
    m_port.setFlowControl(flowFor(handshaking()));
}

std::optional<int> SerialTransport::read()
{
    if (!m_port.isOpen())
        return 0;
    ++m_quiet;
    // The error is cleared first, so the error read back is pinoutSignals' own. A port that cannot
    // report its pins answers nullopt instead of a line state.
    m_port.clearError();
    const QSerialPort::PinoutSignals pins = m_port.pinoutSignals();
    const QSerialPort::SerialPortError error = m_port.error();
    m_port.clearError();
    --m_quiet;
    if (error != QSerialPort::NoError)
        return std::nullopt;
    int lines = 0;
    if (pins & QSerialPort::ClearToSendSignal)
        lines |= Cts;
    if (pins & QSerialPort::DataSetReadySignal)
        lines |= Dsr;
    return lines;
}

void SerialTransport::onError(QSerialPort::SerialPortError error)
{
    // clearError() reports NoError through this same signal.
    if (m_quiet > 0 || error == QSerialPort::NoError)
        return;
    switch (error) {
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::NotOpenError:
        break;
    case QSerialPort::WriteError:
        deliverEvent(SendBufferFull, m_port.errorString());
        break;
    case QSerialPort::ResourceError: {
        const QString detail = m_port.errorString();
        deliverEvent(DeviceLost, detail);
        // The error is cleared and the port closed only after DeviceLost is delivered. The return
        // skips the shared clearError below.
        m_port.clearError();
        m_port.close();
        return;
    }
    default:
        deliverEvent(DeviceError, m_port.errorString());
        break;
    }
    m_port.clearError();
}
