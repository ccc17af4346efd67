/*
 * The hand-over becomes due once five ticks have passed with no pause box open. After the first
 * true, every later call returns false.
 */
#include "StartupWait.h"

bool StartupWait::tick()
{
    ++m_ticks;
    return due();
}

bool StartupWait::pauseClosed()
{
    m_paused = false;
    return due();
}

bool StartupWait::due()
{
    if (m_handedOver || m_paused || m_ticks < Ticks)
        return false;
    m_handedOver = true;
    return true;
}
