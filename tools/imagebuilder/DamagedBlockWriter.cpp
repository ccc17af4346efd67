/*
 * Writes damaged 256-byte blocks into one of three named block areas: EE EE followed by 0x02 bytes
 * up to the block's end. AreaNames and AreaOf map the names that the command line takes to area
 * addresses. Put writes at a given block index, and PutNext picks the first block that is wholly
 * 0xFF.
 */
#include "DamagedBlockWriter.h"

#include "EventAreaWriter.h"
#include "HistoryAreaWriter.h"
#include "MemoryImage.h"

#include <stdexcept>

namespace {

struct NamedArea {
    const char *name;
    qint32 area;
};
constexpr NamedArea DamageableAreas[] = {
    {"calibration-histories", HistoryAreaWriter::Area},
    {"alarm-events", EventAreaWriter::AlarmEventArea},
    {"trouble-events", EventAreaWriter::TroubleEventArea},
};
// The three areas are alike: 512 blocks of 256 bytes.
constexpr qint32 AreaBlockSize = HistoryAreaWriter::BlockSize;
constexpr int AreaBlockCount = HistoryAreaWriter::BlockCount;
// This keeps one block size and count valid for all three areas; if the event areas ever differed
// from the history area, the build would fail.
static_assert(AreaBlockSize == EventAreaWriter::BlockSize && AreaBlockCount == EventAreaWriter::BlockCount);

} // namespace

QStringList DamagedBlockWriter::AreaNames()
{
    QStringList names;
    for (const NamedArea &a : DamageableAreas)
        names.append(QLatin1String(a.name));
    return names;
}

bool DamagedBlockWriter::AreaOf(const QString &name, qint32 &area)
{
    for (const NamedArea &a : DamageableAreas) {
        // The match ignores case, so "Alarm-Events" selects the alarm event area.
        if (name.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0) {
            area = a.area;
            return true;
        }
    }
    return false;
}

QByteArray DamagedBlockWriter::Block()
{
    // Past the marker, bytes that read as ever more gases of the header.
    QByteArray block(AreaBlockSize, char(0x02));
    block[0] = char(0xEE);
    block[1] = char(0xEE);
    return block;
}

qint32 DamagedBlockWriter::Put(MemoryImage &image, qint32 area, int index)
{
    if (index < 0 || index >= AreaBlockCount)
        throw std::out_of_range("no such block of the area");
    // Block 2 of the alarm event area, for example, lies at 0x3B0000 + 512 = 0x3B0200.
    const qint32 address = area + index * AreaBlockSize;
    image.putRaw(address, Block());
    return address;
}

int DamagedBlockWriter::PutNext(MemoryImage &image, qint32 area)
{
    for (int index = 0; index < AreaBlockCount; ++index) {
        const qint32 address = area + index * AreaBlockSize;
        bool erased = true;
        // The check stops at the first byte that is not 0xFF; a block with any written byte counts
        // as used.
        for (qint32 a = address; erased && a < address + AreaBlockSize; ++a)
            erased = image.at(a) == 0xFF;
        if (erased) {
            Put(image, area, index);
            return index;
        }
    }
    throw std::runtime_error("every block of the area is used");
}
