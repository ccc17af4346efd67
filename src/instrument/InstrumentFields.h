/*
 * Row lists that the instrument record's types expand. GasChannelRecord, ConversionGasEntry and
 * ConversionAlarmEntry each define QUARDO_X to turn a row into a member. A row's place in its list
 * is therefore its member's place, and the defaulted operator== compares members in that order.
 * Channel fields start at the row's Default, channel flags start at 0, and conversion fields are
 * value-initialized to zero or empty. Besides the record-wide flags, change flags exist per
 * channel slot, per list slot and per conversion row. SetChangeFlags and ClearChangeFlags touch
 * only the slots a table counts as covered.
 */
#pragma once

// The field tables of the instrument record. Each table is an X-macro list: the record's
// storage, its accessors, its defaults and its change-flag bookkeeping are all generated
// from these rows, so a new setting is one new row here.
//
// Booleans of the data model are 16-bit integers with True = -1 and False = 0.

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace InstrumentDefaults {
// Date 0 (1899-12-30 00:00) and the date value -101 (1899-09-20 00:00) that the record
// uses for "no calibration date".
QDateTime DateZero();
// DateMissing is the default CalibDate of every channel slot, so a slot never given a calibration
// date still holds it. DateZero is the default of SysDate, LogMaxDate and LogMinDate.
QDateTime DateMissing();
} // namespace InstrumentDefaults

// ---------------------------------------------------------------------------------------
// Gas channel slots.
//
// X(Type, Name, Default, Access, Raise, Flag)
//   Access  Guarded: channel 0..9; outside, the getter returns the empty value of its type
//                    and the setter does nothing.
//           Checked: every slot 0..10; outside, std::out_of_range before anything is stored.
//   Raise   None     the setter only stores
//           Own      the setter raises the channel flag Flag
//           Sub      the setter raises the channel flag Flag, then Change_SubBoard for 4..6
//           Scalar   the setter raises the record-wide flag Flag
// ---------------------------------------------------------------------------------------
#define QUARDO_CHANNEL_FIELDS(X)                                                          \
    X(QString, GasName, QString(), Guarded, Sub, Change_GasName)                          \
    X(float, GasDesit, 1.0f, Guarded, Sub, Change_GasDesit)                               \
    X(int16_t, GasPoint, 0, Guarded, Sub, Change_GasPoint)                                \
    X(QString, GasUnit, QString(), Guarded, Sub, Change_GasUnit)                          \
    X(float, GasFullScale, 0.0f, Guarded, Sub, Change_GasFullScale)                       \
    X(int16_t, GasEnabled, 0, Guarded, Sub, Change_GasEnable)                             \
    X(int16_t, GasType, 16, Guarded, Scalar, Change_GasType)                              \
    X(float, Warning, -101.0f, Checked, Sub, Change_Warn)                                 \
    X(float, Alarm, -101.0f, Checked, Sub, Change_Alarm)                                  \
    X(float, Stel, -101.0f, Checked, Sub, Change_Stel)                                    \
    X(float, Twa, -101.0f, Checked, Sub, Change_Twa)                                      \
    X(float, AutoCalib, -101.0f, Guarded, Sub, Change_AutoCal)                            \
    X(QDateTime, CalibDate, InstrumentDefaults::DateMissing(), Guarded, None, _)          \
    X(float, CalibBefore, -101.0f, Guarded, None, _)                                      \
    X(float, CalibAfter, -101.0f, Guarded, None, _)                                       \
    X(int16_t, Zero, 0, Guarded, Sub, Change_Zero)                                        \
    X(int16_t, ZeroForce, 0, Guarded, Sub, Change_ZeroForce)                              \
    X(int16_t, PIDSmallRange, 0, Guarded, Own, Change_PIDSmallRange)                      \
    X(int16_t, AutoRange, 0, Guarded, None, _)                                            \
    X(float, changeDenst, 0.0f, Guarded, None, _)                                         \
    X(float, IR_Hi_FullScale, -101.0f, Guarded, None, _)                                  \
    X(int16_t, IR_Hi_Point, -101, Guarded, None, _)                                       \
    X(QString, IR_Hi_Unit, QString(), Guarded, None, _)                                   \
    X(float, Ratio, -101.0f, Guarded, Sub, Change_Ratio)                                  \
    X(int16_t, AltRng, 0, Guarded, Own, Change_AltRng)                                    \
    X(float, LogMax, 0.0f, Guarded, None, _)                                              \
    X(float, LogMin, 0.0f, Guarded, None, _)                                              \
    X(float, LogAvr, 0.0f, Guarded, None, _)                                              \
    X(QDateTime, LogMaxDate, InstrumentDefaults::DateZero(), Guarded, None, _)            \
    X(QDateTime, LogMinDate, InstrumentDefaults::DateZero(), Guarded, None, _)

