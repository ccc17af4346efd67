/*
 * Checks CopyInstrumentSettings between clsInstrument records in its two modes. Flagged copies
 * only the settings whose change flag is raised in the source; some flags carry a whole group or
 * paired fields with them, and some are read by no row. Every Flagged copy then rebuilds the
 * derived channels. Everything copies a fixed list of settings, including some that Flagged never
 * hands back. Each Flagged case raises one flag on a copy of distinctRecord, copies it into a
 * fresh record, and compares the result with a fresh record given the expected setters plus the
 * derived rebuild; flagDifference reports how the two differ.
 */
#include "CombustibleUnits.h"
#include "DetailRecords.h"
#include "SettingsCopy.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DetailTest;
using SettingsCopy::CopyInstrumentSettings;

namespace {

// SetCatDerivedChannels then SetVolDerivedChannel is the rebuild a Flagged copy ends with. The
// expected record gets it too, so a comparison differs only where the copied row is wrong.
void derived(clsInstrument &r)
{
    modGasCommon::SetCatDerivedChannels(r);
    modGasCommon::SetVolDerivedChannel(r);
}

// One row of the flagged copy: the flag raised in the source, and the setters that must have
// run on a fresh destination (the derived channels are added by the test).
struct FlaggedCase
{
    // The case name, printed with a failing comparison.
    const char *name;
    // Raises one change flag in the source, with -1 as the raised value.
    std::function<void(clsInstrument &)> raise;
    // Runs, on a fresh expected record, the setters the copy should have run, reading the values
    // from the source. An empty body means the flag copies nothing.
    std::function<void(clsInstrument &, const clsInstrument &)> expect;
};

// The rows cover single settings, flags that carry sibling fields along, groups where one flag
// copies several indices, and flags the copy ignores. For example, HE_(1) copies entries 0 and 1,
// HE_(2) alone copies nothing, and Zero(5) copies all channels 0 to 6.
const FlaggedCase kFlaggedCases[] = {
    {"UserID", [](auto &s) { s.setChange_UserID(-1); }, [](auto &d, auto &s) { d.setUserID(s.UserID()); }},
    {"SerialNo", [](auto &s) { s.setChange_SerialNo(-1); },
     [](auto &d, auto &s) { d.setSerialNo(s.SerialNo()); }},
    {"DummySerial", [](auto &s) { s.setChange_DummySerial(-1); },
     [](auto &d, auto &s) { d.setDummySerial(s.DummySerial()); }},
    {"HcMode", [](auto &s) { s.setChange_HCMode(-1); }, [](auto &d, auto &s) { d.setHcMode(s.HcMode()); }},
    {"LogaClear", [](auto &s) { s.setChange_logaClear(-1); },
     [](auto &d, auto &s) { d.setLogaClear(s.LogaClear()); }},
    {"LBMode", [](auto &s) { s.setChange_LBmode(-1); }, [](auto &d, auto &s) { d.setLBMode(s.LBMode()); }},
    {"Intervals", [](auto &s) { s.setChange_Interval(-1); },
     [](auto &d, auto &s) { d.setIntervals(s.Intervals()); }},
    {"SpecType", [](auto &s) { s.setChange_SpecType(-1); },
     [](auto &d, auto &s) { d.setSpecType(s.SpecType()); }},
    {"Warning(3)", [](auto &s) { s.setChange_Warn(3, -1); },
     [](auto &d, auto &s) { d.setWarning(3, s.Warning(3)); }},
    {"GasName(5) with the sub board", [](auto &s) { s.setChange_GasName(5, -1); },
     [](auto &d, auto &s) { d.setGasName(5, s.GasName(5)); }},
    {"PIDSmallRange(6)", [](auto &s) { s.setChange_PIDSmallRange(6, -1); },
     [](auto &d, auto &s) { d.setPIDSmallRange(6, s.PIDSmallRange(6)); }},
    {"CATppm1st", [](auto &s) { s.setChange_CATppm1(-1); },
     [](auto &d, auto &s) { d.setCATppm1st(s.CATppm1st()); }},
    {"CATOtherEV", [](auto &s) { s.setChange_CATOtherEV(-1); },
     [](auto &d, auto &s) { d.setCATOtherEV(s.CATOtherEV()); }},
    {"XS_(127)", [](auto &s) { s.setChange_XS_(127, -1); }, [](auto &d, auto &s) { d.setXS_(127, s.XS_(127)); }},
    {"XZ_(31)", [](auto &s) { s.setChange_XZ_(31, -1); }, [](auto &d, auto &s) { d.setXZ_(31, s.XZ_(31)); }},
    {"XV_(1)", [](auto &s) { s.setChange_XV_(1, -1); }, [](auto &d, auto &s) { d.setXV_(1, s.XV_(1)); }},
    // Channel 8's name is copied, then the derived channels take channel 0's name again.
    {"GasName(8) overwritten", [](auto &s) { s.setChange_GasName(8, -1); },
     [](auto &d, auto &s) { d.setGasName(8, s.GasName(8)); }},
    {"TCOther", [](auto &s) { s.setChange_TCOther(-1); }, [](auto &d, auto &s) { d.setTCOther(s.TCOther()); }},
    {"G1_(3) with the sub board", [](auto &s) { s.setChange_G1_(3, -1); },
     [](auto &d, auto &s) { d.setG1_(3, s.G1_(3)); }},
    {"FL_(2) alone", [](auto &s) { s.setChange_FL_(2, -1); }, [](auto &d, auto &s) { d.setFL_(2, s.FL_(2)); }},
    {"FL_(0) and the ratio", [](auto &s) { s.setChange_FL_(0, -1); },
     [](auto &d, auto &s) {
         // FL_(0) is also written into Ratio(0), which the derived rebuild then follows (see the
         // next test).
         d.setFL_(0, s.FL_(0));
         d.setRatio(0, s.FL_(0));
     }},
    {"UG_(6)", [](auto &s) { s.setChange_UG_(6, -1); }, [](auto &d, auto &s) { d.setUG_(6, s.UG_(6)); }},
    {"LB_(29)", [](auto &s) { s.setChange_LB_(29, -1); },
     [](auto &d, auto &s) {
         // One LB_ flag carries the entry's name, long name and fc together.
         d.setLB_name(29, s.LB_name(29));
         d.setLB_longname(29, s.LB_longname(29));
         d.setLB_fc(29, s.LB_fc(29));
     }},
    {"LN_", [](auto &s) { s.setChange_LN_(-1); }, [](auto &d, auto &s) { d.setLN_(s.LN_()); }},
    {"LO_(4)", [](auto &s) { s.setChange_LO_(4, -1); },
     [](auto &d, auto &s) {
         // As with LB_, one LO_ flag carries name, long name and fc.
         d.setLO_name(4, s.LO_name(4));
         d.setLO_longname(4, s.LO_longname(4));
         d.setLO_fc(4, s.LO_fc(4));
     }},
    {"LA_(34)", [](auto &s) { s.setChange_LA_(34, -1); },
     [](auto &d, auto &s) {
         // One LA_ flag carries all four of the entry's values.
         d.setLA_warn(34, s.LA_warn(34));
         d.setLA_alarm(34, s.LA_alarm(34));
         d.setLA_ratio(34, s.LA_ratio(34));
         d.setLA_volt(34, s.LA_volt(34));
     }},
    // The groups: one raised flag copies the whole group.
    {"HH_(1) group", [](auto &s) { s.setChange_HH_(1, -1); },
     [](auto &d, auto &s) {
         // HH_ entries 0 and 1 form one group, so either flag copies both.
         d.setHH_(0, s.HH_(0));
         d.setHH_(1, s.HH_(1));
     }},
    {"HE_(1) group without entry 2", [](auto &s) { s.setChange_HE_(1, -1); },
     [](auto &d, auto &s) {
         d.setHE_(0, s.HE_(0));
         d.setHE_(1, s.HE_(1));
     }},
    {"HE_(2) alone copies nothing", [](auto &s) { s.setChange_HE_(2, -1); }, [](auto &, auto &) {}},
    {"RP_(0) group", [](auto &s) { s.setChange_RP_(0, -1); },
     [](auto &d, auto &s) {
         d.setRP_(0, s.RP_(0));
         d.setRP_(1, s.RP_(1));
     }},
    {"SI_(3) group", [](auto &s) { s.setChange_SI_(3, -1); },
     [](auto &d, auto &s) {
         // SI_(3) copies entries 0 to 3.
         for (int16_t i = 0; i <= 3; ++i)
             d.setSI_(i, s.SI_(i));
     }},
    {"AltRng(2) group", [](auto &s) { s.setChange_AltRng(2, -1); },
     [](auto &d, auto &s) {
         // AltRng(2) copies channels 1 to 3; channel 0 belongs to no group, as a later case shows.
         for (int16_t c = 1; c <= 3; ++c)
             d.setAltRng(c, s.AltRng(c));
     }},
    {"AltRng(0) alone copies nothing", [](auto &s) { s.setChange_AltRng(0, -1); }, [](auto &, auto &) {}},
    {"Zero(5) copies all seven", [](auto &s) { s.setChange_Zero(5, -1); },
     [](auto &d, auto &s) {
         for (int16_t c = 0; c <= 6; ++c)
             d.setZero(c, s.Zero(c));
     }},
    {"ZeroForce(0) group", [](auto &s) { s.setChange_ZeroForce(0, -1); },
     [](auto &d, auto &s) {
         for (int16_t c = 0; c <= 6; ++c)
             d.setZeroForce(c, s.ZeroForce(c));
     }},
    {"PIDName(16)", [](auto &s) { s.setChange_PIDName(16, -1); },
     [](auto &d, auto &s) {
         // The name flag carries the long name with it, but no spec value of either range.
         d.setPIDLongName(16, s.PIDLongName(16));
         d.setPIDName(16, s.PIDName(16));
     }},
    {"PIDSpec(16,1) without the name", [](auto &s) { s.setChange_PIDSpec(16, 1, -1); },
     [](auto &d, auto &s) {
         // The range-1 spec flag carries all ten spec values of that range and leaves the name and
         // long name alone.
         d.setPIDFullScale(16, 1, s.PIDFullScale(16, 1));
         d.setPIDPoint(16, 1, s.PIDPoint(16, 1));
         d.setPIDUnit(16, 1, s.PIDUnit(16, 1));
         d.setPIDDigit(16, 1, s.PIDDigit(16, 1));
         d.setPIDWarn(16, 1, s.PIDWarn(16, 1));
         d.setPIDAlarm(16, 1, s.PIDAlarm(16, 1));
         d.setPIDStel(16, 1, s.PIDStel(16, 1));
         d.setPIDTwa(16, 1, s.PIDTwa(16, 1));
         d.setPIDAutoCal(16, 1, s.PIDAutoCal(16, 1));
         d.setPIDFactor(16, 1, s.PIDFactor(16, 1));
     }},
    // Flags the copy never reads.
    {"Ratio(0) alone", [](auto &s) { s.setChange_Ratio(0, -1); }, [](auto &, auto &) {}},
    {"GasType alone", [](auto &s) { s.setChange_GasType(-1); }, [](auto &, auto &) {}},
    {"Inert1st alone", [](auto &s) { s.setChange_Inert1st(-1); }, [](auto &, auto &) {}},
};

} // namespace

