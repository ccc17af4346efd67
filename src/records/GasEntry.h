#pragma once

#include "GasSlot.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// One gas description of a log block header: 26 bytes, opened by a code byte that names
// the gas slot and the log family.
//
//   0       code: 0x02 to 0x07 (slot 0 to 5, a plain log), 0x42 to 0x47 (a bar hole log),
//           0x22 to 0x27 (the family of the entries before it)
//   1..10   name, blanks at both ends removed
//   11, 12  full scale, 13, 14 resolution step: counts / 10^decimals
//   15      low four bits the decimals, high four bits the unit code
//   16..23  warning, alarm, STEL and TWA: DD DD -121, FE FE -118, FF FF -101, else a count
//           / 10^decimals
//   24, 25  ratio: DD DD -121, else the expanded wire count / 10^decimals
// Counts are 16-bit big-endian; values are worked out in double precision and kept as
// singles.
struct GasEntry
{
    static constexpr int32_t Length = 26;

    uint8_t Code = 0;
    int16_t Slot = 0;
    QString Name;
    float Full = 0.0f;
    float Desit = 0.0f;
    int16_t Point = 0;
    QString Unit;
    float Warning = 0.0f;
    float Alarm = 0.0f;
    float Stel = 0.0f;
    float Twa = 0.0f;
    float Ratio = 0.0f;

    static bool isCode(uint8_t code);
    // The entry whose code byte is at `position`; std::out_of_range when its 26 bytes do not
    // lie in `data` or the byte is no entry code.
    static GasEntry read(const QByteArray &data, qint64 position);

    // The Sampling the code sets: 0 (plain log), 1 (bar hole log), or none (keeps it).
    std::optional<int16_t> sampling() const;
    // Fills the description fields of a slot and enables it; the summary and high-range
    // fields keep their values.
    void applyTo(GasSlot &slot) const;
};
