/*
 * Tests for uclPlif, the host-facing link that wraps a LinkEngine over an injected transport. The
 * fixture gives the link an in-memory transport and keeps a raw pointer to it for inspection. It
 * switches the link's timer off so each test drives the engine itself, and it records the link's
 * signals in order. The tests cover default properties, port settings passed to the transport,
 * signals that arrive only through the event loop, and the global delay setting read on each call.
 * They also cover refusals while a call is busy and, with two clocks, how a pause ends when ticks
 * come late.
 */
#include "CommandFrame.h"
#include "AppSettings.h"
#include "MemoryTransport.h"
#include "SpinUntil.h"
#include "TempHome.h"
#include "TickPacedClock.h"
#include "uclPlif.h"
#include "clsInstrument.h"
#include "TransferStatus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QStringList>
#include <QThread>

class uclPlifTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The raw pointer is taken before ownership moves into the link, so it is valid only while
        // link holds the transport.
        auto t = std::make_unique<MemoryTransport>();
        transport = t.get();
        link = std::make_unique<uclPlif>(std::move(t));
        link->setTimerEnabled(false); // the tests drive the engine themselves
        // Each signal is appended to seen, so tests can check both the order and the moment of
        // delivery; alarm text is trimmed first.
        QObject::connect(link.get(), &uclPlif::OnConnect, [this] { seen << QStringLiteral("OnConnect"); });
        QObject::connect(link.get(), &uclPlif::OnDisconnect, [this] { seen << QStringLiteral("OnDisconnect"); });
        QObject::connect(link.get(), &uclPlif::AlarmMessage,
                         [this](const QString &m) { seen << QStringLiteral("AlarmMessage ") + m.trimmed(); });
    }
    void TearDown() override
    {
        // CommDelay is a global that several tests change; it is restored before the link goes
        // away so later tests start from the same value.
        modMain::CommDelay = m_delay;
        link.reset();
        TempHome::TearDown();
    }

    // Captured when the fixture is constructed, before any test body has touched the global.
    float m_delay = modMain::CommDelay;
    MemoryTransport *transport = nullptr;
    std::unique_ptr<uclPlif> link;
    QStringList seen;
};

TEST_F(uclPlifTest, StartsIdleWithTheDefaultProperties)
{
    EXPECT_EQ(link->Status(), 0);
    EXPECT_EQ(link->LinkState(), 0);
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(link->Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_FALSE(link->DTREnable());
    EXPECT_FALSE(link->RTSEnable());
    EXPECT_EQ(link->Handshaking(), 0);
    EXPECT_FALSE(link->IrCommPort().isEmpty());
    EXPECT_EQ(link->Cancel(), 0);
    EXPECT_FALSE(link->PortOpen());
}

TEST_F(uclPlifTest, EventsReachTheHostFromTheEventLoopNotFromInsideTheLink)
{
    ASSERT_TRUE(link->setPortOpen(true));
    // The reply goes straight into the engine: Connected changes at once, but OnConnect is queued
    // and reaches seen only after processEvents.
    link->engine().receive(CommandFrame::make("RC,R,QUARDO 7330"));
    EXPECT_TRUE(link->Connected());
    EXPECT_TRUE(seen.isEmpty()); // not yet: the receive handling is still on the stack
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, QStringList{QStringLiteral("OnConnect")});
}

TEST_F(uclPlifTest, GuardDelayFollowsTheDelaySetting)
{
    // Delay reads the global on every call rather than copying it once; out-of-range values are
    // bounded, to 0 below and to 10 above.
    modMain::CommDelay = 0.05f;
    EXPECT_NEAR(link->Delay(), 0.05, 1e-6);
    modMain::CommDelay = 0.25f;
    EXPECT_NEAR(link->Delay(), 0.25, 1e-6);
    // A nonsensical setting never blocks the link.
    modMain::CommDelay = -1.0f;
    EXPECT_EQ(link->Delay(), 0.0);
    modMain::CommDelay = 1e9f;
    EXPECT_EQ(link->Delay(), 10.0);
}

