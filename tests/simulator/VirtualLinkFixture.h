#pragma once

// The link engine against the simulated instrument in virtual time: an in-memory transport,
// the instrument answering each frame at once, the 100 ms link clock (and, when a
// live-reading poll is set, its 1 s timer) ticked by the wait, so pauses, time-outs and
// deadlines are counted exactly in ticks.

#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkWaiter.h"
#include "LiveReadingPoll.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "ResponseDecoder.h"
#include "SerialLog.h"
#include "SerialLogLines.h"
#include "TempHome.h"
#include "TransferStatus.h"
#include "VirtualClock.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <functional>

namespace vlink {

class Events : public LinkEvents
{
public:
    explicit Events(const int *tick) : m_tick(tick) {}
    void Densty(float v1, float v2, float v3, float v4, float v5, float v6, float v7) override
    {
        readings.append(Reading{*m_tick, {v1, v2, v3, v4, v5, v6, v7}});
    }
    void InterMessage(const QString &m) override { inter << m; }
    void DumpMessage(const QString &m) override { dump << m; }
    void InstMessage(const QString &m) override { inst << m; }

    struct Reading {
        int tick;
        std::array<float, 7> values;
    };
    QList<Reading> readings;
    QStringList inter;
    QStringList dump;
    QStringList inst;

private:
    const int *m_tick;
};

// Delivers the instrument's answers; when none waits, one tick of 100 ms passes, and every
// tenth tick after the live-reading timer was switched on, the timer fires. Records the
// tick at which each command reached the instrument. `between` runs at every round of a
// wait (the host acting while the link waits).
class VirtualTime : public LinkWaiter
{
public:
    VirtualTime(sim::MemoryInstrument &ins, VirtualClock &clock) : m_ins(ins), m_clock(clock) {}

    void waitUntil(const std::function<bool()> &done) override
    {
        for (int i = 0; i < 500000; ++i) {
            note();
            if (between)
                between();
            if (done())
                return;
            if (!m_ins.deliverNext())
                step();
        }
        ADD_FAILURE() << "the wait never ended";
    }
    // Lets `ticks` ticks pass with the host idle.
    void run(int ticks)
    {
        const int end = tick + ticks;
        while (tick < end) {
            note();
            if (!m_ins.deliverNext())
                step();
        }
        while (m_ins.deliverNext())
            note();
        note();
    }
    void switchTimer(bool on)
    {
        timerOn = on;
        timerDue = tick + 10;
    }

    std::function<void()> between;
    LinkEngine *engine = nullptr;
    LiveReadingPoll *poll = nullptr;
    int tick = 0;
    bool timerOn = false;
    int timerDue = 0;
    QList<int> heardAt;

private:
    void step()
    {
        m_clock.advance(100);
        ++tick;
        engine->tick();
        note();
        if (poll && timerOn && tick >= timerDue) {
            timerDue += 10;
            poll->timerTick();
            note();
        }
    }
    void note()
    {
        while (heardAt.size() < m_ins.model().commands().size())
            heardAt << tick;
    }

    sim::MemoryInstrument &m_ins;
    VirtualClock &m_clock;
};

class VirtualLink : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        log.setFileNo(1);
        time.engine = &engine;
        engine.setWaiter(&time);
        engine.setReplyDecoder(&decoder);
        engine.setDelay(0);
        engine.setConnectDelayTicks(1);
        engine.setRetry(3);
        engine.setTimeout(3);
        ASSERT_TRUE(transport.open());
        instrument.connectTo(transport, sim::MemoryInstrument::Delivery::Manual);
        engine.portOpened();
        engine.waitUntil([this] { return engine.Connected() && engine.Status() == TransferStatus::Success; });
        ASSERT_TRUE(engine.Connected());
        instrument.model().clearLog();
        time.heardAt.clear();
        decoder.setInstrument(&record);
    }

    sim::InstrumentState &state() { return instrument.model().state(); }
    sim::FaultPlan &faults() { return instrument.model().faults(); }
    QStringList heard() { return instrument.model().commands(); }
    // Ticks between the commands heard that start with `prefix`.
    QList<int> spacing(const QString &prefix)
    {
        QList<int> at;
        const QStringList h = heard();
        for (int i = 0; i < h.size(); ++i)
            if (h[i].startsWith(prefix))
                at << time.heardAt.value(i);
        QList<int> gaps;
        for (int i = 1; i < at.size(); ++i)
            gaps << at[i] - at[i - 1];
        return gaps;
    }
    QStringList logLines() const { return SerialLogLines(); }
    int logIndex(const QString &start) const
    {
        const QStringList lines = logLines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(start))
                return i;
        return -1;
    }
    int logCount(const QString &start) const
    {
        int n = 0;
        for (const QString &l : logLines())
            n += l.startsWith(start) ? 1 : 0;
        return n;
    }

    MemoryTransport transport;
    IrdaControl irda;
    SerialLog log;
    VirtualClock clock{7000000};
    sim::MemoryInstrument instrument;
    VirtualTime time{instrument, clock};
    Events events{&time.tick};
    LinkEngine engine{transport, irda, log, clock, events};
    ResponseDecoder decoder{engine};
    clsInstrument record;
};

} // namespace vlink
