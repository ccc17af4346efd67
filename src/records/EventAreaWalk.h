#pragma once

#include "EventBlockDecoder.h"
#include "EventTable.h"
#include "FlashImage.h"
#include "modBinaryDump.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The walk over an alarm event or trouble event area of a memory image, the same for both
// kinds: every 256-byte block that opens with EE EE is a used block; its header is decoded
// into the one record of the walk, two bytes are passed over, and its event records are
// decoded up to the block's end or a record position whose first byte is 0xFF.
//
// Damaged blocks do not end the walk: a block whose header runs past its end is skipped and
// counted (its events cannot be found). Every event of the area is kept: when the record's
// event list is full, the record sets it aside and the walk goes on with an empty list.
// The caller stores the record afterwards and reports the skipped blocks.
class EventAreaWalk
{
public:
    struct Result
    {
        int32_t usedBlocks = 0;     // blocks that open with EE EE, damaged ones included
        int32_t skippedBlocks = 0;  // blocks whose header runs past the block's end
        int32_t setAside = 0;       // times the event list was full and set aside
    };

    // Record must offer SetHeader(block, pos), SetData(block, pos), DataCount() and
    // SetAsideEvents().
    // std::out_of_range when the area does not lie in the image.
    template <class Record>
    static Result Walk(const FlashImage &image, qint32 first, qint32 last, Record &record)
    {
        constexpr int32_t size = EventBlockDecoder::BlockSize;
        Result result;
        for (qint32 address = first; address + size - 1 <= last; address += size) {
            const QByteArray block = modBinaryDump::ReadDumpBytes(image, address, size);
            if (static_cast<quint8>(block.at(0)) != 0xEE || static_cast<quint8>(block.at(1)) != 0xEE)
                continue;
            ++result.usedBlocks;
            if (EventBlockDecoder::HeaderLength(block, 0) < 0) {
                ++result.skippedBlocks;
                continue;
            }
            int32_t pos = 0;
            record.SetHeader(block, pos);
            pos += EventBlockDecoder::GapAfterHeader;
            while (pos < size && static_cast<quint8>(block.at(pos)) != 0xFF) {
                if (record.SetData(block, pos))
                    continue;
                if (record.DataCount() < EventTable::Capacity)
                    break; // cut off by the block's end
                record.SetAsideEvents();
                ++result.setAside;
            }
        }
        return result;
    }

    // The text that reports damaged blocks of an area ("trouble event",
    // "alarm event"); empty when there is nothing to report.
    static QString Report(const Result &result, const QString &areaName);
};
