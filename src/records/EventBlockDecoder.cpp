/*
 * Decodes event blocks: HeaderLength delegates to LogBlockHeader's event layout, DecodeEvent turns
 * one two-byte record into the next table entry, and CountEvents counts records up to an 0xFF byte
 * or the block's end.
 */
#include "EventBlockDecoder.h"

#include "EventTable.h"
#include "LogBlockHeader.h"
#include "ReadingCodes.h"

int32_t EventBlockDecoder::HeaderLength(const QByteArray &block, int32_t position)
{
    return LogBlockHeader::Length(block, position, LogBlockHeader::Layout::EventBlock);
}

EventBlockDecoder::EventResult EventBlockDecoder::DecodeEvent(EventTable &table, const QDateTime &date,
                                                              const QByteArray &block, int32_t &position)
{
    if (table.isFull())
        return EventResult::Full;
    if (position < 0 || position >= block.size())
        return EventResult::CutOff;
    // A record that starts on the last byte has no second byte; moving the position to the end
    // stops a loop that tests pos < size.
    if (position + 1 >= block.size()) {
        position = static_cast<int32_t>(block.size());
        return EventResult::CutOff;
    }
    EventEntry e;
    // For example, a first byte of 0x73 gives GasNo 3, and 0x7F gives 15.
    e.GasNo = static_cast<int16_t>(static_cast<quint8>(block.at(position)) - 0x70);
    // The event byte goes in as decimal text, for example 0x12 as "18".
    e.Events = modGasCommon::StatusCodeToValue(QString::number(static_cast<quint8>(block.at(position + 1))));
    e.Dates = date;
    table.append(e);
    position += EventRecordLength;
    return EventResult::Taken;
}

int32_t EventBlockDecoder::CountEvents(const QByteArray &block, int32_t position)
{
    int32_t n = 0;
    // A negative start counts nothing; a record starting on the last byte is still counted.
    for (int32_t pos = position; pos >= 0 && pos < block.size(); pos += EventRecordLength) {
        if (static_cast<quint8>(block.at(pos)) == 0xFF)
            break;
        ++n;
    }
    return n;
}
