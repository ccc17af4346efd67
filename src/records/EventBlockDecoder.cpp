#include "EventBlockDecoder.h"

#include "LogHeadFields.h"
#include "EventTable.h"
#include "IdentifierRules.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "WireValues.h"
#include "modBinaryDump.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

quint8 byteAt(const QByteArray &block, int32_t i)
{
    if (i < 0 || i >= block.size())
        throw std::out_of_range("event block read at offset " + std::to_string(i) + " outside the block");
    return static_cast<quint8>(block.at(i));
}

int32_t wordAt(const QByteArray &block, int32_t i)
{
    return byteAt(block, i) * 256 + byteAt(block, i + 1);
}

double scale(int16_t point)
{
    return std::pow(10.0, point);
}

QString unitText(int code)
{
    const QString unit = code <= 3 ? modGasCommon::UnitName(static_cast<int16_t>(code)) : QString();
    return unit.isEmpty() ? QStringLiteral(" ") : unit;
}

// A warning, alarm, STEL or TWA pair: the three markers, else the count scaled.
float alarmPoint(const QByteArray &block, int32_t i, int16_t point)
{
    const int16_t marker = modBinaryDump::BytesToSentinel(byteAt(block, i), byteAt(block, i + 1));
    if (marker != 0)
        return marker;
    return static_cast<float>(wordAt(block, i) / scale(point));
}

void decodeGasEntry(GasSlot &slot, const QByteArray &block, int32_t e)
{
    slot.Name = RunTime::trim(modBinaryDump::BytesToText(block, e + 1, 10));
    const quint8 format = byteAt(block, e + 15);
    slot.Point = static_cast<int16_t>(format & 0x0F);
    slot.Unit = unitText(format >> 4);
    const double divisor = scale(slot.Point);
    slot.Full = static_cast<float>(wordAt(block, e + 11) / divisor);
    slot.Desit = static_cast<float>(wordAt(block, e + 13) / divisor);
    slot.Warning = alarmPoint(block, e + 16, slot.Point);
    slot.Alarm = alarmPoint(block, e + 18, slot.Point);
    slot.Stel = alarmPoint(block, e + 20, slot.Point);
    slot.Twa = alarmPoint(block, e + 22, slot.Point);
    if (byteAt(block, e + 24) == 0xDD && byteAt(block, e + 25) == 0xDD)
        slot.Ratio = -121.0f;
    else
        slot.Ratio = static_cast<float>(modGasCommon::ExpandWireCount(wordAt(block, e + 24)) / divisor);
    slot.Enable = true;
}

} // namespace

bool EventBlockDecoder::isEntryCode(quint8 b)
{
    const int family = b & 0xF0;
    const int low = b & 0x0F;
    return (family == 0x00 || family == 0x20 || family == 0x40) && low >= 2 && low <= 7;
}

bool EventBlockDecoder::hasRangeWords(quint8 endCode)
{
    return endCode == 0x08 || endCode == 0x28 || endCode == 0x48;
}

int32_t EventBlockDecoder::HeaderLength(const QByteArray &block, int32_t position)
{
    if (position < 0 || position > block.size())
        return -1;
    int32_t pos = position + FixedPartLength;
    while (pos < block.size() && isEntryCode(static_cast<quint8>(block.at(pos))))
        pos += GasEntryLength;
    if (pos >= block.size())
        return -1;
    if (hasRangeWords(static_cast<quint8>(block.at(pos))))
        pos += 2 * RangeWordCount + 1;
    pos += 1 + 6 + 1; // end code or closing byte, date, lunch-break byte
    return pos <= block.size() ? pos - position : -1;
}

void EventBlockDecoder::DecodeHeader(LogHeadFields &record, const QByteArray &block, int32_t &position)
{
    const int32_t p = position;
    if (HeaderLength(block, p) < 0)
        throw std::out_of_range("the event block header at offset " + std::to_string(p) +
                                " runs past the end of its block");

    // Decoded aside and taken over whole.
    LogHeadFields work(record);
    LogHeadFields::Head &head = work.head();
    head.HeaderWord = wordAt(block, p + 2);
    head.UserID = modMain::PadIfBlank(modBinaryDump::BytesToText(block, p + 5, 16), modMain::IdWidth);
    head.StationID = modMain::PadIfBlank(modBinaryDump::BytesToText(block, p + 21, 16), modMain::IdWidth);
    head.SerialNo = modMain::PadIfBlank(modBinaryDump::BytesToText(block, p + 38, 20), modMain::SerialNoWidth);
    head.Interval = wordAt(block, p + 58);

    int32_t pos = p + FixedPartLength;
    while (isEntryCode(byteAt(block, pos))) {
        const int32_t slot = (byteAt(block, pos) & 0x0F) - 2;
        decodeGasEntry(work.slot(slot), block, pos);
        pos += GasEntryLength;
    }
    if (hasRangeWords(byteAt(block, pos))) {
        ++pos;
        for (int32_t i = 0; i < RangeWordCount; ++i, pos += 2) {
            const bool notUsed = byteAt(block, pos) == 0xDD && byteAt(block, pos + 1) == 0xDD;
            head.Ranges[static_cast<size_t>(i)] = notUsed ? -121 : wordAt(block, pos);
        }
    }
    ++pos;
    head.Dates = modBinaryDump::BytesToDate(block, pos);
    pos += 6;
    head.LunchBreak = byteAt(block, pos);
    ++pos;

    record.takeHeadFields(work);
    position = pos;
}

EventBlockDecoder::EventResult EventBlockDecoder::DecodeEvent(EventTable &table, const QDateTime &date,
                                                              const QByteArray &block, int32_t &position)
{
    if (table.isFull())
        return EventResult::Full;
    if (position < 0 || position >= block.size())
        return EventResult::CutOff;
    if (position + 1 >= block.size()) {
        position = static_cast<int32_t>(block.size());
        return EventResult::CutOff;
    }
    EventEntry e;
    e.GasNo = static_cast<int16_t>(byteAt(block, position) - 0x70);
    e.Events = modGasCommon::StatusCodeToValue(QString::number(byteAt(block, position + 1)));
    e.Dates = date;
    table.append(e);
    position += EventRecordLength;
    return EventResult::Taken;
}

int32_t EventBlockDecoder::CountEvents(const QByteArray &block, int32_t position)
{
    int32_t n = 0;
    for (int32_t pos = position; pos >= 0 && pos < block.size(); pos += EventRecordLength) {
        if (static_cast<quint8>(block.at(pos)) == 0xFF)
            break;
        ++n;
    }
    return n;
}
