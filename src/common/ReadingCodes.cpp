/*
 * Converts between readings, reading codes and their texts. A table gives each code two reading
 * words and two event words, and DebugMode picks which one shows. ReadingText and EventCodeText
 * look codes up in that table. ReadingText also formats plain numbers and maps readings above the
 * full scale onto a second range through CutToDecimals and PointFormat. ParseReadingText and
 * StatusCodeToValue turn stored text back into a reading or code, and the remaining functions
 * format, check or round values for settings and entry.
 */
#include "ReadingCodes.h"

#include "ProgramValues.h"
#include "RunTime.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace modGasCommon {

namespace {

// One code with its texts. nullptr: the routine does not know the code.
struct CodeTexts
{
    // The code as stored and compared; each code appears once, so findCode's first match is the
    // only one.
    int16_t code;
    const char *readingOff;
    const char *readingOn;
    const char *eventOff;
    const char *eventOn;
};

// clang-format off
constexpr CodeTexts kCodes[] = {
    {-101, "-----",      "-----",      "",            ""},
    {-102, "NORMAL",     "NORMAL",     "NORMAL",      "NORMAL"},
    {-103, "WARNING",    "WARNING",    "WARNING",     "WARNING"},
    {-104, "ALARM",      "ALARM",      "ALARM",       "ALARM"},
    {-105, "STEL",       "STEL",       "STEL",        "STEL"},
    {-106, "TWA",        "TWA",        "TWA",         "TWA"},
    {-107, "OVER",       "OVER",       "OVER",        "OVER"},
    {-118, "-----",      "-----",      "CALON",       "CALON"},
    {-121, "*****",      "*****",      "",            ""},
    {-130, "Fail(Air)",  "Fail(Air)",  "Fail(Air)",   "Fail(Air)"},
    {-131, "Fail(Span)", "Fail(Span)", "Fail(Span)",  "Fail(Span)"},
    {-132, "Fail(Sen.)", "Fail(Sen.)", "Fail(Sens.)", "Fail(Sens.)"},
    {-133, "Fail(Sen.)", "Fail(Com.)", "Fail(Sens.)", "Fail(Com.)"},
    {-134, "Fail(Sen.)", "Fail(Ram)",  "Fail(Sens.)", "Fail(Ram)"},
    {-135, "Fail(Sen.)", "Fail(Rom)",  "Fail(Sens.)", "Fail(Rom)"},
    {-136, "Fail(Sen.)", "Fail(Ext.)", "Fail(Sens.)", "Fail(Ext.)"},
    {-137, "-----",      "Fail(Fol.)", "Fail(Sens.)", "Fail(Fol.)"},
    {-150, "Fail(BAT.)", "Fail(ALK.)", "Fail(BATT.)", "Fail(ALK.)"},
    {-151, "Fail(BAT.)", "Fail(NIMH)", "Fail(BATT.)", "Fail(NIMH)"},
    {-152, "Fail(FLOW)", "Fail(FLOW)", "Fail(FLOW)",  "Fail(FLOW)"},
    {-153, "Fail(BODY)", "Fail(RAM)",  "Fail(BODY)",  "Fail(RAM)"},
    {-154, "Fail(BODY)", "Fail(ROM)",  "Fail(BODY)",  "Fail(ROM)"},
    {-155, "Fail(BODY)", "Fail(FRAM)", "Fail(BODY)",  "Fail(FRAM)"},
    {-156, "Fail(BODY)", "Fail(FLA.)", "Fail(BODY)",  "Fail(FLA.)"},
    {-157, "Fail(BODY)", "Fail(CLO.)", "Fail(BODY)",  "Fail(CLO.)"},
    {-158, "NORMAL",     "NORMAL",     "NORMAL",      "NORMAL"},
    {-170, "CAL ON",     "CAL ON",     "CALON",       "CALON"},
    {-171, "CAL OFF",    "CAL OFF",    "CALOFF",      "CALOFF"},
    {-172, "CLEAR",      "CLEAR",      "CLG",         "CLG"},
    {-173, "",           "",           "LEL",         "LEL"},
    {-174, "",           "",           "ppm",         "ppm"},
    {-175, "",           "",           "vol",         "vol"},
    {-176, "ELE ON",     "ELE ON",     "EL. ON",      "EL. ON"},
    {-177, "ELE OFF",    "ELE OFF",    "EL.OFF",      "EL.OFF"},
    {-178, "CAT ON",     "CAT ON",     "CATON",       "CATON"},
    {-179, "CAT OFF",    "CAT OFF",    "CATOFF",      "CATOFF"},
    {-180, "AIR",        "AIR",        "AIR",         "AIR"},
    {-193, "-WARNING",   "-WARNING",   "-WARNING",    "-WARNING"},
    {-194, "-ALARM",     "-ALARM",     "-ALARM",      "-ALARM"},
    {-195, "-STEL",      "-STEL",      "-STEL",       "-STEL"},
    {-196, "-TWA",       "-TWA",       "-TWA",        "-TWA"},
    {-197, "-OVER",      "-OVER",      "-OVER",       "-OVER"},
};
// clang-format on

const CodeTexts *findCode(double value)
{
    // The comparison is exact, so -101.0 finds its entry but -101.5 finds none.
    for (const CodeTexts &c : kCodes) {
        if (value == double(c.code))
            return &c;
    }
    return nullptr;
}

bool debugOn()
{
    // When on, the ...On columns are used, which carry the detailed failure words.
    return RunTime::isTrue(modMain::DebugMode);
}

// Readings are shown with at most three decimals; anything else as a whole number.
QString readingPattern(int16_t decimals)
{
    // For example, 2 gives "#0.00", while -101 or 5 give "#0".
    return (decimals >= 0 && decimals <= 3) ? PointFormat(decimals) : QStringLiteral("#0");
}

// A double as a single-precision reading; nullopt when it does not fit.
std::optional<float> toSingle(double v)
{
    // A NaN, an infinity or a value such as 1e40 has no float form and gives nullopt instead of
    // becoming an infinity.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return std::nullopt;
    return float(v);
}

} // namespace