// The 17 change flags of each channel slot. X(Name, Access); Access as above.
#define QUARDO_CHANNEL_FLAGS(X)                                                           \
    X(Change_GasName, Guarded)                                                            \
    X(Change_GasDesit, Guarded)                                                           \
    X(Change_GasPoint, Guarded)                                                           \
    X(Change_GasUnit, Guarded)                                                            \
    X(Change_GasFullScale, Guarded)                                                       \
    X(Change_GasEnable, Guarded)                                                          \
    X(Change_Warn, Guarded)                                                               \
    X(Change_Alarm, Guarded)                                                              \
    X(Change_Stel, Guarded)                                                               \
    X(Change_Twa, Guarded)                                                                \
    X(Change_AutoCal, Guarded)                                                            \
    X(Change_Zero, Guarded)                                                               \
    X(Change_OverScale, Guarded)                                                          \
    X(Change_PIDSmallRange, Guarded)                                                      \
    X(Change_Ratio, Guarded)                                                              \
    X(Change_AltRng, Checked)                                                             \
    X(Change_ZeroForce, Checked)

// ---------------------------------------------------------------------------------------
// Record-wide change flags. X(Name, Coverage)
//   Covered   set by SetChangeFlags / ClearChangeFlags
//   Identity  lowered by ClearChangeFlags only (SetChangeFlags leaves it)
//   Own       only its setter and the reply decoder write it
// ---------------------------------------------------------------------------------------
#define QUARDO_SCALAR_FLAGS(X)                                                            \
    X(Change_SerialNo, Identity)                                                          \
    X(Change_DummySerial, Identity)                                                       \
    X(Change_UserID, Covered)                                                             \
    X(Change_StationID, Covered)                                                          \
    X(Change_AlarmMode, Covered)                                                          \
    X(Change_Interval, Covered)                                                           \
    X(Change_DispID, Covered)                                                             \
    X(Change_DispCalLimit, Covered)                                                       \
    X(Change_CalCheck, Covered)                                                           \
    X(Change_CalLimit, Covered)                                                           \
    X(Change_LunchBreak, Covered)                                                         \
    X(Change_AlarmSilence, Covered)                                                       \
    X(Change_Confermation, Covered)                                                       \
    X(Change_LogOverWrite, Covered)                                                       \
    X(Change_LcdBackLight, Covered)                                                       \
    X(Change_LcdContrast, Covered)                                                        \
    X(Change_HCMode, Covered)                                                             \
    X(Change_CurrHc, Covered)                                                             \
    X(Change_AlarmO2, Covered)                                                            \
    X(Change_SpecType, Covered)                                                           \
    X(Change_SubBoard, Covered)                                                           \
    X(Change_InertOnOff, Covered)                                                         \
    X(Change_Inert1st, Covered)                                                           \
    X(Change_Inert2nd, Covered)                                                           \
    X(Change_invalidIF, Covered)                                                          \
    X(Change_logaClear, Covered)                                                          \
    X(Change_LBmode, Covered)                                                             \
    X(Change_BarHoleTime, Covered)                                                        \
    X(Change_LeakBeep, Covered)                                                           \
    X(Change_IRRange, Covered)                                                            \
    X(Change_UsePasswd, Covered)                                                          \
    X(Change_Password, Covered)                                                           \
    X(Change_AutoZero, Covered)                                                           \
    X(Change_ConvFc, Covered)                                                             \
    X(Change_LogoDisp, Covered)                                                           \
    X(Change_MEDisp, Covered)                                                             \
    X(Change_AliveDisp, Covered)                                                          \
    X(Change_RemainTimeDisp, Covered)                                                     \
    X(Change_GasType, Covered)                                                            \
    X(Change_CATOther, Covered)                                                           \
    X(Change_CATppm1, Covered)                                                            \
    X(Change_CATppm2, Covered)                                                            \
    X(Change_CATvol1, Covered)                                                            \
    X(Change_CATvol2, Covered)                                                            \
    X(Change_CATOtherEV, Covered)                                                         \
    X(Change_Battery, Covered)                                                            \
    X(Change_DispSpanFc, Covered)                                                         \
    X(Change_DemandZero, Covered)                                                         \
    X(Change_TCOther, Covered)                                                            \
    X(Change_LN_, Covered)                                                                \
    X(Change_AFapDisp, Own)                                                               \
    X(Change_UIgasDisp, Own)                                                              \
    X(Change_UWdateDisp, Own)                                                             \
    X(Change_BNuserLogoName, Own)

