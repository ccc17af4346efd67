#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// Finds the serial device of the USB infrared adapter by its USB vendor and product ids.
// The port list is passed in, so tests can offer any set of ports; systemPorts() gives the
// ports the system has (QSerialPortInfo).
class AdapterPortFinder
{
public:
    struct Port {
        QString path;          // device path, "/dev/ttyUSB0"
        bool hasIds = false;   // false for ports that are no USB devices
        uint16_t vendorId = 0;
        uint16_t productId = 0;
    };

    struct Result {
        int count = 0;  // adapters found
        QString path;   // the adapter's device path when exactly one was found
    };

    static constexpr uint16_t AdapterVendorId = 0x10C4;
    static constexpr uint16_t AdapterProductId = 0xEA60;

    static QList<Port> systemPorts();
    static Result find(const QList<Port> &ports, uint16_t vendorId = AdapterVendorId,
                       uint16_t productId = AdapterProductId);

    // Reads a hardware id text "VID_10C4&PID_EA60" (letters in either case).
    struct Ids {
        uint16_t vendorId;
        uint16_t productId;
    };
    static std::optional<Ids> parseHardwareId(const QString &text);
};