std::optional<CombustibleUnit> CombustibleUnitOfCode(double code)
{
    // The stored code is compared with each unit's value: -174.0 gives Ppm, while -174.5 or -102
    // give none.
    for (const CombustibleUnit unit : {CombustibleUnit::Lel, CombustibleUnit::Ppm, CombustibleUnit::Vol})
        if (code == static_cast<int16_t>(unit))
            return unit;
    return std::nullopt;
}

QString ReadingText(float reading, int16_t decimals, float fullScale, float rangeChange,
                    int16_t altDecimals, float altFullScale, const QString &gasName,
                    bool noAltRange)
{
    // NaN and infinities are caught first; they can equal no code and cannot be formatted.
    if (!std::isfinite(reading))
        return QStringLiteral("-----");

    // Codes come before the full-scale test, so -107 shows as its word even with an unset full
    // scale.
    if (const CodeTexts *c = findCode(reading))
        return QString::fromLatin1(debugOn() ? c->readingOn : c->readingOff);
    // Raw wire counts of a reading that was never decoded show like their codes.
    if (reading == 56797.0f)
        return QStringLiteral("*****");
    if (reading == 65278.0f || reading == 65535.0f)
        return QStringLiteral("-----");

    // A full scale of -101 is unset, so no range change is possible and the number shows plainly.
    if (fullScale == -101.0f) {
        if (decimals == -101)
            return QStringLiteral("-----");
        return RunTime::formatSingle(reading, readingPattern(decimals));
    }
    // Written as !(reading > fullScale) so that a reading equal to the full scale stays on the
    // first range.
    if (!(reading > fullScale) || noAltRange)
        return RunTime::formatSingle(reading, readingPattern(decimals));

    // Above the full scale: show the reading on the second range when there is one.
    if (altFullScale <= 0.0f || rangeChange == -101.0f || rangeChange == 0.0f)
        return QStringLiteral("OVER");
    // Example: fullScale 100, rangeChange 10, altFullScale 50 give a limit of 50 / 10 * 100 = 500,
    // so a reading of 600 shows "OVER".
    const float limit = altFullScale / rangeChange * fullScale;
    if (reading > limit)
        return QStringLiteral("OVER");

    // The offset is 2 for "IBU" exactly and for "HC" with blanks trimmed; every other gas name
    // gives 0.
    const float offset =
        (gasName == QLatin1String("IBU") || RunTime::trim(gasName) == QLatin1String("HC")) ? 2.0f
                                                                                          : 0.0f;
    // With the numbers above, a reading of 250 becomes 250 * 10 / 100 = 25, and altDecimals 1
    // shows it as "25.0".
    const float x = (reading + offset) * rangeChange / fullScale;
    // The product can overflow float when rangeChange is large, and an infinity cannot be
    // formatted.
    if (!std::isfinite(x))
        return QStringLiteral("OVER");

    // An altDecimals of 0 or outside 1 to 3 is rounded through the "#0" pattern rather than cut.
    if (altDecimals < 1 || altDecimals > 3)
        return RunTime::formatSingle(x, QStringLiteral("#0"));
    // Cut toward zero (not rounded) to the second range's decimals.
    const float cut = float(CutToDecimals(double(x), altDecimals));
    return RunTime::formatSingle(cut, PointFormat(altDecimals));
}

