/*
 * Converts port settings between their text form and their fields. parse() splits on commas, trims
 * each field and matches it against a fixed set of values, and gives up at the first that does not
 * match. text() writes the same form back, so a parsed value written out parses to an equal one.
 */
#include "PortSettings.h"

#include <QStringList>

std::optional<PortSettings> PortSettings::parse(const QString &text)
{
    // Exactly four fields: "9600,n,8" (three) and "9600,n,8,1," (five, the last one empty) are
    // both refused.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    PortSettings s;

    bool ok = false;
    // The speed must fit qint32: "0", "-9600", "abc" and "3000000000" (above 2147483647) all give
    // nullopt.
    const qlonglong baud = parts.at(0).trimmed().toLongLong(&ok);
    if (!ok || baud <= 0 || baud > 0x7FFFFFFF)
        return std::nullopt;
    s.baudRate = static_cast<qint32>(baud);

    // Lower-cased, so "E" and "e" both give even parity; anything but one of n, e, o, m or s is
    // refused.
    const QString parity = parts.at(1).trimmed().toLower();
    if (parity == QLatin1String("n"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("e"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("o"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("m"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("s"))
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    // Compared as text, not as a number, so "08" or "8.0" is refused.
    const QString data = parts.at(2).trimmed();
    if (data == QLatin1String("5"))
        s.dataBits = QSerialPort::Data5;
    else if (data == QLatin1String("6"))
        s.dataBits = QSerialPort::Data6;
    else if (data == QLatin1String("7"))
        s.dataBits = QSerialPort::Data7;
    else if (data == QLatin1String("8"))
        s.dataBits = QSerialPort::Data8;
    else
        return std::nullopt;

    // Only the exact strings 1, 1.5 and 2 are taken; "1.50" is refused.
    const QString stop = parts.at(3).trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

QString PortSettings::text() const
{
    // A parity other than the four below, NoParity included, is written as 'n'.
    QChar p = QLatin1Char('n');
    switch (parity) {
    case QSerialPort::EvenParity: p = QLatin1Char('e'); break;
    case QSerialPort::OddParity: p = QLatin1Char('o'); break;
    case QSerialPort::MarkParity: p = QLatin1Char('m'); break;
    case QSerialPort::SpaceParity: p = QLatin1Char('s'); break;
    default: break;
    }
    // Stop bits other than 1.5 and 2 are written as "1".
    QString stop = QStringLiteral("1");
    if (stopBits == QSerialPort::OneAndHalfStop)
        stop = QStringLiteral("1.5");
    else if (stopBits == QSerialPort::TwoStop)
        stop = QStringLiteral("2");
    // Data bits are written as their enum value, which in QSerialPort is the bit count (Data8 is
    // 8).
    return QStringLiteral("%1,%2,%3,%4").arg(baudRate).arg(p).arg(static_cast<int>(dataBits)).arg(stop);
}
