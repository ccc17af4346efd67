/*
 * Measures and decodes the header of a trend log or event block. Length walks the variable lists
 * without decoding them, so a header that runs past the data is caught before any field is read.
 * Decode then reads each field within the bytes Length counted and moves the caller's position
 * past the header. applyTo copies the decoded values into a record's head and gas slots, and
 * UnitText and Scaled serve the entry types for units and decimals.
 */
#include "LogBlockHeader.h"

#include "DumpDate.h"
#include "IdentifierRules.h"
#include "LogHeadFields.h"
#include "MemoryBytes.h"
#include "WireValues.h"
#include "modBinaryDump.h"

#include <stdexcept>
#include <string>

namespace {

using MemoryBytes::byteAt;
using MemoryBytes::wordAt;

// 10^n for the decimals a nibble can give (0..15), exact in double precision.
constexpr double Pow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

QString idText(const QByteArray &data, qint64 i, int width)
{
    // The text of `width` bytes at `i`, put through modMain's blank rule for that width.
    return modMain::PadIfBlank(modBinaryDump::BytesToText(data, qint32(i), width), width);
}

} // namespace

QString LogBlockHeader::UnitText(int code)
{
    // A code outside 0 to 3 and an empty unit name both give one blank.
    const QString unit = code >= 0 && code <= 3 ? modGasCommon::UnitName(int16_t(code)) : QString();
    return unit.isEmpty() ? QStringLiteral(" ") : unit;
}

float LogBlockHeader::Scaled(double count, int decimals)
{
    // The mask keeps the index inside the table: decimals 2 turn a count of 1234 into 12.34, and
    // 18 also uses the entry for 2.
    return static_cast<float>(count / Pow10[decimals & 0x0F]);
}

int32_t LogBlockHeader::Length(const QByteArray &data, int32_t position, Layout layout)
{
    const qint64 size = data.size();
    if (position < 0 || position > size)
        return -1;
    qint64 pos = qint64(position) + FixedLength;
    for (;;) {
        // The code byte of each gas entry must lie inside the data; a list that runs to the end
        // leaves no room for an end code.
        if (pos >= size)
            return -1;
        if (!GasEntry::isCode(byteAt(data, pos)))
            break;
        pos += GasEntry::Length;
    }
    if (isRangeCode(byteAt(data, pos)))
        pos += 1 + 2 * RangeWordCount;
    pos += 1;                     // the end code, or the byte after the range words
    pos += DumpDate::Length + 1;  // the date and the lunch-break byte
    // This check comes before the infrared high-range list, so an event block too must hold its
    // date and lunch-break byte.
    if (pos > size)
        return -1;
    if (layout == Layout::TrendLog) {
        // The list stops at the end of the data, but an entry that is begun and cut short makes
        // the whole header too long.
        while (pos < size && IrHighEntry::isCode(byteAt(data, pos))) {
            if (pos + IrHighEntry::Length > size)
                return -1;
            pos += IrHighEntry::Length;
        }
    }
    return static_cast<int32_t>(pos - position);
}

LogBlockHeader LogBlockHeader::Decode(const QByteArray &data, int32_t &position, Layout layout)
{
    const int32_t length = Length(data, position, layout);
    if (length < 0)
        throw std::out_of_range("the log header at " + std::to_string(position) + " runs past the end of its "
                                + std::to_string(data.size()) + "-byte block");
    const qint64 p = position;
    LogBlockHeader h;
    h.HeaderWord = wordAt(data, p + 2);
    h.UserID = idText(data, p + 5, modMain::IdWidth);
    h.StationID = idText(data, p + 21, modMain::IdWidth);
    h.SerialNo = idText(data, p + 38, modMain::SerialNoWidth);
    h.Interval = wordAt(data, p + 58);

    qint64 pos = p + FixedLength;
    // Length has already counted every byte read from here on, so these loops stay within the
    // data.
    while (GasEntry::isCode(byteAt(data, pos))) {
        h.GasEntries.push_back(GasEntry::read(data, pos));
        pos += GasEntry::Length;
    }
    h.EndCode = byteAt(data, pos);
    if (isRangeCode(h.EndCode)) {
        h.HasRanges = true;
        ++pos;
        for (int32_t &range : h.Ranges) {
            // A range word of DD DD marks an unused range and is stored as -121.
            const bool notUsed = byteAt(data, pos) == 0xDD && byteAt(data, pos + 1) == 0xDD;
            range = notUsed ? -121 : wordAt(data, pos);
            pos += 2;
        }
    }
    // Steps over the end code, or over the unread byte after the range words.
    ++pos;
    h.Dates = DumpDate::read(data, pos).toDateTime();
    pos += DumpDate::Length;
    h.LunchBreak = byteAt(data, pos);
    ++pos;
    if (layout == Layout::TrendLog) {
        while (pos < data.size() && IrHighEntry::isCode(byteAt(data, pos))) {
            h.IrHighEntries.push_back(IrHighEntry::read(data, pos));
            pos += IrHighEntry::Length;
        }
    }
    // The position moves only here, after all the fields are read, so a throw above leaves it
    // unchanged.
    position = p + length;
    return h;
}

int16_t LogBlockHeader::Sampling(int16_t current) const
{
    for (const GasEntry &e : GasEntries) {
        // A later entry that has a sampling overrides an earlier one; entries with none leave the
        // value as it was.
        if (const auto s = e.sampling())
            current = *s;
    }
    return current;
}

void LogBlockHeader::applyTo(LogHeadFields &record) const
{
    LogHeadFields::Head &head = record.head();
    head.HeaderWord = HeaderWord;
    head.UserID = UserID;
    head.StationID = StationID;
    head.SerialNo = SerialNo;
    head.Interval = Interval;
    for (const GasEntry &e : GasEntries)
        e.applyTo(record.slot(e.Slot));
    if (HasRanges)
        head.Ranges = Ranges;
    head.Dates = Dates;
    head.LunchBreak = LunchBreak;
    for (const IrHighEntry &e : IrHighEntries)
        e.applyTo(record.slot(e.Slot));
}
