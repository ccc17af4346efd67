// The reply decoder on its own: reply frames in, values, flags, answers and serial-log
// lines out. One row per kind of branch.

#include "../instrument/InstrumentTestSupport.h"
#include "CommandFrame.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkHarness.h"
#include "MemoryTransport.h"
#include "ReplyFields.h"
#include "ResponseDecoder.h"
#include "RunTime.h"
#include "SerialLog.h"
#include "SerialLogLines.h"
#include "SettingsWords.h"
#include "TempHome.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <functional>

using InstrumentTest::raisedFlags;

namespace {

using SettingsWords::False;
using SettingsWords::True;
// The exact serial-log lines the decoder writes for a reply with the wrong shape and for a refused
// answer.
const char *const FormatError = "<<< Format error >>>";
const char *const ResponseError = "<<< Response error >>>";
// One-byte markers appended to a reply's text: NAK and SUB stand in place of fields, and ACK
// confirms a write.
const QByteArray NAK(1, CommandFrame::NAK);
const QByteArray ACK(1, CommandFrame::ACK);
const QByteArray SUB(1, CommandFrame::SUB);

// Collects each Densty call's seven values so a test can compare what was reported with what was
// stored in LimitValue.
class DenstyEvents : public LinkEvents
{
public:
    void Densty(float v1, float v2, float v3, float v4, float v5, float v6, float v7) override
    {
        readings.append({v1, v2, v3, v4, v5, v6, v7});
    }
    QList<QList<float>> readings;
};

// Gives every test a decoder wired to an engine over MemoryTransport, with a fresh clsInstrument
// attached as the settings object.
class Decoder : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        log.setFileNo(1);
        // The transport must be open for the engine to send, which the write-confirmation tests do
        // before the reply.
        ASSERT_TRUE(transport.open());
        decoder.setInstrument(&in);
    }

    // Wraps the command text in a whole frame with CommandFrame::make, so each case states only
    // the text and the decoder sees a good checksum.
    bool reply(const QByteArray &text) { return decoder.decodeResponse(CommandFrame::make(text)); }
    // Serial-log lines without their time.
    QStringList logLines() const { return SerialLogLines(); }
    // Flags still raised, except Change_SubBoard, which the settings read lowers at its end.
    std::set<std::string> pendingFlags() const
    {
        std::set<std::string> flags = raisedFlags(in);
        flags.erase("Change_SubBoard");
        return flags;
    }

    MemoryTransport transport;
    IrdaControl irda;
    SerialLog log;
    VirtualClock clock;
    DenstyEvents events;
    // Members are built in declaration order, so the engine comes after the transport, IRDA
    // control, log, clock and events it takes, and the decoder comes after the engine.
    LinkEngine engine{transport, irda, log, clock, events};
    ResponseDecoder decoder{engine};
    clsInstrument in;
};

// ---------------------------------------------------------------- settings replies

struct ReplyCase {
    const char *name;
    QByteArray reply;
    // Runs before the change flags are cleared, so its setters leave no flag raised that the reply
    // did not raise.
    std::function<void(clsInstrument &)> before; // state the reply meets (flags lowered after)
    bool accepted;
    const char *logLine; // the only serial-log line expected, or nullptr
    std::function<void(const clsInstrument &)> check;
    // Empty unless a conversion fails partway through; then the flags of values stored before the
    // failure stay raised.
    std::set<std::string> stillRaised = {}; // flags a failed conversion leaves behind
};

void gasPoints(clsInstrument &r, std::initializer_list<int16_t> points)
{
    // Sets GasPoint for channels 0, 1, 2 and so on in turn; the cases use it as the channel's
    // number of decimals.
    int16_t ch = 0;
    for (int16_t p : points)
        r.setGasPoint(ch++, p);
}

QByteArray names(int first, int count)
{
    QByteArray out;
    // Builds ",N<first>,N<first+1>,..."; for example, names(64, 2) gives ",N64,N65".
    for (int k = 0; k < count; ++k)
        out += ",N" + QByteArray::number(first + k);
    return out;
}

