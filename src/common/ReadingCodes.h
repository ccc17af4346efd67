#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Reading codes and their display texts.
//
// A reading is a single-precision number everywhere in the program. Negative whole numbers
// from -101 down to -197 are not readings but codes: "no value", status words, failure
// kinds, calibration and sensor events, unit choices and ended alarms. They share one code
// space with the event types stored in the database.
namespace modGasCommon {

// Named codes of the reading code space (the ones callers test for by name).
namespace ReadingCode {
constexpr int16_t NoValue = -101;     // no reading; also the wire word "FFFF"
constexpr int16_t Normal = -102;
constexpr int16_t Warning = -103;
constexpr int16_t Alarm = -104;
constexpr int16_t Stel = -105;
constexpr int16_t Twa = -106;
constexpr int16_t Over = -107;
constexpr int16_t Fail = -110;
constexpr int16_t Max = -115;
constexpr int16_t Min = -116;
constexpr int16_t Calibrating = -118; // the wire word "FEFE"
constexpr int16_t NotUsed = -121;     // the wire word "DDDD"; shown as "*****"
constexpr int16_t CalOn = -170;
constexpr int16_t CalOff = -171;
constexpr int16_t Clear = -172;
constexpr int16_t UnitLel = -173;     // combustible channel shown in %LEL
constexpr int16_t UnitPpm = -174;     // ... in ppm
constexpr int16_t UnitVol = -175;     // ... in vol%
} // namespace ReadingCode

// The unit the combustible channel (and the two-range infrared channel: %LEL or vol%) is shown
// in. Its values are the unit codes a log stores when the instrument changes unit, so a stored
// code converts to it with CombustibleUnitOfCode.
enum class CombustibleUnit : int16_t {
    Lel = ReadingCode::UnitLel, // %LEL
    Ppm = ReadingCode::UnitPpm, // ppm
    Vol = ReadingCode::UnitVol, // vol%
};

// The unit a stored code stands for; none for any other code or value.
std::optional<CombustibleUnit> CombustibleUnitOfCode(double code);

// The display text of a reading for tables, grids and reports.
//  - A code shows as its word (the detailed failure words when DebugMode is on); the raw
//    wire counts 56797 (0xDDDD), 65278 (0xFEFE) and 65535 (0xFFFF) of a reading that was
//    never decoded show like their codes. A reading that is not a finite number shows
//    "-----".
//  - fullScale -101 (unset): "-----" when decimals is -101 as well, else the number with
//    0 to 3 decimals ("#0" for any other count of decimals).
//  - Up to the full scale, or with noAltRange set: the number as above.
//  - Above the full scale the channel's second (high) range takes over: rangeChange is the
//    second-range reading that matches the first range's full scale, altDecimals and
//    altFullScale its decimals and full scale. "OVER" when there is no usable second range
//    or the reading lies above altFullScale / rangeChange * fullScale; otherwise the
//    reading converted to the second range ((reading + 2) for the gases "IBU" and "HC"),
//    cut toward zero to altDecimals (1 to 3) or rounded to a whole number (other values).
QString ReadingText(float reading, int16_t decimals, float fullScale = -101.0f,
                    float rangeChange = 0.0f, int16_t altDecimals = 0, float altFullScale = 0.0f,
                    const QString &gasName = QString(), bool noAltRange = false);

// x cut toward zero to 1, 2 or 3 decimals (any other count: x unchanged), as the second
// range shows a reading. x comes out of single-precision arithmetic, so a value within a
// few units in the last place of a step (4.2 held as 4.19999981) counts as that step;
// every value between two steps is cut down to the lower one.
double CutToDecimals(double x, int16_t decimals);

// The text of an event code in event lists and exports; empty for a code that is no event
// (-101 and -121 included). DebugMode selects the detailed failure words.
QString EventCodeText(int32_t code);

// A stored reading text back to a reading: a number gives its value; any other text gives
// the code of its first three letters (blanks trimmed, any case): "OVE" -107, "FAI" -110,
// "WAR" -103, "ALR" -104, "STE" -105, "TWA" -106, "MAX" -115, "MIN" -116, "NOR" -102;
// anything else -101. A number too large for a single-precision reading gives -101.
float ParseReadingText(const QString &text);

// The reading code of an instrument event number given as text: 0-5 give -102 to -107,
// 6-10 give -193 to -197, 16-23 give -130 to -137, 32-40 give -150 to -158, 48-58 give
// -170 to -180. A fraction is rounded (halves to even). Any other number, however large,
// gives -101; a text that is no number gives 0.
int16_t StatusCodeToValue(const QString &text);

// The display pattern for a number of decimals: "#0", "#0.0" ... "#0.000000000" for 0 to 9;
// an empty text for any other number.
QString PointFormat(int16_t decimals);

// A setting for the settings report: "-----" below 0 (or not a finite number), else the
// value with 1 to 3 decimals, or as a whole number for any other count of decimals.
QString FormatValue(float value, int16_t decimals);

// An entered reading text checked against a full scale: "-----" when fullScale is -101;
// a text that is no number comes back unchanged; a number from 0 to fullScale (compared in
// single precision) comes back unchanged; any other number gives "OVER".
QString OverText(const QString &text, float fullScale);

// A value brought onto a resolution step: round(value / step) * step, halves to the even
// multiple, in single precision.
//  - A negative value gives 0.
//  - A step of 0 or less (or not a finite number) means no rounding: the value comes back.
//  - The quotient is rounded in 32-bit range; when it is out of that range, or the value is
//    not a finite number, the result is -101 (no value), which callers treat as refused.
float RoundToStep(float value, float step);

// The number of characters after the first "." of a text; 0 when it has none.
int16_t DecimalsOf(const QString &text);

} // namespace modGasCommon
