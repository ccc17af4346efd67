/*
 * Reads the process's processor time from the POSIX clock and pairs it with a wall timer; restart
 * sets both starting points, and elapsed subtracts them.
 */
#include "BenchClock.h"

#include <ctime>

double BenchClock::processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BenchClock::restart()
{
    m_cpuStart = processSeconds();
    m_wall.start();
}

BenchClock::Took BenchClock::elapsed() const
{
    return {double(m_wall.nsecsElapsed()) / 1e9, processSeconds() - m_cpuStart};
}
