#pragma once

#include "ModemLines.h"
#include "Transport.h"

#include <QSerialPort>

// The transport over a real serial device (QSerialPort). It also reports the device's CTS
// and DSR lines; a device that cannot report them (a pseudo-terminal) answers nullopt.
//
// QSerialPort errors are turned into the link's events: a failed write into SendBufferFull,
// read errors into DeviceError, a resource error (a USB adapter pulled out) into DeviceLost,
// after which the port is closed. Errors while opening are reported by open()'s result and
// errorString(), never swallowed: "<device>: <why>", the device named here and nowhere
// above (the page and the tools show the text as it is).
class SerialTransport : public Transport, private ModemLines
{
public:
    SerialTransport();
    ~SerialTransport() override;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_error; }
    ModemLines &modemLines() override { return *this; }

    void setDtr(bool on) override;
    void setRts(bool on) override;
    void setHandshaking(int mode) override;

private:
    std::optional<int> read() override;
    void onError(QSerialPort::SerialPortError error);
    void applyFlowControl();
    // Why the port did not open, after the device it concerns: "<device>: <why>", the device
    // alone when there are no words, the words alone when no device is chosen.
    QString openFailure(const QString &why) const;

    QSerialPort m_port;
    QString m_error;
    int m_quiet = 0; // > 0 while errors are expected (configuring, reading lines)
};
