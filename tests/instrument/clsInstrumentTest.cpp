/*
 * Checks the instrument record clsInstrument through its setters, getters and bulk operations.
 * Many tests start from a record that fillEveryField has filled, so any stored value or raised
 * change flag shows up. raisedFlags reports raised flags as name strings such as
 * "Change_GasPoint(3)". The setter cases pin the exact flag set each setter raises. The guard
 * tests show which indexes are silently ignored and which throw std::out_of_range. Later tests
 * cover PID factor rounding, SetChangeFlags, ClearChangeFlags, ClearDatas, copying and the
 * program-wide default record. The QUARDO_CHANNEL_FIELDS and QUARDO_CHANNEL_FLAGS X-macros let one
 * probe run over every per-channel field and flag.
 */
#include "AppDefaultInstrument.h"
#include "clsInstrument.h"
#include "InstrumentTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

using InstrumentTest::fillEveryField;
using InstrumentTest::raisedFlags;
using Flags = std::set<std::string>;

namespace {

// Expected value of a date field after a clear or when read through an ignored channel index.
// SysDate and the log dates clear to it, while CalibDate clears to a different date.
QDateTime dateZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

// A record as the reply decoder leaves it: every field filled, no flag raised.
clsInstrument filledAndLowered()
{
    clsInstrument r;
    fillEveryField(r);
    // fillEveryField raises every flag as it fills, so the flags are lowered again while the
    // values stay. That lets the same-value cases below tell a setter that raises on any write
    // from one that compares first.
    InstrumentTest::lowerEveryFlag(r);
    return r;
}

// A value no filled field holds.
template <class T>
T otherValue()
{
    // Chosen at compile time so one template serves the date, string and numeric fields the
    // channel probe feeds to each setter; numeric types get 3.
    if constexpr (std::is_same_v<T, QDateTime>)
        return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("other");
    else
        return T(3);
}

} // namespace

// ---- setters: what they store and exactly which flags they raise --------------------

struct SetterCase
{
    // Returned by the name generator at the end of the instantiation, so it must stay a valid
    // gtest identifier of letters, digits and underscores.
    const char *name;
    // Setter calls run on the filled, lowered record.
    std::function<void(clsInstrument &)> act;
    Flags raised; // exactly the flags that must go up
    // Checks what the getters return after act; for ignored indexes it checks that the getter
    // still yields an empty or zero value.
    std::function<bool(const clsInstrument &)> holds;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SetterCase &c, std::ostream *os)
{
    *os << c.name;
}

class SetterFlags : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SetterFlags, RaisesExactlyItsFlagsAndStores)
{
    const SetterCase &c = GetParam();
    clsInstrument r = filledAndLowered();
    // Guards the baseline: if a flag were already up, the set comparison below could not tell
    // which flags the setter raised.
    ASSERT_TRUE(raisedFlags(r).empty());
    c.act(r);
    // Set equality, so an extra raised flag fails as surely as a missing one.
    EXPECT_EQ(raisedFlags(r), c.raised);
    EXPECT_TRUE(c.holds(r));
}

// Twenty-five characters, five more than the twenty blanks a cleared or blank serial number holds;
// SerialNoLongKept shows a longer value is stored as given, not cut.
static const QString kSerial25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");

