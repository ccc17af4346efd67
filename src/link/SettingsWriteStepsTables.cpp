// Upload steps of the command lists, the gas conversion tables and the PID sensor table.

#include "SettingsWriteSteps.h"

#include "ConversionGasEntry.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "SettingsWords.h"
#include "WireValues.h"
#include "clsInstrument.h"

#include <cmath>

namespace
{

using SettingsWords::False;
using R = const clsInstrument &;
using W = clsInstrument &;

using SettingsWords::named;

// Gives the fixed bound N of a list step, the same for every instrument; the G1 step, whose bound
// is 4 or 5, shows the bound is the last index sent.
template <int16_t N> int16_t upTo(const clsInstrument &)
{
    return N;
}

// An alarm point of a conversion table row: a whole count, or the code it stands for.
void alarmPoint(WriteFields &f, float value, const QString &what)
{
    // The three sentinel values are compared exactly and sent as fixed four-character fields,
    // since hex4 refuses any negative count. Every other value goes through hex4's float overload,
    // which rounds halves to even: 12.5 becomes the count 12 and 13.5 becomes 14.
    if (value == -121.0f)
        f.literal("DDDD");
    else if (value == -118.0f)
        f.literal("FEFE");
    else if (value == -101.0f)
        f.literal("FFFF");
    else
        f.hex4(value, what);
}

// The voltage of a conversion table row as a plain decimal number with "." as separator.
void voltage(WriteFields &f, float value, const QString &what)
{
    // A NaN or infinite voltage is refused before it is turned into text.
    if (!std::isfinite(value)) {
        f.refuse(what, QStringLiteral("the value is not a number."));
        return;
    }
    const QString text = RunTime::singleText(value);
    // RunTime::singleText may write an exponent, which the field cannot carry, so such a text is
    // refused; a plain text such as "1.25" still passes the sendable-text check of text().
    if (text.contains(QLatin1Char('E')))
        f.refuse(what, QStringLiteral("%1 has no plain decimal form.").arg(text));
    else
        f.text(text, what);
}

// The eleven fields of one range of a PID entry (r 0 the high range, 1 the low range).
WriteFrame pidRangeFrame(const char *code, R r, int16_t i, int16_t range)
{
    // d, the decimal places of this entry and range, serves as the decimals of all six readings in
    // the frame and is also sent as a field of its own.
    const int16_t d = r.PIDPoint(i, range);
    // Suffix naming the cell in a refusal: entry 3, range 1 gives "(3,1)", so a fault reads
    // "PIDWarn(3,1): ...".
    const QString at = QStringLiteral("(%1,%2)").arg(i).arg(range);
    WriteFields f(code);
    // Fields in order: entry number as one byte, full scale, decimals, unit code, resolution
    // count, then PIDWarn, PIDAlarm, PIDStel, PIDTwa, PIDAutoCal and the factor.
    f.hex2(i, named("PID entry", i))
        .wire(r.PIDFullScale(i, range), d, QStringLiteral("PIDFullScale") + at)
        .decimal(d)
        .decimal(modGasCommon::UnitCode(r.PIDUnit(i, range)));
    // The resolution as a count of the last decimal place, in one byte.
    const double steps = double(r.PIDDigit(i, range)) / std::pow(0.1, double(d));
    // Dividing by 0.1 to the power d turns the resolution into steps of the last decimal place:
    // 0.05 with d = 2 gives about 5, which clng rounds to 5 and sends as "05". An empty result is
    // refused, and a count above 255 is refused by hex2.
    const std::optional<int32_t> count = RunTime::clng(steps);
    if (!count)
        f.refuse(QStringLiteral("PIDDigit") + at, QStringLiteral("the resolution has no whole count."));
    else
        f.hex2(*count, QStringLiteral("PIDDigit") + at);
    // The five limit readings share the decimals d of the full scale.
    f.wire(r.PIDWarn(i, range), d, QStringLiteral("PIDWarn") + at)
        .wire(r.PIDAlarm(i, range), d, QStringLiteral("PIDAlarm") + at)
        .wire(r.PIDStel(i, range), d, QStringLiteral("PIDStel") + at)
        .wire(r.PIDTwa(i, range), d, QStringLiteral("PIDTwa") + at)
        .wire(r.PIDAutoCal(i, range), d, QStringLiteral("PIDAutoCal") + at);
    // A factor left without a value (-121, "*****" in the Detail Settings PID grid) goes as
    // the four low hexadecimal digits of -121; any other factor is a count from 0 up.
    if (r.PIDFactor(i, range) == float(modGasCommon::ReadingCode::NotUsed))
        f.literal("FF87");
    else
        f.hex4(r.PIDFactor(i, range), QStringLiteral("PIDFactor") + at);
    // After any refusal above, the frame has empty text and carries only the first fault.
    return f.frame();
}

// An invalid flag for either table makes both LI and LJ report invalid, as the two steps share
// this test; LI carries range 1 and LJ range 0 of each entry.
bool pidTableRefused(R r)
{
    return r.invalidLI() != 0 || r.invalidLJ() != 0;
}

} // namespace

