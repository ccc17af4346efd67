/*
 * Helpers that walk every field and change flag of clsInstrument through the X-macro lists from
 * its header, so a field added to a list is covered without editing these helpers. changedValue
 * gives each field type a value that is no default. fillEveryField writes every reachable field
 * and sets every flag to -1, and lowerEveryFlag sets the same flags to 0. raisedFlags reads the
 * flags back as names with their indexes, which a test can compare with a literal set.
 */
#pragma once

// Helpers for the instrument record tests: fill every field of a record with a value that
// differs from its default, and list every change flag that is raised.

#include "clsInstrument.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <set>
#include <string>

namespace InstrumentTest {

// A value of each field type that is no default anywhere in the record.
template <class T>
T changedValue()
{
    // if constexpr keeps only the matching branch for each T, so every other type, such as an
    // integer flag, just needs to be constructible from 7.
    if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("Q");
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    else if constexpr (std::is_floating_point_v<T>)
        return T(7.5);
    else
        return T(7);
}

// For example, ("Change_GasPoint", 5) gives "Change_GasPoint(5)".
inline std::string indexed(const char *name, int i)
{
    return std::string(name) + "(" + std::to_string(i) + ")";
}

// The two-index form; for example, ("Change_PIDSpec", 4, 1) gives "Change_PIDSpec(4,1)".
inline std::string indexed(const char *name, int i, int r)
{
    return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(r) + ")";
}

// Every raised change flag of the record, named like "Change_GasPoint(5)",
// "Change_SubBoard", "Change_XS_(128)", "Change_PIDSpec(4,1)".
inline std::set<std::string> raisedFlags(const clsInstrument &r)
{
    std::set<std::string> out;
// QUARDO_X is redefined before each list to match that list's entry shape and undefined after, so
// the next definition does not clash.
#define QUARDO_X(Name, Coverage)                                                         \
    if (r.Name() != 0)                                                                   \
        out.insert(#Name);
    // Any nonzero value counts as raised, so both -1 and other values appear in the set.
    QUARDO_SCALAR_FLAGS(QUARDO_X)
#undef QUARDO_X
    for (int16_t ch = 0; ch < clsInstrument::ChannelSlots; ++ch) {
        // Channel flags are plain members of the channel record and are read directly, not through
        // getters.
        const GasChannelRecord &c = r.ChannelRecord(ch);
#define QUARDO_X(Name, Access)                                                           \
    if (c.Name != 0)                                                                     \
        out.insert(indexed(#Name, ch));
        QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
    }
// Flagged lists and both kinds of conversion table have one flag per slot, named "Change_" plus
// the list name.
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        if (r.Change_##Name(i) != 0)                                                     \
            out.insert(indexed("Change_" #Name, i));
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Table, Slots, Covered)                                                  \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        if (r.Change_##Table(i) != 0)                                                    \
            out.insert(indexed("Change_" #Table, i));
    QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
    QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X
    for (int16_t i = 0; i < clsInstrument::PidSlots; ++i) {
        if (r.Change_PIDName(i) != 0)
            out.insert(indexed("Change_PIDName", i));
        // Each PID slot has two spec flags, indexes 0 and 1.
        for (int16_t k = 0; k < 2; ++k)
            if (r.Change_PIDSpec(i, k) != 0)
                out.insert(indexed("Change_PIDSpec", i, k));
    }
    return out;
}

// Gives every reachable field of the record a value other than its default, and raises
// every change flag.
inline void fillEveryField(clsInstrument &r)
{
    // Channel fields and their flags are written directly on the channel record, and each flag is
    // then set to -1.
    for (int16_t ch = 0; ch < clsInstrument::ChannelSlots; ++ch) {
        GasChannelRecord &c = r.ChannelRecord(ch);
#define QUARDO_X(T, Name, Default, Access, Raise, Flag) c.Name = changedValue<T>();
        QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Name, Access) c.Name = -1;
        QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
    }
// Each identity text gets "ID-" plus its own name, so no two are equal.
#define QUARDO_X(Name, Width, Flag) r.set##Name(QStringLiteral("ID-" #Name));
    QUARDO_IDENTITY_TEXTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Default, Flag) r.set##Name(changedValue<T>());
    QUARDO_SCALAR_SETTINGS(QUARDO_X)
#undef QUARDO_X
    r.setIntervals(60);
#define QUARDO_X(T, Name, Default) r.set##Name(changedValue<T>());
    QUARDO_PLAIN_VALUES(QUARDO_X)
#undef QUARDO_X
    for (int16_t i = 0; i < clsInstrument::AnalogSlots; ++i)
        r.setAnalogValue(i, 7);
    for (int16_t i = 0; i < clsInstrument::LimitSlots; ++i)
        r.setLimitValue(i, 7.5f);
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.set##Name(i, changedValue<T>());
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots)                                                         \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.set##Name(i, changedValue<T>());
    QUARDO_PLAIN_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_FIELD(T, Suffix, Table, Slots)                                            \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.set##Table##Suffix(i, changedValue<T>());
#define QUARDO_LO(T, Suffix) QUARDO_FIELD(T, Suffix, LO_, 6)
#define QUARDO_LB(T, Suffix) QUARDO_FIELD(T, Suffix, LB_, 31)
#define QUARDO_LA(T, Suffix) QUARDO_FIELD(T, Suffix, LA_, 36)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_LO)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_LB)
    QUARDO_CONVERSION_ALARM_FIELDS(QUARDO_LA)
#undef QUARDO_LO
#undef QUARDO_LB
#undef QUARDO_LA
#undef QUARDO_FIELD
    for (int16_t i = 0; i < clsInstrument::PidEntryCount; ++i) {
// Fields loop over PidEntryCount entries, while the flag loops below use PidSlots.
#define QUARDO_X(T, Name) r.set##Name(i, changedValue<T>());
        QUARDO_PID_NAME_FIELDS(QUARDO_X)
#undef QUARDO_X
        for (int16_t k = 0; k < 2; ++k) {
#define QUARDO_X(T, Name) r.set##Name(i, k, changedValue<T>());
            QUARDO_PID_RANGE_FIELDS(QUARDO_X)
#undef QUARDO_X
            r.setPIDFactor(i, k, 7.0f);
        }
    }
    // Flags that no setter above reaches.
#define QUARDO_X(Name, Coverage) r.set##Name(-1);
    // Scalar flags are set to -1 through their setters.
    QUARDO_SCALAR_FLAGS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.setChange_##Name(i, -1);
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Table, Slots, Covered)                                                  \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.setChange_##Table(i, -1);
    QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
    QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X
    for (int16_t i = 0; i < clsInstrument::PidSlots; ++i) {
        // PIDName and both spec ranges of every PID slot are raised.
        r.setChange_PIDName(i, -1);
        r.setChange_PIDSpec(i, 0, -1);
        r.setChange_PIDSpec(i, 1, -1);
    }
}

// Lowers every change flag of the record, also those outside SetChangeFlags' coverage.
inline void lowerEveryFlag(clsInstrument &r)
{
// Walks the same flag lists that raisedFlags reads, so that raisedFlags then returns an empty set.
#define QUARDO_X(Name, Coverage) r.set##Name(0);
    QUARDO_SCALAR_FLAGS(QUARDO_X)
#undef QUARDO_X
    for (int16_t ch = 0; ch < clsInstrument::ChannelSlots; ++ch) {
        // Channel flags are zeroed directly on the channel record.
        GasChannelRecord &c = r.ChannelRecord(ch);
#define QUARDO_X(Name, Access) c.Name = 0;
        QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
    }
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.setChange_##Name(i, 0);
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Table, Slots, Covered)                                                  \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.setChange_##Table(i, 0);
    QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
    QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X
    for (int16_t i = 0; i < clsInstrument::PidSlots; ++i) {
        // PIDName and both spec flags of every PID slot are lowered.
        r.setChange_PIDName(i, 0);
        r.setChange_PIDSpec(i, 0, 0);
        r.setChange_PIDSpec(i, 1, 0);
    }
}

} // namespace InstrumentTest
