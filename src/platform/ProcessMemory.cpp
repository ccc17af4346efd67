/*
 * Reads the peak resident memory from the Linux /proc/self/status file.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>

double ProcessMemory::PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A line "VmHWM:     21504 kB".
    const QByteArray field("VmHWM:");
    // Each line keeps its newline, so only the end of the file gives an empty one.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith(field))
            continue;
        const QList<QByteArray> parts = line.mid(field.size()).simplified().split(' ');
        bool ok = false;
        const double kib = parts.value(0).toDouble(&ok);
        // Only kB is taken: 21504 kB gives 21.0 MiB; any other unit, or no number, gives 0.
        return ok && parts.value(1) == "kB" ? kib / 1024.0 : 0;
    }
    return 0;
}
