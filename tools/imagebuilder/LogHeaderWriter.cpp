/*
 * Builds a log block header byte by byte: the 60-byte fixed part opened by the marker EE EE, one
 * 26-byte entry per gas, then either the range words or an end code, the six dump date bytes, the
 * lunch break byte and one 6-byte entry per infrared high range. The static helpers supply the
 * pieces: fixed-width text, date bytes and reading words, which Gas uses to fill a plain-log gas
 * entry.
 */
#include "LogHeaderWriter.h"

#include "ImageWords.h"
#include "WireValues.h"

#include <QtEndian>

#include <cmath>
#include <stdexcept>

namespace {

using ImageWords::appendWord;

} // namespace

QByteArray LogHeaderWriter::FixedText(const QString &text, int width)
{
    // The result always has exactly `width` bytes: "USER01" at width 16 gives its 6 letters and 10
    // zero bytes, and a longer text keeps only its first `width` bytes.
    QByteArray bytes = text.toLatin1().left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QByteArray LogHeaderWriter::DateBytes(const QDateTime &date)
{
    QByteArray out;
    // Only two digits of the year fit in the byte: 2016 gives 16.
    out.append(char(date.date().year() % 100));
    out.append(char(date.date().month()));
    out.append(char(date.date().day()));
    out.append(char(date.time().hour()));
    out.append(char(date.time().minute()));
    out.append(char(date.time().second()));
    return out;
}

QByteArray LogHeaderWriter::InvalidDateBytes()
{
    return QByteArray::fromHex("100d01000000");
}

uint16_t LogHeaderWriter::Word(double value, int point)
{
    // Worked example: 12.34 with point 2 gives the count 1234. A NaN fails the `>= 0` test, and
    // the upper bound keeps the conversion to int32_t defined.
    const double count = std::nearbyint(value * std::pow(10.0, point));
    if (!(count >= 0) || count > 2147483647.0)
        throw std::invalid_argument("a reading that no word can carry");
    const int32_t word = modGasCommon::CompressWireCount(int32_t(count));
    if (word > 0xFFFF)
        throw std::invalid_argument("a reading that no word can carry");
    return uint16_t(word);
}

GasEntryData LogHeaderWriter::Gas(int slot, const QString &name, double fullScale, int point, int unit,
                                  double warning, double alarm)
{
    GasEntryData gas;
    // Slot 3 gives the code 0x05. A negative warning or alarm stands for "none" and becomes FF FF.
    gas.code = uint8_t(0x02 + slot);
    gas.name = name;
    gas.full = Word(fullScale, point);
    gas.desit = 1;
    gas.point = uint8_t(point);
    gas.unit = uint8_t(unit);
    gas.warning = warning < 0 ? 0xFFFF : Word(warning, point);
    gas.alarm = alarm < 0 ? 0xFFFF : Word(alarm, point);
    gas.ratio = 0xDDDD;
    return gas;
}

QByteArray LogHeaderWriter::Encode(const LogHeaderData &h)
{
    QByteArray out;
    out.append(char(0xEE));
    out.append(char(0xEE));
    appendWord(out, h.headerWord);
    out.append(char(h.kind));
    out.append(FixedText(h.userId, 16));
    out.append(FixedText(h.stationId, 16));
    out.append(char(h.byte37));
    out.append(FixedText(h.serialNo, 20));
    appendWord(out, h.interval);
    for (const GasEntryData &g : h.gases) {
        out.append(char(g.code));
        QByteArray name = g.name.toLatin1().left(10);
        // Gas names are padded with spaces to 10 bytes, unlike the zero-filled FixedText fields.
        name.append(QByteArray(10 - name.size(), ' '));
        out.append(name);
        appendWord(out, g.full);
        appendWord(out, g.desit);
        // Unit in the high nibble and decimals in the low one: unit 2 with point 1 gives 0x21.
        out.append(char((g.unit << 4) | (g.point & 0x0F)));
        appendWord(out, g.warning);
        appendWord(out, g.alarm);
        appendWord(out, g.stel);
        appendWord(out, g.twa);
        appendWord(out, g.ratio);
    }
    // With range words the list closes with rangeCode, six words and closingByte; without them,
    // endCode alone closes it.
    if (h.ranges) {
        out.append(char(h.rangeCode));
        for (uint16_t w : *h.ranges)
            appendWord(out, w);
        out.append(char(h.closingByte));
    } else {
        out.append(char(h.endCode));
    }
    if (h.dumpDate.size() != 6)
        throw std::invalid_argument("a dump date has six bytes");
    out.append(h.dumpDate);
    out.append(char(h.lunchBreak));
    for (const IrHighData &ir : h.irHigh) {
        // Each infrared entry's code is 0x0A plus its slot.
        out.append(char(0x0A + ir.slot));
        appendWord(out, ir.fullScale);
        appendWord(out, ir.changeOver);
        out.append(char((ir.unit << 4) | (ir.point & 0x0F)));
    }
    return out;
}
