#pragma once

#include "AdapterPortFinder.h"

#include <QString>

// Finding the USB infrared adapter before the main window opens the port.
namespace modAddLib {

// The hardware id the main window searches for: the adapter's USB-to-serial bridge.
inline const QString AdapterHardwareId = QStringLiteral("VID_10C4&PID_EA60");
// The port settings of the adapter.
inline const QString AdapterCommSettings = QStringLiteral("921600,n,8,1");
// What the host shows when more than one adapter is plugged in (the link shows nothing).
inline const QString TooManyAdaptersText = QStringLiteral("IrDA Adapter has more than one is connected.");
inline const QString TooManyAdaptersTitle = QStringLiteral("IrDA Adapter Error");

// Sets the program-wide "COMM Settings" to the adapter's settings. The main window calls it
// first thing, before the settings file may override the value.
void SetIrdaCommSettings();

struct AdapterSearch {
    int count = 0;     // adapters found (0, 1, or more)
    QString path;      // the adapter's device path when exactly one was found, else ""
    bool found() const { return count == 1; }
    bool tooMany() const { return count > 1; }
};

// Searches the ports for the adapter with the hardware id ("VID_10C4&PID_EA60"). An id
// that cannot be read finds nothing. The host stores the path as the "IrCOMM Num" port
// (empty when no single adapter was found) and shows TooManyAdaptersText when tooMany().
AdapterSearch FindAdapterPort(const QString &hardwareId, const QList<AdapterPortFinder::Port> &ports);
// The same over the ports the system has.
AdapterSearch FindAdapterPort(const QString &hardwareId = AdapterHardwareId);

} // namespace modAddLib
