// Upload steps of the per-channel settings: seven-field lists of channels 0 to 6 and
// four-field lists of channels 0, 4, 5 and 6.

#include "SettingsWriteSteps.h"

#include "RunTime.h"
#include "SettingsWords.h"
#include "WireValues.h"
#include "clsInstrument.h"

#include <cmath>

namespace
{

using SettingsWords::False;
constexpr int16_t NoChannel = 16; // GasType of an absent channel, sent as "@"
using R = const clsInstrument &;
using W = clsInstrument &;

// The channels of the four-field lists.
constexpr int16_t OuterChannels[] = {0, 4, 5, 6};

using SettingsWords::named;

// Stops at the first of channels 0 to 6 whose flag word is nonzero; any nonzero word counts as
// raised, not only True.
template <class Get> bool anyOfSeven(Get get)
{
    for (int16_t c = 0; c < 7; ++c) {
        if (get(c) != 0)
            return true;
    }
    return false;
}

// Looks at channels 0, 4, 5 and 6 only, so a flag raised on channels 1 to 3 alone never takes a
// four-field step.
template <class Get> bool anyOuter(Get get)
{
    for (int16_t c : OuterChannels) {
        if (get(c) != 0)
            return true;
    }
    return false;
}

// Every four-field step also lowers through this, so the flags of channels 1 to 3 are cleared with
// the others once the frame is accepted.
template <class Set> void lowerSeven(Set set)
{
    for (int16_t c = 0; c < 7; ++c)
        set(c);
}

// The span value of a channel: for the catalytic type 0 the instrument takes it in counts
// of its sensor ratio, AutoCalib / (GasFullScale / FL_(0)).
WriteFrame spanFrame(R r, int16_t)
{
    // One field per channel 0 to 6, in channel order; a refused channel goes to refuse and the
    // continue skips its wire call.
    WriteFields f("SA");
    for (int16_t c = 0; c < 7; ++c) {
        float v = r.AutoCalib(c);
        if (r.GasType(c) == 0) {
            // The sensor ratio is FL_(0) rounded by RunTime::clng; when it gives no value, q is 0
            // and the channel is refused. Example: full scale 100 and FL_(0) 4 give q 25, so a
            // span of 50 is sent as 2.
            const std::optional<int32_t> ratio = RunTime::clng(double(r.FL_(0)));
            const double q = ratio ? double(r.GasFullScale(c)) / double(*ratio) : 0.0;
            // A full scale of 0 gives q 0, and a ratio of 0 gives an infinite or NaN quotient;
            // both are refused instead of being sent as a count.
            if (q == 0.0 || !std::isfinite(q)) {
                f.refuse(named("AutoCalib", c),
                         QStringLiteral("no span count without a full scale and a sensor ratio (FL_(0))."));
                continue;
            }
            // Channels of any other type send AutoCalib unchanged, with their own GasPoint.
            v = float(double(v) / q);
        }
        f.wire(v, r.GasPoint(c), named("AutoCalib", c));
    }
    return f.frame();
}

// The resolution travels as the last two digits of its wire text, so only counts up to
// 255 (and the reading codes) can be sent.
WriteFrame resolutionFrame(R r, int16_t)
{
    // Four fields, one for each of the channels 0, 4, 5 and 6, in that order.
    WriteFields f("GD");
    for (int16_t c : OuterChannels) {
        // Encoding faults are reported with the text WireFaultText gives, and the channel is
        // skipped.
        const modGasCommon::WireText t = modGasCommon::EncodeWireValue(r.GasDesit(c), r.GasPoint(c));
        if (!t.ok()) {
            f.refuse(named("GasDesit", c), modGasCommon::WireFaultText(t.fault));
            continue;
        }
        // The three reading-code texts pass whole. Any other text must start with "00", so "0123"
        // is refused while "00C8" passes.
        const bool code = t.text == QLatin1String("DDDD") || t.text == QLatin1String("FEFE") ||
                          t.text == QLatin1String("FFFF");
        if (!code && !t.text.startsWith(QLatin1String("00"))) {
            f.refuse(named("GasDesit", c),
                     QStringLiteral("the count %1 does not fit two digits.").arg(t.text));
            continue;
        }
        // Only the last two characters go out: "00C8" becomes "C8", and "FEFE" becomes "FE".
        f.literal(t.text.right(2).toLatin1().constData());
    }
    return f.frame();
}

} // namespace

