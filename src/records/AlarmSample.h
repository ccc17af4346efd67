#pragma once

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>

// One sample of an alarm trend in the memory image: 16 bytes, 720 of them back to back
// from offset 0x6980 of the alarm page that the trend's header word names.
//
//   0, 1    not read
//   2..13   the readings of gas slots 0 to 5, one 16-bit big-endian word each
//   14, 15  not read
//
// A reading is a wire count (expanded above 0xD000) or one of the marker pairs DD DD, FE FE
// and FF FF. Sample k (0 to 719) was taken at the alarm moment + (k - 360) x interval
// seconds; sample 360 is the alarm moment itself.
class AlarmSample
{
public:
    static constexpr int32_t Size = 16;
    static constexpr int16_t GasCount = 6;
    static constexpr int32_t Count = 720;
    // Index of the sample taken at the alarm moment; also the number of samples before it.
    static constexpr int32_t AlarmIndex = 360;
    // All samples of one trend: 11,520 bytes.
    static constexpr int32_t BlockSize = Size * Count;

    // The sample whose first byte is at `position`. Throws std::out_of_range when its 16
    // bytes do not lie wholly inside `bytes`.
    static AlarmSample read(const QByteArray &bytes, int32_t position);

    // The raw word of a gas slot (0 to 5); std::out_of_range for any other slot.
    quint16 word(int16_t slot) const;

    // The reading of a gas slot with the slot's number of decimals:
    //  - a marker pair gives its code (DD DD -121, FE FE -118, FF FF -101), whatever the
    //    decimals, also for a slot that no gas entry described;
    //  - a slot without description (decimals -101) gives -101;
    //  - otherwise the expanded count / 10^decimals, worked out in double precision and
    //    kept as a single (std::overflow_error when that does not fit a single, which only
//    decimals set by hand below 0 can cause).
    // std::out_of_range for a slot outside 0 to 5.
    float reading(int16_t slot, int16_t decimals) const;

    // The time of the sample at position `apnt` (-360 to 359) around the alarm moment.
    static QDateTime sampleTime(const QDateTime &alarmMoment, int32_t interval, int32_t apnt);

private:
    std::array<quint8, 2 * GasCount> m_bytes{};
};
