#pragma once

#include "GasEntry.h"
#include "IrHighEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class LogHeadFields;

// The header that opens every interval and alarm trend log and every calibration history,
// alarm event and trouble event block of the memory image, decoded into plain values.
// Offsets count from the first marker byte; 16-bit words are big-endian.
//
//   0       marker EE EE (the walks look for it; not read here)
//   2       header word
//   4       kind byte (the interval walk reads it; not read here)
//   5       UserID (16), 21 StationID (16), 37 not read, 38 SerialNo (20): texts, a zero
//           byte reading as a blank, through the blank rule (16, 16, 20)
//   58      Interval
//   60      GasEntry list (26 bytes each), ended by the first byte that is no entry code;
//           after the end code 0x08, 0x28 or 0x48 six range words follow (DD DD -121) and
//           one more byte that is not read
//   then    the DumpDate (6 bytes), the lunch-break byte and, in a trend log only, the
//           IrHighEntry list (6 bytes each) as long as the next byte is 0x0A to 0x0F.
//
// The two layouts differ only in that list: a calibration history or event block has none
// and goes on with its own records right after the lunch-break byte.
class LogBlockHeader
{
public:
    static constexpr int32_t FixedLength = 60;
    static constexpr int32_t RangeWordCount = 6;

    enum class Layout {
        TrendLog,   // interval and alarm trend logs: an IrHighEntry list ends the header
        EventBlock, // calibration history, alarm event and trouble event blocks: none
    };

    int32_t HeaderWord = 0;
    QString UserID;
    QString StationID;
    QString SerialNo;
    int32_t Interval = 0;
    std::vector<GasEntry> GasEntries; // in header order; a later entry for a slot wins
    uint8_t EndCode = 0;
    bool HasRanges = false;
    // LEL_lo, LEL_hi, ppm_lo, ppm_hi, vol_lo, vol_hi (when HasRanges)
    std::array<int32_t, RangeWordCount> Ranges{};
    QDateTime Dates;
    int16_t LunchBreak = 0;
    std::vector<IrHighEntry> IrHighEntries;

    static bool isRangeCode(uint8_t code) { return code == 0x08 || code == 0x28 || code == 0x48; }

    // The length of the header at `position`, or -1 when it runs past the end of `data`.
    static int32_t Length(const QByteArray &data, int32_t position, Layout layout);
    // Decodes the header at `position` and moves `position` just past it. Throws
    // std::out_of_range, with `position` unchanged, when the header runs past the end of
    // `data`.
    static LogBlockHeader Decode(const QByteArray &data, int32_t &position, Layout layout);

    // The Sampling after the entry codes, starting from `current`: the last code of the
    // plain or bar hole family decides; the other family keeps it.
    int16_t Sampling(int16_t current) const;
    // Puts what the header carries into a record: header word, IDs, interval, the described
    // gas slots (Enable true), the range words when present, the date (Dates), the
    // lunch-break byte and the high ranges. Names, FolderID, Sampling, Dcount, the slots'
    // summary fields, undescribed slots and absent range words keep their values.
    void applyTo(LogHeadFields &record) const;

    // Helpers of the header's fields: the text of a unit code ("vol%", "%LEL", "ppm",
    // "ppb", any other code one blank) and a count divided by 10^decimals (0 to 15) in
    // double precision, kept as a single.
    static QString UnitText(int code);
    static float Scaled(double count, int decimals);
};
