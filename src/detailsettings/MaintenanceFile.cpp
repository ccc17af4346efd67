/*
 * Decodes a maintenance data file into an instrument record. The shared reader splits the bytes
 * into field lines, and apply matches each line's upper-cased first field against the command
 * table. The matching entry converts its fields through a Line and stores them with the record's
 * setters. Every conversion that fails throws BadField with a reason text; apply catches it,
 * reports the line and the field last read, and drops the working copy. Settings that depend on
 * others, such as decimals from GasPoint or the gas factor from FL_, read the copy as earlier
 * lines left it, so the order of lines in the file matters.
 */
#include "MaintenanceFile.h"

#include "CellNumber.h"
#include "ConversionTable.h"
#include "InterfaceTexts.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "WireValues.h"
#include "clsInstrument.h"

#include <QDir>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace {

constexpr int16_t kTrue = clsInstrument::kTrue;
constexpr int16_t kFalse = clsInstrument::kFalse;

// A field that its conversion cannot take, with the text that says why.
struct BadField
{
    // Thrown from any conversion step; apply turns it into the error text for the line and for the
    // field last read.
    Text reason;
};

// The fields of one line with the conversions of the command table. Each read notes the
// field, so an error names the field that caused it.
class Line
{
public:
    // Holds a reference to the fields, so a Line must not outlive the list it was built from;
    // apply builds one for each matching line.
    explicit Line(const QStringList &fields) : m_f(fields) {}

    int count() const { return int(m_f.size()); }
    // Index of the field last asked for, counted from 0; apply adds 1 so that the code field
    // counts as field 1.
    int at() const { return m_at; }

    QString text(int i)
    {
        // Set before the range check, so that a missing field is reported at its own index.
        m_at = i;
        if (i >= m_f.size())
            throw BadField{Text::FieldMissing};
        return m_f[i];
    }
    QString trimmed(int i) { return RunTime::trim(text(i)); }
    // A conversion entry's name: trimmed, but the blanks of an unused entry are the name the
    // instrument holds for it, which the tables show as unused and the upload sends again.
    QString gasName(int i)
    {
        const QString t = text(i);
        return ConversionTable::isUnusedName(t) ? ConversionTable::unusedName() : RunTime::trim(t);
    }

    // Accepts any text CellNumber reads as a number, then rounds it with cint into 16 bits; a
    // readable number that does not fit gives FieldDoesNotFit rather than FieldNotNumber.
    int16_t decimal(int i)
    {
        const std::optional<double> v = CellNumber::read(text(i));
        if (!v)
            throw BadField{Text::FieldNotNumber};
        const std::optional<int16_t> n = RunTime::cint(*v);
        if (!n)
            throw BadField{Text::FieldDoesNotFit};
        return *n;
    }
    bool isNumber(int i) { return CellNumber::read(text(i)).has_value(); }
    // Only a value of 1 sets the flag; 0, 2 or any other number clears it, while a text that is no
    // number still throws.
    int16_t flag1(int i) { return decimal(i) == 1 ? kTrue : kFalse; }

    // Up to 16 hex digits in either case, with no prefix or sign; an empty text, a longer one or
    // any non-ASCII character gives no value. Sixteen digits fit uint64 exactly, so the loop
    // cannot overflow.
    static std::optional<uint64_t> hexValue(const QString &t)
    {
        if (t.isEmpty() || t.size() > 16)
            return std::nullopt;
        uint64_t v = 0;
        for (QChar c : t) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (d < 0 || c.unicode() > 127)
                return std::nullopt;
            v = v * 16 + uint64_t(d);
        }
        return v;
    }
    int16_t hex(int i) { return hexOf(text(i)); }
    // Values up to 0xFFFF keep their 16-bit pattern, so "FFFF" gives -1 and "8000" gives -32768.
    static int16_t hexOf(const QString &t)
    {
        const std::optional<uint64_t> v = hexValue(t);
        if (!v)
            throw BadField{Text::FieldNotHexadecimal};
        if (*v > 0xFFFF)
            throw BadField{Text::FieldDoesNotFit};
        return int16_t(uint16_t(*v));
    }
    // The same for 32 bits: "FFFFFFFF" gives -1, and anything wider is refused as not fitting.
    int32_t longHex(int i)
    {
        const std::optional<uint64_t> v = hexValue(text(i));
        if (!v)
            throw BadField{Text::FieldNotHexadecimal};
        if (*v > 0xFFFFFFFFull)
            throw BadField{Text::FieldDoesNotFit};
        return int32_t(uint32_t(*v));
    }
    // Not to be confused with count(): this reads a 32-bit hex field and widens it with
    // ExpandWireCount; any exception from that becomes FieldDoesNotFit.
    int32_t count(int i)
    {
        const int32_t c = longHex(i);
        try {
            return modGasCommon::ExpandWireCount(c);
        } catch (const std::exception &) {
            throw BadField{Text::FieldDoesNotFit};
        }
    }
    // Decodes a wire value with the given decimals; an overflow_error means the value is out of
    // range, and any other exception means the text was not hexadecimal.
    float wireWith(int i, int16_t decimals)
    {
        const QString t = text(i);
        try {
            return modGasCommon::DecodeWireValue(t, decimals);
        } catch (const std::overflow_error &) {
            throw BadField{Text::FieldDoesNotFit};
        } catch (const std::exception &) {
            throw BadField{Text::FieldNotHexadecimal};
        }
    }
    // Prefixes "&H" so that ParseWireText reads the field as hexadecimal; its exceptions are not
    // mapped here and reach apply's std::exception handler, which reports FieldDoesNotFit.
    float hexWireWith(int i, int16_t decimals) { return modGasCommon::ParseWireText(QStringLiteral("&H") + text(i), decimals); }
    QString unit(int16_t code) { return modGasCommon::UnitName(code); }

