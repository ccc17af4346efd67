#pragma once

// The link clock of the tests that run the real link (uclPlif) against the simulated
// instrument in the event loop: link time advances by one tick at each tick of the link's
// clock timer and stands still in between. Pauses, reply time-outs and the wall-clock bound
// of every wait are then all counted in the same ticks, so a busy machine, which makes the
// ticks come late, slows the test down but cannot make a wait give up before the tick-counted
// time-out that the test expects.

#include "LinkClock.h"

class TickPacedClock : public LinkClock
{
public:
    qint64 nowMs() const override { return m_now; }
    void tickPassed() override { m_now += TickMs; }

private:
    qint64 m_now = 1000000;
};
