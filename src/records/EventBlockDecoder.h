#pragma once

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

class LogHeadFields;
class EventTable;

// Decoding of the 256-byte blocks of the alarm event and trouble event areas, the same for
// both kinds. A used block opens with the log block header (marker EE EE), then two bytes
// that are passed over, then two-byte event records up to the block's end; a record
// position whose first byte is 0xFF ends the events (erased memory).
//
// Header (offsets from its marker, 16-bit words big-endian):
//   0 marker EE EE, 2 header word, 4 kind byte (not read), 5 UserID (16), 21 StationID (16),
//   37 (not read), 38 SerialNo (20), 58 Interval, 60 gas entries of 26 bytes (codes 0x02 to
//   0x07, 0x22 to 0x27, 0x42 to 0x47 for slots 0 to 5), then the end code E: after 0x08,
//   0x28 or 0x48 six range words and one byte not read follow; then the block's date
//   (6 bytes) and the lunch-break byte.
// Event record: 0x70 + channel (0x7F the instrument body), then the instrument's event
// number, which becomes a reading code.
//
// Every byte is outside input: nothing is read outside the block handed in.
class EventBlockDecoder
{
public:
    static constexpr int32_t BlockSize = 256;
    static constexpr int32_t FixedPartLength = 60;
    static constexpr int32_t GasEntryLength = 26;
    static constexpr int32_t RangeWordCount = 6;
    static constexpr int32_t EventRecordLength = 2;
    // Bytes between the header's end and the first event record.
    static constexpr int32_t GapAfterHeader = 2;

    static bool isEntryCode(quint8 b);
    static bool hasRangeWords(quint8 endCode);

    // The length of the header at `position`, or -1 when it runs past the end of `block`.
    static int32_t HeaderLength(const QByteArray &block, int32_t position);

    // Decodes the header at `position` (its marker) into the record's header word, IDs
    // (through the blank rule), interval, described gas slots (Enable true), range words
    // when present, date and lunch-break byte, and moves `position` just past it. Names,
    // FolderID, Sampling, Dcount, the slots' summary fields, undescribed slots and absent
    // range words keep their values. Throws std::out_of_range, before anything changes,
    // when the header runs past the end of the block.
    static void DecodeHeader(LogHeadFields &record, const QByteArray &block, int32_t &position);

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
