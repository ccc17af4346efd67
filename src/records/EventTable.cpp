/*
 * Keeps a vector of Capacity entries built up front, so every index stays valid and append only
 * writes the slot after the count.
 */
#include "EventTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

EventTable::EventTable()
    : m_entries(static_cast<size_t>(Capacity))
{
}

void EventTable::setCount(int32_t n)
{
    // Example: setCount(2000) stores 1025, and setCount(-3) stores 0.
    m_count = std::clamp(n, 0, Capacity);
}

const EventEntry &EventTable::entry(int32_t i) const
{
    // Checks against Capacity, not the count, so uncounted entries are reachable too.
    if (!contains(i))
        throw std::out_of_range("event entry " + std::to_string(i) + " out of range");
    return m_entries[static_cast<size_t>(i)];
}

EventEntry &EventTable::entry(int32_t i)
{
    if (!contains(i))
        throw std::out_of_range("event entry " + std::to_string(i) + " out of range");
    return m_entries[static_cast<size_t>(i)];
}

bool EventTable::append(const EventEntry &e)
{
    if (isFull())
        return false;
    m_entries[static_cast<size_t>(m_count)] = e;
    ++m_count;
    return true;
}
