/*
 * Copies instrument settings from one record into another by running one of two fixed tables of
 * numbered steps. kEverything copies every group it lists with no tests, while kFlagged copies a
 * value or group only when the source's matching change flag is nonzero. CopyInstrumentSettings
 * picks the table from the mode and runs its steps in array order; every step only reads the
 * source through getters and writes the destination through setters. X-macro lists name the
 * scalar, channel, CAT and PID-range properties, so both tables expand the same names in the same
 * order. Each table ends with derivedChannels, which rebuilds derived channels from what the
 * earlier steps wrote.
 */
#include "SettingsCopy.h"

#include "CombustibleUnits.h"
#include "clsInstrument.h"

#include <array>

namespace SettingsCopy {
namespace {

using Dst = clsInstrument;
using Src = const clsInstrument;

// One step of a copy: the test on the source's flags (if any) lives inside the step, so a
// step reads as one row of its table.
struct Step
{
    // A 1-based label equal to the step's place in its table; the steps run in array order, not by
    // this value.
    int number;
    // The tables fill this with captureless lambdas, which convert to a plain function pointer, so
    // a step holds no state and works only from d and s.
    void (*apply)(Dst &d, Src &s);
};

// The record-wide settings in the order both copies take them, each with its own flag.
#define QUARDO_COPIED_SCALARS(X)                                                         \
    X(HcMode, Change_HCMode)                                                             \
    X(CurrHc, Change_CurrHc)                                                             \
    X(AlarmMode, Change_AlarmMode)                                                       \
    X(DispID, Change_DispID)                                                             \
    X(DispCalLimit, Change_DispCalLimit)                                                 \
    X(CalLimit, Change_CalLimit)                                                         \
    X(CalCheck, Change_CalCheck)                                                         \
    X(LunchBreak, Change_LunchBreak)                                                     \
    X(AlarmSilence, Change_AlarmSilence)                                                 \
    X(Confermation, Change_Confermation)                                                 \
    X(LogOverWrite, Change_LogOverWrite)                                                 \
    X(LcdBackLight, Change_LcdBackLight)                                                 \
    X(LcdContrast, Change_LcdContrast)                                                   \
    X(LogaClear, Change_logaClear)                                                       \
    X(LBMode, Change_LBmode)                                                             \
    X(BarHoleTime, Change_BarHoleTime)                                                   \
    X(LeakBeep, Change_LeakBeep)                                                         \
    X(AutoZero, Change_AutoZero)                                                         \
    X(ConvFc, Change_ConvFc)                                                             \
    X(LogoDisp, Change_LogoDisp)                                                         \
    X(MEDisp, Change_MEDisp)                                                             \
    X(AliveDisp, Change_AliveDisp)                                                       \
    X(RemainTimeDisp, Change_RemainTimeDisp)                                             \
    X(UsePasswd, Change_UsePasswd)                                                       \
    X(Password, Change_Password)                                                         \
    X(IRRange, Change_IRRange)                                                           \
    X(Intervals, Change_Interval)                                                        \
    X(AlarmO2, Change_AlarmO2)                                                           \
    X(Battery, Change_Battery)                                                           \
    X(DemandZero, Change_DemandZero)                                                     \
    X(DispSpanFc, Change_DispSpanFc)                                                     \
    X(SpecType, Change_SpecType)

// Per channel, mode -1: each property by its own channel flag, in this order.
#define QUARDO_FLAGGED_CHANNEL(X)                                                        \
    X(GasPoint, Change_GasPoint)                                                         \
    X(GasEnabled, Change_GasEnable)                                                      \
    X(Warning, Change_Warn)                                                              \
    X(Alarm, Change_Alarm)                                                               \
    X(Stel, Change_Stel)                                                                 \
    X(Twa, Change_Twa)                                                                   \
    X(Zero, Change_Zero)                                                                 \
    X(GasName, Change_GasName)                                                           \
    X(GasDesit, Change_GasDesit)                                                         \
    X(GasUnit, Change_GasUnit)                                                           \
    X(GasFullScale, Change_GasFullScale)                                                 \
    X(AutoCalib, Change_AutoCal)                                                         \
    X(PIDSmallRange, Change_PIDSmallRange)

// The channel properties kEverything copies for each channel with no flag test; unlike the flagged
// list it also carries GasType, AutoRange and changeDenst.
#define QUARDO_ALL_CHANNEL(X)                                                            \
    X(GasName) X(GasDesit) X(GasPoint) X(GasUnit) X(GasFullScale) X(GasEnabled) X(GasType) \
    X(Warning) X(Alarm) X(Stel) X(Twa) X(AutoCalib) X(Zero) X(AutoRange) X(changeDenst)  \
    X(PIDSmallRange)

// CAT alarm levels, each with its own record-wide flag; kEverything step 7 and kFlagged step 3
// both expand this list.
#define QUARDO_CAT_LEVELS(X)                                                             \
    X(CATppm1st, Change_CATppm1)                                                         \
    X(CATppm2nd, Change_CATppm2)                                                         \
    X(CATvol1st, Change_CATvol1)                                                         \
    X(CATvol2nd, Change_CATvol2)                                                         \
    X(CATOtherEV, Change_CATOtherEV)

// The ten PID values stored per entry and per range, each getter and setter taking the entry index
// and then the range.
#define QUARDO_PID_RANGE_COPY(X)                                                         \
    X(PIDFullScale) X(PIDPoint) X(PIDUnit) X(PIDDigit) X(PIDWarn) X(PIDAlarm) X(PIDStel)  \
    X(PIDTwa) X(PIDAutoCal) X(PIDFactor)

// Copies all ten per-range PID values of entry i in range r, the way PidEntry numbers ranges (0
// high, 1 low); kEverything calls it for both ranges, kFlagged only for a range whose spec flag is
// raised.
void copyPidRange(Dst &d, Src &s, int16_t i, int16_t r)
{
// For PIDFullScale this expands to d.setPIDFullScale(i, r, s.PIDFullScale(i, r)).
#define QUARDO_X(Name) d.set##Name(i, r, s.Name(i, r));
    QUARDO_PID_RANGE_COPY(QUARDO_X)
#undef QUARDO_X
}

// Name, long name and fc of one LB entry move together, so the single Change_LB_(i) flag in
// kFlagged step 13 covers all three.
void copyLbEntry(Dst &d, Src &s, int16_t i)
{
    d.setLB_name(i, s.LB_name(i));
    d.setLB_longname(i, s.LB_longname(i));
    d.setLB_fc(i, s.LB_fc(i));
}

// The LO counterpart of copyLbEntry, moved as one unit under Change_LO_(i) in the flagged copy.
void copyLoEntry(Dst &d, Src &s, int16_t i)
{
    d.setLO_name(i, s.LO_name(i));
    d.setLO_longname(i, s.LO_longname(i));
    d.setLO_fc(i, s.LO_fc(i));
}

// The four LA values of entry i, copied as one unit under Change_LA_(i) in the flagged copy.
void copyLaEntry(Dst &d, Src &s, int16_t i)
{
    d.setLA_warn(i, s.LA_warn(i));
    d.setLA_alarm(i, s.LA_alarm(i));
    d.setLA_ratio(i, s.LA_ratio(i));
    d.setLA_volt(i, s.LA_volt(i));
}

// The source goes unused here: both calls work on the destination alone, so they must run after
// every step that writes the values they read, which is why each table puts this last.
void derivedChannels(Dst &d, Src &)
{
    modGasCommon::SetCatDerivedChannels(d);
    modGasCommon::SetVolDerivedChannel(d);
}

// True when the flag of any index first..last is raised.
template <class Flag>
bool anyRaised(int16_t first, int16_t last, Flag flag)
{
    // Both bounds are inclusive, so anyRaised(1, 3, f) tests 1, 2 and 3; with first greater than
    // last the loop never runs and the result is false.
    for (int16_t i = first; i <= last; ++i)
        if (flag(i) != 0)
            return true;
    return false;
}

// Takes a record in whole: identity, date, scalars, nine channels, CAT levels, the indexed tables
// and all 17 PID entries, then the derived channels.
const std::array<Step, 21> kEverything{{
    {1, [](Dst &d, Src &s) { d.setRomNumber(s.RomNumber()); }},
    {2,
     [](Dst &d, Src &s) {
         d.setUserID(s.UserID());
         d.setStationID(s.StationID());
         d.setSerialNo(s.SerialNo());
     }},
    {3,
     [](Dst &d, Src &s) {
         d.setSysDate(s.SysDate());
         d.setSysDateOffset(s.SysDateOffset());
     }},
    {4, [](Dst &d, Src &s) { d.setDummySerial(s.DummySerial()); }},
    {5,
     [](Dst &d, Src &s) {
// Every scalar of the shared list is copied here; the flag half of each pair is ignored in this
// table.
#define QUARDO_X(Name, Flag) d.set##Name(s.Name());
         QUARDO_COPIED_SCALARS(QUARDO_X)
#undef QUARDO_X
     }},
    {6,
     [](Dst &d, Src &s) {
         // Channels 0 to 8 inclusive, nine in all, every property of QUARDO_ALL_CHANNEL for each.
         for (int16_t c = 0; c <= 8; ++c) {
#define QUARDO_X(Name) d.set##Name(c, s.Name(c));
             QUARDO_ALL_CHANNEL(QUARDO_X)
#undef QUARDO_X
         }
     }},
    {7,
     [](Dst &d, Src &s) {
#define QUARDO_X(Name, Flag) d.set##Name(s.Name());
         QUARDO_CAT_LEVELS(QUARDO_X)
#undef QUARDO_X
     }},
    {8,
     [](Dst &d, Src &s) {
         // Fixed table sizes: XS_ has entries 0 to 127, XZ_ 0 to 31 and XV_ 0 to 1.
         for (int16_t i = 0; i <= 127; ++i)
             d.setXS_(i, s.XS_(i));
         for (int16_t i = 0; i <= 31; ++i)
             d.setXZ_(i, s.XZ_(i));
         for (int16_t i = 0; i <= 1; ++i)
             d.setXV_(i, s.XV_(i));
     }},
    {9,
     [](Dst &d, Src &s) {
         for (int16_t c = 0; c <= 8; ++c)
             d.setGasName(c, s.GasName(c));
     }},
    {10,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 5; ++i)
             d.setG1_(i, s.G1_(i));
     }},
    {11,
     [](Dst &d, Src &s) {
         d.setCATOther(s.CATOther());
         d.setTCOther(s.TCOther());
     }},
    {12,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 6; ++i)
             d.setUG_(i, s.UG_(i));
     }},
    {13,
     [](Dst &d, Src &s) {
         // LB entries 0 to 29, thirty in all, each through copyLbEntry.
         for (int16_t i = 0; i <= 29; ++i)
             copyLbEntry(d, s, i);
     }},
    {14, [](Dst &d, Src &s) { d.setLN_(s.LN_()); }},
    {15,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 4; ++i)
             copyLoEntry(d, s, i);
     }},
    {16,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 34; ++i)
             copyLaEntry(d, s, i);
     }},
    {17,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 1; ++i)
             d.setHH_(i, s.HH_(i));
         for (int16_t i = 0; i <= 2; ++i)
             d.setHE_(i, s.HE_(i));
         for (int16_t i = 0; i <= 1; ++i)
             d.setRP_(i, s.RP_(i));
     }},
    {18,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 3; ++i)
             d.setSI_(i, s.SI_(i));
         for (int16_t i = 0; i <= 8; ++i)
             d.setSZ_(i, s.SZ_(i));
         for (int16_t i = 0; i <= 6; ++i)
             d.setS1_(i, s.S1_(i));
     }},
    {19,
     [](Dst &d, Src &s) {
         // AltRng is indexed from channel 1, so channels 1 to 3 are copied and channel 0 is left
         // as it is.
         for (int16_t c = 1; c <= 3; ++c)
             d.setAltRng(c, s.AltRng(c));
         for (int16_t c = 0; c <= 6; ++c)
             d.setZero(c, s.Zero(c));
         for (int16_t c = 0; c <= 6; ++c)
             d.setZeroForce(c, s.ZeroForce(c));
         for (int16_t i = 0; i <= 3; ++i)
             d.setFL_(i, s.FL_(i));
     }},
    {20,
     [](Dst &d, Src &s) {
         // Entries 0 to 16 are the 17 PID rows; entry 16 is PidEntry's user row, and both ranges
         // of each entry are copied.
         for (int16_t i = 0; i <= 16; ++i) {
             d.setPIDLongName(i, s.PIDLongName(i));
             d.setPIDName(i, s.PIDName(i));
             copyPidRange(d, s, i, 0);
             copyPidRange(d, s, i, 1);
         }
     }},
    {21, derivedChannels},
}};