// Setters on channels 4 to 6, and setG1_ at slot 3, also raise Change_SubBoard; channels 2, 3 and
// 7, PIDSmallRange, AltRng and GasType do not. GasName, CalLimit and XS_ raise even for an
// unchanged value, while setIntervals compares first. CalibBefore, IR_Hi_Unit, SZ_ and the plain
// values store without any flag. Empty or blank serial and station IDs become fixed runs of
// blanks, but a leading blank in a user ID is kept.
INSTANTIATE_TEST_SUITE_P(
    Record, SetterFlags,
    ::testing::Values(
        SetterCase{"GasPointMainBoard", [](auto &r) { r.setGasPoint(3, 2); },
                   {"Change_GasPoint(3)"}, [](auto &r) { return r.GasPoint(3) == 2; }},
        SetterCase{"GasPointSubBoard", [](auto &r) { r.setGasPoint(5, 2); },
                   {"Change_GasPoint(5)", "Change_SubBoard"},
                   [](auto &r) { return r.GasPoint(5) == 2; }},
        SetterCase{"GasPointDerivedChannel", [](auto &r) { r.setGasPoint(7, 0); },
                   {"Change_GasPoint(7)"}, [](auto &r) { return r.GasPoint(7) == 0; }},
        SetterCase{"GasNameSameValueStillRaises", [](auto &r) { r.setGasName(0, "Q"); },
                   {"Change_GasName(0)"}, [](auto &r) { return r.GasName(0) == "Q"; }},
        SetterCase{"GasNameSlot10Ignored", [](auto &r) { r.setGasName(10, "X"); }, {},
                   [](auto &r) {
                       // ChannelRecord shows slot 10 exists in storage and still holds its filled
                       // value, yet both setGasName and GasName treat the slot as out of range.
                       return r.GasName(10).isEmpty() && r.ChannelRecord(10).GasName == "Q";
                   }},
        SetterCase{"GasNameNegativeIgnored", [](auto &r) { r.setGasName(-1, "X"); }, {},
                   [](auto &r) { return r.GasName(-1).isEmpty(); }},
        SetterCase{"GasEnabledUsesGasEnableFlag", [](auto &r) { r.setGasEnabled(0, -1); },
                   {"Change_GasEnable(0)"}, [](auto &r) { return r.GasEnabled(0) == -1; }},
        SetterCase{"AutoCalibSubBoard", [](auto &r) { r.setAutoCalib(6, 50.0f); },
                   {"Change_AutoCal(6)", "Change_SubBoard"},
                   [](auto &r) { return r.AutoCalib(6) == 50.0f; }},
        SetterCase{"RatioChannel0", [](auto &r) { r.setRatio(0, 50000.0f); },
                   {"Change_Ratio(0)"}, [](auto &r) { return r.Ratio(0) == 50000.0f; }},
        SetterCase{"WarningSlot10Accepted", [](auto &r) { r.setWarning(10, 5.0f); },
                   {"Change_Warn(10)"}, [](auto &r) { return r.Warning(10) == 5.0f; }},
        SetterCase{"AlarmSubBoard", [](auto &r) { r.setAlarm(4, 1.0f); },
                   {"Change_Alarm(4)", "Change_SubBoard"},
                   [](auto &r) { return r.Alarm(4) == 1.0f; }},
        SetterCase{"CalibBeforeRaisesNothing", [](auto &r) { r.setCalibBefore(4, 1.0f); }, {},
                   [](auto &r) { return r.CalibBefore(4) == 1.0f; }},
        SetterCase{"GasTypeRecordWideFlag", [](auto &r) { r.setGasType(5, 4); },
                   {"Change_GasType"}, [](auto &r) { return r.GasType(5) == 4; }},
        SetterCase{"GasTypeSlot10Ignored", [](auto &r) { r.setGasType(10, 4); }, {},
                   [](auto &r) { return r.GasType(10) == 0; }},
        SetterCase{"ZeroForceSubBoard", [](auto &r) { r.setZeroForce(5, 2); },
                   {"Change_ZeroForce(5)", "Change_SubBoard"},
                   [](auto &r) { return r.ZeroForce(5) == 2; }},
        SetterCase{"ZeroForceMainBoard", [](auto &r) { r.setZeroForce(2, 2); },
                   {"Change_ZeroForce(2)"}, [](auto &r) { return r.ZeroForce(2) == 2; }},
        SetterCase{"PIDSmallRangeNoSubBoard", [](auto &r) { r.setPIDSmallRange(4, 1); },
                   {"Change_PIDSmallRange(4)"}, [](auto &r) { return r.PIDSmallRange(4) == 1; }},
        SetterCase{"AltRngNoSubBoard", [](auto &r) { r.setAltRng(5, 1); },
                   {"Change_AltRng(5)"}, [](auto &r) { return r.AltRng(5) == 1; }},
        SetterCase{"IRHighRangeStoresOnly", [](auto &r) { r.setIR_Hi_Unit(4, "ppm"); }, {},
                   [](auto &r) { return r.IR_Hi_Unit(4) == "ppm"; }},
        SetterCase{"IntervalsSameValueNoFlag", [](auto &r) { r.setIntervals(60); }, {},
                   [](auto &r) { return r.Intervals() == 60; }},
        SetterCase{"IntervalsOtherValue", [](auto &r) { r.setIntervals(30); },
                   {"Change_Interval"}, [](auto &r) { return r.Intervals() == 30; }},
        SetterCase{"CalLimitSameValueRaises", [](auto &r) { r.setCalLimit(7); },
                   {"Change_CalLimit"}, [](auto &r) { return r.CalLimit() == 7; }},
        SetterCase{"CalLimitNotRangeChecked", [](auto &r) { r.setCalLimit(400); },
                   {"Change_CalLimit"}, [](auto &r) { return r.CalLimit() == 400; }},
        SetterCase{"HcModeFlag", [](auto &r) { r.setHcMode(1); }, {"Change_HCMode"},
                   [](auto &r) { return r.HcMode() == 1; }},
        SetterCase{"LogaClearFlag", [](auto &r) { r.setLogaClear(0); }, {"Change_logaClear"},
                   [](auto &r) { return r.LogaClear() == 0; }},
        SetterCase{"InvalidIFFlag", [](auto &r) { r.setInvalidIF(0); }, {"Change_invalidIF"},
                   [](auto &r) { return r.InvalidIF() == 0; }},
        SetterCase{"CATppm1stFlag", [](auto &r) { r.setCATppm1st(250); }, {"Change_CATppm1"},
                   [](auto &r) { return r.CATppm1st() == 250; }},
        SetterCase{"AFapDispOwnFlag", [](auto &r) { r.setAFapDisp(1); }, {"Change_AFapDisp"},
                   [](auto &r) { return r.AFapDisp() == 1; }},
        SetterCase{"SerialNoEmpty", [](auto &r) { r.setSerialNo(""); }, {"Change_SerialNo"},
                   [](auto &r) { return r.SerialNo() == QString(20, ' '); }},
        SetterCase{"SerialNoBlanks", [](auto &r) { r.setSerialNo("   "); },
                   {"Change_SerialNo"}, [](auto &r) { return r.SerialNo() == QString(20, ' '); }},
        SetterCase{"SerialNoLongKept", [](auto &r) { r.setSerialNo(kSerial25); },
                   {"Change_SerialNo"}, [](auto &r) { return r.SerialNo() == kSerial25; }},
        SetterCase{"StationIDBlank", [](auto &r) { r.setStationID(" "); },
                   {"Change_StationID"},
                   [](auto &r) { return r.StationID() == QString(16, ' '); }},
        SetterCase{"UserIDLeadingBlankKept", [](auto &r) { r.setUserID(" A"); },
                   {"Change_UserID"}, [](auto &r) { return r.UserID() == " A"; }},
        SetterCase{"XSSameValueRaises", [](auto &r) { r.setXS_(5, "Q"); }, {"Change_XS_(5)"},
                   [](auto &r) { return r.XS_(5) == "Q"; }},
        SetterCase{"G1SubBoardLongName", [](auto &r) { r.setG1_(3, "X"); },
                   {"Change_G1_(3)", "Change_SubBoard"}, [](auto &r) { return r.G1_(3) == "X"; }},
        SetterCase{"G1OtherGasLongName", [](auto &r) { r.setG1_(1, "X"); }, {"Change_G1_(1)"},
                   [](auto &r) { return r.G1_(1) == "X"; }},
        SetterCase{"LONameSharesRowFlag", [](auto &r) { r.setLO_name(2, "MET"); },
                   {"Change_LO_(2)"}, [](auto &r) { return r.LO_name(2) == "MET"; }},
        SetterCase{"LAWarnUserRow", [](auto &r) { r.setLA_warn(31, 10.0f); },
                   {"Change_LA_(31)"}, [](auto &r) { return r.LA_warn(31) == 10.0f; }},
        SetterCase{"LNScalarFlag", [](auto &r) { r.setLN_(3); }, {"Change_LN_"},
                   [](auto &r) { return r.LN_() == 3; }},
        SetterCase{"SZRaisesNothing", [](auto &r) { r.setSZ_(0, 9); }, {},
                   [](auto &r) { return r.SZ_(0) == 9; }},
        SetterCase{"PIDNameOnlyNameFlag", [](auto &r) { r.setPIDName(4, "IBU"); },
                   {"Change_PIDName(4)"}, [](auto &r) { return r.PIDName(4) == "IBU"; }},
        SetterCase{"PIDUnitOnlyItsRange", [](auto &r) { r.setPIDUnit(4, 1, "ppb"); },
                   {"Change_PIDSpec(4,1)"}, [](auto &r) { return r.PIDUnit(4, 1) == "ppb"; }},
        SetterCase{"PIDEntry17Ignored", [](auto &r) { r.setPIDWarn(17, 0, 10.0f); }, {},
                   [](auto &r) { return r.PIDWarn(17, 0) == 0.0f; }},
        SetterCase{"PlainValuesRaiseNothing",
                   [](auto &r) {
                       // None of these six setters raises any flag.
                       r.setRomNumber(12345);
                       r.setCommFlags(-1);
                       r.setuc_over_write(1);
                       r.setinvalidFF(-1);
                       r.setAnalogValue(25, 3);
                       r.setLimitValue(6, 2.5f);
                   },
                   {},
                   [](auto &r) {
                       return r.RomNumber() == 12345 && r.uc_over_write() == 1
                              && r.invalidFF() == -1 && r.AnalogValue(25) == 3
                              && r.LimitValue(6) == 2.5f;
                   }}),
    [](const ::testing::TestParamInfo<SetterCase> &info) { return std::string(info.param.name); });