// ---------------------------------------------------------------------------------------
// Scalar settings whose setter raises a change flag on every store (also when unchanged).
// X(Type, Name, Default, Flag)
// ---------------------------------------------------------------------------------------
#define QUARDO_SCALAR_SETTINGS(X)                                                         \
    X(int16_t, AlarmMode, 0, Change_AlarmMode)                                            \
    X(int16_t, DispCalLimit, -1, Change_DispCalLimit)                                     \
    X(int16_t, CalLimit, 90, Change_CalLimit)                                             \
    X(int16_t, CalCheck, 2, Change_CalCheck)                                              \
    X(int16_t, DispID, 0, Change_DispID)                                                  \
    X(int16_t, Confermation, 0, Change_Confermation)                                      \
    X(int16_t, LogOverWrite, 1, Change_LogOverWrite)                                      \
    X(QString, SpecType, QStringLiteral("0"), Change_SpecType)                            \
    X(int16_t, LunchBreak, 0, Change_LunchBreak)                                          \
    X(int16_t, AlarmSilence, 1, Change_AlarmSilence)                                      \
    X(int16_t, LcdBackLight, 0, Change_LcdBackLight)                                      \
    X(int16_t, LcdContrast, 8, Change_LcdContrast)                                        \
    X(int16_t, HcMode, 3, Change_HCMode)                                                  \
    X(int16_t, CurrHc, 0, Change_CurrHc)                                                  \
    X(int16_t, AlarmO2, 0, Change_AlarmO2)                                                \
    X(QString, CATOther, QStringLiteral("---"), Change_CATOther)                          \
    X(QString, TCOther, QStringLiteral("---"), Change_TCOther)                            \
    X(int32_t, CATppm1st, 0, Change_CATppm1)                                              \
    X(int32_t, CATppm2nd, 0, Change_CATppm2)                                              \
    X(float, CATvol1st, 0.0f, Change_CATvol1)                                             \
    X(float, CATvol2nd, 0.0f, Change_CATvol2)                                             \
    X(int16_t, CATOtherEV, 0, Change_CATOtherEV)                                          \
    X(int16_t, LeakBeep, 1, Change_LeakBeep)                                              \
    X(int16_t, LogaClear, 1, Change_logaClear)                                            \
    X(int16_t, LBMode, 0, Change_LBmode)                                                  \
    X(int16_t, BarHoleTime, 0, Change_BarHoleTime)                                        \
    X(int16_t, IRRange, 0, Change_IRRange)                                                \
    X(int16_t, Battery, 0, Change_Battery)                                                \
    X(int16_t, DemandZero, 1, Change_DemandZero)                                          \
    X(int16_t, DispSpanFc, 0, Change_DispSpanFc)                                          \
    X(int16_t, UsePasswd, 0, Change_UsePasswd)                                            \
    X(QString, Password, QStringLiteral("8642"), Change_Password)                         \
    X(int16_t, AutoZero, 0, Change_AutoZero)                                              \
    X(int16_t, ConvFc, 0, Change_ConvFc)                                                  \
    X(int16_t, LogoDisp, 1, Change_LogoDisp)                                              \
    X(int16_t, AFapDisp, 0, Change_AFapDisp)                                              \
    X(int16_t, UIgasDisp, 0, Change_UIgasDisp)                                            \
    X(int16_t, UWdateDisp, 0, Change_UWdateDisp)                                          \
    X(QString, BNuserLogoName, QString(), Change_BNuserLogoName)                          \
    X(int16_t, InertOnOff, 0, Change_InertOnOff)                                          \
    X(int16_t, InvalidIF, -1, Change_invalidIF)                                           \
    X(float, Inert1st, 0.0f, Change_Inert1st)                                             \
    X(float, Inert2nd, 0.0f, Change_Inert2nd)                                             \
    X(int16_t, MEDisp, 1, Change_MEDisp)                                                  \
    X(int16_t, AliveDisp, 0, Change_AliveDisp)                                            \
    X(int16_t, RemainTimeDisp, 1, Change_RemainTimeDisp)                                  \
    X(int16_t, LN_, 0, Change_LN_)

