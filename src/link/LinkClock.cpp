#include "LinkClock.h"

LinkClock::LinkClock()
{
    m_timer.start();
}

qint64 LinkClock::nowMs() const
{
    return m_timer.elapsed();
}
