/*
 * Implements the instrument record's accessors. Most getters and setters are generated by X-macros
 * over the field lists declared with the class, and each setter stores its value and then raises
 * the change flag that marks it as modified. Some setters also raise Change_SubBoard for certain
 * indices. Channel fields use either a guarded form, where an index outside the channel table
 * reads an empty value and a write is ignored, or a checked form that throws std::out_of_range.
 * PID entries guard the entry index and check the range index. SetChangeFlags and ClearChangeFlags
 * set flags in bulk; HistoryUpdate and LoadDatabase hand the record to InstrumentStore.
 */
#include "clsInstrument.h"
#include "InstrumentStore.h"

#include "IdentifierRules.h"
#include "RunTime.h"

#include <stdexcept>
#include <string>

namespace InstrumentDefaults {

// Built here from their calendar dates rather than through the run-time module's day
// numbers: the program-wide default record is constructed during static initialisation,
// possibly before that module's own constants are.
QDateTime DateZero()
{
    // Day zero of the OLE Automation date scale, in UTC. The function-local static is built on the
    // first call, so it does not depend on the order of static initialisation.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

QDateTime DateMissing()
{
    // Day zero minus 101 days is 1899-09-20 00:00 UTC.
    static const QDateTime missing = DateZero().addDays(-101); // the date value -101
    return missing;
}

} // namespace InstrumentDefaults

namespace {

[[noreturn]] void throwOutOfRange(const char *name, int index)
{
    // For example: "Subscript out of range: AnalogValue(7)".
    throw std::out_of_range(std::string("Subscript out of range: ") + name + "("
                            + std::to_string(index) + ")");
}

// The slot of a fixed array, or std::out_of_range before anything is touched.
template <class A>
auto &checkedSlot(A &array, int16_t index, const char *name)
{
    // The index is compared as an int before the size_t cast, so a negative index throws instead
    // of wrapping to a huge slot. For example, -1 is refused here.
    if (index < 0 || index >= static_cast<int>(array.size()))
        throwOutOfRange(name, index);
    return array[static_cast<size_t>(index)];
}

// The value a guarded getter returns for an index it ignores.
template <class T>
T emptyValue()
{
    // A date's empty value is day zero, not a null QDateTime, so a guarded date getter asked for a
    // bad channel answers 1899-12-30.
    if constexpr (std::is_same_v<T, QDateTime>)
        return InstrumentDefaults::DateZero();
    else
        return T{};
}

constexpr bool inRange(int index, int first, int last)
{
    // Both ends are inclusive: inRange(ch, 4, 6) holds for 4, 5 and 6 only.
    return index >= first && index <= last;
}

} // namespace

// ---- record-wide operations ---------------------------------------------------------

void clsInstrument::ClearDatas()
{
    // Every field goes back to the value of a new record: nothing of a previously read
    // instrument may survive into the next one.
    *this = clsInstrument();
}

void clsInstrument::ClearChangeFlags()
{
    // SetChangeFlags writes only the scalar flags whose coverage is Covered. These two are lowered
    // here explicitly, and any other uncovered scalar flag keeps its value.
    SetChangeFlags(kFalse);
    m_flags.Change_SerialNo = kFalse;
    m_flags.Change_DummySerial = kFalse;
}

// Coverage selects which scalar flags SetChangeFlags writes: Covered ones receive the value, while
// Identity and Own ones expand to nothing.
#define QUARDO_COVER_Covered(Name) m_flags.Name = value;
#define QUARDO_COVER_Identity(Name)
#define QUARDO_COVER_Own(Name)

void clsInstrument::SetChangeFlags(int16_t value)
{
// Pastes the coverage tag onto QUARDO_COVER_ so that each scalar flag picks one of the three
// macros above.
#define QUARDO_X(Name, Coverage) QUARDO_COVER_##Coverage(Name)
    QUARDO_SCALAR_FLAGS(QUARDO_X)
#undef QUARDO_X

    for (int ch = 0; ch < ChannelCount; ++ch) {
        GasChannelRecord &r = m_channels[static_cast<size_t>(ch)];
#define QUARDO_X(Name, Access) r.Name = value;
        QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
    }

// Only the first Covered slots of each flagged list are set; slots from Covered to Slots - 1 keep
// their flags.
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    for (int k = 0; k < Covered; ++k)                                                    \
        m_lists.Change_##Name[static_cast<size_t>(k)] = value;
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(Table, Slots, Covered)                                                  \
    for (int k = 0; k < Covered; ++k)                                                    \
        m_lists.Change_##Table[static_cast<size_t>(k)] = value;
    QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
    QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X

    for (int i = 0; i < PidEntryCount; ++i) {
        PidSensorEntry &e = m_pid[static_cast<size_t>(i)];
        e.Change_PIDName = value;
        for (PidSensorRange &range : e.Range)
            range.Change_PIDSpec = value;
    }
}

#undef QUARDO_COVER_Covered
#undef QUARDO_COVER_Identity
#undef QUARDO_COVER_Own

// ---- channel table ------------------------------------------------------------------

GasChannelRecord *clsInstrument::guardedChannel(int16_t ch)
{
    // An out-of-range channel gives nullptr, which the guarded getters and setters below turn into
    // an empty value or an ignored write.
    if (ch < 0 || ch >= ChannelCount)
        return nullptr;
    return &m_channels[static_cast<size_t>(ch)];
}

const GasChannelRecord *clsInstrument::guardedChannel(int16_t ch) const
{
    if (ch < 0 || ch >= ChannelCount)
        return nullptr;
    return &m_channels[static_cast<size_t>(ch)];
}

// A field whose raise kind is Sub also raises Change_SubBoard when set on channel 4, 5 or 6. On
// any other channel only its own flag is raised.
void clsInstrument::raiseSubBoard(int16_t ch)
{
    if (inRange(ch, 4, 6))
        m_flags.Change_SubBoard = kTrue;
}

const GasChannelRecord &clsInstrument::ChannelRecord(int16_t slot) const
{
    // A direct reference to the channel's fields that throws for a bad slot. Writes through it
    // raise no change flag, which is what LoadDatabase relies on.
    return checkedSlot(m_channels, slot, "ChannelRecord");
}

GasChannelRecord &clsInstrument::ChannelRecord(int16_t slot)
{
    return checkedSlot(m_channels, slot, "ChannelRecord");
}

// Getter bodies: Guarded answers emptyValue<T>() for a bad channel, while Checked throws
// std::out_of_range naming the field.
#define QUARDO_GET_Guarded(T, Name)                                                      \
    const GasChannelRecord *r = guardedChannel(ch);                                      \
    return r ? r->Name : emptyValue<T>();
#define QUARDO_GET_Checked(T, Name) return checkedSlot(m_channels, ch, #Name).Name;
// Setter preambles: Guarded returns before storing or raising anything for a bad channel; Checked
// throws before any change.
#define QUARDO_SLOT_Guarded(Name)                                                        \
    GasChannelRecord *r = guardedChannel(ch);                                            \
    if (!r)                                                                              \
        return;
#define QUARDO_SLOT_Checked(Name) GasChannelRecord *r = &checkedSlot(m_channels, ch, #Name);
// Raise kinds: None sets no flag; Own raises the channel's own flag; Sub also calls raiseSubBoard;
// Scalar raises a record-wide flag.
#define QUARDO_RAISE_None(Flag)
#define QUARDO_RAISE_Own(Flag) r->Flag = kTrue;
#define QUARDO_RAISE_Sub(Flag)                                                           \
    r->Flag = kTrue;                                                                     \
    raiseSubBoard(ch);
#define QUARDO_RAISE_Scalar(Flag) m_flags.Flag = kTrue;

// Each channel field gets a getter and a setter; the setter stores the value first and then raises
// the flag chosen by its raise kind.
#define QUARDO_X(T, Name, Default, Access, Raise, Flag)                                  \
    T clsInstrument::Name(int16_t ch) const { QUARDO_GET_##Access(T, Name) }             \
    void clsInstrument::set##Name(int16_t ch, InstrumentArg<T> value)                    \
    {                                                                                    \
        QUARDO_SLOT_##Access(Name) r->Name = value;                                      \
        QUARDO_RAISE_##Raise(Flag)                                                       \
    }
// Expands the getter and setter pair for every channel field listed in QUARDO_CHANNEL_FIELDS.
QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X

#define QUARDO_X(Name, Access)                                                           \
    int16_t clsInstrument::Name(int16_t ch) const { QUARDO_GET_##Access(int16_t, Name) } \
    void clsInstrument::set##Name(int16_t ch, int16_t value)                             \
    {                                                                                    \
        QUARDO_SLOT_##Access(Name) r->Name = value;                                      \
    }
QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X

#undef QUARDO_GET_Guarded
#undef QUARDO_GET_Checked
#undef QUARDO_SLOT_Guarded
#undef QUARDO_SLOT_Checked
#undef QUARDO_RAISE_None
#undef QUARDO_RAISE_Own
#undef QUARDO_RAISE_Sub
#undef QUARDO_RAISE_Scalar

// ---- identity -----------------------------------------------------------------------

#define QUARDO_X(Name, Width, Flag)                                                      \
    QString clsInstrument::Name() const                                                  \
    {                                                                                    \
        return modMain::PadIfBlank(m_settings.Name, Width);                              \
    }                                                                                    \
    void clsInstrument::set##Name(const QString &value)                                  \
    {                                                                                    \
        m_settings.Name = modMain::PadIfBlank(value, Width);                             \
        m_flags.Flag = kTrue;                                                            \
    }
QUARDO_IDENTITY_TEXTS(QUARDO_X)
#undef QUARDO_X

// ---- raw sensor values and live readings --------------------------------------------

int16_t clsInstrument::AnalogValue(int16_t i) const
{
    // Raw analog and limit values have no change flags: their setters only store, and both ends
    // throw for a bad index.
    return checkedSlot(m_lists.AnalogValue, i, "AnalogValue");
}

void clsInstrument::setAnalogValue(int16_t i, int16_t value)
{
    checkedSlot(m_lists.AnalogValue, i, "AnalogValue") = value;
}

float clsInstrument::LimitValue(int16_t i) const
{
    return checkedSlot(m_lists.LimitValue, i, "LimitValue");
}

void clsInstrument::setLimitValue(int16_t i, float value)
{
    checkedSlot(m_lists.LimitValue, i, "LimitValue") = value;
}

// ---- command lists ------------------------------------------------------------------

#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    T clsInstrument::Name(int16_t i) const { return checkedSlot(m_lists.Name, i, #Name); } \
    void clsInstrument::set##Name(int16_t i, InstrumentArg<T> value)                     \
    {                                                                                    \
        checkedSlot(m_lists.Name, i, #Name) = value;                                     \
        m_lists.Change_##Name[static_cast<size_t>(i)] = kTrue;                           \
        if (inRange(i, SubFirst, SubLast))                                               \
            m_flags.Change_SubBoard = kTrue;                                             \
    }                                                                                    \
    int16_t clsInstrument::Change_##Name(int16_t i) const                                \
    {                                                                                    \
        return checkedSlot(m_lists.Change_##Name, i, "Change_" #Name);                   \
    }                                                                                    \
    void clsInstrument::setChange_##Name(int16_t i, int16_t value)                       \
    {                                                                                    \
        checkedSlot(m_lists.Change_##Name, i, "Change_" #Name) = value;                  \
    }
// For each flagged list, the setter stores the value, raises that slot's own change flag, and
// raises Change_SubBoard when the index lies in SubFirst to SubLast inclusive. A bad index throws
// before anything is stored.
QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X

#define QUARDO_X(T, Name, Slots)                                                         \
    T clsInstrument::Name(int16_t i) const { return checkedSlot(m_lists.Name, i, #Name); } \
    void clsInstrument::set##Name(int16_t i, InstrumentArg<T> value)                     \
    {                                                                                    \
        checkedSlot(m_lists.Name, i, #Name) = value;                                     \
    }
QUARDO_PLAIN_LISTS(QUARDO_X)
#undef QUARDO_X

// ---- conversion tables --------------------------------------------------------------

#define QUARDO_FIELD(T, Suffix, Table)                                                   \
    T clsInstrument::Table##Suffix(int16_t i) const                                      \
    {                                                                                    \
        return checkedSlot(m_lists.Table, i, #Table #Suffix).Suffix;                     \
    }                                                                                    \
    void clsInstrument::set##Table##Suffix(int16_t i, InstrumentArg<T> value)            \
    {                                                                                    \
        checkedSlot(m_lists.Table, i, #Table #Suffix).Suffix = value;                    \
        m_lists.Change_##Table[static_cast<size_t>(i)] = kTrue;                          \
    }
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
    int16_t clsInstrument::Change_##Table(int16_t i) const                               \
    {                                                                                    \
        return checkedSlot(m_lists.Change_##Table, i, "Change_" #Table);                 \
    }                                                                                    \
    void clsInstrument::setChange_##Table(int16_t i, int16_t value)                      \
    {                                                                                    \
        checkedSlot(m_lists.Change_##Table, i, "Change_" #Table) = value;                \
    }
QUARDO_CONVERSION_GAS_TABLES(QUARDO_X)
QUARDO_CONVERSION_ALARM_TABLES(QUARDO_X)
#undef QUARDO_X

// ---- PID sensor entries -------------------------------------------------------------

namespace {

// Guards the entry index for both const and non-const tables: an index outside 0 to PidEntryCount
// - 1 gives nullptr, and the returned pointer keeps the table's constness.
template <class Entries>
auto *pidEntry(Entries &entries, int16_t i)
{
    return (i < 0 || i >= clsInstrument::PidEntryCount) ? nullptr
                                                        : &entries[static_cast<size_t>(i)];
}

} // namespace

// A bad entry index reads T{} and a write to it is ignored. Both name fields raise the one shared
// Change_PIDName flag.
#define QUARDO_X(T, Name)                                                                \
    T clsInstrument::Name(int16_t i) const                                               \
    {                                                                                    \
        const PidSensorEntry *e = pidEntry(m_pid, i);                                    \
        return e ? e->Name : T{};                                                        \
    }                                                                                    \
    void clsInstrument::set##Name(int16_t i, InstrumentArg<T> value)                     \
    {                                                                                    \
        PidSensorEntry *e = pidEntry(m_pid, i);                                          \
        if (!e)                                                                          \
            return;                                                                      \
        e->Name = value;                                                                 \
        e->Change_PIDName = kTrue;                                                       \
    }
// Expands the getter and setter pair for every PID name field.
QUARDO_PID_NAME_FIELDS(QUARDO_X)
#undef QUARDO_X

#define QUARDO_X(T, Name)                                                                \
    T clsInstrument::Name(int16_t i, int16_t r) const                                    \
    {                                                                                    \
        const PidSensorEntry *e = pidEntry(m_pid, i);                                    \
        return e ? checkedSlot(e->Range, r, #Name).Name : T{};                           \
    }                                                                                    \
    void clsInstrument::set##Name(int16_t i, int16_t r, InstrumentArg<T> value)          \
    {                                                                                    \
        PidSensorEntry *e = pidEntry(m_pid, i);                                          \
        if (!e)                                                                          \
            return;                                                                      \
        PidSensorRange &range = checkedSlot(e->Range, r, #Name);                         \
        range.Name = value;                                                              \
        range.Change_PIDSpec = kTrue;                                                    \
    }
QUARDO_PID_RANGE_FIELDS(QUARDO_X)
#undef QUARDO_X

float clsInstrument::PIDFactor(int16_t i, int16_t r) const
{
    // The factor is held as an int32 and handed out as a float; a bad entry answers 0 and a bad
    // range index throws.
    const PidSensorEntry *e = pidEntry(m_pid, i);
    return e ? static_cast<float>(checkedSlot(e->Range, r, "PIDFactor").PIDFactor) : 0.0f;
}

void clsInstrument::setPIDFactor(int16_t i, int16_t r, float value)
{
    PidSensorEntry *e = pidEntry(m_pid, i);
    if (!e)
        return;
    PidSensorRange &range = checkedSlot(e->Range, r, "PIDFactor");
    // RunTime::clng answers empty when the value does not fit an int32. The overflow_error is then
    // thrown before anything is stored, so the range keeps its old factor and flag.
    const std::optional<int32_t> whole = RunTime::clng(static_cast<double>(value));
    if (!whole)
        throw std::overflow_error("Overflow: PIDFactor");
    range.PIDFactor = *whole;
    range.Change_PIDSpec = kTrue;
}

// Unlike the value accessors, the flag accessors check the entry index and throw for a bad one
// rather than ignoring it.
int16_t clsInstrument::Change_PIDName(int16_t i) const
{
    return checkedSlot(m_pid, i, "Change_PIDName").Change_PIDName;
}

void clsInstrument::setChange_PIDName(int16_t i, int16_t value)
{
    checkedSlot(m_pid, i, "Change_PIDName").Change_PIDName = value;
}

int16_t clsInstrument::Change_PIDSpec(int16_t i, int16_t r) const
{
    // Both the entry index and the range index are checked, the entry index first.
    return checkedSlot(checkedSlot(m_pid, i, "Change_PIDSpec").Range, r, "Change_PIDSpec")
        .Change_PIDSpec;
}

void clsInstrument::setChange_PIDSpec(int16_t i, int16_t r, int16_t value)
{
    checkedSlot(checkedSlot(m_pid, i, "Change_PIDSpec").Range, r, "Change_PIDSpec")
        .Change_PIDSpec = value;
}

// The record is only read; the result and error text come from InstrumentStore::HistoryUpdate.
bool clsInstrument::HistoryUpdate(const QString &databasePath, QString *error) const
{
    return InstrumentStore::HistoryUpdate(databasePath, *this, error);
}

// On success *this is replaced by the loaded record. On a false answer or a DatabaseError it is
// left as it was, and the error reaches the caller.
bool clsInstrument::LoadDatabase(const QString &databasePath, int32_t SeqNo)
{
    return InstrumentStore::LoadDatabase(databasePath, *this, SeqNo);
}