double CutToDecimals(double x, int16_t decimals)
{
    // scale stays 0 only on the default branch, which returns before it is used.
    double scale = 0.0;
    switch (decimals) {
    case 1: scale = 10.0; break;
    case 2: scale = 100.0; break;
    case 3: scale = 1000.0; break;
    default: return x;
    }
    const double scaled = x * scale;
    const double nearest = std::round(scaled);
    // A single-precision result carries a relative error of a few FLT_EPSILON; within that
    // distance the value is the step itself and must not drop to the step below.
    if (std::fabs(scaled - nearest) <= std::fabs(scaled) * 4.0 * double(FLT_EPSILON))
        return nearest / scale;
    // Example: 4.27 at 1 decimal gives 42.7, which is too far from 43, so trunc gives 42 and the
    // result is 4.2; -4.27 gives -4.2, toward zero.
    return std::trunc(scaled) / scale;
}

QString EventCodeText(int32_t code)
{
    // The int is widened to double to share findCode. Codes with empty event texts, such as -101
    // and -121, give the same empty text as unknown codes.
    if (const CodeTexts *c = findCode(double(code)))
        return QString::fromLatin1(debugOn() ? c->eventOn : c->eventOff);
    return QString();
}

float ParseReadingText(const QString &text)
{
    // A number is tried first, so "1e3" parses as 1000 rather than by its letters; a value beyond
    // float range gives -101.
    if (const std::optional<double> n = RunTime::parseNumber(text))
        return toSingle(*n).value_or(float(ReadingCode::NoValue));

    // "  overload" becomes "OVE" and gives -107, while "al" becomes "AL" and matches nothing.
    const QString word = RunTime::trim(text).left(3).toUpper();
    struct Word
    {
        const char *word;
        int16_t code;
    };
    static constexpr Word kWords[] = {
        {"OVE", ReadingCode::Over},  {"FAI", ReadingCode::Fail}, {"WAR", ReadingCode::Warning},
        {"ALR", ReadingCode::Alarm}, {"STE", ReadingCode::Stel}, {"TWA", ReadingCode::Twa},
        {"MAX", ReadingCode::Max},   {"MIN", ReadingCode::Min},  {"NOR", ReadingCode::Normal},
    };
    for (const Word &w : kWords) {
        if (word == QLatin1String(w.word))
            return float(w.code);
    }
    return float(ReadingCode::NoValue);
}

