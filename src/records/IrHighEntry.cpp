/*
 * Decodes the high range of an infrared gas from memory bytes and copies it into a gas slot. read
 * checks the code byte and takes the slot number from it, readBody decodes the five bytes that
 * follow it, and applyTo copies the four decoded fields into a GasSlot.
 */
#include "IrHighEntry.h"

#include "LogBlockHeader.h"
#include "MemoryBytes.h"

#include <stdexcept>
#include <string>

namespace {

using MemoryBytes::byteAt;
using MemoryBytes::wordAt;

} // namespace

IrHighEntry IrHighEntry::read(const QByteArray &data, qint64 position)
{
    if (position < 0 || position >= data.size() || !isCode(byteAt(data, position)))
        throw std::out_of_range("the byte at " + std::to_string(position) + " is no high-range entry code");
    // The code byte gives the slot: 0x0C, for example, gives slot 0x0C - 0x0A = 2.
    return readBody(data, position + 1, int16_t(byteAt(data, position) - 0x0A));
}

IrHighEntry IrHighEntry::readBody(const QByteArray &data, qint64 position, int16_t slot)
{
    if (position < 0 || position + BodyLength > data.size())
        throw std::out_of_range("a high-range entry at " + std::to_string(position) + " runs past the end of "
                                + std::to_string(data.size()) + " bytes");
    IrHighEntry e;
    e.Slot = slot;
    // The low nibble of this byte holds the decimals and the high nibble the unit code; both words
    // below are scaled by those decimals.
    const uint8_t pointUnit = byteAt(data, position + 4);
    e.IRHiPnt = int16_t(pointUnit & 0x0F);
    e.IRHiUnit = LogBlockHeader::UnitText(pointUnit >> 4);
    e.IRHiFs = LogBlockHeader::Scaled(wordAt(data, position), e.IRHiPnt);
    e.IRHiChg = LogBlockHeader::Scaled(wordAt(data, position + 2), e.IRHiPnt);
    return e;
}

void IrHighEntry::applyTo(GasSlot &slot) const
{
    slot.IRHiPnt = IRHiPnt;
    slot.IRHiUnit = IRHiUnit;
    slot.IRHiFs = IRHiFs;
    slot.IRHiChg = IRHiChg;
}
