/*
 * Lists the system's serial ports with their USB ids and picks the adapter among them. A port
 * matches only when it has both ids and both equal the ones asked for. A path comes back only for
 * a single match. parseHardwareId() reads the two ids out of a hardware id text.
 */
#include "AdapterPortFinder.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

QList<AdapterPortFinder::Port> AdapterPortFinder::systemPorts()
{
    QList<Port> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        Port p;
        p.path = info.systemLocation();
        // Ids are taken only when the port reports both of them. Otherwise they stay 0 and hasIds
        // is false, so the port can never match.
        p.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        if (p.hasIds) {
            p.vendorId = info.vendorIdentifier();
            p.productId = info.productIdentifier();
        }
        ports.append(p);
    }
    return ports;
}

AdapterPortFinder::Result AdapterPortFinder::find(const QList<Port> &ports, uint16_t vendorId,
                                                  uint16_t productId)
{
    Result result;
    for (const Port &p : ports) {
        if (p.hasIds && p.vendorId == vendorId && p.productId == productId) {
            ++result.count;
            result.path = p.path;
        }
    }
    // Two adapters give a count of 2 and an empty path; none gives 0 and an empty path. The count
    // tells the caller whether no adapter or more than one was found.
    if (result.count != 1)
        result.path.clear();
    return result;
}

std::optional<AdapterPortFinder::Ids> AdapterPortFinder::parseHardwareId(const QString &text)
{
    // The whole trimmed text must match, with exactly four hex digits for each id. For example, "
    // vid_0001&PID_00ff" gives 1 and 255.
    static const QRegularExpression re(QStringLiteral("^VID_([0-9A-F]{4})&PID_([0-9A-F]{4})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return Ids{static_cast<uint16_t>(m.captured(1).toUInt(nullptr, 16)),
               static_cast<uint16_t>(m.captured(2).toUInt(nullptr, 16))};
}