TEST_F(uclPlifTest, PortPropertiesReachTheTransportBeforeItOpens)
{
    link->setCommPort(QStringLiteral("/dev/ttyUSB0"));
    link->setSettings(QStringLiteral("921600,n,8,1"));
    link->setDTREnable(true);
    link->setRTSEnable(true);
    link->setHandshaking(2);
    EXPECT_EQ(transport->portName(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(transport->settings(), QStringLiteral("921600,n,8,1"));
    EXPECT_TRUE(transport->dtr());
    EXPECT_TRUE(transport->rts());
    EXPECT_EQ(transport->handshaking(), 2);
    EXPECT_EQ(link->CommPort(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(uclPlifTest, PortThatCannotOpenIsReportedWithTheReason)
{
    // The transport's next open fails with this text, which the link must pass on unchanged
    // through PortErrorText.
    transport->failOpen(QStringLiteral("/dev/ttyUSB0: Permission denied"));
    EXPECT_FALSE(link->setPortOpen(true));
    EXPECT_FALSE(link->PortOpen());
    EXPECT_EQ(link->PortErrorText(), QStringLiteral("/dev/ttyUSB0: Permission denied"));
}

TEST_F(uclPlifTest, ConnectedCannotBeWrittenAndDisConnectReturnsFalse)
{
    // Connected only follows the engine, so the write is ignored; DisConnect with nothing
    // connected returns false and leaves status 2.
    link->setConnected(true);
    EXPECT_FALSE(link->Connected());
    EXPECT_FALSE(link->DisConnect());
    EXPECT_EQ(link->Status(), 2);
}

TEST_F(uclPlifTest, ClosingThePortWhileAttachedStopsTheConnectDelay)
{
    // With both lines asserted, opening the port starts a connect delay; closing at once must
    // cancel it, so 200 ticks later nothing has been written and LinkState is back to 0.
    transport->lines().setBoth(true);
    ASSERT_TRUE(link->setPortOpen(true));
    ASSERT_TRUE(link->setPortOpen(false));
    for (int i = 0; i < 200; ++i)
        link->engine().tick();
    EXPECT_TRUE(transport->written().isEmpty());
    EXPECT_EQ(link->LinkState(), 0);
}

TEST_F(uclPlifTest, AddLogWritesWhenTheLogIsOn)
{
    // Logging is off until a file number is set, so this line must not appear; logged lines carry
    // a leading blank and end in CR LF.
    link->AddLog(QStringLiteral("off"));
    link->setSerialFileNo(1);
    link->AddLog(QStringLiteral("host line"));
    QFile f(file(QStringLiteral("SerialLog.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains(" host line\r\n"));
    EXPECT_FALSE(text.contains("off"));
}

TEST_F(uclPlifTest, OperationWaitsInALocalEventLoopWhileThePortDelivers)
{
    // The instrument answers the connection poll through the event loop, as a real port
    // would; the link handles that reply itself.
    transport->setPeer([this](const QByteArray &) {
        // The reply is queued on the event loop, so it only arrives while request is waiting in
        // its local loop, not inside the write itself.
        QMetaObject::invokeMethod(
            link.get(), [this] { transport->inject(CommandFrame::make("RC,R,QUARDO 7330")); },
            Qt::QueuedConnection);
    });
    ASSERT_TRUE(link->setPortOpen(true));
    link->setTimerEnabled(true); // a call never waits without its link clock
    // request sends the poll, waits for the reply and leaves status 6 once it has been handled.
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "RC,R,      "));
    EXPECT_EQ(link->Status(), 6);
    EXPECT_TRUE(link->Connected());
}

TEST_F(uclPlifTest, CallWithTheLinkClockStoppedFailsAtOnceWithoutSending)
{
    ASSERT_TRUE(link->setPortOpen(true));
    // With the link timer disabled, request fails at once with status 7 and the transport sees no
    // write.
    EXPECT_FALSE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(link->Status(), 7);
    EXPECT_TRUE(transport->written().isEmpty());
}

// While a call runs, the members that would change it are refused; Busy and BusyChanged
// tell the windows when the link is taken and given back.
TEST_F(uclPlifTest, MembersThatWouldChangeARunningCallAreRefusedWhileBusy)
{
    link->setSerialFileNo(1);
    ASSERT_TRUE(link->setPortOpen(true));
    link->setTimerEnabled(true);
    QList<bool> changes;
    QObject::connect(link.get(), &uclPlif::BusyChanged, [&](bool busy) { changes << busy; });
    clsInstrument attached;
    clsInstrument other;
    link->setInstrument(&attached);
    bool sawBusy = false;
    int statusSeen = -1;
    // The queued slot runs inside the call's wait. Each member it tries must be refused and
    // logged: status stays AwaitRead, the instrument stays attached, and only the poll is written
    // before the reply lets the call finish.
    transport->setPeer([&](const QByteArray &) {
        QMetaObject::invokeMethod(
            link.get(),
            [&] {
                // A window's slot run inside the call's wait.
                sawBusy = link->Busy();
                link->setStatus(TransferStatus::Success);
                link->setInstrument(&other);
                link->Reset();
                link->DisConnect();
                link->DataSend(CommandFrame::make("BP,W,1"), true);
                statusSeen = link->Status();
                transport->inject(CommandFrame::make("RC,R,QUARDO 7330"));
            },
            Qt::QueuedConnection);
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "RC,R,      "));
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(statusSeen, TransferStatus::AwaitRead);
    EXPECT_EQ(link->Instrument(), &attached);
    EXPECT_EQ(transport->written().size(), 1) << "only the call's own frame went out";
    EXPECT_FALSE(link->Busy());
    QCoreApplication::processEvents();
    // BusyChanged is delivered through the event loop, so both changes show up only after
    // processEvents.
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    QFile f(file(QStringLiteral("SerialLog.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    for (const char *member : {"Status", "setInstrument", "Reset", "DisConnect", "DataSend"})
        EXPECT_TRUE(log.contains(QByteArray("<<< ") + member + " refused: a call of the link is under way >>>"))
            << member;
}

TEST_F(uclPlifTest, NullSettingsObjectDetachesIt)
{
    clsInstrument inst;
    link->setInstrument(&inst);
    EXPECT_EQ(link->Instrument(), &inst);
    link->setInstrument(nullptr);
    EXPECT_EQ(link->Instrument(), nullptr);
}

TEST_F(uclPlifTest, HeldBackSendGoesOutOnItsOwnTimer)
{
    ASSERT_TRUE(link->setPortOpen(true));
    modMain::CommDelay = 0.02f;
    // A byte just received, with CommDelay at 0.02 s, makes the link hold the next send back;
    // spinUntil keeps the event loop running until its timer sends it.
    link->engine().receive(QByteArray("x"));
    link->DataSend(CommandFrame::make("VP,R,"), true);
    EXPECT_TRUE(transport->written().isEmpty());
    spinUntil([this] { return !transport->written().isEmpty(); });
    ASSERT_EQ(transport->written().size(), 1);
    EXPECT_EQ(transport->written().first(), CommandFrame::make("VP,R,"));
}

// ---------------------------------------------------------------- late ticks

struct LateTicksCase {
    const char *name;
    // Chooses which clock the link is built with.
    bool tickPaced;       // the tests' clock (TickPacedClock), else the program's own
    // The expected outcome of the pause for that clock.
    bool endsByItsTicks;  // else the wall-clock bound gives the pause up
};

class uclPlifLateTicks : public TempHome, public ::testing::WithParamInterface<LateTicksCase>
{
};

// A pause of 50 ticks at the tests' 10 ms ticks, during which the machine holds the event
// loop up for 2 s (a busy machine, at its worst): longer than the pause's wall-clock bound of
// 15 s of link time, 1.5 s at that pace. On the program's own clock the bound gives the
// pause up, as it must when the ticks stop coming; on the tests' tick-paced clock link time
// stands still while no tick comes, and the pause ends by its ticks.
TEST_P(uclPlifLateTicks, APauseHeldUpLongerThanItsBound)
{
    const LateTicksCase &c = GetParam();
    std::unique_ptr<LinkClock> clock;
    if (c.tickPaced)
        clock = std::make_unique<TickPacedClock>();
    else
        clock = std::make_unique<LinkClock>();
    // A reference taken before the clock moves into the link; the link owns it for the rest of the
    // test.
    const LinkClock &linkTime = *clock;
    uclPlif link(std::make_unique<MemoryTransport>(), std::move(clock));
    link.setSerialFileNo(1);
    link.setTickLength(10);
    // The bound is in link time: 15000 ms at 10 ms ticks is 1.5 s of wall time, so link time runs
    // ten times faster than wall time here.
    ASSERT_EQ(link.engine().wallBoundMs(50), 15000);
    qint64 heldUpLinkMs = -1;
    // Fires on the first event-loop pass inside the pause, blocks for 2 s and measures how far
    // link time moved meanwhile.
    QTimer::singleShot(0, &link, [&] {
        const qint64 before = linkTime.nowMs();
        QThread::msleep(2000);
        heldUpLinkMs = linkTime.nowMs() - before;
    });
    bool ended = false;
    {
        // waitTicks runs inside an Operation, which must be obtained first.
        LinkEngine::Operation op(link.engine());
        ASSERT_TRUE(op);
        ended = link.engine().waitTicks(50);
    }
    ASSERT_GE(heldUpLinkMs, 0) << "the pause was not held up";
    EXPECT_EQ(ended, c.endsByItsTicks);
    // Tick-paced link time moves less than one tick while no tick comes; on the program's clock
    // 2000 ms of wall time at ten times the pace is at least 20000 ms of link time.
    if (c.tickPaced)
        EXPECT_LT(heldUpLinkMs, LinkClock::TickMs) << "link time went past a tick that never came";
    else
        EXPECT_GE(heldUpLinkMs, 20000);
    QFile f(file(QStringLiteral("SerialLog.log")));
    // When nothing was logged the file may not exist, and the log is then read as empty.
    const QByteArray log = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    EXPECT_EQ(log.contains("<<< Wait given up: nothing happened for 15 s >>>"), !c.endsByItsTicks) << log.toStdString();
}

// One case per clock; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Clocks, uclPlifLateTicks,
                         ::testing::Values(LateTicksCase{"ProgramClock", false, false},
                                           LateTicksCase{"TickPacedClock", true, true}),
                         [](const ::testing::TestParamInfo<LateTicksCase> &info) { return info.param.name; });
