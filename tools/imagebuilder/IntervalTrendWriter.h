#pragma once

#include "LogHeaderWriter.h"
#include "SectorRing.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

class MemoryImage;

// One 4-byte record of an interval trend data block.
struct TrendRecordData
{
    QByteArray bytes; // exactly 4

    // A value run: `count` consecutive samples of a channel (0..6) with one value word.
    static TrendRecordData Run(int channel, uint16_t word, int count);
    // An event of a channel (15: every gas of the log) `offset` seconds into the current
    // sample interval, with the instrument's event number.
    static TrendRecordData Event(int channel, uint16_t offset, uint8_t eventNo);
    // Any four bytes (damaged records for tests).
    static TrendRecordData Raw(const QByteArray &bytes);
};

// One gas of a summary block.
struct SummaryEntryData
{
    uint8_t code = 0x20;   // 0x20 + slot (plain log) or 0x60 + slot (bar hole log)
    uint16_t avr = 0xFFFF;
    uint16_t max = 0xFFFF;
    QByteArray maxDate = QByteArray(2, char(0xDD)) + QByteArray(4, '\0'); // DD DD: no date
    uint16_t min = 0xFFFF;
    QByteArray minDate = QByteArray(2, char(0xDD)) + QByteArray(4, '\0');
};

// The summary block that closes an interval trend log.
struct TrendTrailerData
{
    uint16_t word = 0;     // bytes 2 and 3, not read by the program
    QList<SummaryEntryData> entries;
    uint8_t endCode = 0x26; // 0x26 (plain) or 0x66 (bar hole)
    QByteArray last = QByteArray(2, char(0xDD)) + QByteArray(4, '\0');
};

// One interval trend log: its header, the records of its data blocks and, unless the log
// is still recording, its summary block.
struct IntervalLogData
{
    LogHeaderData header;
    QList<TrendRecordData> records;
    int recordsPerBlock = 64; // a new data block (marker) after this many records
    std::optional<TrendTrailerData> trailer;
};

// Writes interval trend logs into the interval trend area (47 sectors from 0x000000) as
// the instrument does: header, data blocks (EE EE then records; a block runs on into the
// next sector without a new marker) and summary block, one log after the other around the
// ring. The encoders are the exact inverse of the program's decoders.
//
// Refused with std::invalid_argument: a record that begins with 0xEE or 0xFF (the walk
// would take it for a marker or erased memory), a block holding a stray EE EE pair, a
// summary block without entries.
class IntervalTrendWriter
{
public:
    static constexpr qint32 AreaFirst = 0x000000;
    static constexpr int SectorCount = 47;

    explicit IntervalTrendWriter(MemoryImage &image);

    SectorRing &ring() { return m_ring; }
    // Writes one log at the ring's cursor and answers the address of its header.
    qint32 write(const IntervalLogData &log);

    static QByteArray EncodeRecord(const TrendRecordData &record);
    static QByteArray EncodeTrailer(const TrendTrailerData &trailer);
    // The word of a summary or record value (LogHeaderWriter::Word).
    static uint16_t Word(double value, int point) { return LogHeaderWriter::Word(value, point); }

private:
    SectorRing m_ring;
};
