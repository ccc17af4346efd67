/*
 * Encodes interval trend logs and places them in the interval trend ring of a MemoryImage through
 * m_ring. TrendRecordData builds the 4-byte records: value runs, events and raw bytes. write
 * encodes and checks the header, every record and the trailer before placing anything. It then
 * places the header, the records with an EE EE marker in front of each block's first record, and
 * the summary. It returns the header's address.
 */
#include "IntervalTrendWriter.h"

#include "ImageWords.h"
#include "MemoryImage.h"

#include <stdexcept>

namespace {

using ImageWords::appendWord;

QByteArray marker()
{
    return QByteArray(2, char(0xEE));
}

} // namespace

TrendRecordData TrendRecordData::Run(int channel, uint16_t word, int count)
{
    // The channel goes in the low nibble of the code byte and the count fills one byte, hence
    // these ranges.
    if (channel < 0 || channel > 15 || count < 0 || count > 255)
        throw std::invalid_argument("a value run has a channel 0..15 and a count 0..255");
    QByteArray b;
    appendWord(b, word);
    // A run record is the word high byte first, then 0x80 | channel, then the count; event records
    // use 0x70 | channel instead.
    b.append(char(0x80 | channel));
    b.append(char(count));
    return {b};
}

TrendRecordData TrendRecordData::Event(int channel, uint16_t offset, uint8_t eventNo)
{
    if (channel < 0 || channel > 15)
        throw std::invalid_argument("an event has a channel 0..15");
    QByteArray b;
    appendWord(b, offset);
    b.append(char(0x70 | channel));
    b.append(char(eventNo));
    return {b};
}

TrendRecordData TrendRecordData::Raw(const QByteArray &bytes)
{
    if (bytes.size() != 4)
        throw std::invalid_argument("a trend record has four bytes");
    return {bytes};
}

IntervalTrendWriter::IntervalTrendWriter(MemoryImage &image) : m_ring(image, AreaFirst, SectorCount) {}

QByteArray IntervalTrendWriter::EncodeRecord(const TrendRecordData &record)
{
    if (record.bytes.size() != 4)
        throw std::invalid_argument("a trend record has four bytes");
    const auto first = static_cast<uint8_t>(record.bytes.at(0));
    // EE EE is the block marker and FF the erased fill, so a record may not start with either
    // byte.
    if (first == 0xEE || first == 0xFF)
        throw std::invalid_argument("a trend record must not begin with 0xEE or 0xFF");
    return record.bytes;
}

QByteArray IntervalTrendWriter::EncodeTrailer(const TrendTrailerData &trailer)
{
    if (trailer.entries.isEmpty())
        throw std::invalid_argument("a summary block needs at least one entry");
    // Layout: EE EE, the word, then 19 bytes per entry (code, avr, max, max date, min, min date),
    // then the end code and last date. One entry makes 4 + 19 + 7 = 30 bytes.
    QByteArray out = marker();
    appendWord(out, trailer.word);
    for (const SummaryEntryData &e : trailer.entries) {
        if (e.maxDate.size() != 6 || e.minDate.size() != 6)
            throw std::invalid_argument("a summary date has six bytes");
        out.append(char(e.code));
        appendWord(out, e.avr);
        appendWord(out, e.max);
        out.append(e.maxDate);
        appendWord(out, e.min);
        out.append(e.minDate);
    }
    if (trailer.last.size() != 6)
        throw std::invalid_argument("a summary date has six bytes");
    out.append(char(trailer.endCode));
    out.append(trailer.last);
    return out;
}

qint32 IntervalTrendWriter::write(const IntervalLogData &log)
{
    // Every encoding and check in this method runs before the first place(), so a log that throws
    // here places nothing.
    const QByteArray header = LogHeaderWriter::Encode(log.header);
    MemoryImage::CheckUnit(header, true);
    QList<QByteArray> records;
    records.reserve(log.records.size());
    for (const TrendRecordData &r : log.records)
        records.append(EncodeRecord(r));
    QByteArray trailer;
    if (log.trailer) {
        trailer = EncodeTrailer(*log.trailer);
        MemoryImage::CheckUnit(trailer, true);
    }

    const qint32 address = m_ring.place(header);
    // At least one record per block, which also keeps i % perBlock from dividing by zero.
    const int perBlock = qMax(1, log.recordsPerBlock);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i % perBlock == 0)
            m_ring.place(marker() + records.at(i)); // a marker never stands alone at a sector's end
        else
            m_ring.place(records.at(i));
    }
    if (log.trailer)
        m_ring.place(trailer);
    return address;
}
