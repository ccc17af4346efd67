#pragma once

#include "ConversionAlarmEntry.h"
#include "ConversionGasEntry.h"
#include "GasChannelRecord.h"
#include "InstrumentFields.h"
#include "PidSensorEntry.h"
#include "RunTime.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <type_traits>

// Argument type of a setter: numbers by value, texts and dates by reference.
template <class T>
using InstrumentArg = std::conditional_t<std::is_arithmetic_v<T>, T, const T &>;

// One instrument's identity, settings and status: the channel table, the general and
// extended settings, the command lists, the PID sensor table and the logger directory,
// with a change flag for every setting that can be written back to the instrument.
//
// A plain copyable value. The accessors follow fixed rules:
// - Every setter of an uploadable setting raises its change flag on every store, also
//   when the value is unchanged; Intervals alone stores and raises only when it differs.
// - Setters of channels 4..6 (the sub board) of GasName, GasDesit, GasPoint, GasUnit,
//   GasFullScale, GasEnabled, AutoCalib, Zero, Ratio, Warning, Alarm, Stel, Twa, ZeroForce
//   and of G1_(2..4) also raise Change_SubBoard.
// - Per-channel properties ignore a channel outside 0..9 (the getter returns 0, "" or date
//   0, the setter does nothing), except Warning, Alarm, Stel, Twa, Change_ZeroForce and
//   Change_AltRng, which accept every slot 0..10 and throw std::out_of_range outside.
// - PID entry properties ignore an entry outside 0..16; a range index other than 0 or 1
//   throws std::out_of_range.
// - Lists, their flags and the other arrays throw std::out_of_range outside their slots,
//   before anything is stored.
// - Booleans are 16-bit, True = -1 and False = 0; no setter checks ranges.
class clsInstrument
{
public:
    static constexpr int16_t kTrue = RunTime::BoolTrue;
    static constexpr int16_t kFalse = RunTime::BoolFalse;
    static constexpr int ChannelSlots = 11;  // slots 0..10
    static constexpr int ChannelCount = 10;  // channels 0..9 (the GasChannel numbers)
    static constexpr int PidSlots = 18;      // entries 0..17
    static constexpr int PidEntryCount = 17; // entries 0..16 in use
    static constexpr int AnalogSlots = 27;
    static constexpr int LimitSlots = 8;

    clsInstrument() = default; // a new record is a cleared record
    bool operator==(const clsInstrument &) const = default;

    // Resets every field of the record to the value of a new record and lowers every flag.
    void ClearDatas();
    // SetChangeFlags(False), then lowers Change_SerialNo and Change_DummySerial.
    void ClearChangeFlags();
    // Stores value into every flag that the settings upload reads (see InstrumentFields.h):
    // the covered record-wide flags, the 17 flags of channels 0..9, the list flags over
    // their used slots and the PID flags of entries 0..16.
    void SetChangeFlags(int16_t value);

    // Replaces this instrument's latest calibration row in the database at the path (see
    // InstrumentStore::HistoryUpdate).
    bool HistoryUpdate(const QString &databasePath, QString *error = nullptr) const;
    // Fills the record from the stored log head SeqNo of the database at the path (see
    // InstrumentStore::LoadDatabase).
    bool LoadDatabase(const QString &databasePath, int32_t SeqNo);

    // ---- channel table --------------------------------------------------------------
#define QUARDO_X(T, Name, Default, Access, Raise, Flag)                                  \
    T Name(int16_t ch) const;                                                            \
    void set##Name(int16_t ch, InstrumentArg<T> value);
    QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Name, Access)                                                           \
    int16_t Name(int16_t ch) const;                                                      \
    void set##Name(int16_t ch, int16_t value);
    QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X

    // Raw access to a channel slot 0..10 (std::out_of_range outside): reads and writes the
    // fields directly, without guards and without raising any flag. For loaders that fill
    // a record from stored data.
    const GasChannelRecord &ChannelRecord(int16_t slot) const;
    GasChannelRecord &ChannelRecord(int16_t slot);

    // ---- identity -------------------------------------------------------------------
#define QUARDO_X(Name, Width, Flag)                                                      \
    QString Name() const;                                                                \
    void set##Name(const QString &value);
    QUARDO_IDENTITY_TEXTS(QUARDO_X)
#undef QUARDO_X

    // ---- scalar settings ------------------------------------------------------------
#define QUARDO_X(T, Name, Default, Flag)                                                 \
    T Name() const { return m_settings.Name; }                                           \
    void set##Name(InstrumentArg<T> value)                                               \
    {                                                                                    \
        m_settings.Name = value;                                                         \
        m_flags.Flag = kTrue;                                                            \
    }
    QUARDO_SCALAR_SETTINGS(QUARDO_X)
#undef QUARDO_X

    // Trend interval in seconds; stores and raises Change_Interval only when it differs.
    int16_t Intervals() const { return m_settings.Intervals; }
    void setIntervals(int16_t value)
    {
        if (value != m_settings.Intervals) {
            m_settings.Intervals = value;
            m_flags.Change_Interval = kTrue;
        }
    }

    // ---- plain values, command form flags, logger directory ---------------------------
#define QUARDO_X(T, Name, Default)                                                       \
    T Name() const { return m_values.Name; }                                             \
    void set##Name(InstrumentArg<T> value) { m_values.Name = value; }
    QUARDO_PLAIN_VALUES(QUARDO_X)
#undef QUARDO_X

    // ---- record-wide change flags ---------------------------------------------------
#define QUARDO_X(Name, Coverage)                                                         \
    int16_t Name() const { return m_flags.Name; }                                        \
    void set##Name(int16_t value) { m_flags.Name = value; }
    QUARDO_SCALAR_FLAGS(QUARDO_X)