private:
    const QStringList &m_f;
    int m_at = 0;
};

// An index of a fixed table, checked against it before anything is stored.
int16_t inTable(int16_t n, int16_t last)
{
    // Both bounds are inclusive: with last = 5, the indices 0 to 5 pass.
    if (n < 0 || n > last)
        throw BadField{Text::FieldEntryOutsideTable};
    return n;
}

// The factor of a conversion table entry: four characters hold two hexadecimal bytes.
int16_t factorOf(const QString &f)
{
    // A four-character factor is two bytes: "0A1B" gives 256 × 10 + 27 = 2587, and results above
    // 0x7FFF are refused. Any other length reads only its first two characters as one byte, and
    // the LO and LB commands then mark the entry invalid.
    if (f.size() == 4) {
        const int32_t v = 256 * int32_t(uint16_t(Line::hexOf(f.left(2)))) + int32_t(uint16_t(Line::hexOf(f.mid(2, 2))));
        if (v > 0x7FFF)
            throw BadField{Text::FieldDoesNotFit};
        return int16_t(v);
    }
    return Line::hexOf(f.left(2));
}

float single(double v)
{
    // Narrows a double to float, refusing any value for which csng gives no float.
    const std::optional<float> s = RunTime::csng(v);
    if (!s)
        throw BadField{Text::FieldDoesNotFit};
    return *s;
}

using R = clsInstrument;
using Apply = void (*)(Line &, R &);

// Per channel 0..6 from field 2 on.
template <class F>
void channels(Line &l, F f)
{
    // Channel c is read from field 2 + c, so the line needs fields 2 to 8, and the first missing
    // one throws.
    for (int16_t c = 0; c <= 6; ++c)
        f(c, 2 + c);
}

// Channels 0, 4, 5, 6 in fields 2 to 5.
template <class F>
void mainChannels(Line &, F f)
{
    // Only channels 0, 4, 5 and 6, read from fields 2 to 5; the other channels keep their values.
    const int16_t chans[] = {0, 4, 5, 6};
    for (int k = 0; k < 4; ++k)
        f(chans[k], 2 + k);
}

void pidEntry(Line &l, R &r, int16_t range, bool lowRange)
{
    const int16_t n = l.hex(2);
    // The Point in field 4 is stored first, because every later value field is decoded with the
    // decimals it gives, read back from the record as d.
    r.setPIDPoint(n, range, l.decimal(4));
    const int16_t d = r.PIDPoint(n, range);
    r.setPIDFullScale(n, range, l.wireWith(3, d));
    r.setPIDUnit(n, range, l.unit(l.decimal(5)));
    r.setPIDDigit(n, range, l.wireWith(6, d));
    r.setPIDWarn(n, range, l.wireWith(7, d));
    r.setPIDAlarm(n, range, l.wireWith(8, d));
    r.setPIDStel(n, range, l.wireWith(9, d));
    r.setPIDTwa(n, range, l.wireWith(10, d));
    r.setPIDAutoCal(n, range, l.wireWith(11, d));
    // LJ always carries a factor in field 12; LI carries one only when the line has exactly 13
    // fields, and otherwise its factor is not read and invalidLI rises. A failure in setPIDFactor
    // is reported against field 12, the last field read.
    if (!lowRange || l.count() == 13) {
        const float factor = l.wireWith(12, d);
        try {
            r.setPIDFactor(n, range, factor);
        } catch (const std::exception &) {
            throw BadField{Text::FieldDoesNotFit};
        }
        if (lowRange)
            r.setinvalidLI(kFalse);
    } else {
        r.setinvalidLI(kTrue);
    }
}

