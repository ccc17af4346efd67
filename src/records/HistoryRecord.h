#pragma once

#include <QByteArray>

#include <cstdint>

// One calibration result of one gas inside a calibration history block: 10 bytes after the
// block's header, 16-bit counts big-endian.
//
//   0     gas code, 0x60 plus the gas slot (0x60 to 0x66)
//   1, 2  reading before the calibration: FE FE is the reading -118 (calibrating); any other
//         count is a wire count (expanded above 0xD000) divided by 10^decimals of the gas
//   3, 4  reading after the calibration, the same way
//   5, 6  full scale of the infrared high range: DD DD means the record has no high range
//         and bytes 7 to 9 mean nothing; else the count divided by 10^high-range decimals
//   7, 8  change-over reading of the high range, the same way (neither count is expanded)
//   9     low four bits: decimals of the high range; high four bits: its unit code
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

    bool hasHighRange() const { return m_hasHighRange; }
    int16_t highDecimals() const { return static_cast<int16_t>(m_highFormat & 0x0F); }
    int16_t highUnitCode() const { return static_cast<int16_t>(m_highFormat >> 4); }
    float highFullScale() const;
    float highChangeOver() const;

private:
    static float reading(quint8 high, quint8 low, int16_t decimals);

    int16_t m_gas = 0;
    quint8 m_before[2] = {0, 0};
    quint8 m_after[2] = {0, 0};
    bool m_hasHighRange = false;
    quint16 m_highFullScale = 0;
    quint16 m_highChangeOver = 0;
    quint8 m_highFormat = 0;
};
