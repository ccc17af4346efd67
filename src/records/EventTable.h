#pragma once

#include "RunTime.h"

#include <QDateTime>

#include <cstdint>
#include <span>
#include <vector>

// One decoded event of an alarm or trouble event area: its channel (0 to 6 a gas slot,
// 15 the instrument body; a damaged record may give any other number), its date (that of
// its block's header) and its status, a reading code.
struct EventEntry
{
    int16_t GasNo = 0;
    QDateTime Dates = RunTime::dateZero();
    int16_t Events = 0;
};

// The event list of an alarm or trouble event record: Capacity entries, the first
// count() of them decoded. Capacity is the one limit of every event record (the power
// record's table has the same size): the accessors reach indexes 0 to Capacity - 1, the
// count never exceeds Capacity, and appending to a full table is refused.
class EventTable
{
public:
    static constexpr int32_t Capacity = 1025;

    EventTable();

    int32_t count() const { return m_count; }
    // Stores the count brought into 0..Capacity.
    void setCount(int32_t n);
    bool isFull() const { return m_count >= Capacity; }
    static bool contains(int32_t i) { return i >= 0 && i < Capacity; }

    // An entry by index; std::out_of_range outside 0..Capacity - 1.
    const EventEntry &entry(int32_t i) const;
    EventEntry &entry(int32_t i);

    // Appends an event after the counted ones. False, with nothing changed, when the
    // table is full.
    bool append(const EventEntry &e);

    // The counted entries.
    std::span<const EventEntry> counted() const { return {m_entries.data(), static_cast<size_t>(m_count)}; }

private:
    std::vector<EventEntry> m_entries;
    int32_t m_count = 0;
};