int16_t StatusCodeToValue(const QString &text)
{
    const std::optional<double> n = RunTime::parseNumber(text);
    // A text that is no number gives 0, not -101; callers can tell "not a number" apart from
    // "unknown event".
    if (!n)
        return 0;
    // Rounded in 32-bit range, so a large event number is simply unknown.
    const std::optional<int32_t> e = RunTime::clng(*n);
    if (!e)
        return ReadingCode::NoValue;
    const int32_t v = *e;
    // Each band counts down from its base code: 3 gives -105, 7 gives -194, 20 gives -134 and 58
    // gives -180.
    if (v >= 0 && v <= 5)
        return int16_t(-102 - v);
    if (v >= 6 && v <= 10)
        return int16_t(-193 - (v - 6));
    if (v >= 16 && v <= 23)
        return int16_t(-130 - (v - 16));
    if (v >= 32 && v <= 40)
        return int16_t(-150 - (v - 32));
    if (v >= 48 && v <= 58)
        return int16_t(-170 - (v - 48));
    return ReadingCode::NoValue;
}

QString PointFormat(int16_t decimals)
{
    // Example: 3 gives "#0.000". Callers that need a usable pattern keep decimals within 0 to 3
    // before calling.
    if (decimals < 0 || decimals > 9)
        return QString();
    if (decimals == 0)
        return QStringLiteral("#0");
    return QStringLiteral("#0.") + QString(decimals, QLatin1Char('0'));
}

QString FormatValue(float value, int16_t decimals)
{
    // Negative values and NaN show "-----", so the -101 no-value code never prints as a number.
    if (!std::isfinite(value) || value < 0.0f)
        return QStringLiteral("-----");
    const QString pattern = (decimals >= 1 && decimals <= 3) ? PointFormat(decimals)
                                                             : QStringLiteral("#0");
    return RunTime::formatSingle(value, pattern);
}

QString OverText(const QString &text, float fullScale)
{
    if (fullScale == -101.0f)
        return QStringLiteral("-----");
    const std::optional<double> n = RunTime::parseNumber(text);
    if (!n)
        return text;
    // Compared as the single-precision reading it would become, so a text equal to the
    // full scale is not above it. A number beyond single range is above any full scale.
    const double v = *n;
    // A number beyond float range becomes ±FLT_MAX. The positive one exceeds any finite full
    // scale, and the negative one fails the test for 0 or more, so both give "OVER".
    const float reading = toSingle(v).value_or(v < 0 ? -FLT_MAX : FLT_MAX);
    if (reading >= 0.0f && reading <= fullScale)
        return text;
    return QStringLiteral("OVER");
}

float RoundToStep(float value, float step)
{
    // Only +INFINITY is caught here; -INFINITY falls into the negative branch and gives 0.
    if (std::isnan(value) || value == INFINITY)
        return float(ReadingCode::NoValue);
    if (value < 0.0f)
        return 0.0f;
    // The test is written as !(step > 0) so that a NaN step also counts as no rounding.
    if (!(step > 0.0f) || !std::isfinite(step))
        return value;

    const float quotient = value / step;
    const std::optional<int32_t> n = RunTime::clng(double(quotient));
    if (!n)
        return float(ReadingCode::NoValue);
    // Example: 0.27 with step 0.05 gives a quotient of 5.4, rounded to 5, and a result of 0.25.
    const float result = float(*n) * step;
    if (!std::isfinite(result))
        return float(ReadingCode::NoValue);
    return result;
}

int16_t DecimalsOf(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    // Counts every character after the first dot: "12.50" gives 2 and "1.2.3" gives 3. The cap
    // keeps the int16_t cast from wrapping.
    return int16_t(std::min<qsizetype>(text.size() - dot - 1, INT16_MAX));
}

} // namespace modGasCommon
