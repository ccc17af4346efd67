#pragma once

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

class EventTable;

// Decoding of the 256-byte blocks of the alarm event and trouble event areas, the same for
// both kinds. A used block opens with the log block header (LogBlockHeader, event block
// layout), then two bytes that are passed over, then two-byte event records up to the
// block's end; a record position whose first byte is 0xFF ends the events (erased memory).
//
// Event record: 0x70 + channel (0x7F the instrument body), then the instrument's event
// number, which becomes a reading code.
//
// Every byte is outside input: nothing is read outside the block handed in.
class EventBlockDecoder
{
public:
    static constexpr int32_t BlockSize = 256;
    static constexpr int32_t EventRecordLength = 2;
    // Bytes between the header's end and the first event record.
    static constexpr int32_t GapAfterHeader = 2;

    // The length of the header at `position`, or -1 when it runs past the end of `block`.
    static int32_t HeaderLength(const QByteArray &block, int32_t position);

    enum class EventResult {
        Taken,   // stored in the next entry; the position moved past the record
        Full,    // the table is full: nothing changed, the position did not move
        CutOff,  // the record does not lie wholly in the block: nothing stored; a record
                 // starting on the last byte moves the position to the block's end
    };
    // Decodes the event record at `position` into the table's next entry, dated `date`.
    static EventResult DecodeEvent(EventTable &table, const QDateTime &date, const QByteArray &block,
                                   int32_t &position);

    // The number of event records from `position` to the block's end, stopping at a record
    // position whose first byte is 0xFF (also counting a record cut off by the block's end).
    static int32_t CountEvents(const QByteArray &block, int32_t position);
};