const ReplyCase SettingsCases[] = {
    // ---- scalar settings ----
    {"TextAsReceived", "IN,R,QD12345  ", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.SerialNo(), "QD12345  "); }},
    {"DecimalScalar", "AP,R,2", nullptr, true, nullptr, [](const clsInstrument &r) { EXPECT_EQ(r.AlarmMode(), 2); }},
    {"DecimalScalarNotNumeric", "AP,R,X", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.AlarmMode(), 0); }},
    {"HexScalar", "SC,R,50", nullptr, true, nullptr, [](const clsInstrument &r) { EXPECT_EQ(r.CalLimit(), 80); }},
    {"HexTestedButDecimalValueFails", "XB,R,A", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.Confermation(), 0); }},
    {"IntervalCodeToSeconds", "XP,R,4", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.Intervals(), 60); }},
    {"SwitchOnlyForExactlyOne", "SD,R,2", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.DispCalLimit(), False); }},
    {"SwitchOn", "XI,R,1", nullptr, true, nullptr, [](const clsInstrument &r) { EXPECT_EQ(r.DispID(), True); }},
    {"DisplayFlagNotNumericGivesOne", "AF,R,x", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.AFapDisp(), 1); }},
    {"FieldCountFormatError", "AL,R,1,2", nullptr, false, FormatError,
     [](const clsInstrument &r) { EXPECT_EQ(r.UsePasswd(), 0); }},
    {"FieldLengthFormatError", "AQ,R,123", nullptr, false, FormatError,
     [](const clsInstrument &r) { EXPECT_EQ(r.Password(), "8642"); }},
    {"FieldOutsideItsChoices", "UJ,R,5", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.SpecType(), "0"); }},
    {"LogoOutsideRangeGivesOne", "UV,R,7", [](clsInstrument &r) { r.setLogoDisp(3); }, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.LogoDisp(), 1); }},
    {"AcceptedFirstFailedConversion", "FH,R,", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.CATOtherEV(), 0); }},
    {"BothFieldsNumericOrBothOne", "XE,R,0,x", [](clsInstrument &r) { r.setMEDisp(0); }, true, nullptr,
     [](const clsInstrument &r) {
         // The second field "x" is not numeric, so both switches become 1, including MEDisp, which
         // the row first set to 0.
         EXPECT_EQ(r.MEDisp(), 1);
         EXPECT_EQ(r.AliveDisp(), 1);
     }},
    // ---- inert gas: NAK is an answer ----
    {"InertModeAbsent", "IF,R," + NAK, [](clsInstrument &r) { r.setInvalidIF(False); }, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.InvalidIF(), True); }},
    {"InertModePresent", "IF,R,1", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // A value for IF both stores the mode and clears InvalidIF, which a NAK reply sets.
         EXPECT_EQ(r.InertOnOff(), 1);
         EXPECT_EQ(r.InvalidIF(), False);
     }},
    {"InertLevelWithOxygenDecimals", "I1,R,00BE", [](clsInstrument &r) { r.setGasPoint(1, 1); }, true, nullptr,
     [](const clsInstrument &r) { EXPECT_FLOAT_EQ(r.Inert1st(), 19.0f); }},
    // ---- one field per channel ----
    {"PerChannel", "GP,R,0,1,2,0,0,3,0", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // The seven fields go to channels 0 to 6 in order, so "0,1,2,0,0,3,0" gives channel 1
         // one, channel 2 two and channel 5 three.
         EXPECT_EQ(r.GasPoint(1), 1);
         EXPECT_EQ(r.GasPoint(2), 2);
         EXPECT_EQ(r.GasPoint(5), 3);
     }},
    {"PerChannelWrongCount", "GP,R,0,1,2,0,0,0", nullptr, false, FormatError,
     [](const clsInstrument &r) { EXPECT_EQ(r.GasPoint(1), 0); }},
    {"AbsentChannelMarker", "IT,R,2,1,3,3,@,@,@", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // The "@" fields of the absent channels 4 to 6 are stored as type 16.
         EXPECT_EQ(r.GasType(0), 2);
         EXPECT_EQ(r.GasType(3), 3);
         EXPECT_EQ(r.GasType(4), 16);
         EXPECT_EQ(r.GasType(6), 16);
     }},
    {"WireValuesWithChannelDecimals", "GF,R,0064,00FA,FFFF,DDDD,FEFE,D001,0000",
     [](clsInstrument &r) { gasPoints(r, {0, 1, 0, 0, 0, 0, 0}); }, true, nullptr,
     [](const clsInstrument &r) {
         // Each value is divided by ten to the power of its channel's gas point: 0x0064 = 100 at
         // no decimals gives 100, and 0x00FA = 250 at one decimal gives 25. FFFF, DDDD and FEFE
         // come out as the fixed values -101, -121 and -118.
         EXPECT_FLOAT_EQ(r.GasFullScale(0), 100.0f);
         EXPECT_FLOAT_EQ(r.GasFullScale(1), 25.0f);
         EXPECT_FLOAT_EQ(r.GasFullScale(2), -101.0f);
         EXPECT_FLOAT_EQ(r.GasFullScale(3), -121.0f);
         EXPECT_FLOAT_EQ(r.GasFullScale(4), -118.0f);
         EXPECT_FLOAT_EQ(r.GasFullScale(5), 50100.0f);
     }},
    {"EnabledChannels", "UG,R,1,2,4,8,0,0,0", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         const int16_t ug[] = {1, 2, 4, 8, 0, 0, 0};
         for (int16_t i = 0; i < 7; ++i) {
             // Any non-zero UG field enables its channel, so here channels 0 to 3 are enabled.
             EXPECT_EQ(r.UG_(i), ug[i]);
             EXPECT_EQ(r.GasEnabled(i), i < 4 ? True : False) << i;
         }
     }},
    {"AlarmPointsWrongCountSilent", "A1,R,0001,0002,0003,0004,0005,0006", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_FLOAT_EQ(r.Warning(0), -101.0f); }},
    {"AlarmPoints", "A2,R,0014,00BE,0032,0019,FFFF,FFFF,FFFF", [](clsInstrument &r) { r.setGasPoint(1, 1); },
     true, nullptr,
     [](const clsInstrument &r) {
         // Channel 0 has no decimals, so 0x14 = 20 stays 20. Channel 1 has one decimal, so 0xBE =
         // 190 gives 19.0. FFFF gives -101.
         EXPECT_FLOAT_EQ(r.Alarm(0), 20.0f);
         EXPECT_FLOAT_EQ(r.Alarm(1), 19.0f);
         EXPECT_FLOAT_EQ(r.Alarm(6), -101.0f);
     }},
    {"ZeroBits", "UZ,R,05", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // 0x05 is binary 101, so bits 0 and 2 set the zero flag of channels 0 and 2 only.
         for (int16_t i = 0; i < 7; ++i)
             EXPECT_EQ(r.Zero(i), i == 0 || i == 2 ? 1 : 0) << i;
     }},
    {"RangeBits", "LR,R,E", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // 0xE is binary 1110, so bits 1 to 3 set the alternate range of channels 1 to 3.
         for (int16_t i = 1; i <= 3; ++i)
             EXPECT_EQ(r.AltRng(i), 1) << i;
     }},
    {"RangeBitOneUnused", "LR,R,1", [](clsInstrument &r) { r.setAltRng(2, 1); }, true, nullptr,
     [](const clsInstrument &r) {
         // Bit 0 belongs to no channel, so "1" clears all three flags, including channel 2's,
         // which the row had set.
         for (int16_t i = 1; i <= 3; ++i)
             EXPECT_EQ(r.AltRng(i), 0) << i;
     }},
    {"RangeFieldTooLong", "LR,R,12", nullptr, false, FormatError, nullptr},
    // ---- short forms set the command form flags ----
    {"ShortFormHE", "HE,R,01,02", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // Two fields make the short form, which raises invalidHE_. HE_(2) reads 170 with no field
         // of its own in the reply.
         EXPECT_EQ(r.invalidHE_(), True);
         EXPECT_EQ(r.HE_(1), 2);
         EXPECT_EQ(r.HE_(2), 170);
     }},
    {"ShortFormWB", "WB,R,1,1E", [](clsInstrument &r) { r.setLeakBeep(0); }, true, nullptr,
     [](const clsInstrument &r) {
         // The first field gives LeakBeep 1, and 0x1E gives BarHoleTime 30. invalidWB marks the
         // short form.
         EXPECT_EQ(r.invalidWB(), True);
         EXPECT_EQ(r.BarHoleTime(), 30);
         EXPECT_EQ(r.LeakBeep(), 1);
     }},
    {"ShortFormGN", "GN,R,HC ,CH4,a,b,c,d,e,f", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // The short form has no field for TCOther, which then reads "---".
         EXPECT_EQ(r.GasName(0), "HC ");
         EXPECT_EQ(r.CATOther(), "CH4");
         EXPECT_EQ(r.TCOther(), "---");
         EXPECT_EQ(r.invalidGN(), True);
     }},
    {"ShortFormFL", "FL,R,C350,0064", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // 0xC350 = 50000 is stored both as FL_(0) and as Ratio(0).
         EXPECT_FLOAT_EQ(r.FL_(0), 50000.0f);
         EXPECT_FLOAT_EQ(r.Ratio(0), 50000.0f);
         EXPECT_EQ(r.invalidFL_(), True);
     }},
    {"FactorFourCharacters", "LO,R,2,Long name,LN ,0123", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // A four-character factor is read as hex, so "0123" gives 291, and the full form leaves
         // invalidLO_ lowered.
         EXPECT_EQ(r.LO_longname(2), "Long name");
         EXPECT_EQ(r.LO_fc(2), 291);
         EXPECT_EQ(r.invalidLO_(), False);
     }},
    {"FactorTwoCharacters", "LO,R,2,Long name,LN ,12", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // A two-character factor "12" gives 0x12 = 18 and marks the short form.
         EXPECT_EQ(r.LO_fc(2), 18);
         EXPECT_EQ(r.invalidLO_(), True);
     }},
    {"FactorTooLargeKeepsWhatCameBefore", "LO,R,2,Long name,LN ,8000", nullptr, false, nullptr,
     [](const clsInstrument &r) {
         // The name stored before the oversized factor stays, but the factor does not.
         // Change_LO_(2) is left raised, and the reply is refused.
         EXPECT_EQ(r.LO_name(2), "LN ");
         EXPECT_EQ(r.LO_fc(2), 0);
     },
     {"Change_LO_(2)"}},
    {"NakMarksCommandUnavailable", "LB,R," + NAK, nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // For this command a NAK is an answer: it marks the command unavailable and stores no
         // names.
         EXPECT_EQ(r.invalidLB_(), True);
         EXPECT_EQ(r.LB_name(0), "");
     }},
    {"NakOfOrdinaryReadIsMissingFields", "GP,R," + NAK, nullptr, false, FormatError, nullptr},
    {"ConversionAlarmRow", "LA,R,03,000A,0014,D001,5", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // Row 03 gets warn 0x0A = 10, alarm 0x14 = 20 and voltage 5.
         EXPECT_FLOAT_EQ(r.LA_warn(3), 10.0f);
         EXPECT_FLOAT_EQ(r.LA_alarm(3), 20.0f);
         EXPECT_FLOAT_EQ(r.LA_ratio(3), 50100.0f);
         EXPECT_FLOAT_EQ(r.LA_volt(3), 5.0f);
         EXPECT_EQ(r.invalidLA_(), False);
     }},
    {"ConversionAlarmEntryOutsideList", "LA,R,24,000A,0014,0064,5", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.invalidLA_(), False); }},
    // ---- lists ----
    {"StationsSecondHalf", "XS,R,FF" + names(64, 64), nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // "FF" fills the second half, entries 64 to 127, and leaves the first half empty; "00"
         // below does the reverse.
         EXPECT_EQ(r.XS_(63), "");
         EXPECT_EQ(r.XS_(64), "N64");
         EXPECT_EQ(r.XS_(127), "N127");
     }},
    {"StationsFirstHalf", "XS,R,00" + names(0, 64), nullptr, true, nullptr,
     [](const clsInstrument &r) {
         EXPECT_EQ(r.XS_(0), "N0");
         EXPECT_EQ(r.XS_(63), "N63");
         EXPECT_EQ(r.XS_(64), "");
     }},
    {"OneStation", "XS,R,05,FIFTH", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.XS_(4), "FIFTH"); }},
    {"StationOutsideList", "XS,R,82,X", nullptr, false, nullptr, nullptr},
    {"UserOutsideList", "XZ,R,22,X", nullptr, false, nullptr, nullptr},
    {"Selection", "XV,R,00,03",
     [](clsInstrument &r) {
         // The expected XV_ values 1 and 3 pick station entry 0 and user entry 2, whose names
         // become StationID and UserID.
         r.setXS_(0, "STATION A");
         r.setXZ_(2, "USER C");
         r.setXV_(0, 5);
     },
     true, nullptr,
     [](const clsInstrument &r) {
         EXPECT_EQ(r.XV_(0), 1);
         EXPECT_EQ(r.XV_(1), 3);
         EXPECT_EQ(r.StationID(), "STATION A");
         EXPECT_EQ(r.UserID(), "USER C");
     }},
    {"SelectionOutsideList", "XV,R,FFFF,01", [](clsInstrument &r) { r.setXV_(0, 2); }, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.XV_(0), 2); }},
    {"EntryList", "G1,R,2,Sub board", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // A valid G1 entry leaves invalidG1 lowered.
         EXPECT_EQ(r.G1_(2), "Sub board");
         EXPECT_EQ(r.invalidG1(), False);
     }},
    {"EntryOutsideList", "G1,R,7,X", nullptr, false, nullptr, nullptr},
    {"PidEntryName", "LS,R,0A,Isobutylene,ibe", nullptr, true, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.PIDName(10), "IBE"); }},
    {"PidEntryOutsideTable", "LS,R,11,X,Y", nullptr, false, nullptr, nullptr},
    {"PidLowRangeShortForm", "LI,R,02,03E8,1,2,0001,0032,0064,0032,0019,0064", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // The low-range values land at range index 1 of entry 2, and invalidLI marks the short
         // form.
         EXPECT_EQ(r.PIDPoint(2, 1), 1);
         EXPECT_FLOAT_EQ(r.PIDFullScale(2, 1), 100.0f);
         EXPECT_EQ(r.PIDUnit(2, 1), "ppm");
         EXPECT_FLOAT_EQ(r.PIDWarn(2, 1), 5.0f);
         EXPECT_FLOAT_EQ(r.PIDAutoCal(2, 1), 10.0f);
         EXPECT_EQ(r.invalidLI(), True);
     }},
    {"PidHighRange", "LJ,R,02,2710,0,2,0001,0064,00C8,0064,0032,0064,00C8", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // The high range is index 0: 0x2710 = 10000 is the full scale and 0xC8 = 200 the factor.
         EXPECT_FLOAT_EQ(r.PIDFullScale(2, 0), 10000.0f);
         EXPECT_FLOAT_EQ(r.PIDFactor(2, 0), 200.0f);
         EXPECT_EQ(r.invalidLJ(), False);
     }},
    // ---- sub-board ranges by channel type ----
    {"SubBoardFullForm", "FF,R,1,1,0064,03E8,5,2,0,0,0,0,0,0,0",
     [](clsInstrument &r) {
         // Types 4 and 5 give channels 4 and 5 their sub-board ranges, and type 16 marks channel 6
         // as absent.
         r.setGasType(4, 4);
         r.setGasType(5, 5);
         r.setGasType(6, 16);
     },
     true, nullptr,
     [](const clsInstrument &r) {
         EXPECT_EQ(r.IRRange(), 1);
         EXPECT_EQ(r.IR_Hi_Point(4), 1);        // flags 5: one decimal, unit code 1
         EXPECT_EQ(r.IR_Hi_Unit(4), "%LEL");
         EXPECT_EQ(r.AutoRange(4), 1);
         // At one decimal 0x0064 = 100 gives 10.0 here, and 0x03E8 = 1000 gives 100.0 below.
         EXPECT_FLOAT_EQ(r.changeDenst(4), 10.0f);
         EXPECT_FLOAT_EQ(r.IR_Hi_FullScale(4), 100.0f);
         EXPECT_EQ(r.PIDSmallRange(5), 2);
         EXPECT_EQ(r.invalidFF(), False);
     }},
    {"SubBoardShortForm", "FF,R,0,1,0064,3,0,0,0", [](clsInstrument &r) { r.setGasType(5, 5); }, true, nullptr,
     [](const clsInstrument &r) {
         // The short form sets only the small PID range, leaves AutoRange at 0 and raises
         // invalidFF.
         EXPECT_EQ(r.PIDSmallRange(5), 3);
         EXPECT_EQ(r.AutoRange(4), 0);
         EXPECT_EQ(r.invalidFF(), True);
     }},
    // ---- combustible channel: values as a share of the ratio FL_(0) ----
    {"AutoCalCatalytic", "SA,R,61A8,00D1,FFFF,FFFF,FFFF,FFFF,FFFF",
     [](clsInstrument &r) {
         // Channel 0 is catalytic with full scale 100 and ratio 50000. Channel 1 is type 1 with
         // one decimal.
         r.setGasType(0, 0);
         r.setGasFullScale(0, 100.0f);
         r.setFL_(0, 50000.0f);
         r.setGasType(1, 1);
         r.setGasPoint(1, 1);
     },
     true, nullptr,
     [](const clsInstrument &r) {
         // 0x61A8 = 25000, and 25000 / 50000 × 100 gives 50. Channel 1's 0xD1 = 209 at one decimal
         // gives 20.9.
         EXPECT_FLOAT_EQ(r.AutoCalib(0), 50.0f);
         EXPECT_FLOAT_EQ(r.AutoCalib(1), 20.9f);
     }},
    {"AutoCalCatalyticZeroRatio", "SA,R,61A8,00D1,FFFF,FFFF,FFFF,FFFF,FFFF",
     [](clsInstrument &r) {
         r.setGasType(0, 0);
         r.setGasFullScale(0, 100.0f);
         r.setFL_(0, 0.0f);
     },
     true, nullptr,
     [](const clsInstrument &r) {
         // With a zero ratio, channel 0 stays -101, and the branch stops before channel 1, which
         // also stays -101; the reply is still accepted.
         EXPECT_FLOAT_EQ(r.AutoCalib(0), -101.0f);
         EXPECT_FLOAT_EQ(r.AutoCalib(1), -101.0f) << "the branch ends at the failed division";
     }},
    {"AutoCalNotHexRejectedOthersStored", "SA,R,0001,0002,zz,0004,0005,0006,0007", nullptr, false, nullptr,
     [](const clsInstrument &r) {
         // Channel 2's "zz" fails, so it stays -101 and the reply is refused, yet the channels
         // before and after it are stored.
         EXPECT_FLOAT_EQ(r.AutoCalib(1), 2.0f);
         EXPECT_FLOAT_EQ(r.AutoCalib(2), -101.0f);
         EXPECT_FLOAT_EQ(r.AutoCalib(3), 4.0f);
     }},
    {"CombustibleLevels", "AC,R,1388,2710,0005,000A",
     [](clsInstrument &r) {
         r.setGasPoint(7, 0);
         r.setGasPoint(8, 2);
     },
     true, nullptr,
     [](const clsInstrument &r) {
         // 0x1388 = 5000 and 0x2710 = 10000 are kept as whole numbers. 0x05 and 0x0A at two
         // decimals give 0.05 and 0.10.
         EXPECT_EQ(r.CATppm1st(), 5000);
         EXPECT_EQ(r.CATppm2nd(), 10000);
         EXPECT_FLOAT_EQ(r.CATvol1st(), 0.05f);
         EXPECT_FLOAT_EQ(r.CATvol2nd(), 0.10f);
     }},
    // ---- status values ----
    {"RomNumber", "VP,R,1203", nullptr, true, nullptr, [](const clsInstrument &r) { EXPECT_EQ(r.RomNumber(), 1203); }},
    {"RomNumberNotNumeric", "VP,R,12A", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.RomNumber(), 0); }},
    {"CheckSumTextNotHex", "VS,R,G1", nullptr, false, nullptr, [](const clsInstrument &r) { EXPECT_EQ(r.SUM(), ""); }},
    {"AnalogValuesWrongCount", "HA,R,1,2,3,4,5,6,7,8,9,A,B,C,D", nullptr, false, ResponseError,
     [](const clsInstrument &r) { EXPECT_EQ(r.AnalogValue(0), 0); }},
    {"AnalogValuesSecondPart", "H2,R,1,2,3,4,5,6,7,8,9,A,B,FFFF", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // The twelve fields fill entries 14 to 25 and leave 13 untouched; FFFF reads as the
         // signed value -1.
         EXPECT_EQ(r.AnalogValue(13), 0);
         EXPECT_EQ(r.AnalogValue(14), 1);
         EXPECT_EQ(r.AnalogValue(25), -1);
     }},
    {"ClockTooShortSilent", "HC,R,16053012345", nullptr, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.FailLine(), ""); }},
    {"ClockNotADate", "HC,R,160230123456", nullptr, false, "<<< improper date at HC >>> 160230123456",
     [](const clsInstrument &r) {
         // Day 30 of month 2 is not a date, so the decoder logs the line with the raw text, sets
         // FailLine and leaves SysDate at dateZero.
         EXPECT_EQ(r.FailLine(), "HC,R");
         EXPECT_EQ(r.SysDate(), RunTime::dateZero());
     }},
    // ---- logger directory ----
    {"LoggerDirectoryNak", "UA,R," + NAK, [](clsInstrument &r) { r.setui_logger_count(7); }, false, nullptr,
     [](const clsInstrument &r) { EXPECT_EQ(r.ui_logger_count(), 7); }},
    {"LoggerDirectory", "UA,R,FFFF,0010,02,1234,03,FFFF,04,05,06,01,07,08,09,0A", nullptr, true, nullptr,
     [](const clsInstrument &r) {
         // FFFF reads as 65535 for the count but as -1 for the power count, so fields are read at
         // different widths and signedness.
         EXPECT_EQ(r.ui_logger_count(), 65535);
         EXPECT_EQ(r.ui_interval_offset(), 0x1234);
         EXPECT_EQ(r.ui_power_cnt(), -1);
         EXPECT_EQ(r.uc_trouble_sec_pnt(), 10);
     }},
    {"LoggerDirectoryByteTooLarge", "UA,R,0001,0002,100,0003", nullptr, false, nullptr,
     [](const clsInstrument &r) {
         // The byte field "100" does not fit eight bits, so the fields before it stay stored and
         // those from it onward keep 0.
         EXPECT_EQ(r.ui_power_count(), 2);
         EXPECT_EQ(r.uc_interval_pnt(), 0);
         EXPECT_EQ(r.ui_interval_offset(), 0);
     }},
};

