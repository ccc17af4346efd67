#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// One gas of a log block header (26 bytes in the image). Words are the raw 16-bit values
// as the instrument writes them: a reading is count / 10^point, counts above 50000
// compressed (LogHeaderWriter::Word makes them); DD DD, FE FE and FF FF are the markers for
// "not used", "calibrating" and "no value".
struct GasEntryData
{
    // 0x02 + slot for a plain interval trend, 0x42 + slot for a bar hole trend, 0x22 + slot
    // for an entry that keeps the family of the entries before it.
    uint8_t code = 0x02;
    QString name;          // up to 10 characters
    uint16_t full = 0;
    uint16_t desit = 0;
    uint8_t point = 0;     // decimals, 0..15
    uint8_t unit = 0;      // 0 vol%, 1 %LEL, 2 ppm, 3 ppb, 4..15 none
    uint16_t warning = 0xFFFF;
    uint16_t alarm = 0xFFFF;
    uint16_t stel = 0xFFFF;
    uint16_t twa = 0xFFFF;
    uint16_t ratio = 0xDDDD;
};

// The high range of an infrared channel (6 bytes in the image).
struct IrHighData
{
    uint8_t slot = 0;
    uint16_t fullScale = 0;
    uint16_t changeOver = 0;
    uint8_t point = 0;
    uint8_t unit = 0;
};

// A log block header as the instrument writes it at the start of every trend log and of
// the calibration history and event blocks.
struct LogHeaderData
{
    uint16_t headerWord = 0;
    uint8_t kind = 0x00;       // offset 4: 0x00 a log, 0x40 a bar hole log
    QString userId;            // 16 characters, zero-filled
    QString stationId;         // 16 characters
    uint8_t byte37 = 0;
    QString serialNo;          // 20 characters
    uint16_t interval = 60;
    QList<GasEntryData> gases;
    // With range words the list ends with rangeCode, the six words and closingByte;
    // without, with endCode.
    std::optional<std::array<uint16_t, 6>> ranges;
    uint8_t rangeCode = 0x08;
    uint8_t closingByte = 0x09;
    uint8_t endCode = 0x09;
    QByteArray dumpDate = QByteArray(6, '\0'); // six bytes yy mm dd hh nn ss
    uint8_t lunchBreak = 0;
    QList<IrHighData> irHigh;
};

// Encodes log block headers: the exact inverse of the program's header decoder.
class LogHeaderWriter
{
public:
    static constexpr int FixedLength = 60;
    static constexpr int GasEntryLength = 26;
    static constexpr int IrHighLength = 6;

    static QByteArray Encode(const LogHeaderData &header);

    // The six date bytes of a date (year - 2000, month, day, hour, minute, second).
    static QByteArray DateBytes(const QDateTime &date);
    // Six bytes that no decoder accepts as a date (month 13): the "no valid date" case.
    static QByteArray InvalidDateBytes();
    // The word of a reading with a number of decimals: round(value * 10^point), compressed
    // above 50000. std::invalid_argument for a negative value or one too large.
    static uint16_t Word(double value, int point);
    // A gas entry of a plain log (slot 0..5) with its main values; the alarm points are
    // words of the same decimals.
    static GasEntryData Gas(int slot, const QString &name, double fullScale, int point, int unit,
                            double warning = -1, double alarm = -1);
    // Text bytes of a fixed width, zero-filled (Latin-1; longer texts are cut).
    static QByteArray FixedText(const QString &text, int width);
};
