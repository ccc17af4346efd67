/*
 * Decodes one 26-byte gas entry of a log block header into scaled singles and copies its
 * description onto a GasSlot. read() checks the bounds and the code byte first, then picks each
 * field at a fixed offset. sampling() reads the log family from the code's high nibble.
 */
#include "GasEntry.h"

#include "LogBlockHeader.h"
#include "MemoryBytes.h"
#include "RunTime.h"
#include "WireValues.h"
#include "modBinaryDump.h"

#include <stdexcept>
#include <string>

namespace {

using MemoryBytes::byteAt;
using MemoryBytes::wordAt;

// A warning, alarm, STEL or TWA word: its marker code, else the count scaled.
float alarmLevel(const QByteArray &data, qint64 i, int16_t point)
{
    // A nonzero sentinel from the two bytes is returned as the level itself, so marker values are
    // never scaled.
    const int16_t marker = modBinaryDump::BytesToSentinel(byteAt(data, i), byteAt(data, i + 1));
    if (marker != 0)
        return marker;
    return LogBlockHeader::Scaled(wordAt(data, i), point);
}

} // namespace

bool GasEntry::isCode(uint8_t code)
{
    // Low nibble 2 to 7 in each of the three families 0x0_, 0x2_ and 0x4_.
    return (code >= 0x02 && code <= 0x07) || (code >= 0x22 && code <= 0x27) || (code >= 0x42 && code <= 0x47);
}

GasEntry GasEntry::read(const QByteArray &data, qint64 position)
{
    if (position < 0 || position + Length > data.size())
        throw std::out_of_range("a gas entry at " + std::to_string(position) + " runs past the end of "
                                + std::to_string(data.size()) + " bytes");
    GasEntry e;
    e.Code = byteAt(data, position);
    if (!isCode(e.Code))
        throw std::out_of_range("the byte at " + std::to_string(position) + " is no gas entry code");
    // The low nibble minus 2 gives the slot: code 0x45 gives 5 - 2 = 3.
    e.Slot = int16_t((e.Code & 0x0F) - 0x02);
    e.Name = RunTime::trim(modBinaryDump::BytesToText(data, qint32(position + 1), 10));
    // The decimals must be known before the counts, which are all divided by 10^Point.
    const uint8_t pointUnit = byteAt(data, position + 15);
    e.Point = int16_t(pointUnit & 0x0F);
    e.Unit = LogBlockHeader::UnitText(pointUnit >> 4);
    e.Full = LogBlockHeader::Scaled(wordAt(data, position + 11), e.Point);
    e.Desit = LogBlockHeader::Scaled(wordAt(data, position + 13), e.Point);
    e.Warning = alarmLevel(data, position + 16, e.Point);
    e.Alarm = alarmLevel(data, position + 18, e.Point);
    e.Stel = alarmLevel(data, position + 20, e.Point);
    e.Twa = alarmLevel(data, position + 22, e.Point);
    // Only DD DD is a marker here; any other pair is expanded as a wire count before scaling.
    if (byteAt(data, position + 24) == 0xDD && byteAt(data, position + 25) == 0xDD)
        e.Ratio = -121.0f;
    else
        e.Ratio = LogBlockHeader::Scaled(modGasCommon::ExpandWireCount(wordAt(data, position + 24)), e.Point);
    return e;
}

std::optional<int16_t> GasEntry::sampling() const
{
    // 0x2_ codes fall to the default and give none, so the slot's Sampling stays as it was.
    switch (Code & 0xF0) {
    case 0x00:
        return int16_t(0);
    case 0x40:
        return int16_t(1);
    default:
        return std::nullopt;
    }
}

void GasEntry::applyTo(GasSlot &slot) const
{
    slot.Name = Name;
    slot.Point = Point;
    slot.Unit = Unit;
    slot.Full = Full;
    slot.Desit = Desit;
    slot.Warning = Warning;
    slot.Alarm = Alarm;
    slot.Stel = Stel;
    slot.Twa = Twa;
    slot.Ratio = Ratio;
    slot.Enable = true;
}
