#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// Wire values: how the instrument carries readings, alarm points and full scales.
//
// A wire value is a 16-bit count written as four upper-case hexadecimal digits. The reading
// is count * 0.1^decimals, decimals being the channel's number of decimals. Counts up to
// 50000 stand for themselves; a larger count travels compressed as 0xD000 plus its hundreds
// above 50000 (rounded, halves to even), and every word from 0xD000 (53248) up is expanded
// back as 50000 + (word - 53248) * 100. Three words are reserved for reading codes:
// "DDDD" = -121, "FEFE" = -118, "FFFF" = -101.
//
// Also here: the trend interval codes and the unit codes of the instrument's tables.
namespace modGasCommon {

// Why a value could not be put on the wire.
enum class WireFault : int16_t {
    None = 0,
    NotFinite,     // the reading is NaN or infinite
    NegativeValue, // below 0 and none of the codes -121, -118, -101
    BadDecimals,   // a number of decimals outside 0 to 9
    CountTooLarge, // the count does not fit four hexadecimal digits, even compressed
    ReservedWord,  // the count would compress to "DDDD", "FEFE" or "FFFF" and read as a code
};

// The result of encoding: four hexadecimal digits, or a refusal that the caller reports
// (the text is then empty). A refused value must not be sent at all.
struct WireText
{
    QString text;
    WireFault fault = WireFault::None;

    bool ok() const { return fault == WireFault::None; }
};

// A short English description of a fault, for the caller's log line or message.
QString WireFaultText(WireFault fault);

// The wire text of a reading with a number of decimals (0 to 9):
//  - -121, -101 and -118 give "DDDD", "FFFF" and "FEFE", whatever the decimals;
//  - any other negative reading, NaN or infinity is refused;
//  - otherwise count = reading / 0.1^decimals (double precision, rounded half to even),
//    compressed above 50000 and written as four digits; a count that does not fit or that
//    would compress to a reserved word is refused.
WireText EncodeWireValue(float reading, int16_t decimals);

// The reading of a wire text. "DDDD", "FFFF" and "FEFE" (exact, upper case) give -121,
// -101 and -118; any other text is read as hexadecimal (up to eight digits, any case; so
// "dddd" is the count 56797), expanded and scaled by 0.1^decimals.
// Throws std::invalid_argument for a text that is not hexadecimal, std::overflow_error for
// a count or reading too large to hold.
float DecodeWireValue(const QString &text, int16_t decimals);

// The reading of a field of an instrument reply or maintenance file, given with the "&H"
// prefix in front of its hexadecimal digits (a decimal text is accepted too and rounded to
// a whole count, halves to even). "&HDDDD", "&HFEFE" and "&HFFFF" (exact) give -121, -118
// and -101; any other number is expanded and scaled by 0.1^decimals. A text that is no
// number gives the code of its first three letters as ParseReadingText does (so a bad hex
// field gives -101). Never throws: a number too large to expand or to hold gives -101.
float ParseWireText(const QString &text, int16_t decimals);

// The count behind a wire word: from 53248 (0xD000) up, 50000 + (count - 53248) * 100;
// smaller counts unchanged. Counts from four hexadecimal digits never fail; a count whose
// expansion leaves the 32-bit range throws std::overflow_error.
int32_t ExpandWireCount(int32_t count);

// The wire word of a count: up to 50000 unchanged; above it
// (count - 50000) / 100 + 53248, rounded half to even (50050 gives 53248, 50150 gives
// 53250). The result may exceed 65535 or hit a reserved word; EncodeWireValue and Hex4
// check that.
int32_t CompressWireCount(int32_t count);

// The last two upper-case hexadecimal digits of n ("00" to "FF"), for one-byte fields.
QString Hex2(int32_t n);

// A 32-bit count as four upper-case hexadecimal digits after compression. Refused (with
// the fault) for a negative count, a count too large for four digits, and a count that
// compresses to a reserved word.
WireText Hex4(int32_t count);

// Trend interval in seconds to the instrument's interval code: 10, 20, 30, 60, 180, 300,
// 600 give 1 to 7; any other number of seconds, 5 included, gives 0. IntervalToIndex is
// the same mapping.
int16_t IntervalToCode(int16_t seconds);
int16_t IntervalToIndex(int16_t seconds);

// Interval code to seconds: 0-5 give 5, 10, 20, 30, 60, 180; 7 gives 600; 6 and every
// other code give 300.
int16_t CodeToInterval(int16_t code);

// Unit code of the instrument's tables to its text and back: 0 "vol%", 1 "%LEL", 2 "ppm",
// 3 "ppb". UnitName gives "" for any other code. UnitCode compares exactly (also "VOL%")
// and gives 0 for any other text.
QString UnitName(int16_t code);
int16_t UnitCode(const QString &text);

// Decodes packed unit-and-decimals flags: bits 0-1 the decimals, bits 2-3 the unit code.
// Mode 1 gives the unit text (QString); any other mode the decimals (a 16-bit integer).
QVariant UnitFromFlags(int16_t flags, int16_t mode);

} // namespace modGasCommon
