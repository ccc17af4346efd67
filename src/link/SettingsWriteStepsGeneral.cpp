// Upload steps of the identity texts and the instrument-wide settings.

#include "SettingsWriteSteps.h"

#include "SettingsWords.h"
#include "WireValues.h"
#include "clsInstrument.h"

namespace
{

using SettingsWords::False;
using R = const clsInstrument &;
using W = clsInstrument &;

// Any non-zero flag counts as set, so a change flag holding some value other than the exact True
// still triggers its step; step 63 below instead compares with kTrue.
bool raised(int16_t flag)
{
    return flag != 0;
}

// Builds the XP frame from the trend interval and ignores the index argument. The seconds go out
// as the instrument's interval code in decimal, so a setting that maps to code 0 is accepted only
// when it really is 5 s: if 7 s maps to 0, the frame has empty text and the fault "Intervals: 7 s
// is no trend interval of the instrument.".
WriteFrame intervalFrame(R r, int16_t)
{
    const int16_t seconds = r.Intervals();
    WriteFields f("XP");
    // Code 0 stands for 5 s; every other number of seconds without a code would be sent
    // as 5 s.
    if (modGasCommon::IntervalToIndex(seconds) == 0 && seconds != 5)
        return f
            .refuse(QStringLiteral("Intervals"),
                    QStringLiteral("%1 s is no trend interval of the instrument.").arg(seconds))
            .frame();
    // The code is looked up a second time here; for 5 s the text is "XP,W,0".
    return f.decimal(modGasCommon::IntervalToIndex(seconds)).frame();
}

} // namespace