TEST(SettingsCopy, FlaggedCopyTakesExactlyTheRowOfTheRaisedFlag)
{
    const clsInstrument base = distinctRecord();
    // Each case starts from the same base and a fresh destination, so got holds only what that one
    // flag copied plus the derived channels.
    for (const FlaggedCase &c : kFlaggedCases) {
        clsInstrument source = base;
        c.raise(source);
        clsInstrument got;
        CopyInstrumentSettings(got, source, SettingsCopy::Flagged);
        clsInstrument want;
        c.expect(want, source);
        derived(want);
        EXPECT_TRUE(got == want) << c.name << ":" << flagDifference(got, want);
    }
}

TEST(SettingsCopy, FlaggedEntryZeroOfFlBecomesTheRatioAndRebuildsTheDerivedChannels)
{
    clsInstrument source = distinctRecord();
    // FL_(0) of 10000 becomes Ratio(0), and the rebuilt channel 7 takes it as full scale, with 100
    // as GasDesit.
    source.setFL_(0, 10000.0f);
    source.setCATppm1st(2500);
    // The flag is cleared after setCATppm1st, so the value 2500 must not reach got.
    source.setChange_CATppm1(0);
    clsInstrument got;
    CopyInstrumentSettings(got, source, SettingsCopy::Flagged);
    EXPECT_EQ(got.Ratio(0), 10000.0f);
    EXPECT_NE(got.Change_Ratio(0), 0);
    EXPECT_EQ(got.GasFullScale(7), 10000.0f); // channel 7 in ppm follows the new ratio
    EXPECT_EQ(got.GasDesit(7), 100.0f);
    EXPECT_EQ(got.Warning(7), 0.0f); // the ppm level was not flagged, so not copied
}

