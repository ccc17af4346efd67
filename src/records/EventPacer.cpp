/*
 * Reads the elapsed timer only on every 256th due() call, and answers true once the interval has
 * passed since the last true answer or restart().
 */
#include "EventPacer.h"

namespace {
// Calls between two looks at the clock.
constexpr uint32_t CallsPerLook = 256;
} // namespace

EventPacer::EventPacer(int intervalMs) : m_intervalMs(intervalMs)
{
    m_timer.start();
}

bool EventPacer::due()
{
    if (++m_calls < CallsPerLook)
        return false;
    m_calls = 0;
    if (m_timer.elapsed() < m_intervalMs)
        return false;
    // The next interval counts from this answer.
    m_timer.restart();
    return true;
}

void EventPacer::restart()
{
    m_calls = 0;
    m_timer.restart();
}