// A command code and the function that decodes its fields into the record.
struct Command
{
    const char *code;
    Apply apply;
};

// The commands in the order their codes are compared.
const Command kCommands[] = {
    {"XZ", [](Line &l, R &r) {
         // The file numbers entries from 1, so the hex index is lowered by one before the table
         // check.
         const int16_t p = inTable(int16_t(l.hex(2) - 1), 32);
         r.setXZ_(p, l.trimmed(3));
     }},
    {"XS", [](Line &l, R &r) {
         const int16_t p = inTable(int16_t(l.hex(2) - 1), 128);
         r.setXS_(p, l.trimmed(3));
     }},
    {"US", [](Line &l, R &r) {
         // A field of "@" gives 0 without being parsed as a number.
         channels(l, [&](int16_t c, int f) { r.setZeroForce(c, l.text(f) == QLatin1String("@") ? 0 : l.decimal(f)); });
     }},
    {"AP", [](Line &l, R &r) { r.setAlarmMode(l.decimal(2)); }},
    {"XP", [](Line &l, R &r) { r.setIntervals(modGasCommon::CodeToInterval(l.decimal(2))); }},
    {"XI", [](Line &l, R &r) { r.setDispID(l.flag1(2)); }},
    {"SD", [](Line &l, R &r) { r.setDispCalLimit(l.flag1(2)); }},
    {"SM", [](Line &l, R &r) { r.setCalCheck(l.decimal(2)); }},
    {"SC", [](Line &l, R &r) { r.setCalLimit(l.hex(2)); }},
    {"XL", [](Line &l, R &r) { r.setLunchBreak(l.decimal(2)); }},
    {"XA", [](Line &l, R &r) { r.setAlarmSilence(l.decimal(2)); }},
    {"XB", [](Line &l, R &r) { r.setConfermation(l.decimal(2)); }},
    {"XW", [](Line &l, R &r) { r.setLogOverWrite(l.decimal(2)); }},
    {"XT", [](Line &l, R &r) { r.setLcdBackLight(l.hex(2)); }},
    {"UL", [](Line &l, R &r) { r.setLcdContrast(l.hex(2)); }},
    {"IT", [](Line &l, R &r) {
         // A field of "@" gives 16 without being parsed as hexadecimal.
         channels(l, [&](int16_t c, int f) { r.setGasType(c, l.text(f) == QLatin1String("@") ? 16 : l.hex(f)); });
     }},
    {"A1", [](Line &l, R &r) { channels(l, [&](int16_t c, int f) { r.setWarning(c, l.wireWith(f, r.GasPoint(c))); }); }},
    {"A2", [](Line &l, R &r) { channels(l, [&](int16_t c, int f) { r.setAlarm(c, l.wireWith(f, r.GasPoint(c))); }); }},
    {"AS", [](Line &l, R &r) { channels(l, [&](int16_t c, int f) { r.setStel(c, l.wireWith(f, r.GasPoint(c))); }); }},
    {"AW", [](Line &l, R &r) { channels(l, [&](int16_t c, int f) { r.setTwa(c, l.wireWith(f, r.GasPoint(c))); }); }},
    {"WB", [](Line &l, R &r) {
         // LeakBeep needs a fifth field; a four-field line leaves it unchanged and raises
         // invalidWB.
         r.setLBMode(l.decimal(2));
         r.setBarHoleTime(l.decimal(3));
         if (l.count() == 5) {
             r.setLeakBeep(l.decimal(4));
             r.setinvalidWB(kFalse);
         } else {
             r.setinvalidWB(kTrue);
         }
     }},
    {"FL", [](Line &l, R &r) {
         // FL_(0) is also stored as Ratio(0), and SA lines that follow divide by it.
         r.setFL_(0, float(l.count(2)));
         r.setRatio(0, r.FL_(0));
         r.setFL_(1, float(l.count(3)));
         // FL_(2) and FL_(3) are read only from a six-field line; a shorter line keeps them and
         // raises invalidFL_.
         if (l.count() == 6) {
             r.setFL_(2, float(l.count(4)));
             r.setFL_(3, float(l.count(5)));
             r.setinvalidFL_(kFalse);
         } else {
             r.setinvalidFL_(kTrue);
         }
     }},
    {"SA", [](Line &l, R &r) {
         channels(l, [&](int16_t c, int f) {
             r.setAutoCalib(c, l.wireWith(f, r.GasPoint(c)));
             // For a channel of gas type 0, the decoded value is rescaled by full scale over
             // FL_(0): full scale 100, FL_(0) 50 and a read value of 10 give 20. A zero FL_(0) is
             // refused before the division.
             if (r.GasType(c) == 0) {
                 if (r.FL_(0) == 0.0f)
                     throw BadField{Text::FieldGasFactorZero};
                 r.setAutoCalib(c, single(double(r.GasFullScale(c)) / double(r.FL_(0)) * double(r.AutoCalib(c))));
             }
         });
     }},
    {"UZ", [](Line &l, R &r) {
         // Bit c of the mask sets Zero(c) for channels 0 to 6: mask 5 sets channels 0 and 2 and
         // clears the rest, and higher bits are ignored.
         const uint32_t mask = uint32_t(l.longHex(2));
         for (int16_t c = 0; c <= 6; ++c)
             r.setZero(c, (mask & (1u << c)) ? 1 : 0);
     }},
    {"AT", [](Line &l, R &r) { r.setAlarmO2(l.decimal(2)); }},
    {"GN", [](Line &l, R &r) {
         // Channel 0, the CAT other name and channels 4 to 6 come from fields 2 to 6; TCOther is
         // read only when the line has exactly 8 fields, and otherwise invalidGN rises.
         r.setGasName(0, l.trimmed(2));
         r.setCATOther(l.trimmed(3));
         r.setGasName(4, l.trimmed(4));
         r.setGasName(5, l.trimmed(5));
         r.setGasName(6, l.trimmed(6));
         if (l.count() == 8) {
             r.setTCOther(l.trimmed(7));
             r.setinvalidGN(kFalse);
         } else {
             r.setinvalidGN(kTrue);
         }
     }},
    {"GP", [](Line &l, R &r) { channels(l, [&](int16_t c, int f) { r.setGasPoint(c, l.decimal(f)); }); }},
    {"GF", [](Line &l, R &r) { mainChannels(l, [&](int16_t c, int f) { r.setGasFullScale(c, l.wireWith(f, r.GasPoint(c))); }); }},
    {"GD", [](Line &l, R &r) { mainChannels(l, [&](int16_t c, int f) { r.setGasDesit(c, l.wireWith(f, r.GasPoint(c))); }); }},
    {"GU", [](Line &l, R &r) { mainChannels(l, [&](int16_t c, int f) { r.setGasUnit(c, l.unit(l.decimal(f))); }); }},
    {"GJ", [](Line &l, R &r) {
         // Four fields per channel from field 2 (name, full scale, desit and unit code), so
         // channel 6 ends at field 29. Unlike in GN the name is stored untrimmed, and full scale
         // and desit are read as hexadecimal with the channel's GasPoint.
         for (int16_t c = 0; c <= 6; ++c) {
             const int f = 2 + 4 * c;
             r.setGasName(c, l.text(f));
             r.setGasFullScale(c, l.hexWireWith(f + 1, r.GasPoint(c)));
             r.setGasDesit(c, l.hexWireWith(f + 2, r.GasPoint(c)));
             r.setGasUnit(c, l.unit(l.hex(f + 3)));
         }
     }},
    {"UG", [](Line &l, R &r) {
         channels(l, [&](int16_t c, int f) {
             const QString t = l.text(f);
             if (t.isEmpty())
                 throw BadField{Text::FieldMissing};
             // The first character's code minus that of '0', so "3" gives 3; only the first
             // character counts, and a nonzero result enables the channel.
             r.setUG_(c, int16_t(t[0].unicode() - 48));
             r.setGasEnabled(c, r.UG_(c) != 0 ? kTrue : kFalse);
         });
     }},
    {"UJ", [](Line &l, R &r) { r.setSpecType(l.text(2)); }},
    {"XV", [](Line &l, R &r) {
         r.setXV_(0, l.hex(2));
         r.setXV_(1, l.hex(3));
     }},
    {"LP", [](Line &l, R &r) {
         // The mode is stored first. With four fields, field 3 sets CurrHc only when it is a
         // number, and a mode of 0, 1 or 2 then overrides it with 2, 0 or 1.
         r.setHcMode(l.decimal(2));
         if (l.count() == 4) {
             if (l.isNumber(3))
                 r.setCurrHc(l.decimal(3));
             const int16_t mode = r.HcMode();
             if (mode >= 0 && mode <= 2)
                 r.setCurrHc(mode == 0 ? 2 : mode == 1 ? 0 : 1);
             r.setinvalidLP(kFalse);
         } else {
             r.setinvalidLP(kTrue);
         }
     }},
    {"XC", [](Line &l, R &r) { r.setLogaClear(l.decimal(2)); }},
    {"AC", [](Line &l, R &r) {
         const auto whole = [](float v) {
             const std::optional<int32_t> n = RunTime::clng(double(v));
             if (!n)
                 throw BadField{Text::FieldDoesNotFit};
             return *n;
         };
         // The ppm values take their decimals from GasPoint(7) and are rounded to whole numbers
         // with clng; the vol values use GasPoint(8) and stay fractional.
         r.setCATppm1st(whole(l.wireWith(2, r.GasPoint(7))));
         r.setCATppm2nd(whole(l.wireWith(3, r.GasPoint(7))));
         r.setCATvol1st(l.wireWith(4, r.GasPoint(8)));
         r.setCATvol2nd(l.wireWith(5, r.GasPoint(8)));
     }},
    {"HH", [](Line &l, R &r) {
         r.setHH_(0, l.hex(2));
         r.setHH_(1, l.hex(3));
     }},
    {"HE", [](Line &l, R &r) {
         r.setHE_(0, l.hex(2));
         r.setHE_(1, l.hex(3));
         // The third value is read only from a five-field line.
         if (l.count() == 5) {
             r.setHE_(2, l.hex(4));
             r.setinvalidHE_(kFalse);
         } else {
             r.setinvalidHE_(kTrue);
         }
         // This test runs whether or not field 4 was read, so a value below 30 already held in the
         // record is also replaced.
         if (r.HE_(2) < 30)
             r.setHE_(2, 170);
     }},
    {"FH", [](Line &l, R &r) { r.setCATOtherEV(l.decimal(2)); }},
    {"SJ", [](Line &l, R &r) { r.setAutoZero(l.decimal(2)); }},
    {"LF", [](Line &l, R &r) { r.setConvFc(l.decimal(2)); }},
    {"UV", [](Line &l, R &r) { r.setLogoDisp(l.decimal(2)); }},
    {"AF", [](Line &l, R &r) { r.setAFapDisp(l.decimal(2)); }},
    {"UI", [](Line &l, R &r) { r.setUIgasDisp(l.decimal(2)); }},
    {"UW", [](Line &l, R &r) { r.setUWdateDisp(l.decimal(2)); }},
    {"BN", [](Line &l, R &r) { r.setBNuserLogoName(l.text(2)); }},
    {"XE", [](Line &l, R &r) {
         r.setMEDisp(l.decimal(2));
         r.setAliveDisp(l.decimal(3));
     }},
    {"XD", [](Line &l, R &r) { r.setRemainTimeDisp(l.decimal(2)); }},
    {"LR", [](Line &l, R &r) {
         // Bits 1 to 3 set AltRng(1) to AltRng(3), and bit 0 is not used: mask 6 sets ranges 1 and
         // 2 and clears range 3.
         const uint16_t mask = uint16_t(l.hex(2));
         for (int16_t c = 1; c <= 3; ++c)
             r.setAltRng(c, (mask & (1u << c)) ? 1 : 0);
     }},
    {"AL", [](Line &l, R &r) { r.setUsePasswd(l.decimal(2)); }},
    {"AQ", [](Line &l, R &r) { r.setPassword(l.text(2)); }},
    {"FF", [](Line &l, R &r) {
         r.setIRRange(l.decimal(2));
         // Fields 3 to 5 belong to channels 4 to 6 and are read only for a channel of gas type 5
         // or 4; the field of any other channel is not parsed at all.
         if (l.count() == 6) {
             for (int16_t c = 4; c <= 6; ++c) {
                 const int f = 3 + (c - 4);
                 if (r.GasType(c) == 5)
                     r.setPIDSmallRange(c, l.hex(f));
                 else if (r.GasType(c) == 4)
                     r.setAutoRange(c, l.hex(f));
             }
             r.setinvalidFF(kFalse);
         } else {
             r.setinvalidFF(kTrue);
         }
     }},
    {"G1", [](Line &l, R &r) {
         // Indexed by a decimal number, while LB, LA and LS take a hexadecimal one.
         const int16_t n = inTable(l.decimal(2), 6);
         r.setG1_(n, l.trimmed(3));
     }},
    {"LO", [](Line &l, R &r) {
         const int16_t n = inTable(l.decimal(2), 5);
         r.setLO_longname(n, l.trimmed(3));
         // The blanks of an unused entry stay the instrument's blank name, and any other name is
         // trimmed.
         r.setLO_name(n, l.gasName(4));
         const QString f = l.text(5);
         r.setLO_fc(n, factorOf(f));
         // A factor of any length other than four characters is still stored from its first two
         // characters, and it marks the entry invalid.
         r.setinvalidLO_(f.size() == 4 ? kFalse : kTrue);
     }},
    {"LN", [](Line &l, R &r) { r.setLN_(l.hex(2)); }},
    {"LB", [](Line &l, R &r) {
         const int16_t n = inTable(l.hex(2), 30);
         r.setLB_longname(n, l.trimmed(3));
         r.setLB_name(n, l.gasName(4));
         const QString f = l.text(5);
         r.setLB_fc(n, factorOf(f));
         r.setinvalidLB_(f.size() == 4 ? kFalse : kTrue);
     }},
    {"LA", [](Line &l, R &r) {
         const int16_t n = inTable(l.hex(2), 35);
         // Warn and alarm are hex wire values with 0 decimals; the ratio is an expanded wire
         // count, and the volt is a 16-bit hex value.
         r.setLA_warn(n, l.hexWireWith(3, 0));
         r.setLA_alarm(n, l.hexWireWith(4, 0));
         r.setLA_ratio(n, float(l.count(5)));
         r.setLA_volt(n, float(l.hex(6)));
     }},
    {"LS", [](Line &l, R &r) {
         const int16_t n = l.hex(2);
         r.setPIDLongName(n, l.trimmed(3));
         // The short name is stored in upper case and the long name as trimmed.
         r.setPIDName(n, l.trimmed(4).toUpper());
     }},
    {"LI", [](Line &l, R &r) { pidEntry(l, r, 1, true); }},
    {"LJ", [](Line &l, R &r) { pidEntry(l, r, 0, false); }},
    {"HB", [](Line &l, R &r) { r.setBattery(l.decimal(2)); }},
    {"SG", [](Line &l, R &r) {
         r.setDemandZero(l.decimal(2));
         r.setDispSpanFc(l.decimal(3));
     }},
};

} // namespace

