#pragma once

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

class MemoryImage;

// One power record: count (FF FF would read as an erased slot), date bytes and the on/off
// byte (1 power on, anything else off).
struct PowerRecordData
{
    uint16_t count = 0;
    QByteArray date = QByteArray(6, '\0');
    uint8_t onOff = 1;
};

// Writes the 16-byte records of the power event area (0x3F8000 to 0x3FBFFF, 1024 records):
// bytes 0-1 the count (big-endian), 2-7 the date, 8 the on/off byte, 9-15 zero.
class PowerEventWriter
{
public:
    static constexpr qint32 Area = 0x3F8000;
    static constexpr qint32 RecordLength = 16;
    static constexpr int RecordCount = 1024;

    static QByteArray Encode(const PowerRecordData &record);
    // A record dated `date`.
    static PowerRecordData Record(uint16_t count, const QDateTime &date, bool on);
    // Writes a record into slot `index` (0..1023); answers its address.
    static qint32 Put(MemoryImage &image, int index, const PowerRecordData &record);
};
