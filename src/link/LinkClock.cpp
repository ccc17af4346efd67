#include "LinkClock.h"

LinkClock::LinkClock()
{
    m_timer.start();
}

qint64 LinkClock::nowMs() const
{
    return m_offsetMs + m_timer.elapsed() * TickMs / m_tickLength;
}

void LinkClock::setTickLength(int realMs)
{
    // Link time goes on from where it stands, at the new pace.
    const qint64 now = nowMs();
    m_tickLength = realMs < 1 ? 1 : realMs;
    m_timer.start();
    m_offsetMs = now;
}

qint64 LinkClock::realMs(qint64 linkMs) const
{
    return (linkMs * m_tickLength + TickMs - 1) / TickMs;
}