// Identity texts: the setter and the getter turn a text of blanks only (or an empty one)
// into Width blanks. X(Name, Width, Flag)
#define QUARDO_IDENTITY_TEXTS(X)                                                          \
    X(SerialNo, 20, Change_SerialNo)                                                      \
    X(DummySerial, 20, Change_DummySerial)                                                \
    X(StationID, 16, Change_StationID)                                                    \
    X(UserID, 16, Change_UserID)

// ---------------------------------------------------------------------------------------
// Plain values: get and set, no flag, no side effect. X(Type, Name, Default)
// ---------------------------------------------------------------------------------------
#define QUARDO_PLAIN_VALUES(X)                                                            \
    X(int32_t, RomNumber, 0)                                                              \
    X(QString, SUM, QString())                                                            \
    X(QDateTime, SysDate, InstrumentDefaults::DateZero())                                 \
    X(double, SysDateOffset, 0.0) /* computer time minus instrument clock, in days */    \
    X(int16_t, CommFlags, 0)                                                              \
    X(int16_t, ImportFlag, 0)                                                             \
    X(QString, FailLine, QString())                                                       \
    X(QString, MessageString, QString())                                                  \
    X(QString, Key, QString())                                                            \
    X(int16_t, FlowValue, 0)                                                              \
    /* command form flags: True when the instrument answered the short form or a NAK */   \
    X(int16_t, invalidHE_, 0)                                                             \
    X(int16_t, invalidWB, 0)                                                              \
    X(int16_t, invalidFF, 0)                                                              \
    X(int16_t, invalidLO_, 0)                                                             \
    X(int16_t, invalidLB_, 0)                                                             \
    X(int16_t, invalidLA_, 0)                                                             \
    X(int16_t, invalidFL_, 0)                                                             \
    X(int16_t, invalidGN, 0)                                                              \
    X(int16_t, invalidLP, 0)                                                              \
    X(int16_t, invalidLI, 0)                                                              \
    X(int16_t, invalidG1, 0)                                                              \
    X(int16_t, invalidLJ, 0)                                                              \
    /* logger directory (UA reply) */                                                     \
    X(int32_t, ui_logger_count, 0)                                                        \
    X(int32_t, ui_power_count, 0)                                                         \
    X(uint8_t, uc_interval_pnt, 0)                                                        \
    X(int32_t, ui_interval_offset, 0)                                                     \
    X(uint8_t, uc_alarm_head_page_pnt, 0)                                                 \
    X(int16_t, ui_power_cnt, 0)                                                           \
    X(uint8_t, uc_calibration_cnt, 0)                                                     \
    X(uint8_t, uc_alarm_event_cnt, 0)                                                     \
    X(uint8_t, uc_trouble_cnt, 0)                                                         \
    X(uint8_t, uc_over_write, 0)                                                          \
    X(uint8_t, uc_power_sec_pnt, 0)                                                       \
    X(uint8_t, uc_calibration_sec_pnt, 0)                                                 \
    X(uint8_t, uc_alarm_event_sec_pnt, 0)                                                 \
    X(uint8_t, uc_trouble_sec_pnt, 0)