class SettingsReply : public Decoder, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(SettingsReply, StoresValuesLowersFlagsAndAnswers)
{
    // Each row runs alone: the state is set up, every change flag is lowered, the reply is
    // decoded, and then the values, the flags left raised and the serial log are compared.
    const ReplyCase &c = GetParam();
    if (c.before)
        c.before(in);
    in.ClearChangeFlags();
    // Change_AFapDisp is lowered on its own here as well.
    in.setChange_AFapDisp(False);

    EXPECT_EQ(reply(c.reply), c.accepted);
    if (c.check)
        c.check(in);
    // A reply that stores a value must also lower that value's flag, so only the row's stillRaised
    // may be left.
    EXPECT_EQ(pendingFlags(), c.stillRaised) << "every stored value has its flag lowered at once";
    EXPECT_EQ(logLines(), c.logLine ? QStringList{c.logLine} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Branches, SettingsReply, ::testing::ValuesIn(SettingsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Decoder, ValidClockSetsDateAndOffsetFromNow)
{
    // The text is read as yy mm dd hh mm ss, so "160530123456" is 30 May 2016, 12:34:56.
    EXPECT_TRUE(reply("HC,R,160530123456"));
    EXPECT_EQ(in.SysDate(), RunTime::makeDate(2016, 5, 30, 12, 34, 56));
    // The offset is now minus the instrument's time, in OLE days; the tolerance of 5/86400 allows
    // five seconds of test run time.
    const double expected = RunTime::toOleDate(RunTime::now()) - RunTime::toOleDate(in.SysDate());
    EXPECT_NEAR(in.SysDateOffset(), expected, 1.0 / 86400 * 5);
}

// ---------------------------------------------------------------- latest calibration

QByteArray calibrationReply(int selector, const QStringList &perChannel)
{
    // Builds the selector followed by each channel's three fields.
    return "SO,R," + QByteArray::number(selector) + "," + perChannel.join(',').toLatin1();
}

TEST_F(Decoder, LatestCalibrationKeepsTheDateOfAnInvalidOneButStoresItsReadings)
{
    QStringList fields;
    // Each of the seven channels gets a date, a before value and an after value. Only channel 3's
    // date, February 30, is invalid.
    for (int ch = 0; ch < 7; ++ch)
        fields << (ch == 3 ? "240230093000" : "240115093000") << "000A" << "0014";
    const QDateTime before = in.CalibDate(3);
    for (int16_t ch = 0; ch < 7; ++ch)
        in.setGasType(ch, 2);
    ASSERT_TRUE(reply(calibrationReply(0, fields)));
    EXPECT_EQ(in.CalibDate(0), RunTime::makeDate(2024, 1, 15, 9, 30, 0));
    // The invalid date leaves channel 3's previous date in place, while 0x0A = 10 and 0x14 = 20
    // are still stored as its readings.
    EXPECT_EQ(in.CalibDate(3), before);
    EXPECT_FLOAT_EQ(in.CalibBefore(3), 10.0f);
    EXPECT_FLOAT_EQ(in.CalibAfter(3), 20.0f);
}

TEST_F(Decoder, LatestCalibrationOfACatalyticChannelIsAShareOfTheRatio)
{
    in.setGasType(0, 0);
    in.setFL_(0, 50000.0f);
    // 0x61A8 = 25000 of the ratio 50000 gives 50, and FFFF gives -101.
    QStringList fields{"240115093000", "61A8", "FFFF"};
    for (int ch = 1; ch < 7; ++ch)
        fields << "240115093000" << "0000" << "0000";
    ASSERT_TRUE(reply(calibrationReply(0, fields)));
    EXPECT_FLOAT_EQ(in.CalibBefore(0), 50.0f);
    EXPECT_FLOAT_EQ(in.CalibAfter(0), -101.0f);

    // With no ratio the division cannot be made: the reply is refused, nothing infinite.
    in.setFL_(0, 0.0f);
    // With FL_(0) at zero the division fails, so the whole reply is refused rather than storing a
    // non-finite value.
    fields[1] = "0032";
    EXPECT_FALSE(reply(calibrationReply(0, fields)));
    EXPECT_TRUE(std::isfinite(in.CalibBefore(0)));
}

TEST_F(Decoder, LatestCalibrationOfOneChannelNeedsAChannelAndAValidDate)
{
    in.setGasType(0, 2);
    // Selector 1 carries one channel in four fields. Selector 0 carries seven channels, which is 1
    // + 7 × 3 = 22 fields.
    EXPECT_TRUE(reply("SO,R,1,240115093000,000A,0014"));
    EXPECT_FLOAT_EQ(in.CalibAfter(0), 20.0f);
    EXPECT_FALSE(reply("SO,R,1,240230093000,000A,0014")) << "invalid date";
    EXPECT_FALSE(reply("SO,R,9,240115093000,000A,0014")) << "no channel 9 in the reply";
    EXPECT_FALSE(reply("SO,R,0,1,2")) << "neither 4 nor 22 fields";
    EXPECT_TRUE(logLines().isEmpty());
}

// ---------------------------------------------------------------- live readings

struct LiveCase {
    const char *name;
    QByteArray fields;
    std::function<void(clsInstrument &)> before;
    bool accepted;
    QList<float> readings; // empty: no Densty
};

const LiveCase LiveCases[] = {
    {"CodesCountsAndDecimals", "DDDD,00FA,FFFF,0000,0001,0000,0000",
     [](clsInstrument &r) {
         // Type 1 on every channel, with channel 1 at one decimal and channel 4 at two. 0x00FA
         // gives 25.0 and 0x0001 gives 0.01, while DDDD gives -121.
         for (int16_t ch = 0; ch < 7; ++ch)
             r.setGasType(ch, 1);
         r.setGasPoint(1, 1);
         r.setGasPoint(4, 2);
     },
     true, {-121.0f, 25.0f, 1278700.0f, 0.0f, 0.01f, 0.0f, 0.0f}},
    {"CatalyticShareOfRatio", "0064,0000,0000,0000,0000,0000,0000",
     [](clsInstrument &r) {
         // 0x64 = 100 against the ratio 50 with full scale 100 gives 100 / 50 × 100 = 200.
         r.setGasType(0, 0);
         r.setGasFullScale(0, 100.0f);
         r.setFL_(0, 50.0f);
         for (int16_t ch = 1; ch < 7; ++ch)
             r.setGasType(ch, 1);
     },
     true, {200.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"CatalyticZeroRatioRefused", "0064,0000,0000,0000,0000,0000,0000",
     [](clsInstrument &r) {
         // The ratio is left unset at zero, so the catalytic division fails and the reply is
         // refused.
         r.setGasType(0, 0);
         r.setGasFullScale(0, 100.0f);
     },
     false, {}},
    {"FieldTooShortRefused", "00FA,1,0000,0000,0000,0000,0000", [](clsInstrument &r) { r.setGasType(1, 1); },
     false, {}},
};

class LiveReading : public Decoder, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveReading, StoresAndReportsSevenReadings)
{
    const LiveCase &c = GetParam();
    if (c.before)
        c.before(in);
    EXPECT_EQ(reply("DN,R," + c.fields), c.accepted);
    // A refused reading reports nothing and leaves every stored LimitValue finite.
    if (c.readings.isEmpty()) {
        EXPECT_TRUE(events.readings.isEmpty());
        for (int16_t ch = 0; ch < 7; ++ch)
            EXPECT_TRUE(std::isfinite(in.LimitValue(ch)));
        return;
    }
    // An accepted reply reports once, with the same seven values it stored.
    ASSERT_EQ(events.readings.size(), 1);
    for (int16_t ch = 0; ch < 7; ++ch) {
        EXPECT_FLOAT_EQ(in.LimitValue(ch), c.readings[ch]) << ch;
        EXPECT_FLOAT_EQ(events.readings[0][ch], c.readings[ch]) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, LiveReading, ::testing::ValuesIn(LiveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Decoder, LiveReadingWrongCountOrNoSettingsObject)
{
    // Six fields instead of seven is a format error.
    EXPECT_FALSE(reply("DN,R,0000,0000,0000,0000,0000,0000"));
    EXPECT_EQ(logLines(), QStringList{FormatError});

    // A decoder with no settings object accepts the reading but neither stores it nor reports it.
    ResponseDecoder detached(engine);
    EXPECT_TRUE(detached.decodeResponse(CommandFrame::make("DN,R,0000,0000,0000,0000,0000,0000,0000")));
    EXPECT_TRUE(events.readings.isEmpty());
}

// ---------------------------------------------------------------- polls and results

TEST_F(Decoder, ResultPollsRecordTheirResult)
{
    struct Step {
        QByteArray reply;
        bool accepted;
        const char *zero;
        const char *span;
        const char *defaults;
    };
    // Each step's three results are checked after it. A reply with the wrong count keeps the
    // result from before, SUB clears it, and the spaces around " 1100110 " are dropped.
    const Step steps[] = {
        {"SZ,C,1,1,1,1,0,0,0", true, "1111000", "", ""},
        {"SZ,C,1,1,1,1,0,0", false, "1111000", "", ""}, // wrong count: result kept
        {"SZ,C," + SUB, true, "", "", ""},
        {"S2,C,1,0,1,0,1,0,1", true, "", "1010101", ""},
        {"S1,C, 1100110 ", true, "", "1100110", ""},
        {"S1,C,110", false, "", "1100110", ""},
        {"S1,C," + SUB, true, "", "", ""},
        {"UX,C,0", true, "", "", "0"},
        {"UX,C," + SUB, true, "", "", ""},
        {"UX,C,0,1", false, "", "", ""},
    };
    int errors = 0;
    for (const Step &s : steps) {
        EXPECT_EQ(reply(s.reply), s.accepted) << s.reply.constData();
        EXPECT_EQ(decoder.ZeroResult(), s.zero) << s.reply.constData();
        EXPECT_EQ(decoder.SpanResult(), s.span) << s.reply.constData();
        EXPECT_EQ(decoder.DefaultStatus(), s.defaults) << s.reply.constData();
        errors += s.accepted ? 0 : 1;
    }
    // Each refused step writes exactly one Response error line.
    EXPECT_EQ(logLines().count(ResponseError), errors);

    EXPECT_TRUE(reply("BP,R,"));
    EXPECT_TRUE(decoder.InstrumentReady());
    EXPECT_TRUE(reply("BP,A,"));
    EXPECT_FALSE(decoder.InstrumentReady());
}

TEST_F(Decoder, DumpTextLinesAndPages)
{
    int pages = 0;
    QStringList printed;
    // The hook runs whenever a page of 16 lines is complete, and it copies those lines before the
    // next reply starts a new page.
    decoder.setPrintDumpPage([&] {
        ++pages;
        for (int i = 0; i < 16; ++i)
            printed << decoder.DumpLines(i);
    });
    // 80 digits make two full lines of 32 and one of 16. The last line is padded with F up to 32,
    // and each line's address is 16 above the one before, so 256, 272, 288.
    const QByteArray digits = QByteArray(32, '1') + QByteArray(32, '2') + QByteArray(16, '3');
    EXPECT_TRUE(reply("EF,R,0,3,0," + digits));
    ASSERT_EQ(decoder.DumpLineCount(), 3);
    EXPECT_EQ(decoder.DumpLineAddress(0), 256);
    EXPECT_EQ(decoder.DumpLineAddress(2), 288);
    EXPECT_EQ(decoder.DumpLines(2), QString(16, '3') + QString(16, 'F'));

    // Lines run on across replies; the 16th completes a page and the next starts a new one.
    EXPECT_TRUE(reply("ES,R,0,4,0," + QByteArray(32 * 14, 'A')));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(printed.size(), 16);
    EXPECT_EQ(printed[15], QString(32, 'A'));
    EXPECT_EQ(decoder.DumpLineCount(), 1);
    EXPECT_EQ(decoder.DumpLines(0), QString(32, 'A'));

    // Accepted but nothing stored without a block number or digits.
    EXPECT_TRUE(reply("EF,R,0,x,0,1234"));
    EXPECT_TRUE(reply("EF,R,0,3,0,"));
    EXPECT_EQ(decoder.DumpLineCount(), 1);
}

// ---------------------------------------------------------------- write confirmations

struct WriteCase {
    const char *name;
    QByteArray sent;  // command text of the frame the link sent
    QByteArray reply; // command text of the reply
    std::function<void(clsInstrument &)> before;
    bool accepted;
    const char *logLine;
};

const WriteCase WriteCases[] = {
    {"AckConfirms", "SZ,W,1111000", "SZ,W," + ACK, nullptr, true, nullptr},
    {"NakIsResponseError", "SZ,W,1111000", "SZ,W," + NAK, nullptr, false, ResponseError},
    {"OptionBoardNakSilent", "MM,S,", "MM,S," + NAK, nullptr, false, nullptr},
    {"AlwaysConfirmed", "FL,W,0064,0064,0064,0064", "FL,W,", nullptr, true, nullptr},
    {"EchoIdentical", "A1,W,000A,00C3,0032,0019,FFFF,FFFF,FFFF", "A1,W,000A,00C3,0032,0019,FFFF,FFFF,FFFF",
     nullptr, true, nullptr},
    {"EchoChanged", "A1,W,000A,00C3,0032,0019,FFFF,FFFF,FFFF", "A1,W,000A,00C3,0032,0018,FFFF,FFFF,FFFF",
     nullptr, false, nullptr},
    {"ClockEchoChanged", "HC,W,160530123456", "HC,W,160530123457", nullptr, false, ResponseError},
    {"ChannelTypesSkipAbsent", "IT,W,2,1,3,3,@,@,@", "IT,W,2,1,3,3,@,@,@",
     [](clsInstrument &r) {
         // Channels 4 to 6 hold type 5 but were sent as "@", and the echo still counts as
         // identical, so absent channels are not compared.
         const int16_t types[] = {2, 1, 3, 3, 5, 5, 5};
         for (int16_t i = 0; i < 7; ++i)
             r.setGasType(i, types[i]);
     },
     true, nullptr},
    {"ChannelTypeMismatch", "IT,W,2,1,3,3,@,@,@", "IT,W,2,1,3,4,@,@,@", nullptr, false, nullptr},
    {"SwitchOnEchoed", "XI,W,1", "XI,W,1", [](clsInstrument &r) { r.setDispID(True); }, true, nullptr},
    {"SwitchOffExpected", "XI,W,1", "XI,W,1", [](clsInstrument &r) { r.setDispID(False); }, false, nullptr},
    {"SwitchNotNumeric", "XI,W,1", "XI,W,A", [](clsInstrument &r) { r.setDispID(True); }, false, nullptr},
    {"IntervalEchoed", "XP,W,4", "XP,W,4", [](clsInstrument &r) { r.setIntervals(60); }, true, nullptr},
    {"NamesWrongCount", "GN,W,a,b,c,d,e,f", "GN,W,a,b,c,d,e", nullptr, false, FormatError},
    {"NamesTrimmed", "GN,W,HC ,CH4,a,b,c,TC ", "GN,W,HC,CH4,a,b,c,TC",
     [](clsInstrument &r) {
         // The stored names carry trailing spaces, but the echo without them still confirms, so
         // both sides are compared trimmed.
         r.setGasName(0, "HC ");
         r.setCATOther("CH4");
         r.setGasName(4, "a");
         r.setGasName(5, "b");
         r.setGasName(6, "c");
         r.setTCOther("TC ");
     },
     true, nullptr},
    {"StationNameTrimmed", "XS,W,02,ST B", "XS,W,02,ST B   ", [](clsInstrument &r) { r.setXS_(1, "ST B"); }, true,
     nullptr},
    {"StationOutsideList", "XS,W,FF,X", "XS,W,FF,X", nullptr, false, nullptr},
    {"RangeEchoTooLong", "LR,W,E", "LR,W,EE", nullptr, false, ResponseError},
    {"UnknownHeadSilent", "ZZ,R,", "ZZ,R,1", nullptr, false, nullptr},
    {"HeadWithoutCommaIsTooShort", "VP,R,", "VP,R", nullptr, false, FormatError},
};

class WriteReply : public Decoder, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteReply, IsConfirmedOrRefused)
{
    const WriteCase &c = GetParam();
    if (c.before)
        c.before(in);
    // The decoder judges a write reply against the last frame the engine sent, so the frame is
    // sent first and checked to be the one recorded.
    engine.DataSend(CommandFrame::make(c.sent), true);
    ASSERT_EQ(engine.LastFrame(), CommandFrame::make(c.sent));
    QFile::remove(SerialLog::path()); // the log line of the send

    EXPECT_EQ(reply(c.reply), c.accepted);
    EXPECT_EQ(logLines(), c.logLine ? QStringList{c.logLine} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteReply, ::testing::ValuesIn(WriteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Decoder, DamagedFramesAreRejectedWithTheirLogLine)
{
    QByteArray bad = CommandFrame::make("VP,R,1203");
    // Flips the second-to-last byte, so the frame no longer checks out and the decoder writes
    // "Check SUM error".
    bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : '0';
    EXPECT_FALSE(decoder.decodeResponse(bad));

    // 13 bytes: a frame without the form letter's comma.
    const QByteArray shortFrame = CommandFrame::make("VP,R").left(13);
    // Cut to 13 bytes and damaged the same way, the frame fails on its checksum first, and
    // RomNumber is never touched.
    QByteArray shortBad = shortFrame;
    shortBad[shortBad.size() - 2] = shortBad[shortBad.size() - 2] == '0' ? '1' : '0';
    EXPECT_FALSE(decoder.decodeResponse(shortBad));
    EXPECT_EQ(in.RomNumber(), 0);
    EXPECT_EQ(logLines(), (QStringList{"<<< Check SUM error >>>", "<<< Check SUM error >>>"}));
}

TEST_F(Decoder, ReadReplyWithoutSettingsObjectIsRejected)
{
    ResponseDecoder detached(engine);
    EXPECT_EQ(detached.Instrument(), nullptr);
    // With no object attached, nullptr changes nothing and a read reply is refused.
    detached.setInstrument(nullptr);
    EXPECT_FALSE(detached.decodeResponse(CommandFrame::make("AP,R,2")));
    detached.setInstrument(&in);
    detached.setInstrument(nullptr); // ignored: the object stays attached
    EXPECT_TRUE(detached.decodeResponse(CommandFrame::make("AP,R,2")));
    EXPECT_EQ(in.AlarmMode(), 2);
}

TEST_F(Decoder, AddedBranchHandlesItsHeadAndFailedConversionsEndIt)
{
    int calls = 0;
    // The branch for head "QQ,R" sets the answer before converting. When hex throws on "zz", the
    // answer already given stands; when the value is above 5, the reply is refused.
    decoder.setBranch("QQ,R", [&](const ReplyFields &r, bool &accepted) {
        ++calls;
        accepted = true;
        if (r.hex(0) > 5)
            accepted = false;
    });
    EXPECT_TRUE(reply("QQ,R,5"));
    EXPECT_TRUE(reply("QQ,R,zz")) << "a failed conversion keeps the answer given so far";
    EXPECT_FALSE(reply("QQ,R,6"));
    EXPECT_EQ(calls, 3);
    // Passing nullptr removes the branch, so the head becomes unknown and its reply is refused.
    decoder.setBranch("QQ,R", nullptr);
    EXPECT_FALSE(decoder.hasBranch("QQ,R"));
    EXPECT_FALSE(reply("QQ,R,5"));
}

// ---------------------------------------------------------------- conversions

TEST(ReplyFieldsTest, SplitsFieldsAsTheTokenizerDoes)
{
    const auto fields = [](const QByteArray &text) {
        // The fields are whatever follows the head.
        return ReplyFields::parse(CommandFrame::make(text))->fields();
    };
    EXPECT_EQ(fields("XX,R,"), QStringList{});
    // An empty field between commas is kept, but a trailing comma adds none; below, CR also
    // separates fields, and a leading empty field is kept.
    EXPECT_EQ(fields("XX,R,a,,b,"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(fields("XX,R,a\rb"), (QStringList{"a", "b"}));
    EXPECT_EQ(fields("XX,R,,a"), (QStringList{"", "a"}));
    // A NAK in place of the fields is recorded as the marker, with zero fields, while a text with
    // no form letter parses to no value.
    const auto nak = ReplyFields::parse(CommandFrame::make("XX,R," + NAK));
    EXPECT_EQ(nak->marker(), CommandFrame::NAK);
    EXPECT_EQ(nak->count(), 0);
    EXPECT_FALSE(ReplyFields::parse(CommandFrame::make("XX,")).has_value());
}

TEST(ReplyFieldsTest, HexadecimalWidths)
{
    struct Case {
        const char *text;
        std::optional<int> hex16, hex32, hex8;
    };
    // hex reads 16 bits signed, so FFFF is -1 and 8000 is -32768, and 10000 fails. hex32 takes
    // 10000, and hex8 stops at FF. Empty or non-hex text fails at every width.
    const Case cases[] = {
        {"7F", 127, 127, 127},
        {"100", 256, 256, std::nullopt},
        {"FFFF", -1, 65535, std::nullopt},
        {"8000", -32768, 32768, std::nullopt},
        {"10000", std::nullopt, 65536, std::nullopt},
        {"FFFFFFFF", -1, -1, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"1G", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const ReplyFields r = *ReplyFields::parse(CommandFrame::make(QByteArray("XX,R,") + c.text));
        // Turns a ConversionFailed into an empty optional, so a failure and each value can be
        // compared in one expectation.
        const auto attempt = [](auto f) -> std::optional<int> {
            try {
                return int(f());
            } catch (const ConversionFailed &) {
                return std::nullopt;
            }
        };
        EXPECT_EQ(attempt([&] { return r.hex(0); }), c.hex16) << c.text;
        EXPECT_EQ(attempt([&] { return r.hex32(0); }), c.hex32) << c.text;
        EXPECT_EQ(attempt([&] { return r.hex8(0); }), c.hex8) << c.text;
    }
}

TEST(ReplyFieldsTest, CatalyticReadingNeverInfiniteOrNaN)
{
    // 25000 / 50000 × 100 = 50, and one decimal divides that by ten to 5.
    EXPECT_FLOAT_EQ(ReplyFields::catalyticReading(100.0f, 50000.0f, 25000, 0), 50.0f);
    EXPECT_FLOAT_EQ(ReplyFields::catalyticReading(100.0f, 50000.0f, 25000, 1), 5.0f);
    // A zero ratio throws, and so does a result too large for a float. A tiny share comes out as 0
    // rather than NaN, and a count scaled by -40 decimals throws.
    EXPECT_THROW(ReplyFields::catalyticReading(100.0f, 0.0f, 1, 0), ConversionFailed);
    EXPECT_THROW(ReplyFields::catalyticReading(3.0e38f, 1.0f, 1000000, 0), ConversionFailed);
    EXPECT_FLOAT_EQ(ReplyFields::catalyticReading(1.0f, 1.0e9f, 1, 0), 0.0f);
    EXPECT_THROW(ReplyFields::scaledCount(50000, -40), ConversionFailed);
}

} // namespace