TEST(SettingsCopy, IntervalsRaiseTheirFlagOnlyWhenDifferent)
{
    clsInstrument source = distinctRecord();
    source.setIntervals(60);
    // The destination already holds 60 with its flags cleared, so Everything must copy without
    // raising Interval. The fresh record in other differs and gets the flag.
    clsInstrument same;
    same.setIntervals(60);
    same.ClearChangeFlags();
    CopyInstrumentSettings(same, source, SettingsCopy::Everything);
    EXPECT_EQ(same.Change_Interval(), 0);
    clsInstrument other;
    CopyInstrumentSettings(other, source, SettingsCopy::Everything);
    EXPECT_EQ(other.Intervals(), 60);
    EXPECT_NE(other.Change_Interval(), 0);
}

TEST(SettingsCopy, EverythingCopyTakesTheShownSettingsAndBackCopyChangesOnlyDerivedChannels)
{
    const clsInstrument caller = distinctRecord();
    clsInstrument working;
    // Everything copies into a fresh record. RomNumber and SysDate are among what it copies,
    // although Flagged never hands them back (see the next test).
    CopyInstrumentSettings(working, caller, SettingsCopy::Everything);
    // A sample of the mode 0 list, also of what is never handed back.
    EXPECT_EQ(working.RomNumber(), caller.RomNumber());
    EXPECT_EQ(working.SysDate(), caller.SysDate());
    EXPECT_EQ(working.GasType(4), caller.GasType(4));
    EXPECT_EQ(working.HE_(2), caller.HE_(2));
    EXPECT_EQ(working.SZ_(8), caller.SZ_(8));
    EXPECT_EQ(working.S1_(6), caller.S1_(6));
    EXPECT_EQ(working.XS_(127), caller.XS_(127));
    EXPECT_EQ(working.LA_volt(34), caller.LA_volt(34));
    EXPECT_EQ(working.PIDFactor(16, 1), caller.PIDFactor(16, 1));
    EXPECT_EQ(working.PIDLongName(16), caller.PIDLongName(16));
    EXPECT_EQ(working.AltRng(3), caller.AltRng(3));
    // Not in the list: stays the fresh record's.
    EXPECT_EQ(working.AltRng(0), clsInstrument().AltRng(0));
    EXPECT_EQ(working.Inert1st(), clsInstrument().Inert1st());

    // With all flags cleared, copying working back with Flagged hands back nothing but the derived
    // rebuild, so back must equal the caller plus derived.
    working.ClearChangeFlags();
    clsInstrument back = caller;
    CopyInstrumentSettings(back, working, SettingsCopy::Flagged);
    clsInstrument want = caller;
    derived(want);
    EXPECT_TRUE(back == want) << flagDifference(back, want);
    // The ChannelRecord of every slot outside 7 to 9 must match the caller's. Those three slots
    // are left out because the derived rebuild may change them.
    for (int16_t slot = 0; slot < clsInstrument::ChannelSlots; ++slot) {
        if (slot < 7 || slot > 9) {
            EXPECT_TRUE(back.ChannelRecord(slot) == caller.ChannelRecord(slot)) << slot;
        }
    }
}