// One setting, one flag, one field of the given encoding.
#define QUARDO_ONE_FIELD(number, code, Value, Flag, encode)                                                  \
    SettingsWriteSteps::single(                                                                              \
        number, code, [](R r, int16_t) { return raised(r.Flag()); },                                         \
        [](W r, int16_t) { r.set##Flag(False); },                                                            \
        [](R r, int16_t) { return WriteFields(code).encode.frame(); })

// Builds the upload steps for the instrument-wide settings, each as single(step number, command
// code, a test of the change flags, a callable that lowers them, the frame builder, and sometimes
// a last callable reading an invalid flag of the instrument). Most steps use QUARDO_ONE_FIELD for
// the shape of one flag and one field; the others tie several settings to one frame. Step numbers
// ascend with gaps, and in every step the frame is built under the same code as the code argument.
QList<SettingsWriteStep> SettingsWriteSteps::generalSteps()
{
    // The padded identity texts go out at exactly 20 characters: a serial number "QD1234" is
    // followed by 14 blanks, and a longer one loses everything past character 20.
    return {
        QUARDO_ONE_FIELD(3, "IN", SerialNo, Change_SerialNo,
                         padded(r.SerialNo(), 20, QStringLiteral("SerialNo"))),
        QUARDO_ONE_FIELD(4, "HN", DummySerial, Change_DummySerial,
                         padded(r.DummySerial(), 20, QStringLiteral("DummySerial"))),
        QUARDO_ONE_FIELD(6, "AP", AlarmMode, Change_AlarmMode, decimal(r.AlarmMode())),
        single(
            7, "XP", [](R r, int16_t) { return raised(r.Change_Interval()); },
            [](W r, int16_t) { r.setChange_Interval(False); }, intervalFrame),
        QUARDO_ONE_FIELD(8, "XI", DispID, Change_DispID, flag(r.DispID())),
        QUARDO_ONE_FIELD(9, "SD", DispCalLimit, Change_DispCalLimit, flag(r.DispCalLimit())),
        QUARDO_ONE_FIELD(10, "SM", CalCheck, Change_CalCheck, decimal(r.CalCheck())),
        QUARDO_ONE_FIELD(11, "SC", CalLimit, Change_CalLimit, hexWord(r.CalLimit())),
        QUARDO_ONE_FIELD(12, "XL", LunchBreak, Change_LunchBreak, decimal(r.LunchBreak())),
        QUARDO_ONE_FIELD(13, "XA", AlarmSilence, Change_AlarmSilence, decimal(r.AlarmSilence())),
        QUARDO_ONE_FIELD(14, "XB", Confermation, Change_Confermation, decimal(r.Confermation())),
        QUARDO_ONE_FIELD(15, "XW", LogOverWrite, Change_LogOverWrite, decimal(r.LogOverWrite())),
        QUARDO_ONE_FIELD(16, "XT", LcdBackLight, Change_LcdBackLight,
                         hex2(r.LcdBackLight(), QStringLiteral("LcdBackLight"))),
        QUARDO_ONE_FIELD(17, "UL", LcdContrast, Change_LcdContrast, hex(r.LcdContrast())),
        single(
            23, "WB",
            [](R r, int16_t) {
                // One frame carries three settings, so a change to any one of them resends all
                // three with their current values.
                return raised(r.Change_LBmode()) || raised(r.Change_BarHoleTime()) ||
                       raised(r.Change_LeakBeep());
            },
            [](W r, int16_t) {
                // All three flags drop together because the frame just built carried every one of
                // the three values.
                r.setChange_LBmode(False);
                r.setChange_BarHoleTime(False);
                r.setChange_LeakBeep(False);
            },
            [](R r, int16_t) {
                // Field order is mode, bar-hole time, leak beep, each in decimal; the WB,W echo
                // check compares these same positions.
                return WriteFields("WB")
                    .decimal(r.LBMode())
                    .decimal(r.BarHoleTime())
                    .decimal(r.LeakBeep())
                    .frame();
            },
            [](R r) { return raised(r.invalidWB()); }),
        QUARDO_ONE_FIELD(26, "AT", AlarmO2, Change_AlarmO2, decimal(r.AlarmO2())),
        QUARDO_ONE_FIELD(32, "UJ", SpecType, Change_SpecType, text(r.SpecType(), QStringLiteral("SpecType"))),
        single(
            33, "LP", [](R r, int16_t) { return raised(r.Change_HCMode()) || raised(r.Change_CurrHc()); },
            [](W r, int16_t) {
                // Both flags drop because the LP frame always sends HcMode then CurrHc together.
                r.setChange_HCMode(False);
                r.setChange_CurrHc(False);
            },
            [](R r, int16_t) { return WriteFields("LP").decimal(r.HcMode()).decimal(r.CurrHc()).frame(); },
            [](R r) { return raised(r.invalidLP()); }),
        QUARDO_ONE_FIELD(34, "XC", LogaClear, Change_logaClear, decimal(r.LogaClear())),
        single(
            35, "AC",
            [](R r, int16_t) {
                // A change to any of the four points triggers the AC step; all four are sent
                // together, the ppm pair with the decimals of GasPoint(7) and the volume pair with
                // those of GasPoint(8).
                return raised(r.Change_CATppm1()) || raised(r.Change_CATppm2()) ||
                       raised(r.Change_CATvol1()) || raised(r.Change_CATvol2());
            },
            [](W r, int16_t) {
                r.setChange_CATppm1(False);
                r.setChange_CATppm2(False);
                r.setChange_CATvol1(False);
                r.setChange_CATvol2(False);
            },
            [](R r, int16_t) {
                // The ppm points are whole numbers held in 32 bits, sent as readings.
                return WriteFields("AC")
                    .wire(float(r.CATppm1st()), r.GasPoint(7), QStringLiteral("CATppm1st"))
                    .wire(float(r.CATppm2nd()), r.GasPoint(7), QStringLiteral("CATppm2nd"))
                    .wire(r.CATvol1st(), r.GasPoint(8), QStringLiteral("CATvol1st"))
                    .wire(r.CATvol2nd(), r.GasPoint(8), QStringLiteral("CATvol2nd"))
                    .frame();
            }),
        QUARDO_ONE_FIELD(38, "SJ", AutoZero, Change_AutoZero, decimal(r.AutoZero())),
        QUARDO_ONE_FIELD(39, "LF", ConvFc, Change_ConvFc, decimal(r.ConvFc())),
        QUARDO_ONE_FIELD(40, "UV", LogoDisp, Change_LogoDisp, decimal(r.LogoDisp())),
        single(
            41, "XE", [](R r, int16_t) { return raised(r.Change_MEDisp()) || raised(r.Change_AliveDisp()); },
            [](W r, int16_t) {
                // Both display flags clear together, as the XE frame always carries MEDisp then
                // AliveDisp.
                r.setChange_MEDisp(False);
                r.setChange_AliveDisp(False);
            },
            [](R r, int16_t) {
                return WriteFields("XE").decimal(r.MEDisp()).decimal(r.AliveDisp()).frame();
            }),
        QUARDO_ONE_FIELD(42, "XD", RemainTimeDisp, Change_RemainTimeDisp, decimal(r.RemainTimeDisp())),
        QUARDO_ONE_FIELD(44, "AL", UsePasswd, Change_UsePasswd, decimal(r.UsePasswd())),
        QUARDO_ONE_FIELD(45, "AQ", Password, Change_Password, secret(r.Password(), QStringLiteral("Password"))),
        QUARDO_ONE_FIELD(51, "FH", CATOtherEV, Change_CATOtherEV, decimal(r.CATOtherEV())),
        QUARDO_ONE_FIELD(52, "LN", LN_, Change_LN_, hex2(r.LN_(), QStringLiteral("LN_"))),
        QUARDO_ONE_FIELD(58, "HB", Battery, Change_Battery, decimal(r.Battery())),
        single(
            59, "SG",
            [](R r, int16_t) { return raised(r.Change_DemandZero()) || raised(r.Change_DispSpanFc()); },
            [](W r, int16_t) {
                // DemandZero and DispSpanFc share the SG frame, so both flags are lowered after
                // it.
                r.setChange_DemandZero(False);
                r.setChange_DispSpanFc(False);
            },
            [](R r, int16_t) {
                return WriteFields("SG").decimal(r.DemandZero()).decimal(r.DispSpanFc()).frame();
            }),
        single(
            60, "I1", [](R r, int16_t) { return raised(r.Change_Inert1st()); },
            [](W r, int16_t) { r.setChange_Inert1st(False); },
            [](R r, int16_t) {
                // The inert-gas value is encoded with the decimals of GasPoint(9); a value without
                // wire text refuses the frame with a fault naming Inert1st.
                return WriteFields("I1")
                    .wire(r.Inert1st(), r.GasPoint(9), QStringLiteral("Inert1st"))
                    .frame();
            },
            [](R r) { return raised(r.InvalidIF()); }),
        single(
            61, "I2", [](R r, int16_t) { return raised(r.Change_Inert2nd()); },
            [](W r, int16_t) { r.setChange_Inert2nd(False); },
            [](R r, int16_t) {
                // Same encoding as I1; both inert steps read the same InvalidIF flag in their last
                // callable.
                return WriteFields("I2")
                    .wire(r.Inert2nd(), r.GasPoint(9), QStringLiteral("Inert2nd"))
                    .frame();
            },
            [](R r) { return raised(r.InvalidIF()); }),
        // The selected station and user go out on every upload.
        single(
            62, "XV", [](R, int16_t) { return true; },
            [](W r, int16_t) {
                // The test always answers true, yet both station and user flags are still lowered
                // so they do not stay raised after the upload.
                r.setChange_XV_(0, False);
                r.setChange_XV_(1, False);
            },
            [](R r, int16_t) {
                // Each selection goes out as one byte in two hexadecimal digits: 3 and 12 give
                // "XV,W,03,0C", while a value below 0 or above 255 refuses the frame.
                return WriteFields("XV")
                    .hex2(r.XV_(0), QStringLiteral("XV_(0)"))
                    .hex2(r.XV_(1), QStringLiteral("XV_(1)"))
                    .frame();
            }),
        // The sub-board settings take effect; only for the exact True a setter stores.
        single(
            63, "ET", [](R r, int16_t) { return r.Change_SubBoard() == clsInstrument::kTrue; },
            [](W r, int16_t) { r.setChange_SubBoard(False); },
            [](R, int16_t) { return WriteFields("ET").frame(); }),
    };
}

#undef QUARDO_ONE_FIELD
