#pragma once

#include "GasSlot.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The high range of an infrared gas: in a trend log header 6 bytes, a code byte 0x0A to 0x0F
// (slot 0 to 5) and the five bytes below; a calibration history record carries the same
// five bytes after its own gas code.
//
//   0, 1  full scale of the high range, 2, 3 change-over reading: counts / 10^decimals of
//         the high range (no markers, not expanded)
//   4     low four bits the decimals of the high range, high four bits its unit code
struct IrHighEntry
{
    static constexpr int32_t Length = 6;     // with its code byte
    static constexpr int32_t BodyLength = 5; // without it

    int16_t Slot = 0;
    float IRHiFs = 0.0f;
    float IRHiChg = 0.0f;
    int16_t IRHiPnt = 0;
    QString IRHiUnit;

    static bool isCode(uint8_t code) { return code >= 0x0A && code <= 0x0F; }
    // The entry whose code byte is at `position`; std::out_of_range when its 6 bytes do not
    // lie in `data` or the byte is no entry code.
    static IrHighEntry read(const QByteArray &data, qint64 position);
    // The five bytes at `position`, for gas slot `slot`; std::out_of_range when they do not
    // lie in `data`.
    static IrHighEntry readBody(const QByteArray &data, qint64 position, int16_t slot);

    // Fills the four high-range fields of a slot.
    void applyTo(GasSlot &slot) const;
};
