/*
 * Converts readings to and from the instrument's four-digit hexadecimal words. EncodeWireValue
 * turns reading codes straight into their reserved words, divides any other reading by
 * 0.1^decimals to a count, compresses it and lets wordText refuse what cannot travel.
 * DecodeWireValue and ParseWireText go the other way: exact code texts first, then a count through
 * ExpandWireCount and scaledReading. The rest are fixed tables for interval and unit codes and a
 * bit-field decoder.
 */
#include "WireValues.h"

#include "ReadingCodes.h"
#include "RunTime.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace modGasCommon {

namespace {

constexpr int32_t kPlainLimit = 50000;  // counts up to here travel as they are
constexpr int32_t kCompressedBase = 0xD000;
constexpr int32_t kWordMax = 0xFFFF;
constexpr int32_t kWordNotUsed = 0xDDDD;
constexpr int32_t kWordCalibrating = 0xFEFE;
constexpr int32_t kWordNoValue = 0xFFFF;

bool isReservedWord(int32_t word)
{
    return word == kWordNotUsed || word == kWordCalibrating || word == kWordNoValue;
}

// rightJustified only pads and never cuts, so callers keep the value within width digits: wordText
// by its range check, Hex2 by masking.
QString hexDigits(uint32_t v, int width)
{
    return QString::number(v, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// A compressed count checked against the four digits and the reserved words.
WireText wordText(int32_t word)
{
    // Checked after compression: a count of 404900 compresses to 53248 + 3549 = 56797, the word
    // DDDD, and is refused as ReservedWord rather than sent as a reading code.
    if (word < 0)
        return {QString(), WireFault::NegativeValue};
    if (word > kWordMax)
        return {QString(), WireFault::CountTooLarge};
    if (isReservedWord(word))
        return {QString(), WireFault::ReservedWord};
    return {hexDigits(uint32_t(word), 4), WireFault::None};
}

// count * 0.1^decimals as a single-precision reading; nullopt when it does not fit.
std::optional<float> scaledReading(int32_t count, int16_t decimals)
{
    // A value beyond FLT_MAX would turn infinite as a float, so it is refused here; the callers
    // then throw or fall back to the no-value code.
    const double v = std::pow(0.1, double(decimals)) * double(count);
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return std::nullopt;
    return float(v);
}

} // namespace

QString WireFaultText(WireFault fault)
{
    switch (fault) {
    case WireFault::None: return QString();
    case WireFault::NotFinite: return QStringLiteral("The value is not a number.");
    case WireFault::NegativeValue: return QStringLiteral("A negative value cannot be sent.");
    case WireFault::BadDecimals:
        return QStringLiteral("The number of decimals is out of range.");
    case WireFault::CountTooLarge: return QStringLiteral("The value is too large to be sent.");
    case WireFault::ReservedWord:
        return QStringLiteral("The value would be read as a status code and cannot be sent.");
    }
    return QString();
}

WireText EncodeWireValue(float reading, int16_t decimals)
{
    if (!std::isfinite(reading))
        return {QString(), WireFault::NotFinite};
    const double r = double(reading);
    // Code readings are matched before the decimals are checked, so -121 encodes as DDDD even with
    // decimals of 12.
    if (r < 0.0) {
        if (r == double(ReadingCode::NotUsed))
            return {QStringLiteral("DDDD"), WireFault::None};
        if (r == double(ReadingCode::NoValue))
            return {QStringLiteral("FFFF"), WireFault::None};
        if (r == double(ReadingCode::Calibrating))
            return {QStringLiteral("FEFE"), WireFault::None};
        return {QString(), WireFault::NegativeValue};
    }
    if (decimals < 0 || decimals > 9)
        return {QString(), WireFault::BadDecimals};

    // Example: 12.5 with one decimal divides to the count 125 and gives "007D"; when clng yields
    // no count the value is refused as too large.
    const std::optional<int32_t> count = RunTime::clng(r / std::pow(0.1, double(decimals)));
    if (!count)
        return {QString(), WireFault::CountTooLarge};
    return wordText(CompressWireCount(*count));
}

float DecodeWireValue(const QString &text, int16_t decimals)
{
    if (text == QLatin1String("DDDD"))
        return float(ReadingCode::NotUsed);
    if (text == QLatin1String("FFFF"))
        return float(ReadingCode::NoValue);
    if (text == QLatin1String("FEFE"))
        return float(ReadingCode::Calibrating);

    // Example: "D002" with one decimal reads as 53250, expands to 50000 + 2 * 100 = 50200 and
    // scales to 5020.
    const std::optional<int32_t> count = RunTime::parseHex(QStringLiteral("&H") + text);
    if (!count)
        throw std::invalid_argument("not a hexadecimal wire value: " + text.toStdString());
    const std::optional<float> reading = scaledReading(ExpandWireCount(*count), decimals);
    if (!reading)
        throw std::overflow_error("wire value too large: " + text.toStdString());
    return *reading;
}

float ParseWireText(const QString &text, int16_t decimals)
{
    // A text that is not a number goes to ParseReadingText before the code texts are compared, so
    // the three exact "&H" code texts are only met when they parse as numbers.
    const std::optional<double> number = RunTime::parseNumber(text);
    if (!number)
        return ParseReadingText(text);

    if (text == QLatin1String("&HDDDD"))
        return float(ReadingCode::NotUsed);
    if (text == QLatin1String("&HFEFE"))
        return float(ReadingCode::Calibrating);
    if (text == QLatin1String("&HFFFF"))
        return float(ReadingCode::NoValue);

    // The rounded count, not the text, is expanded, so a decimal field such as "125.4" counts as
    // 125.
    const std::optional<int32_t> count = RunTime::clng(*number);
    if (!count)
        return float(ReadingCode::NoValue);
    try {
        // ExpandWireCount throws for counts whose expansion passes INT32_MAX; that case and a
        // reading too large for a float both end as the no-value code.
        return scaledReading(ExpandWireCount(*count), decimals)
            .value_or(float(ReadingCode::NoValue));
    } catch (const std::overflow_error &) {
        return float(ReadingCode::NoValue);
    }
}

int32_t ExpandWireCount(int32_t count)
{
    if (count < kCompressedBase)
        return count;
    // Computed in 64 bits so the check can see an overflow; the largest four-digit word, 0xFFFF,
    // expands only to 1278700.
    const int64_t expanded = (int64_t(count) - kCompressedBase) * 100 + kPlainLimit;
    if (expanded > INT32_MAX)
        throw std::overflow_error("wire count too large to expand: " + std::to_string(count));
    return int32_t(expanded);
}

int32_t CompressWireCount(int32_t count)
{
    if (count <= kPlainLimit)
        return count;
    // (count - 50000) / 100 is at most about 21.5 million, so the rounding always fits.
    const double hundreds = (double(count) - kPlainLimit) / 100.0;
    return int32_t(RunTime::roundHalfEven(hundreds)) + kCompressedBase;
}

QString Hex2(int32_t n)
{
    // Only the low byte is kept: 300 gives "2C" and -1 gives "FF".
    return hexDigits(uint32_t(n) & 0xFFu, 2);
}

WireText Hex4(int32_t count)
{
    return wordText(CompressWireCount(count));
}

int16_t IntervalToCode(int16_t seconds)
{
    switch (seconds) {
    case 10: return 1;
    case 20: return 2;
    case 30: return 3;
    case 60: return 4;
    case 180: return 5;
    case 300: return 6;
    case 600: return 7;
    default: return 0;
    }
}

int16_t IntervalToIndex(int16_t seconds)
{
    return IntervalToCode(seconds);
}

int16_t CodeToInterval(int16_t code)
{
    switch (code) {
    // Not the exact inverse of IntervalToCode: an unlisted 45 seconds maps to code 0, which reads
    // back as 5 seconds.
    case 0: return 5;
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 60;
    case 5: return 180;
    case 7: return 600;
    default: return 300;
    }
}

QString UnitName(int16_t code)
{
    switch (code) {
    case 0: return QStringLiteral("vol%");
    case 1: return QStringLiteral("%LEL");
    case 2: return QStringLiteral("ppm");
    case 3: return QStringLiteral("ppb");
    default: return QString();
    }
}

int16_t UnitCode(const QString &text)
{
    if (text == QLatin1String("%LEL"))
        return 1;
    if (text == QLatin1String("ppm"))
        return 2;
    if (text == QLatin1String("ppb"))
        return 3;
    return 0; // "vol%", "VOL%" and every unknown text
}

QVariant UnitFromFlags(int16_t flags, int16_t mode)
{
    // Example: flags 6 (binary 0110) give "%LEL" in mode 1, as bits 2-3 hold 1, and the decimals 2
    // in any other mode.
    if (mode == 1)
        return UnitName(int16_t((flags & 12) >> 2));
    return QVariant::fromValue(int16_t(flags & 3));
}

} // namespace modGasCommon