// Builds the upload steps for the lists and tables. listed takes step number, code, first index, a
// bound callable, then a per-entry change test, clear and frame builder called with the entry
// index, and optionally an invalid test; the single steps send one frame for several values and
// clear all their flags together.
QList<SettingsWriteStep> SettingsWriteSteps::tableSteps()
{
    return {
        // User and station lists: the 1-based entry number, then the ID in 16 characters.
        listed(
            1, "XZ", 0, upTo<31>, [](R r, int16_t i) { return r.Change_XZ_(i) != 0; },
            [](W r, int16_t i) { r.setChange_XZ_(i, False); },
            [](R r, int16_t i) {
                // The entry number goes out 1-based, unlike the 0-based indexes of LB, LA and LS:
                // index 0 is sent as "01" and the last index 31 as "20".
                return WriteFields("XZ")
                    .hex2(i + 1, named("XZ_", i))
                    .padded(r.XZ_(i), 16, named("XZ_", i))
                    .frame();
            }),
        listed(
            2, "XS", 0, upTo<127>, [](R r, int16_t i) { return r.Change_XS_(i) != 0; },
            [](W r, int16_t i) { r.setChange_XS_(i, False); },
            [](R r, int16_t i) {
                // Station entries run to index 127, so the largest entry number is 128, "80",
                // still within hex2's one byte.
                return WriteFields("XS")
                    .hex2(i + 1, named("XS_", i))
                    .padded(r.XS_(i), 16, named("XS_", i))
                    .frame();
            }),
        single(
            36, "HH", [](R r, int16_t) { return r.Change_HH_(0) != 0 || r.Change_HH_(1) != 0; },
            [](W r, int16_t) {
                // Both HH flags drop because both values were sent in the one frame.
                r.setChange_HH_(0, False);
                r.setChange_HH_(1, False);
            },
            [](R r, int16_t) {
                return WriteFields("HH")
                    .hex2(r.HH_(0), named("HH_", 0))
                    .hex2(r.HH_(1), named("HH_", 1))
                    .frame();
            }),
        single(
            37, "HE",
            [](R r, int16_t) { return r.Change_HE_(0) != 0 || r.Change_HE_(1) != 0 || r.Change_HE_(2) != 0; },
            [](W r, int16_t) {
                for (int16_t k = 0; k <= 2; ++k)
                    r.setChange_HE_(k, False);
            },
            [](R r, int16_t) {
                return WriteFields("HE")
                    .hex2(r.HE_(0), named("HE_", 0))
                    .hex2(r.HE_(1), named("HE_", 1))
                    .hex2(r.HE_(2), named("HE_", 2))
                    .frame();
            },
            [](R r) { return r.invalidHE_() != 0; }),
        // Entry 5 exists only on instruments that answer its read; entry 6 is never written.
        listed(
            48, "G1", 0, [](R r) { return int16_t(r.invalidG1() != 0 ? 4 : 5); },
            [](R r, int16_t i) { return r.Change_G1_(i) != 0; },
            [](W r, int16_t i) { r.setChange_G1_(i, False); },
            [](R r, int16_t i) {
                // G1 sends its index in decimal, not hexadecimal, followed by the text padded or
                // cut to 20 characters.
                return WriteFields("G1").decimal(i).padded(r.G1_(i), 20, named("G1_", i)).frame();
            }),
        listed(
            49, "LO", 0, upTo<4>, [](R r, int16_t i) { return r.Change_LO_(i) != 0; },
            [](W r, int16_t i) { r.setChange_LO_(i, False); },
            [](R r, int16_t i) {
                // The int32_t conversion selects hex4's integer overload, so LO_fc skips the float
                // overload's rounding of halves to even; the index goes out in decimal.
                return WriteFields("LO")
                    .decimal(i)
                    .padded(r.LO_longname(i), ConversionGasEntry::LongNameWidth, named("LO_longname", i))
                    .padded(r.LO_name(i), ConversionGasEntry::NameWidth, named("LO_name", i))
                    .hex4(int32_t(r.LO_fc(i)), named("LO_fc", i))
                    .frame();
            },
            [](R r) { return r.invalidLO_() != 0; }),
        single(
            50, "FL",
            [](R r, int16_t) {
                // Any of the four FL flags triggers the step, which then sends all four values as
                // four-digit counts.
                for (int16_t k = 0; k <= 3; ++k) {
                    if (r.Change_FL_(k) != 0)
                        return true;
                }
                return false;
            },
            [](W r, int16_t) {
                for (int16_t k = 0; k <= 3; ++k)
                    r.setChange_FL_(k, False);
            },
            [](R r, int16_t) {
                WriteFields f("FL");
                for (int16_t k = 0; k <= 3; ++k)
                    f.hex4(r.FL_(k), named("FL_", k));
                return f.frame();
            },
            [](R r) { return r.invalidFL_() != 0; }),
        listed(
            53, "LB", 0, upTo<29>, [](R r, int16_t i) { return r.Change_LB_(i) != 0; },
            [](W r, int16_t i) { r.setChange_LB_(i, False); },
            [](R r, int16_t i) {
                // LB sends its 0-based index as one byte, then the two names at the
                // ConversionGasEntry widths and the factor as an integer count.
                return WriteFields("LB")
                    .hex2(i, named("LB_", i))
                    .padded(r.LB_longname(i), ConversionGasEntry::LongNameWidth, named("LB_longname", i))
                    .padded(r.LB_name(i), ConversionGasEntry::NameWidth, named("LB_name", i))
                    .hex4(int32_t(r.LB_fc(i)), named("LB_fc", i))
                    .frame();
            },
            [](R r) { return r.invalidLB_() != 0; }),
        listed(
            54, "LA", 0, upTo<34>, [](R r, int16_t i) { return r.Change_LA_(i) != 0; },
            [](W r, int16_t i) { r.setChange_LA_(i, False); },
            [](R r, int16_t i) {
                // Five fields: index, warning and alarm points (sentinels as literals), ratio as a
                // count, voltage as plain decimal text.
                WriteFields f("LA");
                f.hex2(i, named("LA_", i));
                alarmPoint(f, r.LA_warn(i), named("LA_warn", i));
                alarmPoint(f, r.LA_alarm(i), named("LA_alarm", i));
                f.hex4(r.LA_ratio(i), named("LA_ratio", i));
                voltage(f, r.LA_volt(i), named("LA_volt", i));
                return f.frame();
            },
            [](R r) { return r.invalidLA_() != 0; }),
        listed(
            55, "LS", 0, upTo<16>, [](R r, int16_t i) { return r.Change_PIDName(i) != 0; },
            [](W r, int16_t i) { r.setChange_PIDName(i, False); },
            [](R r, int16_t i) {
                // The long name is padded or cut to 20 characters and the short name to 3.
                return WriteFields("LS")
                    .hex2(i, named("PID entry", i))
                    .padded(r.PIDLongName(i), 20, named("PIDLongName", i))
                    .padded(r.PIDName(i), 3, named("PIDName", i))
                    .frame();
            }),
        listed(
            56, "LI", 0, upTo<16>, [](R r, int16_t i) { return r.Change_PIDSpec(i, 1) != 0; },
            [](W r, int16_t i) { r.setChange_PIDSpec(i, 1, False); },
            [](R r, int16_t i) { return pidRangeFrame("LI", r, i, 1); }, pidTableRefused),
        listed(
            57, "LJ", 0, upTo<16>, [](R r, int16_t i) { return r.Change_PIDSpec(i, 0) != 0; },
            [](W r, int16_t i) { r.setChange_PIDSpec(i, 0, False); },
            [](R r, int16_t i) { return pidRangeFrame("LJ", r, i, 0); }, pidTableRefused),
    };
}