TEST(SettingsCopy, FlaggedCopyNeverHandsBackTheSettingsOutsideItsList)
{
    clsInstrument working = distinctRecord();
    InstrumentTest::fillEveryField(working); // every flag raised
    // RomNumber is set after fillEveryField so that it differs from a fresh record's, which lets
    // the first check below fail if the copy took it.
    working.setRomNumber(4711);
    clsInstrument caller;
    CopyInstrumentSettings(caller, working, SettingsCopy::Flagged);
    const clsInstrument fresh;
    // Each setting checked here has its flag raised, yet must keep the fresh record's value.
    EXPECT_EQ(caller.RomNumber(), fresh.RomNumber());
    EXPECT_EQ(caller.SysDate(), fresh.SysDate());
    EXPECT_EQ(caller.GasType(2), fresh.GasType(2));
    EXPECT_EQ(caller.AutoRange(5), fresh.AutoRange(5));
    EXPECT_EQ(caller.changeDenst(5), fresh.changeDenst(5));
    EXPECT_EQ(caller.HE_(2), fresh.HE_(2));
    EXPECT_EQ(caller.SZ_(0), fresh.SZ_(0));
    EXPECT_EQ(caller.S1_(0), fresh.S1_(0));
    EXPECT_EQ(caller.Ratio(1), fresh.Ratio(1));
    EXPECT_EQ(caller.AltRng(0), fresh.AltRng(0));
    EXPECT_EQ(caller.InertOnOff(), fresh.InertOnOff());
    EXPECT_EQ(caller.AFapDisp(), fresh.AFapDisp());
    EXPECT_EQ(caller.BNuserLogoName(), fresh.BNuserLogoName());
    EXPECT_EQ(caller.CalibBefore(0), fresh.CalibBefore(0));
    // and what it does hand back
    EXPECT_EQ(caller.GasName(0), working.GasName(0));
    EXPECT_EQ(caller.PIDUnit(16, 0), working.PIDUnit(16, 0));
    // Ratio(0) is handed back from FL_(0), not from the source's own Ratio(0).
    EXPECT_EQ(caller.Ratio(0), working.FL_(0));
}
