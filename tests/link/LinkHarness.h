#pragma once

// A link engine on an in-memory transport, a scripted fake instrument and a virtual clock:
// every test runs in virtual ticks of 100 ms, with no real waiting.

#include "CommandFrame.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkWaiter.h"
#include "MemoryTransport.h"
#include "ReplyDecoder.h"
#include "SerialLog.h"
#include "SerialLogLines.h"
#include "TempHome.h"
#include "VirtualClock.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

// Every event as a line "Name" or "Name argument", with the tick it came at.
class RecordingEvents : public LinkEvents
{
public:
    explicit RecordingEvents(const int *tick) : m_tick(tick) {}

    void OnConnect() override { add(QStringLiteral("OnConnect")); }
    void ConnectRetry(int16_t n) override { add(QStringLiteral("ConnectRetry %1").arg(n)); }
    void AlarmMessage(const QString &m) override { add(QStringLiteral("AlarmMessage ") + m.trimmed()); }
    void OnDisconnect(bool portLost) override
    {
        add(portLost ? QStringLiteral("OnDisconnect port lost") : QStringLiteral("OnDisconnect"));
    }
    void Progress(qint64 done, qint64 total) override { progress.append({done, total}); }
    QList<std::pair<qint64, qint64>> progress;
    void StsTransmit() override { ++transmits; }

    struct Entry {
        int tick;
        QString text;
    };
    QList<Entry> entries;
    int transmits = 0;

    QStringList texts() const
    {
        QStringList out;
        for (const Entry &e : entries)
            out << e.text;
        return out;
    }
    int tickOf(const QString &text) const
    {
        for (const Entry &e : entries)
            if (e.text == text)
                return e.tick;
        return -1;
    }

private:
    void add(const QString &text) { entries.append({*m_tick, text}); }
    const int *m_tick;
};

// Accepts every reply whose command code matches the frame in flight, unless told to
// reject it; stands in for the reply decoder that later parts of the link provide.
class TestDecoder : public ReplyDecoder
{
public:
    explicit TestDecoder(const LinkEngine *engine) : m_engine(engine) {}
    bool decodeResponse(const QByteArray &frame) override
    {
        ++calls;
        if (rejectAll)
            return false;
        if (acceptAny)
            return true;
        const QByteArray body = CommandFrame::body(frame);
        return body.left(2) == CommandFrame::commandText(m_engine->LastFrame()).left(2);
    }
    bool rejectAll = false;
    // Accepts any sound frame, whatever command it answers (as the link's decoder does
    // for the replies it takes without comparing them with anything).
    bool acceptAny = false;
    int calls = 0;

private:
    const LinkEngine *m_engine;
};

// The instrument: hears every frame the link writes and queues its answer, which the pump
// delivers later (never from inside the link's own write).
class FakeInstrument
{
public:
    struct Delivery {
        int dueTick;
        QByteArray bytes;
    };

    // Answer to one frame (its command text and the whole frame); empty list: silence.
    std::function<QList<QByteArray>(const QByteArray &command, const QByteArray &frame)> answer;
    // Replies arrive this many ticks after the frame was heard.
    int delayTicks = 0;

    QList<QByteArray> heard;      // command texts heard
    QList<int> heardAt;           // the tick of each
    QList<Delivery> outbox;

    static QList<QByteArray> standardAnswer(const QByteArray &command, const QByteArray &)
    {
        if (command.endsWith(CommandFrame::ACK) || command.endsWith(CommandFrame::NAK))
            return {};
        if (command.startsWith("RC,R,"))
            return {CommandFrame::make("RC,R,QUARDO 7330")};
        if (command.size() >= 5 && command.at(4) == ',')
            return {CommandFrame::make(command.left(5) + "1,2,3")};
        return {};
    }

    void hear(const QByteArray &frame, int tick)
    {
        const QByteArray command = CommandFrame::commandText(frame);
        heard << command;
        heardAt << tick;
        const QList<QByteArray> replies = answer ? answer(command, frame) : standardAnswer(command, frame);
        for (const QByteArray &r : replies)
            outbox.append({tick + delayTicks, r});
    }
    // Command texts heard, without the connection polls.
    QList<QByteArray> commands() const
    {
        QList<QByteArray> out;
        for (const QByteArray &c : heard)
            if (!c.startsWith("RC,R,"))
                out << c;
        return out;
    }
    int count(const QByteArray &command) const { return static_cast<int>(heard.count(command)); }
};

class LinkHarness;

// Waits by delivering the instrument's due answers and ticking the virtual clock.
class PumpWaiter : public LinkWaiter
{
public:
    explicit PumpWaiter(LinkHarness *h) : m_h(h) {}
    void waitUntil(const std::function<bool()> &done) override;
    int limit = 20000;

private:
    LinkHarness *m_h;
};

class LinkHarness : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        engine = std::make_unique<LinkEngine>(transport, irda, log, clock, events);
        engine->setWaiter(&waiter);
        engine->setReplyDecoder(&decoder);
        decoder = TestDecoder(engine.get());
        transport.setPeer([this](const QByteArray &bytes) { instrument.hear(bytes, tickNo); });
        log.setFileNo(1);
    }
    void TearDown() override
    {
        engine.reset();
        TempHome::TearDown();
    }

public:
    // Delivers the answers due by now; true when something was delivered.
    bool deliverDue()
    {
        for (int i = 0; i < instrument.outbox.size(); ++i) {
            if (instrument.outbox.at(i).dueTick <= tickNo) {
                const QByteArray bytes = instrument.outbox.takeAt(i).bytes;
                transport.inject(bytes);
                return true;
            }
        }
        return false;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            while (deliverDue()) {
            }
            clock.advance(100);
            ++tickNo;
            engine->tick();
        }
        while (deliverDue()) {
        }
    }
    // Opens the port with both modem lines on and ticks until the instrument is connected.
    void connectInstrument()
    {
        ASSERT_TRUE(transport.open());
        transport.lines().setBoth(true);
        engine->portOpened();
        for (int i = 0; i < 400 && !engine->Connected(); ++i)
            tick();
        ASSERT_TRUE(engine->Connected());
        tick(2); // the poll's exchange settles
        instrument.heard.clear();
        instrument.heardAt.clear();
        events.entries.clear();
    }
    QStringList logLines() const { return SerialLogLines(); }
    int logCount(const QString &text) const { return static_cast<int>(logLines().count(text)); }

    int tickNo = 0;
    MemoryTransport transport;
    IrdaControl irda;
    SerialLog log;
    VirtualClock clock;
    RecordingEvents events{&tickNo};
    FakeInstrument instrument;
    PumpWaiter waiter{this};
    TestDecoder decoder{nullptr};
    std::unique_ptr<LinkEngine> engine;
};

inline void PumpWaiter::waitUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < limit; ++i) {
        if (done())
            return;
        if (!m_h->deliverDue())
            m_h->tick();
    }
    ADD_FAILURE() << "the wait never ended";
}
