#pragma once

#include "IrHighEntry.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// One calibration result of one gas inside a calibration history block: 10 bytes after the
// block's header, 16-bit counts big-endian.
//
//   0     gas code, 0x60 plus the gas slot (0x60 to 0x66)
//   1, 2  reading before the calibration: FE FE is the reading -118 (calibrating); any other
//         count is a wire count (expanded above 0xD000) divided by 10^decimals of the gas
//   3, 4  reading after the calibration, the same way
//   5..9  the high range of an infrared gas, an IrHighEntry without its code byte; DD DD in
//         bytes 5 and 6 means the record has none and bytes 7 to 9 mean nothing
class HistoryRecord
{
public:
    static constexpr int32_t Size = 10;
    static constexpr quint8 FirstGasCode = 0x60;
    static constexpr quint8 LastGasCode = 0x66;

    // Reads the record at `position` of a block. Throws std::out_of_range when the record's
    // 10 bytes do not lie wholly inside the block or its gas code names no gas slot.
    static HistoryRecord read(const QByteArray &block, int32_t position);

    int16_t gas() const { return m_gas; }
    // The readings before and after, scaled with the gas's number of decimals. Throws
    // std::overflow_error when the reading does not fit a single-precision number (a count
    // scaled with the -101 decimals of a gas that the header did not describe).
    float before(int16_t decimals) const;
    float after(int16_t decimals) const;

    // The high range the record carries for its gas, if any.
    const std::optional<IrHighEntry> &highRange() const { return m_highRange; }

private:
    static float reading(quint8 high, quint8 low, int16_t decimals);

    int16_t m_gas = 0;
    quint8 m_before[2] = {0, 0};
    quint8 m_after[2] = {0, 0};
    std::optional<IrHighEntry> m_highRange;
};