// ---- index guards -------------------------------------------------------------------

// Per-channel properties: channels 0..9 are guarded silently, except the ones that accept
// every slot 0..10 and fail outside with std::out_of_range.
TEST(InstrumentGuards, ChannelPropertiesIgnoreOrRejectOutOfRangeChannels)
{
    // Matched against the stringified macro names, so each entry must be spelled exactly as the
    // field or flag appears in the X-macro lists.
    const std::set<std::string> checked = {"Warning", "Alarm", "Stel", "Twa",
                                           "Change_ZeroForce", "Change_AltRng"};
    clsInstrument r;
    fillEveryField(r);

    // Each index works on a fresh copy of the filled record, so a stray write at one index cannot
    // mask or cause a failure at the next; emptyValue is what a guarded getter must return.
    auto probe = [&](const char *name, auto set, auto get, auto emptyValue) {
        SCOPED_TRACE(name);
        const bool isChecked = checked.count(name) > 0;
        // One past each end and the two int16_t extremes, so the index check is exercised at both
        // bounds and at the type's limits.
        for (int16_t ch : {int16_t(-1), int16_t(11), int16_t(-32768), int16_t(32767)}) {
            clsInstrument copy = r;
            if (isChecked) {
                EXPECT_THROW(set(copy, ch), std::out_of_range) << ch;
                EXPECT_THROW(get(copy, ch), std::out_of_range) << ch;
            } else {
                EXPECT_NO_THROW(set(copy, ch));
                EXPECT_EQ(get(copy, ch), emptyValue) << ch;
            }
            // Holds for both kinds: a throwing setter must fail before writing, and an ignoring
            // one must write nothing.
            EXPECT_TRUE(copy == r) << "record changed at " << ch;
        }
        // Slot 10 exists for the bound-checked ones only.
        clsInstrument copy = r;
        set(copy, 10);
        // For the bound-checked names, slot 10 is a real slot, so the write must change the filled
        // record; for the others it is dropped.
        EXPECT_EQ(copy == r, !isChecked);
        if (!isChecked) {
            EXPECT_EQ(get(copy, 10), emptyValue);
        }
    };

    // Compare through QVariant so one probe serves every field type.
    auto asVariant = [](auto v) { return QVariant::fromValue(v); };
// T is the field's stored type. A guarded date field must read back dateZero, and every other type
// its value-initialised default, such as 0 or an empty string.
#define QUARDO_X(T, Name, Default, Access, Raise, Flag)                                  \
    probe(                                                                               \
        #Name,                                                                           \
        [](clsInstrument &x, int16_t ch) { x.set##Name(ch, otherValue<T>()); },          \
        [&](const clsInstrument &x, int16_t ch) { return asVariant(x.Name(ch)); },       \
        std::is_same_v<T, QDateTime> ? asVariant(dateZero()) : asVariant(T{}));
    QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Name, Access)                                                           \
    probe(                                                                               \
        #Name, [](clsInstrument &x, int16_t ch) { x.set##Name(ch, 1); },                \
        [&](const clsInstrument &x, int16_t ch) { return asVariant(x.Name(ch)); },       \
        asVariant(int16_t(0)));
    QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
}

