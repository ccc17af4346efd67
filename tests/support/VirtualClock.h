#pragma once

// The link clock of the tests that run the link in virtual time: it stands still until the
// test's waiter advances it, one tick of the link at a time.

#include "LinkClock.h"

class VirtualClock : public LinkClock
{
public:
    explicit VirtualClock(qint64 startMs = 1000000) : m_now(startMs) {}
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now;
};
