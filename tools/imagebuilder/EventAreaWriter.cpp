/*
 * Builds event blocks and writes them at area + index × 256. Each block is a header, a two-byte
 * gap and two bytes per record, padded with 0xFF to 256 bytes. PutEvents uses EventsPerBlock to
 * split an event list across consecutive blocks that share one header.
 */
#include "EventAreaWriter.h"

#include "MemoryImage.h"

#include <stdexcept>
#include <string>

QByteArray EventAreaWriter::EncodeBlock(const EventBlockData &block)
{
    QByteArray out = LogHeaderWriter::Encode(block.header);
    out.append(block.gap);
    for (const EventRecordData &e : block.events) {
        // Channel 15, the instrument body, becomes 0x7F.
        out.append(char(0x70 + e.channel));
        out.append(char(e.number));
    }
    if (out.size() > BlockSize)
        throw std::invalid_argument("an event block of " + std::to_string(out.size()) + " bytes does not fit in 256");
    out.append(QByteArray(BlockSize - out.size(), char(0xFF)));
    MemoryImage::CheckUnit(out, true);
    return out;
}

int EventAreaWriter::EventsPerBlock(const LogHeaderData &header)
{
    // The 2 bytes taken off are the default gap; a 40-byte header leaves room for (256 − 40 − 2) /
    // 2 = 107 records.
    return int(BlockSize - LogHeaderWriter::Encode(header).size() - 2) / 2;
}

qint32 EventAreaWriter::PutBlock(MemoryImage &image, qint32 area, int index, const EventBlockData &block)
{
    if (index < 0 || index >= BlockCount)
        throw std::out_of_range("event block " + std::to_string(index) + " outside the area");
    const qint32 address = area + index * BlockSize;
    image.putRaw(address, EncodeBlock(block));
    return address;
}

int EventAreaWriter::PutEvents(MemoryImage &image, qint32 area, int firstIndex, const LogHeaderData &header,
                               const QList<EventRecordData> &events)
{
    const int perBlock = EventsPerBlock(header);
    if (perBlock < 1)
        throw std::invalid_argument("the header leaves no room for events");
    // A header without events still makes one block.
    int blocks = 0;
    qsizetype i = 0;
    do {
        EventBlockData block;
        block.header = header;
        // With 107 records per block, 250 events fill three blocks of 107, 107 and 36 records.
        block.events = events.mid(i, perBlock);
        // A block index past 511 throws from PutBlock, after the earlier blocks have already been
        // written.
        PutBlock(image, area, firstIndex + blocks, block);
        ++blocks;
        i += perBlock;
    } while (i < events.size());
    return blocks;
}
