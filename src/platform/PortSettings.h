#pragma once

#include <QSerialPort>
#include <QString>

#include <optional>

// Serial port settings in the classic text form "speed,parity,data bits,stop bits", for
// example "921600,n,8,1" or "9600,E,7,2". Parity letters (either case): n none, e even,
// o odd, m mark, s space. Data bits 5 to 8; stop bits 1, 1.5 or 2.
class PortSettings
{
public:
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    // nullopt for any text that is not exactly four valid fields (blanks around a field are
    // allowed).
    static std::optional<PortSettings> parse(const QString &text);
    // The text form, parity in lower case ("921600,n,8,1").
    QString text() const;

    bool operator==(const PortSettings &other) const = default;
};
