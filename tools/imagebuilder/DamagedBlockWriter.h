#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class MemoryImage;

// Damaged blocks of the 256-byte block areas (calibration histories, alarm events, trouble
// events), as a fault of the instrument's memory leaves one: a used block (EE EE) whose header
// never ends, its gas list running past the block's end, so that no program can find its
// records. The import skips such a block and says how many it skipped.
class DamagedBlockWriter
{
public:
    // The areas by the names quardo-image takes: "calibration-histories", "alarm-events",
    // "trouble-events".
    static QStringList AreaNames();
    // The first address of a named area; false for a name not in AreaNames.
    static bool AreaOf(const QString &name, qint32 &area);

    // The 256 bytes of a damaged block.
    static QByteArray Block();
    // Writes a damaged block into block `index` (0..511) of the area; answers its address.
    static qint32 Put(MemoryImage &image, qint32 area, int index);
    // Writes a damaged block into the first block of the area that is wholly erased, as the
    // instrument's next block would be; answers its index. std::runtime_error when every
    // block of the area is used.
    static int PutNext(MemoryImage &image, qint32 area);
};