// A seven-field list of channels 0 to 6 under the channel flags Flag(0) to (6).
#define QUARDO_SEVEN(number, code, Flag, field)                                                              \
    SettingsWriteSteps::single(                                                                              \
        number, code, [](R r, int16_t) { return anyOfSeven([&r](int16_t c) { return r.Flag(c); }); },        \
        [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.set##Flag(c, False); }); },                        \
        [](R r, int16_t) {                                                                                   \
            WriteFields f(code);                                                                             \
            for (int16_t c = 0; c < 7; ++c)                                                                  \
                f.field;                                                                                     \
            return f.frame();                                                                                \
        })

// A four-field list of channels 0, 4, 5 and 6, taken by those channels' flags, lowering
// the flags of all seven channels.
#define QUARDO_OUTER(number, code, Flag, field)                                                              \
    SettingsWriteSteps::single(                                                                              \
        number, code, [](R r, int16_t) { return anyOuter([&r](int16_t c) { return r.Flag(c); }); },          \
        [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.set##Flag(c, False); }); },                        \
        [](R r, int16_t) {                                                                                   \
            WriteFields f(code);                                                                             \
            for (int16_t c : OuterChannels)                                                                  \
                f.field;                                                                                     \
            return f.frame();                                                                                \
        })

// Steps 5 to 47 of the upload, given in number order here, though assemble sorts them anyway.
QList<SettingsWriteStep> SettingsWriteSteps::channelSteps()
{
    return {
        // Channel 1 has no forced zero: "@" stands in its place.
        single(
            5, "US",
            [](R r, int16_t) { return anyOfSeven([&r](int16_t c) { return r.Change_ZeroForce(c); }); },
            [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.setChange_ZeroForce(c, False); }); },
            [](R r, int16_t) {
                // Channel 1 always sends "@", whatever ZeroForce(1) holds, yet a raised
                // Change_ZeroForce(1) still takes the step.
                WriteFields f("US");
                for (int16_t c = 0; c < 7; ++c) {
                    if (c == 1)
                        f.literal("@");
                    else
                        f.decimal(r.ZeroForce(c));
                }
                return f.frame();
            }),
        single(
            18, "IT", [](R r, int16_t) { return r.Change_GasType() != 0; },
            [](W r, int16_t) { r.setChange_GasType(False); },
            [](R r, int16_t) {
                // Taken by the one Change_GasType word rather than per-channel flags; every
                // channel's type goes out, and absent channels go out as "@".
                WriteFields f("IT");
                for (int16_t c = 0; c < 7; ++c) {
                    if (r.GasType(c) == NoChannel)
                        f.literal("@");
                    else
                        f.decimal(r.GasType(c));
                }
                return f.frame();
            }),
        QUARDO_SEVEN(19, "A1", Change_Warn, wire(r.Warning(c), r.GasPoint(c), named("Warning", c))),
        QUARDO_SEVEN(20, "A2", Change_Alarm, wire(r.Alarm(c), r.GasPoint(c), named("Alarm", c))),
        QUARDO_SEVEN(21, "AS", Change_Stel, wire(r.Stel(c), r.GasPoint(c), named("Stel", c))),
        QUARDO_SEVEN(22, "AW", Change_Twa, wire(r.Twa(c), r.GasPoint(c), named("Twa", c))),
        single(
            24, "SA",
            [](R r, int16_t) { return anyOfSeven([&r](int16_t c) { return r.Change_AutoCal(c); }); },
            [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.setChange_AutoCal(c, False); }); }, spanFrame),
        single(
            25, "UZ", [](R r, int16_t) { return anyOfSeven([&r](int16_t c) { return r.Change_Zero(c); }); },
            [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.setChange_Zero(c, False); }); },
            [](R r, int16_t) {
                // Bit c is set only when Zero(c) is exactly 1. Example: channels 0 and 2 give 1 +
                // 4 = 5; any other value leaves the bit clear.
                int32_t mask = 0;
                for (int16_t c = 0; c < 7; ++c) {
                    if (r.Zero(c) == 1)
                        mask |= 1 << c;
                }
                return WriteFields("UZ").hex2(mask, QStringLiteral("Zero")).frame();
            }),
        QUARDO_SEVEN(27, "GP", Change_GasPoint, decimal(r.GasPoint(c))),
        QUARDO_OUTER(28, "GF", Change_GasFullScale,
                     wire(r.GasFullScale(c), r.GasPoint(c), named("GasFullScale", c))),
        single(
            29, "GD", [](R r, int16_t) { return anyOuter([&r](int16_t c) { return r.Change_GasDesit(c); }); },
            [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.setChange_GasDesit(c, False); }); },
            resolutionFrame),
        QUARDO_OUTER(30, "GU", Change_GasUnit, decimal(modGasCommon::UnitCode(r.GasUnit(c)))),
        // One character per entry: "0" for 0, "1" for 1 and so on up to "~" for 78.
        // One character per entry: code 48 + the value, "0" for 0 up to "~" for 78.
        single(
            31, "UG", [](R r, int16_t) { return anyOfSeven([&r](int16_t c) { return r.Change_UG_(c); }); },
            [](W r, int16_t) { lowerSeven([&r](int16_t c) { r.setChange_UG_(c, False); }); },
            [](R r, int16_t) {
                // Example: 10 is sent as the character with code 58, ":". A value outside 0 to 78
                // is refused for its channel.
                WriteFields f("UG");
                for (int16_t c = 0; c < 7; ++c) {
                    const int16_t v = r.UG_(c);
                    if (v < 0 || v > 78)
                        f.refuse(named("UG_", c),
                                 QStringLiteral("%1 has no character to send (0 to 78).").arg(v));
                    else
                        f.text(QString(QChar(char16_t(48 + v))), named("UG_", c));
                }
                return f.frame();
            }),
        // Ranges 1 to 3 travel as the bits 2, 4 and 8 of one hexadecimal digit.
        single(
            43, "LR",
            [](R r, int16_t) {
                // Only ranges 1 to 3 take the step, but the lowering clears the flags of 0 to 7,
                // so raised flags of ranges 0 and 4 to 7 are dropped with it.
                return r.Change_AltRng(1) != 0 || r.Change_AltRng(2) != 0 || r.Change_AltRng(3) != 0;
            },
            [](W r, int16_t) {
                for (int16_t k = 0; k <= 7; ++k)
                    r.setChange_AltRng(k, False);
            },
            [](R r, int16_t) {
                // Bit k for range k: ranges 1 and 3 give 2 + 8 = 10, one digit "A"; range 2 alone
                // gives 4.
                int16_t mask = 0;
                for (int16_t k = 1; k <= 3; ++k) {
                    if (r.AltRng(k) == 1)
                        mask = int16_t(mask | (1 << k));
                }
                return WriteFields("LR").hex(mask).frame();
            }),
        // Range of the sub-board channels 4 to 6: the PID small range (type 5) or the IR
        // auto range (type 4).
        single(
            46, "FF",
            [](R r, int16_t) {
                // The IR range flag or the PID small-range flag of any channel 4 to 6 takes the
                // step.
                return r.Change_IRRange() != 0 || r.Change_PIDSmallRange(4) != 0 ||
                       r.Change_PIDSmallRange(5) != 0 || r.Change_PIDSmallRange(6) != 0;
            },
            [](W r, int16_t) {
                for (int16_t c = 4; c <= 6; ++c)
                    r.setChange_PIDSmallRange(c, False);
                r.setChange_IRRange(False);
            },
            [](R r, int16_t) {
                // IRRange goes first, then one field for each of channels 4 to 6, chosen by that
                // channel's type; any other type sends "0".
                WriteFields f("FF");
                f.decimal(r.IRRange());
                for (int16_t c = 4; c <= 6; ++c) {
                    if (r.GasType(c) == 5)
                        f.decimal(r.PIDSmallRange(c));
                    else if (r.GasType(c) == 4)
                        f.decimal(r.AutoRange(c));
                    else
                        f.literal("0");
                }
                return f.frame();
            },
            [](R r) { return r.invalidFF() != 0; }),
        single(
            47, "GN",
            [](R r, int16_t) {
                // Channel names 1 to 3 are not sent, yet lowerSeven still clears their flags after
                // acceptance.
                return anyOuter([&r](int16_t c) { return r.Change_GasName(c); }) ||
                       r.Change_CATOther() != 0 || r.Change_TCOther() != 0;
            },
            [](W r, int16_t) {
                lowerSeven([&r](int16_t c) { r.setChange_GasName(c, False); });
                r.setChange_CATOther(False);
                r.setChange_TCOther(False);
            },
            [](R r, int16_t) {
                // Six fields of width 3, in this order: channel 0, CATOther, channels 4 to 6, then
                // TCOther.
                return WriteFields("GN")
                    .padded(r.GasName(0), 3, named("GasName", 0))
                    .padded(r.CATOther(), 3, QStringLiteral("CATOther"))
                    .padded(r.GasName(4), 3, named("GasName", 4))
                    .padded(r.GasName(5), 3, named("GasName", 5))
                    .padded(r.GasName(6), 3, named("GasName", 6))
                    .padded(r.TCOther(), 3, QStringLiteral("TCOther"))
                    .frame();
            },
            [](R r) { return r.invalidGN() != 0; }),
    };
}

#undef QUARDO_SEVEN
#undef QUARDO_OUTER