std::optional<UserFileError> MaintenanceFile::apply(clsInstrument &record, const QByteArray &bytes,
                                                    const QString &name)
{
    // A failure at the byte level is returned as it is, before any line is applied.
    const UserFileRead read = UserFileReader::maintenance().read(bytes);
    if (!read.ok())
        return read.error;
    // Every line is applied to this copy, so the first failure leaves the record as it was.
    clsInstrument copy = record;
    bool commandRead = false;
    for (size_t k = 0; k < read.rows.size(); ++k) {
        const QStringList &fields = read.rows[k];
        if (fields.isEmpty())
            continue;
        // Codes match whatever their case, because the first field is upper-cased; the first
        // matching table entry applies and the search stops.
        const QString code = fields[0].toUpper();
        for (const Command &command : kCommands) {
            if (code != QLatin1String(command.code))
                continue;
            Line line(fields);
            try {
                command.apply(line, copy);
            } catch (const BadField &bad) {
                // Lines count from 1 in the order the reader gave them; the field is the last one
                // the command asked for, plus 1, so the code is field 1.
                return UserFileError{int(k) + 1, line.at() + 1, modMain::LoadText(bad.reason)};
            } catch (const std::exception &) {
                // Any other exception from a setter or a conversion reports FieldDoesNotFit at the
                // field last read.
                return UserFileError{int(k) + 1, line.at() + 1, modMain::LoadText(Text::FieldDoesNotFit)};
            }
            // Only a line that applied in full counts, since an error has already returned.
            commandRead = true;
            break;
        }
    }
    if (!commandRead)
        return UserFileError{0, 0, modMain::LoadText(Text::NoSettingInFile, name)};
    record = copy;
    return std::nullopt;
}

std::optional<UserFileError> MaintenanceFile::LoadConfig(clsInstrument &record, const QString &path)
{
    QByteArray bytes;
    if (const std::optional<UserFileError> error = UserFileReader::fileBytes(path, bytes))
        return error;
    // The refusal names the file with native separators.
    return apply(record, bytes, QDir::toNativeSeparators(path));
}
