// The upload steps on their own: the command text each step builds from a settings object
// (padding, cutting, number bases, wire values, codes), the values refused before anything
// is sent, and which flags take and lower a step.

#include "SettingsWriteSteps.h"
#include "../instrument/InstrumentTestSupport.h"
#include "clsInstrument.h"
#include "SettingsWords.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using InstrumentTest::raisedFlags;

namespace
{

using SettingsWords::False;
using SettingsWords::True;

// Pads expected texts to a field's width: blanks(6) after "OPERATOR A" makes the 16-character user
// field.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Values go to channels 0, 1, 2 and upward, in list order, through the given setter.
void sevenChannels(clsInstrument &r, void (clsInstrument::*set)(int16_t, float),
                   std::initializer_list<float> values)
{
    int16_t c = 0;
    for (float v : values)
        (r.*set)(c++, v);
}

// ---------------------------------------------------------------- frame texts

struct FrameCase {
    const char *name;
    // step is the 1-based number used by SettingsWriteSteps::step. entry picks the list entry for
    // steps that repeat, and is 0 otherwise.
    int step;
    int16_t entry;
    // May be null. The frame is then built from a default instrument.
    std::function<void(clsInstrument &)> setup;
    QString text; // the command text expected
};

// Expected texts are compared byte for byte. Entry numbers differ by step. XZ and XS send entry+1
// as two hex digits (31 gives 20, 127 gives 80). LB, LS and LA send the entry itself in hex (29
// gives 1D). G1 and LO send the entry in decimal. Intervals travel as codes: 60 seconds is 4 and 5
// seconds is 0.
const FrameCase FrameCases[] = {
    // Texts: padded with blanks and cut to their field's width.
    {"UserIdPadded", 1, 0, [](clsInstrument &r) { r.setXZ_(0, "OPERATOR A"); },
     "XZ,W,01,OPERATOR A" + blanks(6)},
    {"LastUserNumbered20", 1, 31, [](clsInstrument &r) { r.setXZ_(31, ""); }, "XZ,W,20," + blanks(16)},
    {"LastStationNumbered80AndCut", 2, 127, [](clsInstrument &r) { r.setXS_(127, "ABCDEFGHIJKLMNOPQRST"); },
     "XS,W,80,ABCDEFGHIJKLMNOP"},
    {"SerialPaddedTo20", 3, 0, [](clsInstrument &r) { r.setSerialNo("QD1"); }, "IN,W,QD1" + blanks(17)},
    {"BlankSerialIs20Blanks", 3, 0, [](clsInstrument &r) { r.setSerialNo(""); }, "IN,W," + blanks(20)},
    {"LongSerialCut", 4, 0, [](clsInstrument &r) { r.setDummySerial("ABCDEFGHIJKLMNOPQRSTUVWXY"); },
     "HN,W,ABCDEFGHIJKLMNOPQRST"},
    {"GasNamesPaddedAndCutTo3", 47, 0,
     [](clsInstrument &r) {
         // Every name is padded or cut to three characters: IR4X gives IR4, empty gives three
         // blanks, PI gives "PI ", TCOTHER gives TCO. The second field is CATOther, not gas name
         // 1.
         r.setGasName(0, "LEL");
         r.setCATOther("C");
         r.setGasName(4, "IR4X");
         r.setGasName(5, "");
         r.setGasName(6, "PI");
         r.setTCOther("TCOTHER");
     },
     "GN,W,LEL,C  ,IR4,   ,PI ,TCO"},
    {"ExtraGasEntryDecimalNumber", 48, 5, [](clsInstrument &r) { r.setG1_(5, "Extra gas"); },
     "G1,W,5,Extra gas" + blanks(11)},
    {"UserGasRow", 49, 4,
     [](clsInstrument &r) {
         // The long name is padded to 20, the short name is cut to 3 (MeOH gives MeO), and the
         // factor 200 is sent as the four hex digits 00C8.
         r.setLO_longname(4, "Methanol");
         r.setLO_name(4, "MeOH");
         r.setLO_fc(4, 200);
     },
     "LO,W,4,Methanol" + blanks(12) + ",MeO,00C8"},
    {"TableRowHexNumber", 53, 29,
     [](clsInstrument &r) {
         // Propane plus 13 blanks fills 20 characters, C3 is padded to "C3 ", and 0x1234 is sent
         // unchanged.
         r.setLB_longname(29, "Propane");
         r.setLB_name(29, "C3");
         r.setLB_fc(29, 0x1234);
     },
     "LB,W,1D,Propane" + blanks(13) + ",C3 ,1234"},
    {"PidNames", 55, 16,
     [](clsInstrument &r) {
         r.setPIDLongName(16, "Isobutylene");
         r.setPIDName(16, "IBU");
     },
     "LS,W,10,Isobutylene" + blanks(9) + ",IBU"},
    {"SpecTypeAndPasswordUnchanged", 32, 0, [](clsInstrument &r) { r.setSpecType("2"); }, "UJ,W,2"},
    {"Password", 45, 0, [](clsInstrument &r) { r.setPassword("8642"); }, "AQ,W,8642"},

    // Decimal, flag and hexadecimal fields.
    {"ForcedZeroDecimalWithAbsentChannel1", 5, 0,
     [](clsInstrument &r) {
         // Channel 1's zero goes out as @, while the zeros of channels 4 to 6 stay 0.
         const int16_t v[] = {1, 0, 12, 1, 0, 0, 0};
         for (int16_t c = 0; c < 7; ++c)
             r.setZeroForce(c, v[c]);
     },
     "US,W,1,@,12,1,0,0,0"},
    {"IntervalCode", 7, 0, [](clsInstrument &r) { r.setIntervals(60); }, "XP,W,4"},
    {"FiveSecondsIsCode0", 7, 0, [](clsInstrument &r) { r.setIntervals(5); }, "XP,W,0"},
    {"SwitchOn", 8, 0, [](clsInstrument &r) { r.setDispID(True); }, "XI,W,1"},
    {"SwitchOff", 9, 0, [](clsInstrument &r) { r.setDispCalLimit(False); }, "SD,W,0"},
    {"NegativeDecimal", 6, 0, [](clsInstrument &r) { r.setAlarmMode(-1); }, "AP,W,-1"},
    {"CalLimitFourHexDigits", 11, 0, [](clsInstrument &r) { r.setCalLimit(90); }, "SC,W,005A"},
    {"ConfirmationDecimal", 14, 0, [](clsInstrument &r) { r.setConfermation(12); }, "XB,W,12"},
    {"BackLightTwoHexDigits", 16, 0, [](clsInstrument &r) { r.setLcdBackLight(12); }, "XT,W,0C"},
    {"ContrastHexWithoutZeros", 17, 0, [](clsInstrument &r) { r.setLcdContrast(12); }, "UL,W,C"},
    {"ChannelTypesAbsentAsAt", 18, 0,
     [](clsInstrument &r) {
         // Type 16 is sent as @, and the other types are sent in decimal, so 12 stays 12.
         const int16_t v[] = {0, 1, 2, 12, 16, 16, 16};
         for (int16_t c = 0; c < 7; ++c)
             r.setGasType(c, v[c]);
     },
     "IT,W,0,1,2,12,@,@,@"},
    {"LeakBuzzerDecimal", 23, 0,
     [](clsInstrument &r) {
         r.setLBMode(1);
         r.setBarHoleTime(30);
         r.setLeakBeep(1);
     },
     "WB,W,1,30,1"},
    {"ZeroMask", 25, 0,
     [](clsInstrument &r) {
         // Channels 0 and 2 set bits 0 and 2: 1 + 4 = 5, sent as the two hex digits 05.
         for (int16_t c = 0; c < 7; ++c)
             r.setZero(c, c == 0 || c == 2 ? 1 : 0);
     },
     "UZ,W,05"},
    {"DecimalsOfSevenChannels", 27, 0,
     [](clsInstrument &r) {
         const int16_t v[] = {0, 1, 0, 0, 2, 1, 0};
         for (int16_t c = 0; c < 7; ++c)
             r.setGasPoint(c, v[c]);
     },
     "GP,W,0,1,0,0,2,1,0"},
    {"UnitCodesOfOuterChannels", 30, 0,
     [](clsInstrument &r) {
         // Only channels 0, 4, 5 and 6 are sent. The expected text pairs %LEL with 1, ppm with 2,
         // vol% with 0 and ppb with 3.
         r.setGasUnit(0, "%LEL");
         r.setGasUnit(1, "ppb"); // not sent
         r.setGasUnit(4, "ppm");
         r.setGasUnit(5, "vol%");
         r.setGasUnit(6, "ppb");
     },
     "GU,W,1,2,0,3"},
    {"EnableCharacters", 31, 0,
     [](clsInstrument &r) {
         // The value 16 at channel 5 becomes @. Every other value is sent in decimal.
         const int16_t v[] = {1, 2, 4, 8, 0, 16, 0};
         for (int16_t c = 0; c < 7; ++c)
             r.setUG_(c, v[c]);
     },
     "UG,W,1,2,4,8,0,@,0"},
    {"RangeMaskHexDigit", 43, 0,
     [](clsInstrument &r) {
         // Entries 1 and 3 set bits 1 and 3: 2 + 8 = 10, one hex digit A.
         r.setAltRng(1, 1);
         r.setAltRng(2, 0);
         r.setAltRng(3, 1);
     },
     "LR,W,A"},
    {"SubBoardRanges", 46, 0,
     [](clsInstrument &r) {
         // IRRange comes first. Channel 4 (type 5) sends its PID small range 2, and channel 5
         // (type 4) sends its auto range 3. Channel 6 (type 16) sends 0 whatever its PID range.
         r.setIRRange(1);
         r.setGasType(4, 5);
         r.setPIDSmallRange(4, 2);
         r.setGasType(5, 4);
         r.setAutoRange(5, 3);
         r.setGasType(6, 16);
         r.setPIDSmallRange(6, 7); // no PID channel: not sent
     },
     "FF,W,1,2,3,0"},
    {"HardwareBytes", 37, 0,
     [](clsInstrument &r) {
         // Each byte is sent as two hex digits: 1 gives 01, 0x2F gives 2F, 170 gives AA.
         r.setHE_(0, 1);
         r.setHE_(1, 0x2F);
         r.setHE_(2, 170);
     },
     "HE,W,01,2F,AA"},
    {"Selection", 62, 0,
     [](clsInstrument &r) {
         r.setXV_(0, 5);
         r.setXV_(1, 32);
     },
     "XV,W,05,20"},
    {"SubBoardCommitHasNoField", 63, 0, nullptr, "ET,W,"},

    // Wire values with each channel's decimals; codes travel as their marker words.
    {"AlarmPointsWithDecimals", 19, 0,
     [](clsInstrument &r) {
         // Values are scaled by each channel's decimals. 19.5 with one decimal is 195, or 00C3.
         // Channel 4 has two decimals, yet -101 still goes out as FFFF, just as -121 gives DDDD
         // and -118 gives FEFE.
         const int16_t d[] = {0, 1, 0, 0, 2, 0, 0};
         for (int16_t c = 0; c < 7; ++c)
             r.setGasPoint(c, d[c]);
         sevenChannels(r, &clsInstrument::setWarning, {10, 19.5f, 50, 25, -101, -121, -118});
     },
     "A1,W,000A,00C3,0032,0019,FFFF,DDDD,FEFE"},
    {"LargeCountCompressed", 22, 0,
     [](clsInstrument &r) {
         // 60000 is expected as D064, not as EA60, its plain hex.
         sevenChannels(r, &clsInstrument::setTwa, {60000, 0, 0, 0, 0, 0, 0});
     },
     "AW,W,D064,0000,0000,0000,0000,0000,0000"},
    {"FullScalesOfOuterChannels", 28, 0,
     [](clsInstrument &r) {
         // 99.9 with one decimal is 999, or 03E7. 1000 with no decimals is 03E8, and -101 gives
         // FFFF.
         r.setGasFullScale(0, 100);
         r.setGasFullScale(1, 25); // not sent
         r.setGasFullScale(4, 1000);
         r.setGasPoint(5, 1);
         r.setGasFullScale(5, 99.9f);
         r.setGasFullScale(6, -101);
     },
     "GF,W,0064,03E8,03E7,FFFF"},
    {"ResolutionLastTwoDigits", 29, 0,
     [](clsInstrument &r) {
         // 0.5 with one decimal is a count of 5, sent as 05. 255 gives FF, and -101 also ends up
         // as FF in this two-digit field.
         r.setGasPoint(0, 1);
         r.setGasDesit(0, 0.5f);
         r.setGasDesit(4, 1);
         r.setGasDesit(5, 255);
         r.setGasDesit(6, -101);
     },
     "GD,W,05,01,FF,FF"},
    {"SpanScaledForCatalyticChannel", 24, 0,
     [](clsInstrument &r) {
         r.setGasType(0, 0);
         r.setGasFullScale(0, 100);
         r.setFL_(0, 200);
         r.setAutoCalib(0, 50); // 50 / (100 / 200) = 100
         r.setGasType(1, 16);   // other than 0: sent as it is
         // 20.9 with one decimal is 209, sent as 00D1 without the catalytic scaling.
         r.setGasPoint(1, 1);
         r.setAutoCalib(1, 20.9f);
         for (int16_t c = 2; c < 7; ++c) {
             r.setGasType(c, 2);
             r.setAutoCalib(c, float(c));
         }
     },
     "SA,W,0064,00D1,0002,0003,0004,0005,0006"},
    {"CombustiblePoints", 35, 0,
     [](clsInstrument &r) {
         // The ppm points use channel 7's decimals (none): 500 gives 01F4 and 60000 gives D064.
         // The vol points use channel 8's two decimals: 1.25 gives 125, or 007D.
         r.setGasPoint(7, 0);
         r.setGasPoint(8, 2);
         r.setCATppm1st(500);
         r.setCATppm2nd(60000);
         r.setCATvol1st(1.25f);
         r.setCATvol2nd(-101);
     },
     "AC,W,01F4,D064,007D,FFFF"},
    {"SensorRatiosFourDigits", 50, 0,
     [](clsInstrument &r) {
         // 200 gives 00C8 and 50000 gives C350 in plain hex, while 60000 again gives D064.
         const float v[] = {200, 0, 60000, 50000};
         for (int16_t k = 0; k < 4; ++k)
             r.setFL_(k, v[k]);
     },
     "FL,W,00C8,0000,D064,C350"},
    // Codes as marker words, counts rounded, the voltage with "." whatever the locale.
    {"AlarmTableRow", 54, 34,
     [](clsInstrument &r) {
         // -121 gives DDDD and -101 gives FFFF. 100.4 rounds to 100, or 0064, and the voltage goes
         // out as "1.5".
         r.setLA_warn(34, -121);
         r.setLA_alarm(34, -101);
         r.setLA_ratio(34, 100.4f);
         r.setLA_volt(34, 1.5f);
     },
     "LA,W,22,DDDD,FFFF,0064,1.5"},
    {"PidLowRange", 56, 0,
     [](clsInstrument &r) {
         // Point 1 scales by ten: full scale 1000 is 10000, or 2710, and warn 10 is 0064. The
         // factor 100 is not scaled and also gives 0064. The unit ppm goes out as 2, and the
         // resolution 0.1 is one step, or 01.
         r.setPIDPoint(0, 1, 1);
         r.setPIDFullScale(0, 1, 1000);
         r.setPIDUnit(0, 1, "ppm");
         r.setPIDDigit(0, 1, 0.1f);
         r.setPIDWarn(0, 1, 10);
         r.setPIDAlarm(0, 1, 20);
         r.setPIDStel(0, 1, 10);
         r.setPIDTwa(0, 1, 5);
         r.setPIDAutoCal(0, 1, 10);
         r.setPIDFactor(0, 1, 100);
     },
     "LI,W,00,2710,1,2,01,0064,00C8,0064,0032,0064,0064"},
    {"PidHighRangeOfLastEntry", 57, 16,
     [](clsInstrument &r) {
         // Entry 16 goes out as 10. With point 0, 2000 gives 07D0, resolution 5 gives 05, and
         // factor 1 gives 0001.
         r.setPIDPoint(16, 0, 0);
         r.setPIDFullScale(16, 0, 2000);
         r.setPIDUnit(16, 0, "ppm");
         r.setPIDDigit(16, 0, 5);
         r.setPIDWarn(16, 0, -101);
         r.setPIDAlarm(16, 0, 200);
         r.setPIDStel(16, 0, 0);
         r.setPIDTwa(16, 0, 0);
         r.setPIDAutoCal(16, 0, 100);
         r.setPIDFactor(16, 0, 1);
     },
     "LJ,W,10,07D0,0,2,05,FFFF,00C8,0000,0000,0064,0001"},
    // The user entry as the Detail Settings dialog leaves cells it reads as "*****".
    {"PidLevelsAndFactorWithoutValue", 56, 16,
     [](clsInstrument &r) {
         // Point 2 scales by a hundred: 10 gives 03E8 and 0.01 gives 01. The -121 of the STEL, TWA
         // and span levels goes out as DDDD. The factor's -121 gives FF87, the low 16 bits of -121
         // in two's complement.
         r.setPIDPoint(16, 1, 2);
         r.setPIDFullScale(16, 1, 10);
         r.setPIDUnit(16, 1, "ppm");
         r.setPIDDigit(16, 1, 0.01f);
         r.setPIDWarn(16, 1, 1);
         r.setPIDAlarm(16, 1, 2);
         r.setPIDStel(16, 1, -121);
         r.setPIDTwa(16, 1, -121);
         r.setPIDAutoCal(16, 1, -121);
         r.setPIDFactor(16, 1, -121);
     },
     "LI,W,10,03E8,2,2,01,0064,00C8,DDDD,DDDD,DDDD,FF87"},
    {"InertPointOfChannel9", 60, 0,
     [](clsInstrument &r) {
         // Channel 9's one decimal applies: 2.5 gives 25, or 0019.
         r.setGasPoint(9, 1);
         r.setInert1st(2.5f);
     },
     "I1,W,0019"},
    {"LogTableByte", 52, 0, [](clsInstrument &r) { r.setLN_(5); }, "LN,W,05"},
};

class FrameText : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameText, IsBuiltFromTheSettings)
{
    const FrameCase &c = GetParam();
    clsInstrument r;
    // SubBoardCommitHasNoField has no setup, and its frame is built from the defaults.
    if (c.setup)
        c.setup(r);
    const WriteFrame f = SettingsWriteSteps::step(c.step).frame(r, c.entry);
    // On failure the fault text is printed, since text is then empty.
    ASSERT_TRUE(f.ok()) << f.fault.toStdString();
    EXPECT_EQ(QString::fromLatin1(f.text), c.text);
}