// Lists, their flags and the other arrays: every slot accepted, one past either end
// rejected with std::out_of_range before anything changes.
struct ListBound
{
    const char *name;
    // Number of valid indexes, 0 to slots - 1; the test uses slots itself as the first rejected
    // index.
    int slots;
    std::function<void(clsInstrument &, int16_t)> set;
    // Reads the slot and discards the value, since only whether it throws matters.
    std::function<void(const clsInstrument &, int16_t)> get;
};

// Each case writes a fixed value of the list's element type, so one table covers string, float and
// integer lists.
#define LIST_BOUND(Name, Slots, Value)                                                   \
    ListBound{#Name, Slots, [](clsInstrument &r, int16_t i) { r.set##Name(i, Value); },  \
              [](const clsInstrument &r, int16_t i) { (void)r.Name(i); }}
// PID spec flags take an extra range index; it is fixed so only the entry index is probed.
#define PID_BOUND(Name, Slots, Range, Value)                                             \
    ListBound{#Name, Slots,                                                              \
              [](clsInstrument &r, int16_t i) { r.set##Name(i, Range, Value); },         \
              [](const clsInstrument &r, int16_t i) { (void)r.Name(i, Range); }}

TEST(InstrumentGuards, ListsFailOutsideTheirSlots)
{
    const ListBound cases[] = {
        LIST_BOUND(XS_, 129, "S"),          LIST_BOUND(Change_XS_, 129, -1),
        LIST_BOUND(XZ_, 33, "U"),           LIST_BOUND(Change_XZ_, 33, -1),
        LIST_BOUND(XV_, 3, 2),              LIST_BOUND(Change_XV_, 3, -1),
        LIST_BOUND(UG_, 8, 3),              LIST_BOUND(Change_UG_, 8, -1),
        LIST_BOUND(G1_, 7, "L"),            LIST_BOUND(Change_G1_, 7, -1),
        LIST_BOUND(FL_, 5, 2.0f),           LIST_BOUND(Change_FL_, 5, -1),
        LIST_BOUND(HH_, 3, 1),              LIST_BOUND(Change_HH_, 3, -1),
        LIST_BOUND(HE_, 3, 1),              LIST_BOUND(Change_HE_, 3, -1),
        LIST_BOUND(RP_, 3, 1),              LIST_BOUND(Change_RP_, 3, -1),
        LIST_BOUND(SI_, 5, 1),              LIST_BOUND(Change_SI_, 5, -1),
        LIST_BOUND(SZ_, 10, 1),             LIST_BOUND(S1_, 8, 1),
        LIST_BOUND(LO_longname, 6, "L"),    LIST_BOUND(LO_name, 6, "N"),
        LIST_BOUND(LO_fc, 6, 1),            LIST_BOUND(Change_LO_, 6, -1),
        LIST_BOUND(LB_longname, 31, "L"),   LIST_BOUND(LB_fc, 31, 1),
        LIST_BOUND(Change_LB_, 31, -1),     LIST_BOUND(LA_warn, 36, 1.0f),
        LIST_BOUND(LA_volt, 36, 1.0f),      LIST_BOUND(Change_LA_, 36, -1),
        LIST_BOUND(AnalogValue, 27, 1),     LIST_BOUND(LimitValue, 8, 1.0f),
        LIST_BOUND(Change_PIDName, 18, -1), PID_BOUND(Change_PIDSpec, 18, 1, -1),
    };
    for (const ListBound &c : cases) {
        SCOPED_TRACE(c.name);
        clsInstrument r;
        // r receives the probes while fresh keeps the constructor's state for the unchanged check.
        const clsInstrument fresh;
        for (int16_t bad : {int16_t(-1), int16_t(c.slots), int16_t(32767)}) {
            EXPECT_THROW(c.set(r, bad), std::out_of_range) << bad;
            EXPECT_THROW(c.get(r, bad), std::out_of_range) << bad;
        }
        EXPECT_TRUE(r == fresh) << "a rejected index changed the record";
        // Together with the throw at index slots, accepting slots - 1 pins the list length
        // exactly.
        EXPECT_NO_THROW(c.set(r, int16_t(c.slots - 1)));
        EXPECT_NO_THROW(c.get(r, 0));
    }
}

TEST(InstrumentGuards, PidEntriesIgnoreOutside0to16AndRejectBadRange)
{
    clsInstrument r;
    const clsInstrument fresh;
    // Entries -1 and 17 fall outside 0 to 16 and are dropped without an exception, unlike the list
    // indexes above.
    r.setPIDWarn(17, 0, 10.0f);
    r.setPIDName(-1, "X");
    r.setPIDFactor(17, 0, 5.0f);
    EXPECT_TRUE(r == fresh);
    EXPECT_EQ(r.PIDWarn(17, 0), 0.0f);
    EXPECT_EQ(r.PIDName(17), QString());
    EXPECT_EQ(r.PIDWarn(17, 5), 0.0f); // the entry guard comes first

    // A range index other than 0 or 1 throws, for setters and getters alike, and the throw leaves
    // the record as constructed.
    EXPECT_THROW(r.setPIDWarn(3, 2, 10.0f), std::out_of_range);
    EXPECT_THROW(r.setPIDFactor(3, -1, 1.0f), std::out_of_range);
    EXPECT_THROW((void)r.PIDUnit(3, 2), std::out_of_range);
    EXPECT_TRUE(r == fresh);

    // Only the spec flag array reaches entry 17, so this is stored although the values for entry
    // 17 are ignored.
    r.setChange_PIDSpec(17, 1, -1); // the flags reach entry 17
    EXPECT_EQ(r.Change_PIDSpec(17, 1), -1);
}

// ---- PID factor: whole numbers, halves to even ----------------------------------------

TEST(InstrumentPid, FactorRoundsHalfToEvenAndRejectsOverflow)
{
    // Each case writes entry 16, the last value entry, and expects the rounded factor plus exactly
    // the flag for range 0.
    const struct
    {
        float in;
        float out;
    } cases[] = {{2.5f, 2.0f},  {3.5f, 4.0f},   {-1.5f, -2.0f}, {-2.5f, -2.0f},
                 {0.49f, 0.0f}, {12.51f, 13.0f}, {-2147483648.0f, -2147483648.0f}};
    for (const auto &c : cases) {
        clsInstrument r;
        r.setPIDFactor(16, 0, c.in);
        EXPECT_EQ(r.PIDFactor(16, 0), c.out) << c.in;
        EXPECT_EQ(r.Change_PIDSpec(16, 0), -1);
        EXPECT_EQ(r.Change_PIDSpec(16, 1), 0);
    }

    clsInstrument r;
    r.setPIDFactor(16, 0, 9.0f);
    // Lowering the flag first lets the equality check below also catch a refused call that raised
    // it.
    r.setChange_PIDSpec(16, 0, 0);
    const clsInstrument before = r;
    // 2147483648 is 2^31, one past the largest 32-bit signed integer, so it and anything larger
    // overflow; NaN has no integer value and is refused the same way.
    EXPECT_THROW(r.setPIDFactor(16, 0, 2147483648.0f), std::overflow_error);
    EXPECT_THROW(r.setPIDFactor(16, 0, 3.0e9f), std::overflow_error);
    EXPECT_THROW(r.setPIDFactor(16, 0, std::numeric_limits<float>::quiet_NaN()),
                 std::overflow_error);
    EXPECT_TRUE(r == before) << "a refused factor changed the record";
}

// ---- change-flag coverage ---------------------------------------------------------------

TEST(InstrumentFlags, SetChangeFlagsCoversTheUploadedFlagsOnly)
{
    clsInstrument r;
    r.SetChangeFlags(-1);
    // raisedFlags lists the raised flags by name, so the count and the named checks below read the
    // exact set SetChangeFlags covers.
    const Flags up = raisedFlags(r);
    // 48 record-wide, 17 x channels 0..9, the lists over their used slots, PID 0..16.
    EXPECT_EQ(up.size(), 48u + 170u + 197u + 70u + 51u);
    for (const char *f : {"Change_Zero(9)", "Change_SubBoard", "Change_XS_(128)",
                          "Change_G1_(5)", "Change_LB_(29)", "Change_LA_(34)", "Change_LN_",
                          "Change_ZeroForce(9)", "Change_PIDSpec(16,1)", "Change_GasType"})
        EXPECT_TRUE(up.count(f)) << f;
    // The last slot of several lists, record-wide flags left out of the upload, PID entry 17 and
    // channel slot 10.
    for (const char *f : {"Change_G1_(6)", "Change_LB_(30)", "Change_SerialNo",
                          "Change_DummySerial", "Change_AFapDisp", "Change_BNuserLogoName",
                          "Change_PIDSpec(17,1)", "Change_Zero(10)", "Change_FL_(4)"})
        EXPECT_FALSE(up.count(f)) << f;
}

TEST(InstrumentFlags, ClearChangeFlagsLeavesOnlyTheUncoveredFlags)
{
    clsInstrument r;
    fillEveryField(r); // every flag raised
    // Only the flags ClearChangeFlags covers are lowered; the ones it skips stay raised from the
    // fill.
    r.ClearChangeFlags();

    Flags expected = {"Change_AFapDisp", "Change_UIgasDisp", "Change_UWdateDisp",
                      "Change_BNuserLogoName", "Change_G1_(6)", "Change_FL_(4)",
                      "Change_LO_(5)", "Change_LB_(30)", "Change_LA_(35)",
                      "Change_PIDName(17)", "Change_PIDSpec(17,0)", "Change_PIDSpec(17,1)"};
// Adds each per-channel flag at slot 10, the one slot the clear skips for every channel flag.
#define QUARDO_X(Name, Access) expected.insert(#Name "(10)");
    QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
    EXPECT_EQ(raisedFlags(r), expected);
}

// ---- ClearDatas ---------------------------------------------------------------------

TEST(InstrumentClear, ClearDatasResetsEveryFieldOfAUsedRecord)
{
    clsInstrument used;
    fillEveryField(used);
    // The fill raises 567 flags in all, more than SetChangeFlags covers, so this also confirms the
    // helper still reaches the full expected count.
    ASSERT_EQ(raisedFlags(used).size(), 54u + 187u + 199u + 73u + 54u);

    used.ClearDatas();
    // Equality with a default-constructed record means ClearDatas must reproduce the constructor's
    // state field by field.
    EXPECT_TRUE(used == clsInstrument()) << "some field kept the previous instrument's value";
    EXPECT_TRUE(raisedFlags(used).empty());
}

// The values the link and the pages rely on after a clear, including the fields that used
// to survive from the previous instrument.
TEST(InstrumentClear, DefaultsAfterClear)
{
    clsInstrument r;
    fillEveryField(r);
    r.ClearDatas();
    // Calibration dates clear to a date other than dateZero, which the log and system dates use.
    EXPECT_EQ(r.CalibDate(0), QDateTime(QDate(1899, 9, 20), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(r.LogMaxDate(0), dateZero());
    EXPECT_EQ(r.SysDate(), dateZero());
    // -101 is the cleared value of several float and integer fields, and GasType clears to 16
    // rather than 0.
    EXPECT_EQ(r.Warning(0), -101.0f);
    EXPECT_EQ(r.Ratio(0), -101.0f);
    EXPECT_EQ(r.IR_Hi_FullScale(4), -101.0f);
    EXPECT_EQ(r.IR_Hi_Point(4), -101);
    EXPECT_EQ(r.GasType(0), 16);
    EXPECT_EQ(r.GasDesit(0), 1.0f);
    // XV_ clears to 1, 1, 0 rather than all zeros.
    EXPECT_EQ(r.XV_(0), 1);
    EXPECT_EQ(r.XV_(1), 1);
    EXPECT_EQ(r.XV_(2), 0);
    // Text fields clear to fixed-width blanks: twenty for the serial number, sixteen for the user
    // ID.
    EXPECT_EQ(r.SerialNo(), QString(20, ' '));
    EXPECT_EQ(r.UserID(), QString(16, ' '));
    EXPECT_EQ(r.InvalidIF(), -1);
    EXPECT_EQ(r.DispCalLimit(), -1);
    EXPECT_EQ(r.Password(), "8642");
    EXPECT_EQ(r.CATOther(), "---");
    EXPECT_EQ(r.SpecType(), "0");
    EXPECT_EQ(r.CalLimit(), 90);
    EXPECT_EQ(r.HcMode(), 3);
    EXPECT_EQ(r.LcdContrast(), 8);
    // Formerly kept from the previous instrument.
    EXPECT_EQ(r.GasFullScale(0), 0.0f);
    EXPECT_EQ(r.AlarmMode(), 0);
    EXPECT_EQ(r.LcdBackLight(), 0);
    EXPECT_EQ(r.AltRng(2), 0);
    EXPECT_EQ(r.PIDFactor(3, 1), 0.0f);
    EXPECT_EQ(r.invalidFF(), 0);
    EXPECT_EQ(r.BarHoleTime(), 0);
    EXPECT_EQ(r.uc_over_write(), 0);
    EXPECT_EQ(r.ui_interval_offset(), 0);
    EXPECT_EQ(r.SZ_(0), 0);
}

TEST(InstrumentRecord, CopiesAreIndependentValues)
{
    clsInstrument a;
    a.setGasName(0, "CH4");
    a.setXS_(0, "ST1");
    // b is a copy, so later writes to b must not reach a's strings or list entries.
    clsInstrument b = a;
    b.setGasName(0, "H2");
    b.setXS_(0, "ST2");
    EXPECT_EQ(a.GasName(0), "CH4");
    EXPECT_EQ(a.XS_(0), "ST1");
    // == compares contents, so the two records now differ.
    EXPECT_FALSE(a == b);
}

// The program-wide default record is built during static initialisation; its dates must
// still be the proper defaults.
TEST(InstrumentRecord, DefaultInstrumentStartsCleared)
{
    // A reference to the shared global, not a copy, so the test sees the object as static
    // initialisation left it.
    const clsInstrument &d = modMain::AppDefaultInstrument;
    EXPECT_EQ(d.CalibDate(6), QDateTime(QDate(1899, 9, 20), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(d.LogMinDate(6), dateZero());
    // ChannelRecord reads slot 10 directly, because the guarded getter would return the empty
    // value whatever is stored there.
    EXPECT_EQ(d.ChannelRecord(10).LogMaxDate, dateZero());
}
