#pragma once

#include <QElapsedTimer>

// Milliseconds of link time on a clock that never jumps (no midnight wrap, no clock
// changes); the link measures its guard delay and the wall-clock bound of its waits with it
// and counts its pauses, polls and time-outs in ticks of TickMs. One tick lasts TickMs of
// real time in the program; tests of the real link shorten it (setTickLength), so every wait
// of the link shrinks alike. Tests of the engine replace the clock with a virtual one, and
// tests of the real link may give it one that counts link time in its ticks (tickPassed):
// then a busy machine, whose ticks come late, cannot make a wait overrun its bound.
class LinkClock
{
public:
    // Link time of one tick.
    static constexpr int TickMs = 100;

    LinkClock();
    virtual ~LinkClock() = default;
    virtual qint64 nowMs() const;
    // The link's clock timer ticked, just before the link counts the tick. Link time follows
    // the real clock here and takes no notice.
    virtual void tickPassed() {}

    // Real milliseconds per tick (TickMs unless set; at least 1).
    int tickLength() const { return m_tickLength; }
    void setTickLength(int realMs);
    // Real milliseconds that `linkMs` of link time last, rounded up.
    qint64 realMs(qint64 linkMs) const;

private:
    QElapsedTimer m_timer;
    int m_tickLength = TickMs;
    qint64 m_offsetMs = 0;
};