#undef QUARDO_X

    // ---- raw sensor values and live readings (no flags) -----------------------------
    int16_t AnalogValue(int16_t i) const;
    void setAnalogValue(int16_t i, int16_t value);
    float LimitValue(int16_t i) const;
    void setLimitValue(int16_t i, float value);

    // ---- command lists --------------------------------------------------------------
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    T Name(int16_t i) const;                                                             \
    void set##Name(int16_t i, InstrumentArg<T> value);                                   \
    int16_t Change_##Name(int16_t i) const;                                              \
    void setChange_##Name(int16_t i, int16_t value);
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots)                                                         \
    T Name(int16_t i) const;                                                             \
    void set##Name(int16_t i, InstrumentArg<T> value);
    QUARDO_PLAIN_LISTS(QUARDO_X)
#undef QUARDO_X

    // ---- conversion tables (LO_, LB_, LA_) ------------------------------------------
#define QUARDO_FIELD(T, Suffix, Table)                                                   \
    T Table##Suffix(int16_t i) const;                                                    \
    void set##Table##Suffix(int16_t i, InstrumentArg<T> value);
#define QUARDO_GAS_FIELD_LO_(T, Suffix) QUARDO_FIELD(T, Suffix, LO_)
#define QUARDO_GAS_FIELD_LB_(T, Suffix) QUARDO_FIELD(T, Suffix, LB_)
#define QUARDO_ALARM_FIELD_LA_(T, Suffix) QUARDO_FIELD(T, Suffix, LA_)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_GAS_FIELD_LO_)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_GAS_FIELD_LB_)
    QUARDO_CONVERSION_ALARM_FIELDS(QUARDO_ALARM_FIELD_LA_)
#undef QUARDO_GAS_FIELD_LO_
#undef QUARDO_GAS_FIELD_LB_
#undef QUARDO_ALARM_FIELD_LA_
#undef QUARDO_FIELD
#define QUARDO_X(Table, Slots, Covered)                                                  \
    int16_t Change_##Table(int16_t i) const;                                             \
    void setChange_##Table(int16_t i, int16_t value);
    QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
    QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X

    // ---- PID sensor entries ---------------------------------------------------------
#define QUARDO_X(T, Name)                                                                \
    T Name(int16_t i) const;                                                             \
    void set##Name(int16_t i, InstrumentArg<T> value);
    QUARDO_PID_NAME_FIELDS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name)                                                                \
    T Name(int16_t i, int16_t r) const;                                                  \
    void set##Name(int16_t i, int16_t r, InstrumentArg<T> value);
    QUARDO_PID_RANGE_FIELDS(QUARDO_X)
#undef QUARDO_X
    // The factor is held as a whole number: the setter rounds half to even (2.5 -> 2,
    // 3.5 -> 4) and throws std::overflow_error, storing nothing, beyond the 32-bit range.
    float PIDFactor(int16_t i, int16_t r) const;
    void setPIDFactor(int16_t i, int16_t r, float value);
    // Flags: entries 0..17, ranges 0..1, std::out_of_range outside.
    int16_t Change_PIDName(int16_t i) const;
    void setChange_PIDName(int16_t i, int16_t value);
    int16_t Change_PIDSpec(int16_t i, int16_t r) const;
    void setChange_PIDSpec(int16_t i, int16_t r, int16_t value);

private:
    struct Settings
    {
#define QUARDO_X(T, Name, Default, Flag) T Name = Default;
        QUARDO_SCALAR_SETTINGS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Name, Width, Flag) QString Name = QString(Width, QLatin1Char(' '));
        QUARDO_IDENTITY_TEXTS(QUARDO_X)
#undef QUARDO_X
        int16_t Intervals = 0;
        bool operator==(const Settings &) const = default;
    };
    struct Values
    {
#define QUARDO_X(T, Name, Default) T Name = Default;
        QUARDO_PLAIN_VALUES(QUARDO_X)
#undef QUARDO_X
        bool operator==(const Values &) const = default;
    };
    struct Flags
    {
#define QUARDO_X(Name, Coverage) int16_t Name = 0;
        QUARDO_SCALAR_FLAGS(QUARDO_X)
#undef QUARDO_X
        bool operator==(const Flags &) const = default;
    };
    struct Lists
    {
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    std::array<T, Slots> Name{};                                                         \
    std::array<int16_t, Slots> Change_##Name{};
        QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots) std::array<T, Slots> Name{};
        QUARDO_PLAIN_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Table, Slots, Covered)                                                  \
    std::array<ConversionGasEntry, Slots> Table{};                                       \
    std::array<int16_t, Slots> Change_##Table{};
        QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Table, Slots, Covered)                                                  \
    std::array<ConversionAlarmEntry, Slots> Table{};                                     \
    std::array<int16_t, Slots> Change_##Table{};
        QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X
        std::array<int16_t, AnalogSlots> AnalogValue{};
        std::array<float, LimitSlots> LimitValue{};
        Lists()
        {
            XV_[0] = 1; // station 1 and user 1 selected
            XV_[1] = 1;
        }
        bool operator==(const Lists &) const = default;
    };

    GasChannelRecord *guardedChannel(int16_t ch);
    const GasChannelRecord *guardedChannel(int16_t ch) const;
    void raiseSubBoard(int16_t ch);

    std::array<GasChannelRecord, ChannelSlots> m_channels{};
    Settings m_settings;
    Values m_values;
    Flags m_flags;
    Lists m_lists;
    std::array<PidSensorEntry, PidSlots> m_pid{};
};