// Case names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Steps, FrameText, ::testing::ValuesIn(FrameCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- refused values

struct RefusedCase {
    const char *name;
    int step;
    int16_t entry;
    std::function<void(clsInstrument &)> setup;
    const char *value; // the value the fault names
};

// A fault starts with the refused value's name and, for lists, its indices, as in XS_(3) or
// PIDFactor(16,1). Commas and control characters are refused in texts, as is any character outside
// ASCII.
const RefusedCase RefusedCases[] = {
    {"CommaWouldSplitTheFrame", 2, 3, [](clsInstrument &r) { r.setXS_(3, "NORTH,GATE"); }, "XS_(3)"},
    {"ControlCharacter", 3, 0, [](clsInstrument &r) { r.setSerialNo(QStringLiteral("QD\x03") + "1"); },
     "SerialNo"},
    {"CharacterOutsideAscii", 47, 0, [](clsInstrument &r) { r.setTCOther(QStringLiteral("\u00c4B")); },
     "TCOther"},
    {"PasswordWithComma", 45, 0, [](clsInstrument &r) { r.setPassword("12,4"); }, "Password"},
    {"IntervalWithoutCode", 7, 0, [](clsInstrument &r) { r.setIntervals(45); }, "Intervals"},
    {"ByteFieldTooLarge", 16, 0, [](clsInstrument &r) { r.setLcdBackLight(300); }, "LcdBackLight"},
    {"SelectionBeyondOneByte", 62, 0, [](clsInstrument &r) { r.setXV_(1, 256); }, "XV_(1)"},
    {"NegativeReading", 20, 0, [](clsInstrument &r) { r.setAlarm(3, -5); }, "Alarm(3)"},
    {"NegativePidFactor", 56, 16, [](clsInstrument &r) { r.setPIDFactor(16, 1, -5); }, "PIDFactor(16,1)"},
    {"NotANumber", 21, 0, [](clsInstrument &r) { r.setStel(6, std::nanf("")); }, "Stel(6)"},
    {"CountBeyondFourDigits", 19, 0,
     [](clsInstrument &r) {
         // 5000000 with three decimals is far beyond what four hex digits hold.
         r.setGasPoint(2, 3);
         r.setWarning(2, 5000000);
     },
     "Warning(2)"},
    {"ResolutionBeyondTwoDigits", 29, 0,
     [](clsInstrument &r) {
         r.setGasPoint(4, 1);
         r.setGasDesit(4, 50); // count 500
     },
     "GasDesit(4)"},
    {"SpanWithoutSensorRatio", 24, 0,
     [](clsInstrument &r) {
         // A catalytic channel with a sensor ratio of 0 is refused instead of scaled.
         r.setGasType(0, 0);
         r.setGasFullScale(0, 100);
         r.setFL_(0, 0);
         r.setAutoCalib(0, 50);
     },
     "AutoCalib(0)"},
    {"EnableValueWithoutCharacter", 31, 0, [](clsInstrument &r) { r.setUG_(3, 79); }, "UG_(3)"},
    {"NegativeFactor", 49, 2, [](clsInstrument &r) { r.setLO_fc(2, -1); }, "LO_fc(2)"},
    {"VoltageWithoutPlainForm", 54, 0, [](clsInstrument &r) { r.setLA_volt(0, 1e-9f); }, "LA_volt(0)"},
    {"PidResolutionBeyondOneByte", 57, 3,
     [](clsInstrument &r) {
         // 30 in steps of 0.1 is 300, more than one byte holds.
         r.setPIDPoint(3, 0, 1);
         r.setPIDDigit(3, 0, 30); // 300 steps
     },
     "PIDDigit(3,0)"},
};

