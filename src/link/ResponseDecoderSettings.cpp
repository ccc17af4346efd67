// Replies to the read commands of the scalar settings, the inert-gas settings, the
// combustible gas settings and the sub-board range settings. Every value goes in through
// its setter and the setter's change flag is lowered right after.

#include "ResponseDecoder.h"

#include "CommandFrame.h"
#include "ReplyFields.h"
#include "RunTime.h"
#include "SettingsWords.h"
#include "WireValues.h"
#include "clsInstrument.h"

namespace {

using SettingsWords::False;
using SettingsWords::True;

using Setter16 = void (clsInstrument::*)(int16_t);

// How a one-field scalar reply is tested and converted.
enum class Scalar {
    Dec,        // numeric test, dec
    HexTestDec, // numeric test of "&H" + field, dec
    Hex,        // numeric test of "&H" + field, hex
    OneIsTrue,  // numeric test; True when the field is exactly "1", else False
    Flag01,     // numeric test, flag01
    Flag01Or1,  // flag01 when numeric, otherwise 1 (no rejection)
};

// One row per reply head. kind picks the test and the conversion, set stores the value, and lower
// receives False for the change flag.
struct ScalarRow {
    const char *head;
    Scalar kind;
    Setter16 set;
    Setter16 lower;
};

// The loop in addSettingsBranches turns each row into its own branch.
const ScalarRow ScalarRows[] = {
    {"AP,R", Scalar::Dec, &clsInstrument::setAlarmMode, &clsInstrument::setChange_AlarmMode},
    {"SM,R", Scalar::Dec, &clsInstrument::setCalCheck, &clsInstrument::setChange_CalCheck},
    {"XL,R", Scalar::Dec, &clsInstrument::setLunchBreak, &clsInstrument::setChange_LunchBreak},
    {"XA,R", Scalar::Dec, &clsInstrument::setAlarmSilence, &clsInstrument::setChange_AlarmSilence},
    {"XW,R", Scalar::Dec, &clsInstrument::setLogOverWrite, &clsInstrument::setChange_LogOverWrite},
    {"XC,R", Scalar::Dec, &clsInstrument::setLogaClear, &clsInstrument::setChange_logaClear},
    {"AT,R", Scalar::Dec, &clsInstrument::setAlarmO2, &clsInstrument::setChange_AlarmO2},
    {"XB,R", Scalar::HexTestDec, &clsInstrument::setConfermation, &clsInstrument::setChange_Confermation},
    {"SC,R", Scalar::Hex, &clsInstrument::setCalLimit, &clsInstrument::setChange_CalLimit},
    {"XT,R", Scalar::Hex, &clsInstrument::setLcdBackLight, &clsInstrument::setChange_LcdBackLight},
    {"UL,R", Scalar::Hex, &clsInstrument::setLcdContrast, &clsInstrument::setChange_LcdContrast},
    {"XI,R", Scalar::OneIsTrue, &clsInstrument::setDispID, &clsInstrument::setChange_DispID},
    {"SD,R", Scalar::OneIsTrue, &clsInstrument::setDispCalLimit, &clsInstrument::setChange_DispCalLimit},
    {"HB,R", Scalar::Flag01, &clsInstrument::setBattery, &clsInstrument::setChange_Battery},
    {"SJ,R", Scalar::Flag01, &clsInstrument::setAutoZero, &clsInstrument::setChange_AutoZero},
    {"LF,R", Scalar::Flag01, &clsInstrument::setConvFc, &clsInstrument::setChange_ConvFc},
    {"AF,R", Scalar::Flag01Or1, &clsInstrument::setAFapDisp, &clsInstrument::setChange_AFapDisp},
    {"UI,R", Scalar::Flag01Or1, &clsInstrument::setUIgasDisp, &clsInstrument::setChange_UIgasDisp},
    {"UW,R", Scalar::Flag01Or1, &clsInstrument::setUWdateDisp, &clsInstrument::setChange_UWdateDisp},
    {"XD,R", Scalar::Flag01Or1, &clsInstrument::setRemainTimeDisp, &clsInstrument::setChange_RemainTimeDisp},
};

// The factor of a conversion gas row (LO, LB): a four-character field is two bytes, high
// byte first, and must fit 16 bits; any other field gives the byte of its first two
// characters.
int16_t conversionFactor(const QString &field)
{
    // E.g. "01F4" gives 1*256 + 244 = 500; a value above 32767 throws.
    if (field.size() == 4) {
        const int32_t v = int32_t(ReplyFields::hexText(field.left(2))) * 256 + ReplyFields::hexText(field.mid(2, 2));
        if (v < -32768 || v > 32767)
            throw ConversionFailed("conversion factor too large for 16 bits");
        return int16_t(v);
    }
    // Any other length, e.g. 2 or 6 characters, uses only the first two characters.
    return ReplyFields::hexText(field.left(2));
}

} // namespace

