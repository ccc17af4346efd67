#pragma once

// The link engine against the in-memory simulated instrument in virtual time, for the
// settings read and write sequences: the instrument's answers are delivered as they come and,
// when none is waiting, one 100 ms tick of the link clock passes. `between` runs at every
// round (the host acting while the sequence waits).

#include "LinkClock.h"
#include "LinkEngine.h"
#include "LinkWaiter.h"
#include "MemoryInstrument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TickClock : public LinkClock
{
public:
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 5000000;
};

class VirtualWait : public LinkWaiter
{
public:
    VirtualWait(sim::MemoryInstrument &ins, LinkEngine *&engine, TickClock &clock)
        : m_ins(ins), m_engine(engine), m_clock(clock)
    {
    }
    void waitUntil(const std::function<bool()> &done) override
    {
        for (int i = 0; i < 200000; ++i) {
            if (between)
                between();
            if (done())
                return;
            if (!m_ins.deliverNext()) {
                m_clock.advance(100);
                m_engine->tick();
            }
        }
        ADD_FAILURE() << "the wait never ended";
    }
    std::function<void()> between;

private:
    sim::MemoryInstrument &m_ins;
    LinkEngine *&m_engine;
    TickClock &m_clock;
};

} // namespace