class RefusedFrame : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedFrame, HasNoTextAndNamesTheValue)
{
    const RefusedCase &c = GetParam();
    clsInstrument r;
    // Called without a null check, so every refused case needs a setup.
    c.setup(r);
    const WriteFrame f = SettingsWriteSteps::step(c.step).frame(r, c.entry);
    EXPECT_FALSE(f.ok());
    // A refused frame carries no text at all, so nothing of it can be sent.
    EXPECT_TRUE(f.text.isEmpty());
    EXPECT_TRUE(f.fault.startsWith(QLatin1String(c.value))) << f.fault.toStdString();
}

// The reason of a refusal goes to the serial log, which must never hold the password.
TEST(RefusedFrame, DoesNotQuoteThePassword)
{
    clsInstrument r;
    // The comma makes the password refused. The fault must then name the value without quoting any
    // part of it.
    r.setPassword(QStringLiteral("97,3"));
    const WriteFrame f = SettingsWriteSteps::step(45).frame(r, 0);
    EXPECT_FALSE(f.ok());
    EXPECT_FALSE(f.fault.contains(QLatin1String("97"))) << f.fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, RefusedFrame, ::testing::ValuesIn(RefusedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- flags of the steps

TEST(SettingsWriteStepTable, HasTheFixedOrder)
{
    // Step n has code codes[n - 1]: 63 codes in upload order.
    const char *const codes[] = {"XZ", "XS", "IN", "HN", "US", "AP", "XP", "XI", "SD", "SM", "SC", "XL", "XA",
                                 "XB", "XW", "XT", "UL", "IT", "A1", "A2", "AS", "AW", "WB", "SA", "UZ", "AT",
                                 "GP", "GF", "GD", "GU", "UG", "UJ", "LP", "XC", "AC", "HH", "HE", "SJ", "LF",
                                 "UV", "XE", "XD", "LR", "AL", "AQ", "FF", "GN", "G1", "LO", "FL", "FH", "LN",
                                 "LB", "LA", "LS", "LI", "LJ", "HB", "SG", "I1", "I2", "XV", "ET"};
    ASSERT_EQ(SettingsWriteSteps::all().size(), SettingsWriteSteps::Count);
    for (int n = 1; n <= SettingsWriteSteps::Count; ++n) {
        EXPECT_EQ(SettingsWriteSteps::step(n).number, n);
        EXPECT_STREQ(SettingsWriteSteps::step(n).code, codes[n - 1]) << "step " << n;
    }
    // Numbers run from 1 to Count, and 0 and 64 both fall outside.
    EXPECT_THROW(SettingsWriteSteps::step(0), std::out_of_range);
    EXPECT_THROW(SettingsWriteSteps::step(64), std::out_of_range);
}

// Every frame a step builds starts with its own code, whatever the values.
TEST(SettingsWriteStepTable, EveryFrameCarriesItsStepsCode)
{
    // Sets an interval that has a code, a nonzero sensor ratio and full scales for all seven
    // channels, so that each step can build a frame.
    clsInstrument r;
    r.setIntervals(60);
    r.setFL_(0, 200);
    for (int16_t c = 0; c < 7; ++c)
        r.setGasFullScale(c, 100);
    for (const SettingsWriteStep &s : SettingsWriteSteps::all()) {
        // first is the step's lowest entry, so list steps are checked at their first entry.
        const WriteFrame f = s.frame(r, s.first);
        ASSERT_TRUE(f.ok()) << s.code << ": " << f.fault.toStdString();
        EXPECT_TRUE(f.text.startsWith(QByteArray(s.code) + ",W,")) << f.text.constData();
    }
}

// Which flags take a step, and which it lowers once accepted.
struct FlagCase {
    const char *name;
    int step;
    int16_t entry;
    // The setters raise the matching Change_ flags, as ListEntryOwnFlagOnly shows with
    // Change_XS_(3).
    std::function<void(clsInstrument &)> raise;
    bool taken;
    // The raisedFlags names still up after lower. This is only checked when the step is taken.
    std::set<std::string> leftAfterLowering;
};

// Entry 7 ignores entry 3's flag. setGasPoint(5) also raises Change_SubBoard, which the GP step
// leaves up. Channel 2 alone does not take GF, which sends only channels 0, 4, 5 and 6. Sub-board
// flag 1 does not take ET, while True does. XV goes out with no flag raised. The LI step (56) does
// not react to entry 4's range-0 PID flag.
const FlagCase FlagCases[] = {
    {"NothingRaised", 6, 0, nullptr, false, {}},
    {"ListEntryOwnFlagOnly", 2, 7, [](clsInstrument &r) { r.setXS_(3, "A"); }, false, {"Change_XS_(3)"}},
    {"ListEntry", 2, 3, [](clsInstrument &r) { r.setXS_(3, "A"); }, true, {}},
    {"AnyChannelTakesSevenFieldList",
     27,
     0,
     [](clsInstrument &r) { r.setGasPoint(5, 1); },
     true,
     {"Change_SubBoard"}},
    {"InnerChannelDoesNotTakeOuterList",
     28,
     0,
     [](clsInstrument &r) { r.setGasFullScale(2, 5); },
     false,
     {}}, // the outer list lowers all seven channels when it goes out for another reason
    {"OuterListLowersAllSeven",
     28,
     0,
     [](clsInstrument &r) {
         r.setGasFullScale(2, 5);
         r.setGasFullScale(0, 5);
     },
     true,
     {}},
    {"RangeWatchesOneToThreeLowersZeroToSeven",
     43,
     0,
     [](clsInstrument &r) {
         // Entries 0 and 7 do not take LR on their own, but they are lowered together with entry 2
         // once it goes out.
         r.setChange_AltRng(0, True);
         r.setChange_AltRng(7, True);
         r.setChange_AltRng(2, True);
     },
     true,
     {}},
    {"RangeEntryZeroAloneDoesNotTake",
     43,
     0,
     [](clsInstrument &r) { r.setChange_AltRng(0, True); },
     false,
     {}},
    {"NamesByCatalyticOtherName", 47, 0, [](clsInstrument &r) { r.setCATOther("X"); }, true, {}},
    {"SubBoardOnlyExactTrue", 63, 0, [](clsInstrument &r) { r.setChange_SubBoard(1); }, false, {}},
    {"SubBoardTrue", 63, 0, [](clsInstrument &r) { r.setChange_SubBoard(True); }, true, {}},
    {"SelectionAlwaysTaken", 62, 0, nullptr, true, {}},
    {"LeakBuzzerGroup", 23, 0, [](clsInstrument &r) { r.setLeakBeep(0); }, true, {}},
    {"PidLowRangeOnly",
     56,
     4,
     [](clsInstrument &r) { r.setChange_PIDSpec(4, 0, True); },
     false,
     {"Change_PIDSpec(4,0)"}},
};

class StepFlags : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(StepFlags, TakeAndLower)
{
    const FlagCase &c = GetParam();
    clsInstrument r;
    if (c.raise)
        c.raise(r);
    const SettingsWriteStep &s = SettingsWriteSteps::step(c.step);
    // Decides whether the step is sent for this entry. A step not taken is not lowered, so
    // lowering is left unchecked.
    EXPECT_EQ(s.watched(r, c.entry), c.taken);
    if (!c.taken)
        return;
    s.lower(r, c.entry);
    // The whole set of raised flags is compared, so a flag lowered too many or left up both show.
    EXPECT_EQ(raisedFlags(r), c.leftAfterLowering);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepFlags, ::testing::ValuesIn(FlagCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The command form flags that leave steps out, and the extra gas list's shorter range.
TEST(SettingsWriteStepTable, CommandFormFlagsPassStepsOver)
{
    // Each row pairs a step with a command-form flag that leaves it out. Steps 56 and 57 each
    // appear with both invalidLI and invalidLJ, and steps 60 and 61 share setInvalidIF.
    const struct {
        int step;
        void (clsInstrument::*set)(int16_t);
    } rows[] = {
        {23, &clsInstrument::setinvalidWB},  {33, &clsInstrument::setinvalidLP},
        {37, &clsInstrument::setinvalidHE_}, {46, &clsInstrument::setinvalidFF},
        {47, &clsInstrument::setinvalidGN},  {49, &clsInstrument::setinvalidLO_},
        {50, &clsInstrument::setinvalidFL_}, {53, &clsInstrument::setinvalidLB_},
        {54, &clsInstrument::setinvalidLA_}, {56, &clsInstrument::setinvalidLI},
        {56, &clsInstrument::setinvalidLJ},  {57, &clsInstrument::setinvalidLI},
        {57, &clsInstrument::setinvalidLJ},  {60, &clsInstrument::setInvalidIF},
        {61, &clsInstrument::setInvalidIF},
    };
    for (const auto &row : rows) {
        clsInstrument r;
        // Each row starts from a fresh instrument with InvalidIF lowered, so the step must not be
        // passed over until the row's own flag is raised.
        r.setInvalidIF(False);
        const SettingsWriteStep &s = SettingsWriteSteps::step(row.step);
        EXPECT_FALSE(s.passedOver(r)) << "step " << row.step;
        (r.*row.set)(True);
        EXPECT_TRUE(s.passedOver(r)) << "step " << row.step;
    }

    clsInstrument r;
    const SettingsWriteStep &g1 = SettingsWriteSteps::step(48);
    // last is G1's highest entry. Raising invalidG1 ends the list one entry earlier.
    EXPECT_EQ(g1.last(r), 5);
    r.setinvalidG1(True);
    EXPECT_EQ(g1.last(r), 4);
}

} // namespace