// A handler that returns without setting accepted has either called formatError or left the reply
// untaken without notice. Where accepted is set before reading, a reply is taken even when some of
// its fields are skipped.
void ResponseDecoder::addSettingsBranches()
{
    // ---- scalar settings ----
    setBranch("IN,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // The text is stored as is, with no length or character test, and the reply is always
        // accepted.
        in.setSerialNo(r.text(0));
        in.setChange_SerialNo(False);
        accepted = true;
    });
    setBranch("HN,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        in.setDummySerial(r.text(0));
        in.setChange_DummySerial(False);
        accepted = true;
    });
    setBranch("XP,R", [this](const ReplyFields &r, bool &accepted) {
        // The field must pass the hex test. dec(0) then gives the code that CodeToInterval maps to
        // the stored interval.
        if (!r.hexNumeric(0))
            return;
        clsInstrument &in = instrument();
        in.setIntervals(modGasCommon::CodeToInterval(r.dec(0)));
        in.setChange_Interval(False);
        accepted = true;
    });
    // One branch per table row. row is captured by value, so each lambda keeps its own head, kind
    // and setters after the loop ends.
    for (const ScalarRow &row : ScalarRows) {
        setBranch(row.head, [this, row](const ReplyFields &r, bool &accepted) {
            // The Hex and HexTestDec kinds test the field with hexNumeric; every other kind uses
            // numeric.
            const bool numeric = row.kind == Scalar::Hex || row.kind == Scalar::HexTestDec ? r.hexNumeric(0)
                                                                                          : r.numeric(0);
            // Flag01Or1 is the only kind that goes on with a non-numeric field, and it then stores
            // 1.
            if (!numeric && row.kind != Scalar::Flag01Or1)
                return;
            clsInstrument &in = instrument();
            int16_t value = 0;
            switch (row.kind) {
            case Scalar::Dec:
            case Scalar::HexTestDec: value = r.dec(0); break;
            case Scalar::Hex: value = r.hex(0); break;
            // The raw text is compared, so only the exact text "1" gives True; e.g. "01" gives
            // False.
            case Scalar::OneIsTrue: value = r.text(0) == QLatin1String("1") ? True : False; break;
            case Scalar::Flag01: value = r.flag01(0); break;
            case Scalar::Flag01Or1: value = numeric ? r.flag01(0) : 1; break;
            }
            (in.*row.set)(value);
            (in.*row.lower)(False);
            accepted = true;
        });
    }
    setBranch("AL,R", [this](const ReplyFields &r, bool &accepted) {
        // Exactly one field is required; any other count is a format error.
        if (r.count() != 1) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        in.setUsePasswd(r.hex(0));
        in.setChange_UsePasswd(False);
        accepted = true;
    });
    setBranch("AQ,R", [this](const ReplyFields &r, bool &accepted) {
        // The password must be exactly four characters; any other length is a format error.
        if (r.text(0).size() != 4) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        in.setPassword(r.text(0));
        in.setChange_Password(False);
        accepted = true;
    });
    setBranch("UJ,R", [this](const ReplyFields &r, bool &accepted) {
        // Only a single digit 0 to 4 is taken. Any other text leaves the reply untaken, with no
        // format error.
        static const QStringList specTypes = {"0", "1", "2", "3", "4"};
        if (!specTypes.contains(r.text(0)))
            return;
        clsInstrument &in = instrument();
        in.setSpecType(r.text(0));
        in.setChange_SpecType(False);
        accepted = true;
    });
    setBranch("FH,R", [this](const ReplyFields &r, bool &accepted) {
        // accepted is set before anything is read, and there is no numeric test on the field.
        accepted = true;
        clsInstrument &in = instrument();
        in.setCATOtherEV(r.dec(0));
        in.setChange_CATOtherEV(False);
    });
    setBranch("LN,R", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != 1) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        in.setLN_(r.hex(0));
        in.setChange_LN_(False);
        accepted = true;
    });
    setBranch("BN,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // The logo name is cut to its first 20 characters.
        in.setBNuserLogoName(r.text(0).left(20));
        in.setChange_BNuserLogoName(False);
        accepted = true;
    });
    setBranch("UV,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        int16_t logo = 1;
        const QString f = r.text(0);
        // The logo defaults to 1. Only a numeric field whose first character is 0 to 4 replaces
        // it, e.g. "3" gives 3 while "7" keeps 1.
        if (r.numeric(0) && f.at(0) >= QLatin1Char('0') && f.at(0) <= QLatin1Char('4'))
            logo = int16_t(f.at(0).unicode() - '0');
        in.setLogoDisp(logo);
        in.setChange_LogoDisp(False);
        accepted = true;
    });
    setBranch("XE,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // Both fields must be numeric; otherwise both displays get 1.
        const bool numeric = r.numeric(0) && r.numeric(1);
        in.setMEDisp(numeric ? r.flag01(0) : 1);
        in.setAliveDisp(numeric ? r.flag01(1) : 1);
        in.setChange_MEDisp(False);
        in.setChange_AliveDisp(False);
        accepted = true;
    });
    setBranch("SG,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // Only field 0 is tested. When it is numeric, both fields go through flag01; otherwise
        // DemandZero gets 1 and DispSpanFc gets 0.
        const bool numeric = r.numeric(0);
        in.setDemandZero(numeric ? r.flag01(0) : 1);
        in.setDispSpanFc(numeric ? r.flag01(1) : 0);
        in.setChange_DemandZero(False);
        in.setChange_DispSpanFc(False);
        accepted = true;
    });

    // ---- inert-gas settings: NAK means the instrument has no inert-gas mode ----
    setBranch("IF,R", [this](const ReplyFields &r, bool &accepted) {
        // The reply is always accepted. A NAK sets invalidIF and keeps the old InertOnOff; any
        // other reply stores field 0 and clears invalidIF. Both change flags are cleared either
        // way.
        accepted = true;
        clsInstrument &in = instrument();
        if (r.marker() == CommandFrame::NAK) {
            in.setInvalidIF(True);
        } else {
            in.setInertOnOff(r.dec(0));
            in.setInvalidIF(False);
        }
        in.setChange_InertOnOff(False);
        in.setChange_invalidIF(False);
    });
    setBranch("I1,R", [this](const ReplyFields &r, bool &accepted) {
        accepted = true;
        // A NAK is accepted and leaves the stored inert value alone. I1 and I2 both convert with
        // the decimal point of gas channel 1.
        if (r.marker() == CommandFrame::NAK)
            return;
        clsInstrument &in = instrument();
        in.setInert1st(r.wire(0, in.GasPoint(1)));
        in.setChange_Inert1st(False);
    });
    setBranch("I2,R", [this](const ReplyFields &r, bool &accepted) {
        accepted = true;
        if (r.marker() == CommandFrame::NAK)
            return;
        clsInstrument &in = instrument();
        in.setInert2nd(r.wire(0, in.GasPoint(1)));
        in.setChange_Inert2nd(False);
    });

    // ---- combustible gas settings ----
    setBranch("GJ,R", [this](const ReplyFields &r, bool &accepted) {
        // 28 fields, four for each of seven channels: name, full scale, desit and unit code. E.g.
        // channel 3 uses fields 12 to 15.
        if (r.count() != 28) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        for (int16_t i = 0; i < 7; ++i) {
            const int f = 4 * i;
            in.setGasName(i, r.text(f));
            in.setChange_GasName(i, False);
            in.setGasFullScale(i, r.wire(f + 1, in.GasPoint(i)));
            in.setChange_GasFullScale(i, False);
            in.setGasDesit(i, r.wire(f + 2, in.GasPoint(i)));
            in.setChange_GasDesit(i, False);
            // The unit field is a hex code that UnitName maps to a name.
            in.setGasUnit(i, modGasCommon::UnitName(r.hex(f + 3)));
            in.setChange_GasUnit(i, False);
        }
        accepted = true;
    });
    setBranch("GN,R", [this](const ReplyFields &r, bool &accepted) {
        // Only fields 0 and 1 are read, plus field 8 when there are nine; fields 2 to 7 are not
        // stored.
        if (r.count() != 8 && r.count() != 9) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        in.setGasName(0, r.text(0));
        in.setCATOther(r.text(1));
        // A ninth field sets TCOther and marks GN valid. With eight fields, invalidGN is set and
        // TCOther keeps its old value.
        if (r.count() == 9) {
            in.setTCOther(r.text(8));
            in.setinvalidGN(False);
            in.setChange_TCOther(False);
        } else {
            in.setinvalidGN(True);
        }
        // The change flags of all seven gas names are cleared, while only name 0 is set here.
        for (int16_t i = 0; i < 7; ++i)
            in.setChange_GasName(i, False);
        in.setChange_CATOther(False);
        accepted = true;
    });
    setBranch("AC,R", [this](const ReplyFields &r, bool &accepted) {
        // A count other than 4 is dropped without a format error. accepted is set before any
        // conversion runs.
        if (r.count() != 4)
            return;
        accepted = true;
        clsInstrument &in = instrument();
        // Turns the float into a 32-bit integer through RunTime::clng, and throws when that gives
        // no value.
        const auto whole = [](float v) {
            const std::optional<int32_t> n = RunTime::clng(double(v));
            if (!n)
                throw ConversionFailed("combustible ppm level too large");
            return *n;
        };
        // The ppm levels convert with GasPoint(7) and the volume levels with GasPoint(8).
        in.setCATppm1st(whole(r.wire(0, in.GasPoint(7))));
        in.setChange_CATppm1(False);
        in.setCATppm2nd(whole(r.wire(1, in.GasPoint(7))));
        in.setChange_CATppm2(False);
        in.setCATvol1st(r.wire(2, in.GasPoint(8)));
        in.setChange_CATvol1(False);
        in.setCATvol2nd(r.wire(3, in.GasPoint(8)));
        in.setChange_CATvol2(False);
    });
    setBranch("FL,R", [this](const ReplyFields &r, bool &accepted) {
        // Each field is a 32-bit hex value passed through expand into FL_(i). With 2 fields,
        // FL_(2) and FL_(3) keep their old values and invalidFL_ is set.
        if (r.count() != 2 && r.count() != 4) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        for (int16_t i = 0; i < r.count(); ++i) {
            in.setFL_(i, float(ReplyFields::expand(r.hex32(i))));
            in.setChange_FL_(i, False);
        }
        // Ratio(0) takes the same value as FL_(0), which DN and SO divide by for type-0 channels.
        in.setRatio(0, in.FL_(0));
        in.setChange_Ratio(0, False);
        in.setinvalidFL_(r.count() == 2 ? True : False);
        accepted = true;
    });

    // ---- sub-board range settings (channels 4 to 6) ----
    setBranch("FF,R", [this](const ReplyFields &r, bool &accepted) {
        // Field 0 is the IR range. Each of channels 4 to 6 then has two fields in the short form
        // or four in the full form; e.g. channel 5 (k = 1) starts at field 5 in the full form and
        // field 3 in the short one.
        if (r.count() != 7 && r.count() != 13) {
            formatError();
            return;
        }
        const bool full = r.count() == 13;
        clsInstrument &in = instrument();
        in.setIRRange(r.hex(0));
        in.setChange_IRRange(False);
        for (int16_t k = 0; k < 3; ++k) {
            const int16_t ch = int16_t(4 + k);
            const int b = full ? 1 + 4 * k : 1 + 2 * k;
            // Only gas types 4 and 5 are read; channels of other types skip their fields.
            switch (in.GasType(ch)) {
            case 4: // infrared channel with a high range
                if (full) {
                    // UnitFromFlags turns field b+3 into the high-range point (0) and unit (1).
                    // The point is stored first because the two wire conversions after it use that
                    // point.
                    const int16_t flags = r.dec(b + 3);
                    in.setIR_Hi_Point(ch, modGasCommon::UnitFromFlags(flags, 0).value<int16_t>());
                    in.setAutoRange(ch, r.dec(b));
                    in.setchangeDenst(ch, r.wire(b + 1, in.IR_Hi_Point(ch)));
                    in.setIR_Hi_FullScale(ch, r.wire(b + 2, in.IR_Hi_Point(ch)));
                    in.setIR_Hi_Unit(ch, modGasCommon::UnitFromFlags(flags, 1).toString());
                } else {
                    // In the short form, changeDenst converts with the IR_Hi_Point already held.
                    in.setAutoRange(ch, r.dec(b));
                    in.setchangeDenst(ch, r.wire(b + 1, in.IR_Hi_Point(ch)));
                }
                break;
            case 5: // PID channel
                in.setPIDSmallRange(ch, r.dec(b));
                in.setChange_PIDSmallRange(ch, False);
                break;
            default:
                break;
            }
        }
        // invalidFF is set for the short seven-field form.
        in.setinvalidFF(full ? False : True);
        accepted = true;
    });
    setBranch("WB,R", [this](const ReplyFields &r, bool &accepted) {
        // With 2 fields, LeakBeep is set to 1 and invalidWB is set; a third field gives LeakBeep
        // through dec.
        if (r.count() != 2 && r.count() != 3) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        in.setLBMode(r.hex(0));
        in.setChange_LBmode(False);
        in.setBarHoleTime(r.hex(1));
        in.setChange_BarHoleTime(False);
        if (r.count() == 3) {
            in.setLeakBeep(r.dec(2));
            in.setinvalidWB(False);
        } else {
            in.setLeakBeep(1);
            in.setinvalidWB(True);
        }
        in.setChange_LeakBeep(False);
        accepted = true;
    });
    setBranch("LP,R", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != 1 && r.count() != 2) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        // Non-numeric fields are skipped without rejection, and the reply is still accepted.
        // invalidLP marks a one-field reply.
        if (r.numeric(0)) {
            in.setHcMode(r.dec(0));
            in.setChange_HCMode(False);
        }
        if (r.count() == 2 && r.numeric(1)) {
            in.setCurrHc(r.dec(1));
            in.setChange_CurrHc(False);
        }
        in.setinvalidLP(r.count() == 1 ? True : False);
        accepted = true;
    });
    setBranch("LR,R", [this](const ReplyFields &r, bool &accepted) {
        // A single hex character whose bits 1 to 3 give AltRng 1 to 3; bit 0 is not read. E.g. "A"
        // (1010) gives 1, 0 and 1.
        if (r.text(0).size() != 1) {
            formatError();
            return;
        }
        accepted = true;
        clsInstrument &in = instrument();
        const int16_t v = r.hex(0);
        for (int16_t i = 1; i <= 3; ++i) {
            in.setAltRng(i, (v & (1 << i)) ? 1 : 0);
            in.setChange_AltRng(i, False);
        }
    });

    // ---- conversion gas rows (LO, LB) and their alarm points (LA) ----
    const auto conversionRow = [this](const ReplyFields &r, bool &accepted, bool lb) {
        if (r.count() != 4) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        const int16_t e = ReplyFields::index(r.hex(0), 0, lb ? 30 : 5, lb ? "LB entry" : "LO entry");
        // Only a four-character factor field clears the invalid flag. The flag is shared by the
        // whole table, so it follows the last row read.
        const bool longFactor = r.text(3).size() == 4;
        if (lb) {
            in.setLB_longname(e, r.text(1));
            in.setLB_name(e, r.text(2));
            in.setLB_fc(e, conversionFactor(r.text(3)));
            in.setinvalidLB_(longFactor ? False : True);
            in.setChange_LB_(e, False);
        } else {
            in.setLO_longname(e, r.text(1));
            in.setLO_name(e, r.text(2));
            in.setLO_fc(e, conversionFactor(r.text(3)));
            in.setinvalidLO_(longFactor ? False : True);
            in.setChange_LO_(e, False);
        }
        accepted = true;
    };
    setBranch("LO,R", [conversionRow](const ReplyFields &r, bool &accepted) { conversionRow(r, accepted, false); });
    // A NAK marks the LB table invalid and is accepted without touching any row.
    setBranch("LB,R", [this, conversionRow](const ReplyFields &r, bool &accepted) {
        if (r.marker() == CommandFrame::NAK) {
            instrument().setinvalidLB_(True);
            accepted = true;
            return;
        }
        conversionRow(r, accepted, true);
    });
    setBranch("LA,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // A NAK marks the alarm table invalid and is accepted.
        if (r.marker() == CommandFrame::NAK) {
            in.setinvalidLA_(True);
            accepted = true;
            return;
        }
        if (r.count() != 5) {
            formatError();
            return;
        }
        // Entries run from 0 to 35. Warn and alarm convert with GasPoint(0), the ratio is a 32-bit
        // hex value passed through expand, and the volt is a plain hex field.
        const int16_t e = ReplyFields::index(r.hex(0), 0, 35, "LA entry");
        in.setLA_warn(e, r.wire(1, in.GasPoint(0)));
        in.setLA_alarm(e, r.wire(2, in.GasPoint(0)));
        in.setLA_ratio(e, float(ReplyFields::expand(r.hex32(3))));
        in.setLA_volt(e, float(r.hex(4)));
        // A valid row clears invalidLA_ for the whole table.
        in.setinvalidLA_(False);
        in.setChange_LA_(e, False);
        accepted = true;
    });
}
