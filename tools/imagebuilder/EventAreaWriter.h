#pragma once

#include "LogHeaderWriter.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

class MemoryImage;

// One event record of an alarm or trouble event block: 0x70 + channel (15 the instrument
// body), then the instrument's event number.
struct EventRecordData
{
    uint8_t channel = 0;
    uint8_t number = 0;
};

// One used block of an alarm or trouble event area: its log block header, the two bytes
// after it that the program passes over, and its event records; the rest of the block
// stays erased (0xFF).
struct EventBlockData
{
    LogHeaderData header;
    QList<EventRecordData> events;
    QByteArray gap = QByteArray(2, '\0');
};

// Writes the 256-byte blocks of the alarm event area (0x3B0000 to 0x3CFFFF) and the trouble
// event area (0x3D0000 to 0x3EFFFF), 512 blocks each: the inverse of the program's event
// block decoding.
class EventAreaWriter
{
public:
    static constexpr qint32 BlockSize = 256;
    static constexpr int BlockCount = 512;
    static constexpr qint32 AlarmEventArea = 0x3B0000;
    static constexpr qint32 TroubleEventArea = 0x3D0000;

    // The 256 bytes of a block. std::invalid_argument when the header, gap and records do
    // not fit, or when the block would hold EE EE anywhere but at its start.
    static QByteArray EncodeBlock(const EventBlockData &block);
    // How many event records fit in a block after this header.
    static int EventsPerBlock(const LogHeaderData &header);

    // Writes a block into block `index` (0..511) of the area; answers its address.
    static qint32 PutBlock(MemoryImage &image, qint32 area, int index, const EventBlockData &block);

    // Writes the events into as many blocks as they need, from block `firstIndex` on, each
    // with the same header; answers the number of blocks written.
    static int PutEvents(MemoryImage &image, qint32 area, int firstIndex, const LogHeaderData &header,
                         const QList<EventRecordData> &events);
};