// ---------------------------------------------------------------------------------------
// Command lists with a change flag per slot. Every index is checked against the slots
// (std::out_of_range outside). The setter raises Change_<Name>(i) on every store.
// X(Type, Name, Slots, Covered, SubBoardFirst, SubBoardLast)
//   Covered: how many slots from 0 SetChangeFlags / ClearChangeFlags set.
//   SubBoardFirst..SubBoardLast: indexes whose store also raises Change_SubBoard
//   (an empty range when First > Last).
// ---------------------------------------------------------------------------------------
#define QUARDO_FLAGGED_LISTS(X)                                                           \
    X(QString, XS_, 129, 129, 1, 0)                                                       \
    X(QString, XZ_, 33, 33, 1, 0)                                                         \
    X(int16_t, XV_, 3, 3, 1, 0)                                                           \
    X(int16_t, UG_, 8, 8, 1, 0)                                                           \
    X(QString, G1_, 7, 6, 2, 4)                                                           \
    X(float, FL_, 5, 4, 1, 0)                                                             \
    X(int16_t, HH_, 3, 3, 1, 0)                                                           \
    X(int16_t, HE_, 3, 3, 1, 0)                                                           \
    X(int16_t, RP_, 3, 3, 1, 0)                                                           \
    X(int16_t, SI_, 5, 5, 1, 0)

// Lists without change flags: values the instrument reports and nothing uploads.
// X(Type, Name, Slots)
#define QUARDO_PLAIN_LISTS(X)                                                             \
    X(int16_t, SZ_, 10)                                                                   \
    X(int16_t, S1_, 8)

// Conversion tables: rows of ConversionGasEntry (LO_, LB_) and ConversionAlarmEntry (LA_);
// the fields of one row share one change flag. X(Table, Slots, Covered)
#define QUARDO_CONVERSION_GAS_TABLES(X)                                                   \
    X(LO_, 6, 5)                                                                          \
    X(LB_, 31, 30)

// LA_ has 36 rows, of which SetChangeFlags and ClearChangeFlags reach rows 0 to 34; the flag of
// row 35 changes only when one of that row's fields is stored. LO_ (5 of 6) and LB_ (30 of 31)
// likewise leave their last row uncovered.
#define QUARDO_CONVERSION_ALARM_TABLES(X) X(LA_, 36, 35)

// Fields of a conversion row. X(Type, Suffix): accessor <Table><Suffix>, e.g. LO_longname.
#define QUARDO_CONVERSION_GAS_FIELDS(X)                                                   \
    X(QString, longname)                                                                  \
    X(QString, name)                                                                      \
    X(int16_t, fc)

// Expanded in this order as the members of ConversionAlarmEntry. With the <Table><Suffix> naming
// they give the accessors LA_warn, LA_alarm, LA_ratio and LA_volt, and storing any of the four
// raises the same row flag.
#define QUARDO_CONVERSION_ALARM_FIELDS(X)                                                 \
    X(float, warn)                                                                        \
    X(float, alarm)                                                                       \
    X(float, ratio)                                                                       \
    X(float, volt)

// ---------------------------------------------------------------------------------------
// PID sensor entries. Names: X(Type, Name). Per range: X(Type, Name); PIDFactor is separate
// (held as a whole number, handed in and out as single precision).
// ---------------------------------------------------------------------------------------
#define QUARDO_PID_NAME_FIELDS(X)                                                         \
    X(QString, PIDLongName)                                                               \
    X(QString, PIDName)

// Each range holds one value for each of these nine rows, with the row's type. PIDPoint is the
// only whole number and PIDUnit the only text; the rest are single precision, like the channel
// fields Warning, Alarm, Stel, Twa and AutoCalib.
#define QUARDO_PID_RANGE_FIELDS(X)                                                        \
    X(float, PIDDigit)                                                                    \
    X(int16_t, PIDPoint)                                                                  \
    X(QString, PIDUnit)                                                                   \
    X(float, PIDFullScale)                                                                \
    X(float, PIDWarn)                                                                     \
    X(float, PIDAlarm)                                                                    \
    X(float, PIDStel)                                                                     \
    X(float, PIDTwa)                                                                      \
    X(float, PIDAutoCal)
