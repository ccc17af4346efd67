#pragma once

// The link clock of the tests that run the real link (uclPlif) against the simulated
// instrument in the event loop: link time passes a tick only at a tick of the link's clock
// timer. Pauses, reply time-outs and the wall-clock bound of every wait are then all counted
// in the same ticks, so a busy machine, which makes the ticks come late, slows the test down
// but cannot make a wait give up before the tick-counted time-out that the test expects.
//
// Between two ticks link time follows the real clock at the link's pace, up to a
// millisecond short of the next tick: the guard delay before a send (a few milliseconds) is
// then waited out as on the program's own clock, not until the next tick, which would make a
// read of a few hundred frames last a tick each.

#include "LinkClock.h"

#include <QElapsedTimer>

#include <algorithm>

class TickPacedClock : public LinkClock
{
public:
    TickPacedClock() { m_sinceTick.start(); }

    qint64 nowMs() const override
    {
        const qint64 withinTick = m_sinceTick.elapsed() * TickMs / tickLength();
        return m_ticksMs + std::min<qint64>(withinTick, TickMs - 1);
    }
    void tickPassed() override
    {
        m_ticksMs += TickMs;
        m_sinceTick.start();
    }

private:
    qint64 m_ticksMs = 1000000;
    QElapsedTimer m_sinceTick;
};
