/*
 * Builds 16-byte power records and writes one into a numbered slot of the power area. Record fills
 * the fields from a date, Encode lays out the bytes, and Put turns the slot into an address and
 * writes there directly, outside any ring.
 */
#include "PowerEventWriter.h"

#include "LogHeaderWriter.h"
#include "MemoryImage.h"

#include <stdexcept>
#include <string>

QByteArray PowerEventWriter::Encode(const PowerRecordData &record)
{
    if (record.date.size() != 6)
        throw std::invalid_argument("a power record's date has six bytes");
    QByteArray out;
    // The count is stored big-endian: 0x1234 gives 12 34.
    out.append(char(record.count >> 8));
    out.append(char(record.count & 0xFF));
    out.append(record.date);
    out.append(char(record.onOff));
    // Pads the 9 bytes written so far with 7 zeros.
    out.append(QByteArray(RecordLength - out.size(), '\0'));
    return out;
}

PowerRecordData PowerEventWriter::Record(uint16_t count, const QDateTime &date, bool on)
{
    PowerRecordData r;
    r.count = count;
    r.date = LogHeaderWriter::DateBytes(date);
    r.onOff = on ? 1 : 0;
    return r;
}

qint32 PowerEventWriter::Put(MemoryImage &image, int index, const PowerRecordData &record)
{
    if (index < 0 || index >= RecordCount)
        throw std::out_of_range("power record " + std::to_string(index) + " outside the area");
    // Slot 2 lies at 0x3F8020.
    const qint32 address = Area + index * RecordLength;
    image.putRaw(address, Encode(record));
    return address;
}