// Hands changes back: each step tests the source's change flags, so an unflagged value keeps
// whatever the destination already held.
const std::array<Step, 26> kFlagged{{
    {1,
     [](Dst &d, Src &s) {
         // The identity fields and DummySerial each have their own flag and are tested one by one
         // before the shared scalar list.
         if (s.Change_UserID() != 0)
             d.setUserID(s.UserID());
         if (s.Change_StationID() != 0)
             d.setStationID(s.StationID());
         if (s.Change_SerialNo() != 0)
             d.setSerialNo(s.SerialNo());
         if (s.Change_DummySerial() != 0)
             d.setDummySerial(s.DummySerial());
// For the first pair this expands to: if (s.Change_HCMode() != 0) d.setHcMode(s.HcMode()); any
// nonzero flag counts as raised.
#define QUARDO_X(Name, Flag)                                                             \
    if (s.Flag() != 0)                                                                   \
        d.set##Name(s.Name());
         QUARDO_COPIED_SCALARS(QUARDO_X)
#undef QUARDO_X
     }},
    {2,
     [](Dst &d, Src &s) {
         // Per-channel flags for channels 0 to 6, each property tested on its own; for channel 2
         // with only Change_Warn(2) raised, only Warning(2) is copied.
         for (int16_t c = 0; c <= 6; ++c) {
#define QUARDO_X(Name, Flag)                                                             \
    if (s.Flag(c) != 0)                                                                  \
        d.set##Name(c, s.Name(c));
             QUARDO_FLAGGED_CHANNEL(QUARDO_X)
#undef QUARDO_X
         }
     }},
    {3,
     [](Dst &d, Src &s) {
#define QUARDO_X(Name, Flag)                                                             \
    if (s.Flag() != 0)                                                                   \
        d.set##Name(s.Name());
         QUARDO_CAT_LEVELS(QUARDO_X)
#undef QUARDO_X
     }},
    {4,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 127; ++i)
             if (s.Change_XS_(i) != 0)
                 d.setXS_(i, s.XS_(i));
     }},
    {5,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 31; ++i)
             if (s.Change_XZ_(i) != 0)
                 d.setXZ_(i, s.XZ_(i));
     }},
    {6,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 1; ++i)
             if (s.Change_XV_(i) != 0)
                 d.setXV_(i, s.XV_(i));
     }},
    {7,
     [](Dst &d, Src &s) {
         for (int16_t c = 0; c <= 8; ++c)
             if (s.Change_GasName(c) != 0)
                 d.setGasName(c, s.GasName(c));
     }},
    {8,
     [](Dst &d, Src &s) {
         if (s.Change_CATOther() != 0)
             d.setCATOther(s.CATOther());
         if (s.Change_TCOther() != 0)
             d.setTCOther(s.TCOther());
     }},
    {9,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 5; ++i)
             if (s.Change_G1_(i) != 0)
                 d.setG1_(i, s.G1_(i));
     }},
    {10,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 3; ++i)
             if (s.Change_FL_(i) != 0)
                 d.setFL_(i, s.FL_(i));
     }},
    {11,
     [](Dst &d, Src &s) {
         // The same flag that lets step 10 copy FL_(0) also sets the destination's Ratio of
         // channel 0 to that value converted to float.
         if (s.Change_FL_(0) != 0)
             d.setRatio(0, float(s.FL_(0)));
     }},
    {12,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 6; ++i)
             if (s.Change_UG_(i) != 0)
                 d.setUG_(i, s.UG_(i));
     }},
    {13,
     [](Dst &d, Src &s) {
         // One flag per LB entry: if Change_LB_(5) is raised, name, long name and fc of entry 5
         // are copied together.
         for (int16_t i = 0; i <= 29; ++i)
             if (s.Change_LB_(i) != 0)
                 copyLbEntry(d, s, i);
     }},
    {14,
     [](Dst &d, Src &s) {
         if (s.Change_LN_() != 0)
             d.setLN_(s.LN_());
     }},
    {15,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 4; ++i)
             if (s.Change_LO_(i) != 0)
                 copyLoEntry(d, s, i);
     }},
    {16,
     [](Dst &d, Src &s) {
         for (int16_t i = 0; i <= 34; ++i)
             if (s.Change_LA_(i) != 0)
                 copyLaEntry(d, s, i);
     }},
    // Steps 17 to 23 copy a whole group when any of its flags is raised.
    {17,
     [](Dst &d, Src &s) {
         // A group copies whole on any raised flag: with only Change_HH_(1) raised, anyRaised
         // stops at i = 1 and returns true, and HH_(0) and HH_(1) are both copied.
         if (anyRaised(0, 1, [&](int16_t i) { return s.Change_HH_(i); }))
             for (int16_t i = 0; i <= 1; ++i)
                 d.setHH_(i, s.HH_(i));
     }},
    {18,
     [](Dst &d, Src &s) {
         if (anyRaised(0, 1, [&](int16_t i) { return s.Change_HE_(i); }))
             for (int16_t i = 0; i <= 1; ++i)
                 d.setHE_(i, s.HE_(i));
     }},
    {19,
     [](Dst &d, Src &s) {
         if (anyRaised(0, 1, [&](int16_t i) { return s.Change_RP_(i); }))
             for (int16_t i = 0; i <= 1; ++i)
                 d.setRP_(i, s.RP_(i));
     }},
    {20,
     [](Dst &d, Src &s) {
         if (anyRaised(0, 3, [&](int16_t i) { return s.Change_SI_(i); }))
             for (int16_t i = 0; i <= 3; ++i)
                 d.setSI_(i, s.SI_(i));
     }},
    {21,
     [](Dst &d, Src &s) {
         // The AltRng group tests and copies channels 1 to 3, the same span kEverything covers.
         if (anyRaised(1, 3, [&](int16_t c) { return s.Change_AltRng(c); }))
             for (int16_t c = 1; c <= 3; ++c)
                 d.setAltRng(c, s.AltRng(c));
     }},
    {22,
     [](Dst &d, Src &s) {
         if (anyRaised(0, 6, [&](int16_t c) { return s.Change_Zero(c); }))
             for (int16_t c = 0; c <= 6; ++c)
                 d.setZero(c, s.Zero(c));
     }},
    {23,
     [](Dst &d, Src &s) {
         if (anyRaised(0, 6, [&](int16_t c) { return s.Change_ZeroForce(c); }))
             for (int16_t c = 0; c <= 6; ++c)
                 d.setZeroForce(c, s.ZeroForce(c));
     }},
    {24,
     [](Dst &d, Src &s) {
         // Change_PIDName(i) moves both the long name and the name of entry i.
         for (int16_t i = 0; i <= 16; ++i)
             if (s.Change_PIDName(i) != 0) {
                 d.setPIDLongName(i, s.PIDLongName(i));
                 d.setPIDName(i, s.PIDName(i));
             }
     }},
    {25,
     [](Dst &d, Src &s) {
         // Spec flags are per entry and range: after PidEntry's import raises PIDSpec(16, 1) and
         // PIDName(16), step 24 copies entry 16's names and this step copies only its range 1
         // values.
         for (int16_t i = 0; i <= 16; ++i)
             for (int16_t r = 0; r <= 1; ++r)
                 if (s.Change_PIDSpec(i, r) != 0)
                     copyPidRange(d, s, i, r);
     }},
    {26, derivedChannels},
}};

} // namespace

// Only mode 0 (Everything) runs kEverything; every other value, Flagged (-1) included, runs
// kFlagged.
void CopyInstrumentSettings(clsInstrument &destination, const clsInstrument &source, int16_t mode)
{
    if (mode == Everything) {
        for (const Step &step : kEverything)
            step.apply(destination, source);
    } else {
        for (const Step &step : kFlagged)
            step.apply(destination, source);
    }
}

} // namespace SettingsCopy
