#include "BinaryReceiver.h"
#include "LinkHarness.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

const QByteArray Poll = QByteArrayLiteral("RC,R,      ");

QList<int> ticksOf(const FakeInstrument &ins, const QByteArray &command)
{
    QList<int> out;
    for (int i = 0; i < ins.heard.size(); ++i)
        if (ins.heard.at(i) == command)
            out << ins.heardAt.at(i);
    return out;
}

QList<int> relative(const QList<int> &ticks, int origin)
{
    QList<int> out;
    for (int t : ticks)
        out << t - origin;
    return out;
}

} // namespace

// ------------------------------------------------------------------ connection polling

struct ConnectCase {
    const char *name;
    int16_t retry;
    int answerFromPoll; // 0: never answers
    QList<int> pollTicks;
    int connectTick;    // -1: never connects
    int alarmTick;      // -1: no AlarmMessage
    QStringList retryEvents;
};

class LinkConnecting : public LinkHarness, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(LinkConnecting, PollsOnTheLinkClock)
{
    const ConnectCase &c = GetParam();
    engine->setRetry(c.retry);
    int polls = 0;
    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) -> QList<QByteArray> {
        if (command == Poll && ++polls >= c.answerFromPoll && c.answerFromPoll > 0)
            return FakeInstrument::standardAnswer(command, frame);
        return {};
    };
    ASSERT_TRUE(transport.open());
    transport.lines().setBoth(true); // lines on at tick 0
    engine->portOpened();
    tick(400);

    EXPECT_EQ(ticksOf(instrument, Poll), c.pollTicks);
    EXPECT_EQ(events.tickOf(QStringLiteral("OnConnect")), c.connectTick);
    int alarm = -1;
    QStringList retries;
    for (const auto &e : events.entries) {
        if (e.text.startsWith(QStringLiteral("AlarmMessage")))
            alarm = e.tick;
        if (e.text.startsWith(QStringLiteral("ConnectRetry")))
            retries << QStringLiteral("%1@%2").arg(e.text).arg(e.tick);
    }
    EXPECT_EQ(alarm, c.alarmTick);
    EXPECT_EQ(retries, c.retryEvents);
    EXPECT_EQ(engine->Connected(), c.connectTick >= 0);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, LinkConnecting,
    ::testing::Values(
        // 10 s connect delay, then a poll 11 ticks later and every 22 ticks while unanswered;
        // with Retry 3 the link gives up 77 ticks after connecting started.
        ConnectCase{"silent_retry3", 3, 0, {111, 133, 155}, -1, 177, {}},
        ConnectCase{"answers_first_poll", 3, 1, {111}, 111, -1, {}},
        ConnectCase{"answers_third_poll", 3, 3, {111, 133, 155}, 155, -1, {}},
        // Every fifth poll reports the count divided by 5.
        ConnectCase{"silent_retry10",
                    10,
                    0,
                    {111, 133, 155, 177, 199, 221, 243, 265, 287, 309},
                    -1,
                    331,
                    {QStringLiteral("ConnectRetry 1@199"), QStringLiteral("ConnectRetry 2@309")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkHarness, GivingUpLogsFourStartLinesAndRaisesTheNoResponseText)
{
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    ASSERT_TRUE(transport.open());
    transport.lines().setBoth(true);
    engine->portOpened();
    tick(200);
    EXPECT_EQ(logCount(QStringLiteral("---StartUp Connect Sequence Started---")), 4);
    EXPECT_TRUE(events.texts().contains(
        QStringLiteral("AlarmMessage QUARDO No Response. Check Port,Cable And Power.")));
    EXPECT_EQ(engine->LinkState(), LinkStates::NoLink);
    EXPECT_EQ(engine->Status(), TransferStatus::Idle);
}

TEST_F(LinkHarness, PollReplyWithoutProductNameIsResentAtOnceOnTheSameBudget)
{
    instrument.answer = [](const QByteArray &, const QByteArray &) {
        return QList<QByteArray>{CommandFrame::make("RC,R,OTHER")};
    };
    ASSERT_TRUE(transport.open());
    transport.lines().setBoth(true);
    engine->portOpened();
    tick(200);
    // Each rejected reply is answered by a resend right after the guard delay.
    EXPECT_EQ(ticksOf(instrument, Poll), (QList<int>{111, 112, 113}));
    EXPECT_FALSE(engine->Connected());
    EXPECT_EQ(events.tickOf(QStringLiteral("AlarmMessage QUARDO No Response. Check Port,Cable And Power.")), 122);
}

TEST_F(LinkHarness, ConnectsOnceAndLogsTheFinishLine)
{
    connectInstrument();
    EXPECT_EQ(logCount(QStringLiteral("---StartUp Connect Sequence Finished---")), 1);
    // A further poll reply while connected changes nothing.
    transport.inject(CommandFrame::make("RC,R,QUARDO 7330"));
    EXPECT_FALSE(events.texts().contains(QStringLiteral("OnConnect")));
    EXPECT_EQ(logCount(QStringLiteral("---StartUp Connect Sequence Finished---")), 1);
}

TEST_F(LinkHarness, LateReplyAfterGivingUpStillConnects)
{
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    ASSERT_TRUE(transport.open());
    transport.lines().setBoth(true);
    engine->portOpened();
    tick(200);
    ASSERT_EQ(engine->LinkState(), LinkStates::NoLink);
    transport.inject(CommandFrame::make("RC,R,QUARDO 7330"));
    EXPECT_TRUE(engine->Connected());
    EXPECT_TRUE(events.texts().contains(QStringLiteral("OnConnect")));
}

TEST_F(LinkHarness, PortWithoutModemLinesCountsAsAttachedWhenItOpens)
{
    ASSERT_TRUE(transport.open());
    transport.lines().setUnsupported();
    engine->portOpened();
    EXPECT_EQ(logLines().filter(QStringLiteral("QUARDO ...Conneted. Date = ")).size(), 1);
    tick(111);
    EXPECT_TRUE(engine->Connected());
}

TEST_F(LinkHarness, LinesOffAtOpenDoNotAttach)
{
    ASSERT_TRUE(transport.open());
    engine->portOpened();
    tick(300);
    EXPECT_TRUE(instrument.heard.isEmpty());
    transport.lines().set(ModemLines::Dsr); // DSR alone is enough
    // Seen at the next tick, polled 10 s and 11 ticks later.
    tick(111);
    EXPECT_FALSE(engine->Connected());
    tick();
    EXPECT_TRUE(engine->Connected());
}

// ------------------------------------------------------------------ exchanges

struct ExchangeCase {
    const char *name;
    int16_t timeout;
    int16_t retry;
    int silentAttempts;   // attempts the instrument ignores (-1: all)
    bool write;
    QList<int> sendTicks; // relative to the request
    int endTick;          // relative to the request
    bool success;
};

class LinkExchange : public LinkHarness, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(LinkExchange, ResendsAndTimesOutInTicks)
{
    const ExchangeCase &c = GetParam();
    connectInstrument();
    engine->setTimeout(c.timeout);
    engine->setRetry(c.retry);
    int attempts = 0;
    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) -> QList<QByteArray> {
        if (c.silentAttempts < 0 || attempts++ < c.silentAttempts)
            return {};
        return FakeInstrument::standardAnswer(command, frame);
    };
    const int start = tickNo;
    const QByteArray command = c.write ? QByteArrayLiteral("XW,W,1") : QByteArrayLiteral("VP,R,");
    const bool ok = engine->request(c.write ? TransferStatus::AwaitWrite : TransferStatus::AwaitRead, command);
    EXPECT_EQ(ok, c.success);
    EXPECT_EQ(relative(ticksOf(instrument, command), start), c.sendTicks);
    EXPECT_EQ(tickNo - start, c.endTick);
    EXPECT_EQ(engine->Status(), c.success ? TransferStatus::Success : TransferStatus::Failure);
    EXPECT_EQ(engine->ReplyReceived(), c.success);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, LinkExchange,
    ::testing::Values(
        // Each attempt lasts Timeout x 10 + 1 ticks: an unanswered command goes out four
        // times and fails 12.4 s after the first send.
        ExchangeCase{"unanswered_write_t3_r3", 3, 3, -1, true, {0, 31, 62, 93}, 124, false},
        ExchangeCase{"unanswered_read_t3_r3", 3, 3, -1, false, {0, 31, 62, 93}, 124, false},
        ExchangeCase{"unanswered_t1_r0", 1, 0, -1, false, {0}, 11, false},
        ExchangeCase{"answered_first", 3, 3, 0, false, {0}, 0, true},
        ExchangeCase{"answered_third_attempt", 3, 3, 2, false, {0, 31, 62}, 62, true},
        ExchangeCase{"answered_last_attempt_t2_r1", 2, 1, 1, true, {0, 21}, 21, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct GuardCase {
    const char *name;
    double delay;
    int gapTicks; // from the reply to the next send
};

class LinkGuardDelay : public LinkHarness, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(LinkGuardDelay, NextSendWaitsOutTheGuardDelay)
{
    connectInstrument();
    engine->setDelay(GetParam().delay);
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    const int replyTick = tickNo;
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "IN,R,"));
    EXPECT_EQ(relative(ticksOf(instrument, "IN,R,"), replyTick), QList<int>{GetParam().gapTicks});
}

INSTANTIATE_TEST_SUITE_P(Timing, LinkGuardDelay,
                         ::testing::Values(GuardCase{"none", 0.0, 0}, GuardCase{"default_50ms", 0.05, 1},
                                           GuardCase{"250ms", 0.25, 3}, GuardCase{"exactly_200ms", 0.2, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkHarness, HeldBackSendDoesNotTimeOutWhileItWaits)
{
    connectInstrument();
    engine->setDelay(5.0); // 50 ticks
    engine->setTimeout(1);
    engine->setRetry(0);
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    const int replyTick = tickNo;
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "IN,R,"));
    EXPECT_EQ(relative(ticksOf(instrument, "IN,R,"), replyTick), QList<int>{51});
}

TEST_F(LinkHarness, RequestsWhileNotConnectedTimeOutToo)
{
    ASSERT_TRUE(transport.open()); // lines off: no link
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    const int start = tickNo;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(tickNo - start, 124);
}

// ------------------------------------------------------------------ blocks

class LinkBlocks : public LinkHarness
{
protected:
    // The reply to VP,R, in two blocks; `bad` spoils the checksum of one block the first time.
    void script(int badBlock)
    {
        instrument.answer = [this, badBlock](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
            QByteArray block;
            int number = 0;
            if (command == "VP,R,") {
                block = CommandFrame::make("VP,R,first", CommandFrame::ETB);
                number = 1;
            } else if (command == QByteArray("VP,R,\x06")) {
                block = CommandFrame::make("VP,R,second");
                number = 2;
            } else {
                return {};
            }
            if (number == badBlock && !m_spoiled) {
                m_spoiled = true;
                block[block.size() - 2] = block.at(block.size() - 2) == '0' ? '1' : '0';
            }
            return {block};
        };
    }
    bool m_spoiled = false;
};

TEST_F(LinkBlocks, IntermediateBlockIsAcknowledgedAndTheLastEndsTheRead)
{
    connectInstrument();
    script(0);
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(instrument.heard, (QList<QByteArray>{"VP,R,", QByteArray("VP,R,\x06")}));
    EXPECT_EQ(transport.written().last(), CommandFrame::blockAck(CommandFrame::make("VP,R,")));
    EXPECT_EQ(engine->RetryCount(), 0);
}

TEST_F(LinkBlocks, BadFirstBlockResendsTheCommand)
{
    connectInstrument();
    script(1);
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(instrument.heard, (QList<QByteArray>{"VP,R,", "VP,R,", QByteArray("VP,R,\x06")}));
    EXPECT_EQ(logCount(QStringLiteral("<<< Check SUM error >>>")), 1);
}

TEST_F(LinkBlocks, BadLaterBlockResendsTheLastAcknowledgement)
{
    connectInstrument();
    script(2);
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(instrument.heard,
              (QList<QByteArray>{"VP,R,", QByteArray("VP,R,\x06"), QByteArray("VP,R,\x06")}));
}

TEST_F(LinkBlocks, BadBlockOfADumpListIsRejectedWithNak)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
        if (command == "EF,R,00")
            return {QByteArray("\x02" "0000EF,R,1\x03" "00\x17")}; // wrong checksum
        if (command == QByteArray("EF,R,\x15"))
            return {CommandFrame::make("EF,R,1")};
        return {};
    };
    EXPECT_TRUE(engine->request(TransferStatus::DumpList, "EF,R,00"));
    EXPECT_EQ(instrument.heard, (QList<QByteArray>{"EF,R,00", QByteArray("EF,R,\x15")}));
}

// ------------------------------------------------------------------ broken replies

TEST_F(LinkHarness, ReplyOfOnlyACrIsResentAndReportedFromTheSecondRetry)
{
    connectInstrument();
    int n = 0;
    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) -> QList<QByteArray> {
        if (n++ < 2)
            return {QByteArray("\r")};
        return FakeInstrument::standardAnswer(command, frame);
    };
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(instrument.count("VP,R,"), 3);
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("ConnectRetry 2")});
}

TEST_F(LinkHarness, BrokenRepliesFailOnceTheRetriesAreUsedUp)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{"\r"}; };
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(instrument.count("VP,R,"), 4);
}

TEST_F(LinkHarness, ReplyWithACrInsideArrivingInTwoPartsIsNotBroken)
{
    connectInstrument();
    const QByteArray reply = CommandFrame::make("EF,R,line one\rline two");
    const qsizetype cut = reply.indexOf('\r') + 1;
    // The first part now, the rest one tick later.
    instrument.answer = [&](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
        if (command != "EF,R,00")
            return {};
        instrument.outbox.append({tickNo + 1, reply.mid(cut)});
        return {reply.left(cut)};
    };
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "EF,R,00"));
    EXPECT_EQ(instrument.count("EF,R,00"), 1);
}

// ------------------------------------------------------------------ cancel

class LinkCancel : public LinkHarness
{
protected:
    void silent()
    {
        instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    }
};

TEST_F(LinkCancel, WhileIdleOnlyStoresTheRequestAndTheNextOperationStartsCleared)
{
    connectInstrument();
    const int status = engine->Status();
    engine->setCancel(true);
    EXPECT_EQ(engine->Status(), status);
    EXPECT_TRUE(instrument.heard.isEmpty());
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_FALSE(engine->Cancel());
    EXPECT_EQ(instrument.count("VP,R,"), 1);
}

// A cancel given to one operation ends that operation and no other: the next one sends
// and succeeds; inside the cancelled operation every further exchange is refused.
TEST_F(LinkCancel, BelongsToTheOperationItWasGivenFor)
{
    connectInstrument();
    silent();
    {
        LinkEngine::Operation op(*engine);
        EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] { engine->setCancel(true); }));
        EXPECT_EQ(engine->Status(), TransferStatus::Cancelled);
        EXPECT_FALSE(engine->request(TransferStatus::AwaitWrite, "BP,W,1"));
        EXPECT_FALSE(engine->waitTicks(10));
    }
    EXPECT_EQ(instrument.count("BP,W,1"), 0);
    instrument.answer = FakeInstrument::standardAnswer;
    EXPECT_TRUE(engine->request(TransferStatus::AwaitWrite, "BP,W,1"));
    LinkEngine::Operation next(*engine);
    EXPECT_TRUE(engine->waitTicks(3));
}

// Between operations the cancel means nothing: an exchange of no operation (a live reading
// sent with DataSend) still ends with its reply.
TEST_F(LinkCancel, LeftOverCancelDoesNotEndExchangesOfNoOperation)
{
    connectInstrument();
    engine->setCancel(true);
    engine->setStatus(TransferStatus::AwaitRead);
    engine->DataSend(CommandFrame::make("DN,R,"), true);
    tick(2);
    EXPECT_EQ(engine->Status(), TransferStatus::Success);
}

TEST_F(LinkCancel, EndsAnUnansweredReadAtOnce)
{
    connectInstrument();
    silent();
    int rounds = 0;
    const int start = tickNo;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        if (++rounds == 5)
            engine->setCancel(true);
    }));
    EXPECT_EQ(engine->Status(), TransferStatus::Cancelled);
    EXPECT_LT(tickNo - start, 10);
    // Nothing more goes out for the cancelled read; the status settles at 2.
    tick(200);
    EXPECT_EQ(instrument.count("VP,R,"), 1);
    EXPECT_EQ(engine->Status(), TransferStatus::Finished);
}

TEST_F(LinkCancel, HeldBackCommandNeverGoesOut)
{
    connectInstrument();
    engine->setDelay(2.0);
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "IN,R,", [&] { engine->setCancel(true); }));
    tick(50);
    EXPECT_EQ(instrument.count("IN,R,"), 0);
}

TEST_F(LinkCancel, EndsAPause)
{
    connectInstrument();
    LinkEngine::Operation op(*engine);
    int rounds = 0;
    waiter.limit = 1000;
    const int start = tickNo;
    // The pump ticks; the host's Cancel comes in after a few ticks.
    engine->setActivityHook([&] {
        if (tickNo - start == 5 && rounds++ == 0)
            engine->setCancel(true);
    });
    EXPECT_FALSE(engine->waitTicks(50));
    EXPECT_LT(tickNo - start, 10);
}

TEST_F(LinkCancel, LeftOverCancelDoesNotKeepTheInstrumentFromConnectingAgain)
{
    // The user cancelled a download and then unplugged the instrument; the cancel request
    // stays set (the host reads it after the failed operation). A new connection round
    // must still accept the instrument's answer to the poll.
    connectInstrument();
    engine->setCancel(true);
    transport.lines().setBoth(false);
    tick();
    ASSERT_FALSE(engine->Connected());
    transport.lines().setBoth(true);
    tick(150);
    EXPECT_TRUE(engine->Connected());
    EXPECT_TRUE(events.texts().filter(QStringLiteral("AlarmMessage")).isEmpty());
}

TEST_F(LinkCancel, ReceivedBytesWhileCancelledEndWithStatus8)
{
    connectInstrument();
    LinkEngine::Operation op(*engine);
    engine->setCancel(true);
    engine->setStatus(TransferStatus::AwaitRead);
    transport.inject(CommandFrame::make("VP,R,1"));
    EXPECT_EQ(engine->Status(), TransferStatus::Cancelled);
    EXPECT_TRUE(engine->ReceiveText().isEmpty());
}

class CollectingReceiver : public BinaryReceiver
{
public:
    CollectingReceiver(LinkEngine &engine, int expected) : m_engine(engine), m_expected(expected) {}
    void binaryReceived(const QByteArray &bytes) override
    {
        data += bytes;
        if (data.size() >= m_expected)
            m_engine.setStatus(TransferStatus::Success);
    }
    QByteArray data;

private:
    LinkEngine &m_engine;
    int m_expected;
};

TEST_F(LinkCancel, EndsABinaryTransfer)
{
    connectInstrument();
    CollectingReceiver receiver(*engine, 4096);
    engine->setBinaryReceiver(&receiver);
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{QByteArray(100, 'a')}; };
    int rounds = 0;
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0004"), false,
                                      [&] {
                                          if (++rounds == 3)
                                              engine->setCancel(true);
                                      }));
    EXPECT_EQ(engine->Status(), TransferStatus::Cancelled);
    EXPECT_EQ(receiver.data, QByteArray(100, 'a'));
}

// ------------------------------------------------------------------ waits that cannot go on

// A waiter whose waits the program cuts short (quitting) or in which the link clock never
// ticks: the virtual clock moves on but tick() is not called.
class StuckWaiter : public LinkWaiter
{
public:
    explicit StuckWaiter(VirtualClock &clock) : m_clock(clock) {}
    void waitUntil(const std::function<bool()> &done) override
    {
        m_interrupted = false;
        for (int i = 0; i < 100000; ++i) {
            if (done())
                return;
            if (quitting) {
                m_interrupted = true;
                return;
            }
            m_clock.advance(100);
        }
        ADD_FAILURE() << "the wait never ended";
    }
    bool interrupted() const override { return m_interrupted; }
    bool quitting = false;

private:
    VirtualClock &m_clock;
    bool m_interrupted = false;
};

struct GiveUpCase {
    const char *name;
    bool quitting;
    bool clockStopped;
    const char *reason;
};

class LinkGivesUp : public LinkHarness, public ::testing::WithParamInterface<GiveUpCase>
{
};

// Each way a wait cannot end by itself fails the operation with Status 7 and logs why; the
// rest of that operation fails without sending, within the wall-clock bound.
TEST_P(LinkGivesUp, FailsTheOperationWithStatus7)
{
    const GiveUpCase &c = GetParam();
    connectInstrument();
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    StuckWaiter stuck(clock);
    stuck.quitting = c.quitting;
    engine->setWaiter(&stuck);
    if (c.clockStopped)
        engine->setClockRunning(false);
    const qint64 start = clock.nowMs();
    {
        LinkEngine::Operation op(*engine);
        EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
        EXPECT_EQ(engine->Status(), TransferStatus::Failure);
        EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "IN,R,"));
        EXPECT_FALSE(engine->waitTicks(50));
    }
    EXPECT_LE(clock.nowMs() - start, engine->wallBoundMs() + 100);
    EXPECT_EQ(instrument.count("IN,R,"), 0);
    EXPECT_EQ(logLines().filter(QString::fromLatin1(c.reason)).size(), 1) << logLines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Waits, LinkGivesUp,
    ::testing::Values(GiveUpCase{"Quitting", true, false, "<<< Wait given up: the program is quitting >>>"},
                      GiveUpCase{"NoTicks", false, false, "<<< Wait given up: nothing happened for"},
                      GiveUpCase{"ClockStopped", false, true, "<<< Wait given up: the link clock is stopped >>>"}),
    [](const ::testing::TestParamInfo<GiveUpCase> &info) { return info.param.name; });

TEST_F(LinkHarness, StoppingTheClockDuringAnExchangeEndsItAndStartingItAgainFreesTheLink)
{
    connectInstrument();
    instrument.delayTicks = 50;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        if (tickNo > 2 && engine->clockRunning())
            engine->setClockRunning(false);
    }));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(logCount(QStringLiteral("<<< Wait given up: the link clock is stopped >>>")), 1);
    engine->setClockRunning(true);
    instrument.delayTicks = 0;
    tick(60); // the late answer goes by
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "IN,R,"));
}

// ------------------------------------------------------------------ binary transfers

TEST_F(LinkHarness, BinaryBytesGoToTheReceiverAndNotIntoFrames)
{
    connectInstrument();
    CollectingReceiver receiver(*engine, 2048);
    engine->setBinaryReceiver(&receiver);
    // Raw bytes that happen to hold terminators must not be cut as frames.
    QByteArray raw(2048, '\x04');
    instrument.answer = [&](const QByteArray &, const QByteArray &) {
        return QList<QByteArray>{raw.left(1000), raw.mid(1000)};
    };
    EXPECT_TRUE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0002")));
    EXPECT_EQ(receiver.data, raw);
    EXPECT_EQ(decoder.calls, 0);
}

TEST_F(LinkHarness, StalledBinaryTransferFailsInsteadOfWaitingForever)
{
    connectInstrument();
    CollectingReceiver receiver(*engine, 4096);
    engine->setBinaryReceiver(&receiver);
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{QByteArray(1024, 'b')}; };
    const int start = tickNo;
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0004")));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    // The request is never repeated; the silence lasts as long as a command's attempts.
    EXPECT_EQ(instrument.count("DL,R,000000,0004"), 1);
    // Counted from the request, which first waited for a quiet line.
    EXPECT_LE(instrument.heardAt.first() - start, 4);
    EXPECT_EQ(tickNo - instrument.heardAt.first(), 124);
}

// A raw request given up after its time-out is answered later still, when the next command
// has gone out (an adapter that passes the bytes on seconds late): the answer comes in front
// of the next command's. Raw bytes carry no sign of the request they answer, so the next
// request, raw or text, must get its own answer and nothing of the late one. Ways the late
// bytes and the answer after them may come in.
struct LateRawAnswerCase {
    struct Chunk {
        int ticksLater; // after the next command was heard
        QByteArray bytes;
    };
    const char *name;
    bool nextIsRaw;
    // The chunks that reach the link: the late bytes, then the next command's answer.
    std::function<QList<Chunk>(const QByteArray &late, const QByteArray &answer)> chunks;
};

class LateRawAnswer : public LinkHarness, public ::testing::WithParamInterface<LateRawAnswerCase> {};

TEST_P(LateRawAnswer, ReachesNoLaterRequest)
{
    const LateRawAnswerCase &c = GetParam();
    connectInstrument();
    engine->setTimeout(1);
    engine->setRetry(0);
    // No guard delay: bytes that come while a send waits for it are dropped anyway.
    engine->setDelay(0);
    CollectingReceiver given(*engine, 2048);
    engine->setBinaryReceiver(&given);
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0002")));
    tick(20); // still nothing: the line looks clean

    // Memory bytes with frame starts and ends among them.
    QByteArray late(2048, 0);
    for (int i = 0; i < late.size(); ++i)
        late[i] = char((i * 7) & 0xFF);
    const QByteArray fresh(2048, 'n');
    // The instrument answers in order: nothing comes before the last late chunk.
    bool released = false;
    int lateUntil = 0;
    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) {
        const QByteArray own =
            command.startsWith("DL,R,") ? fresh : FakeInstrument::standardAnswer(command, frame).value(0);
        if (released) {
            instrument.outbox.append({std::max(tickNo, lateUntil), own});
            return QList<QByteArray>{};
        }
        released = true;
        for (const LateRawAnswerCase::Chunk &chunk : c.chunks(late, own)) {
            lateUntil = tickNo + chunk.ticksLater;
            instrument.outbox.append({lateUntil, chunk.bytes});
        }
        return QList<QByteArray>{};
    };
    CollectingReceiver next(*engine, 2048);
    engine->setBinaryReceiver(&next);
    const int decodedBefore = decoder.calls;
    if (c.nextIsRaw) {
        EXPECT_TRUE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000800,0002")));
        EXPECT_EQ(next.data, fresh) << "the transfer got bytes of the late answer";
        EXPECT_EQ(decoder.calls, decodedBefore);
    } else {
        EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
        EXPECT_TRUE(next.data.isEmpty());
        EXPECT_EQ(decoder.calls, decodedBefore + 1) << "only the command's own answer was decoded";
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(logLines().filter(QRegularExpression("^<<< \\d+ bytes of an earlier answer dropped >>>$")).size(), 1)
        << logLines().join('\n').toStdString();
}

using Chunks = QList<LateRawAnswerCase::Chunk>;

INSTANTIATE_TEST_SUITE_P(
    Arrivals, LateRawAnswer,
    ::testing::Values(
        LateRawAnswerCase{"InOneChunk", true,
                          [](const QByteArray &late, const QByteArray &answer) {
                              return Chunks{{0, late + answer}};
                          }},
        LateRawAnswerCase{"AnswerSplitAcrossChunks", true,
                          [](const QByteArray &late, const QByteArray &answer) {
                              return Chunks{
                                  {0, late.left(700)}, {1, late.mid(700) + answer.left(6)}, {2, answer.mid(6)}};
                          }},
        // An earlier poll's answer among the late bytes is not the last thing owed.
        LateRawAnswerCase{"EarlierPollAnswerInside", true,
                          [](const QByteArray &late, const QByteArray &answer) {
                              return Chunks{{0, late.left(1000) + answer + late.mid(1000) + answer}};
                          }},
        // ... nor one that more bytes follow before the line was quiet for two ticks.
        LateRawAnswerCase{"EarlierPollAnswerThenMore", true,
                          [](const QByteArray &late, const QByteArray &answer) {
                              return Chunks{{0, late.left(1000) + answer}, {3, late.mid(1000) + answer}};
                          }},
        LateRawAnswerCase{"BeforeATextCommand", false,
                          [](const QByteArray &late, const QByteArray &answer) {
                              return Chunks{{0, late + answer}};
                          }}),
    [](const ::testing::TestParamInfo<LateRawAnswerCase> &info) { return std::string(info.param.name); });

// The line cannot be cleared after a given-up raw request: the instrument answers nothing.
// The next raw request is never sent, and the link says why.
TEST_F(LinkHarness, RawRequestAfterAGivenUpOneIsNotSentWhenNothingAnswers)
{
    connectInstrument();
    engine->setTimeout(1);
    engine->setRetry(0);
    CollectingReceiver receiver(*engine, 2048);
    engine->setBinaryReceiver(&receiver);
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0002")));
    EXPECT_FALSE(engine->lineNotCleared());
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000800,0002")));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_TRUE(engine->lineNotCleared());
    EXPECT_EQ(instrument.heard, (QList<QByteArray>{"DL,R,000000,0002", Poll}));
    EXPECT_EQ(logCount("<<< No answer to the poll that clears the line: the request is not sent >>>"), 1);
}

// The poll that clears the line goes out once, whatever the retries: an answer to a second
// poll could come after the first one's and reach the request. The link waits for its answer
// as long as its tries would last, and sends the request when the answer comes within them.
struct ClearingPollCase {
    const char *name;
    int16_t retries;
    int answerAfterTicks; // when the instrument answers the poll; -1: never
    bool nextIsRaw;       // the request after the given-up one: raw, or a text command
};

void PrintTo(const ClearingPollCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClearingPoll : public LinkHarness, public ::testing::WithParamInterface<ClearingPollCase> {};

TEST_P(ClearingPoll, IsSentOnce)
{
    const ClearingPollCase &c = GetParam();
    connectInstrument();
    engine->setTimeout(1);
    engine->setRetry(c.retries);
    CollectingReceiver given(*engine, 2048);
    engine->setBinaryReceiver(&given);
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0002")));

    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) {
        const QList<QByteArray> own = FakeInstrument::standardAnswer(command, frame);
        if (command.startsWith("DL,R,"))
            return QList<QByteArray>{QByteArray(2048, 'n')};
        if (command == Poll && c.answerAfterTicks >= 0)
            instrument.outbox.append({tickNo + c.answerAfterTicks, own.value(0)});
        return command == Poll ? QList<QByteArray>{} : own;
    };
    CollectingReceiver next(*engine, 2048);
    engine->setBinaryReceiver(&next);
    const QByteArray command = c.nextIsRaw ? QByteArray("DL,R,000800,0002") : QByteArray("VP,R,");
    const bool answered = c.nextIsRaw ? engine->requestFrame(TransferStatus::Binary, CommandFrame::make(command))
                                      : engine->request(TransferStatus::AwaitRead, command);
    const bool pollAnswered = c.answerAfterTicks >= 0;
    EXPECT_EQ(answered, pollAnswered);
    EXPECT_EQ(engine->lineNotCleared(), !pollAnswered);
    QList<QByteArray> heard{"DL,R,000000,0002", Poll};
    if (pollAnswered)
        heard << command;
    EXPECT_EQ(instrument.heard, heard);
    // Nothing goes out after the request either, however long the line stays quiet.
    tick(100);
    EXPECT_EQ(instrument.heard, heard);
}

INSTANTIATE_TEST_SUITE_P(
    Retries, ClearingPoll,
    ::testing::Values(ClearingPollCase{"OneUnanswered", 1, -1, true},
                      ClearingPollCase{"ThreeUnanswered", 3, -1, true},
                      ClearingPollCase{"ThreeUnansweredBeforeATextCommand", 3, -1, false},
                      // Answered after the poll's first time-out (ten ticks), inside its tries.
                      ClearingPollCase{"ThreeAnsweredAfterATimeOut", 3, 15, true},
                      ClearingPollCase{"ThreeAnsweredAfterATimeOutBeforeATextCommand", 3, 15, false}),
    [](const ::testing::TestParamInfo<ClearingPollCase> &info) { return std::string(info.param.name); });

// After a request that could not clear the line, a request refused for another reason says
// that reason: the link does not go on saying that the line was not cleared.
struct RefusedRequestCase {
    const char *name;
    // Sets up the refusal inside the operation the request belongs to.
    std::function<void(LinkHarness &)> refuse;
    int status; // the Status the refused request leaves
};

void PrintTo(const RefusedRequestCase &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedAfterALineNotCleared : public LinkHarness,
                                    public ::testing::WithParamInterface<RefusedRequestCase> {};

TEST_P(RefusedAfterALineNotCleared, IsNotSaidToBeALineNotCleared)
{
    const RefusedRequestCase &c = GetParam();
    connectInstrument();
    engine->setTimeout(1);
    engine->setRetry(0);
    CollectingReceiver receiver(*engine, 2048);
    engine->setBinaryReceiver(&receiver);
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0002")));
    EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000800,0002")));
    ASSERT_TRUE(engine->lineNotCleared());

    const qsizetype heardBefore = instrument.heard.size();
    {
        LinkEngine::Operation op(*engine);
        c.refuse(*this);
        EXPECT_FALSE(engine->requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,001000,0002")));
    }
    EXPECT_EQ(engine->Status(), c.status);
    EXPECT_FALSE(engine->lineNotCleared());
    EXPECT_EQ(instrument.heard.size(), heardBefore) << "the refused request sent nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedAfterALineNotCleared,
    ::testing::Values(RefusedRequestCase{"LinkClockStopped",
                                         [](LinkHarness &h) { h.engine->setClockRunning(false); },
                                         TransferStatus::Failure},
                      RefusedRequestCase{"Cancelled", [](LinkHarness &h) { h.engine->setCancel(true); },
                                         TransferStatus::Cancelled},
                      // The instrument went away while the operation held the link.
                      RefusedRequestCase{"OperationBrokenOff",
                                         [](LinkHarness &h) {
                                             h.transport.lines().setBoth(false);
                                             h.tick();
                                         },
                                         TransferStatus::Failure}),
    [](const ::testing::TestParamInfo<RefusedRequestCase> &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ line changes

TEST_F(LinkHarness, DetachMidCommandFailsTheCommand)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    int rounds = 0;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitWrite, "XW,W,1", [&] {
        if (++rounds == 5)
            transport.lines().setBoth(false);
    }));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(engine->LinkState(), LinkStates::NoLink);
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("OnDisconnect")});
}

TEST_F(LinkHarness, DetachWhileIdleRaisesOnDisconnect)
{
    connectInstrument();
    transport.lines().setBoth(false);
    tick();
    EXPECT_EQ(engine->LinkState(), LinkStates::NoLink);
    EXPECT_EQ(engine->Status(), TransferStatus::Success);
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("OnDisconnect")});
    // Back again: a new connection round.
    transport.lines().setBoth(true);
    tick(112);
    EXPECT_TRUE(engine->Connected());
}

TEST_F(LinkHarness, DetachBeforeTheConnectDelayEndedStopsIt)
{
    ASSERT_TRUE(transport.open());
    transport.lines().setBoth(true);
    engine->portOpened();
    tick(50);
    transport.lines().setBoth(false);
    tick(300);
    EXPECT_TRUE(instrument.heard.isEmpty());
    EXPECT_TRUE(events.texts().filter(QStringLiteral("AlarmMessage")).isEmpty());
}

TEST_F(LinkHarness, LineBlipDuringAnOperationFailsItCleanly)
{
    connectInstrument();
    LinkEngine::Operation op(*engine);
    ASSERT_TRUE(op);
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    // One line drops while the other stays: the link starts a new connection round 10 s
    // later, in the middle of the operation's pause.
    transport.lines().set(ModemLines::Dsr);
    EXPECT_FALSE(engine->waitTicks(150));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    // The operation sends nothing more; its next step fails at once.
    const int heard = static_cast<int>(instrument.heard.size());
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "IN,R,"));
    EXPECT_EQ(instrument.heard.size(), heard);
    EXPECT_EQ(instrument.count("IN,R,"), 0);
}

TEST_F(LinkHarness, LineBlipDuringACommandFailsItAndReconnects)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &command, const QByteArray &frame) -> QList<QByteArray> {
        if (command == Poll)
            return FakeInstrument::standardAnswer(command, frame);
        return {};
    };
    int rounds = 0;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        ++rounds;
        if (rounds == 3)
            transport.lines().setBoth(false);
        if (rounds == 4)
            transport.lines().setBoth(true);
    }));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    tick(120);
    EXPECT_TRUE(engine->Connected());
}

TEST_F(LinkHarness, LostDeviceFailsAndDisconnects)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    int rounds = 0;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        if (++rounds == 2) {
            transport.raise(Transport::DeviceLost, QStringLiteral("No such device"));
            transport.close();
        }
    }));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(engine->LinkState(), LinkStates::NoLink);
    EXPECT_TRUE(events.texts().contains(QStringLiteral("OnDisconnect port lost")));
    EXPECT_TRUE(logLines().contains(QStringLiteral("<<< No such device >>>")));
}

TEST_F(LinkHarness, ClosingThePortBreaksOffTheOperation)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    int rounds = 0;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        if (++rounds == 2) {
            transport.close();
            engine->portClosed();
        }
    }));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
}

// ------------------------------------------------------------------ line and device errors

struct LineEventCase {
    const char *name;
    int event;
    bool connecting;
    int status;       // status after the event (from 6)
    QString logStart; // "" : no log line
};

class LinkLineEvents : public LinkHarness, public ::testing::WithParamInterface<LineEventCase> {};

TEST_P(LinkLineEvents, SetTheStatusAndLog)
{
    const LineEventCase &c = GetParam();
    ASSERT_TRUE(transport.open());
    if (c.connecting) {
        transport.lines().setBoth(true);
        engine->portOpened();
        tick(100);
        ASSERT_EQ(engine->LinkState(), LinkStates::Connecting);
    }
    engine->setStatus(TransferStatus::Success);
    const int before = static_cast<int>(logLines().size());
    transport.raise(c.event);
    EXPECT_EQ(engine->Status(), c.status);
    const QStringList lines = logLines().mid(before);
    if (c.logStart.isEmpty()) {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
    } else {
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(c.logStart)) << lines.first().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, LinkLineEvents,
    ::testing::Values(
        LineEventCase{"break", Transport::Break, false, 6, QStringLiteral("Break Signal Found. Date = ")},
        LineEventCase{"framing", Transport::FramingError, false, 7, QStringLiteral("Flame Error. Date = ")},
        LineEventCase{"overrun", Transport::Overrun, false, 7, QStringLiteral("Port Over Run. Date = ")},
        LineEventCase{"overflow", Transport::ReceiveOverflow, false, 7,
                      QStringLiteral("Receive Buffer Over Flow. Date = ")},
        LineEventCase{"parity", Transport::ParityError, false, 7, QStringLiteral("Parity Error. Date = ")},
        // Send-buffer and device errors are failures, not successes.
        LineEventCase{"send_buffer_full", Transport::SendBufferFull, false, 7,
                      QStringLiteral("Send Buffer Over Flow. Date = ")},
        LineEventCase{"device_error", Transport::DeviceError, false, 7,
                      QStringLiteral("Device Control Memory Error. Date = ")},
        LineEventCase{"send_buffer_full_while_connecting", Transport::SendBufferFull, true, 6, QString()},
        LineEventCase{"unknown_code", 999, false, 6, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkHarness, LineEventsOfAClosedPortAreIgnored)
{
    engine->setStatus(TransferStatus::Success);
    transport.raise(Transport::FramingError);
    engine->lineEvent(Transport::FramingError);
    EXPECT_EQ(engine->Status(), TransferStatus::Success);
}

TEST_F(LinkHarness, RefusedWriteFailsTheCommandAtOnce)
{
    connectInstrument();
    transport.failWrites(true);
    const int start = tickNo;
    EXPECT_FALSE(engine->request(TransferStatus::AwaitWrite, "XW,W,1"));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(tickNo, start);
    EXPECT_EQ(logLines().filter(QStringLiteral("<<< Send error: Write refused >>>")).size(), 1);
}

// ------------------------------------------------------------------ receive buffer

TEST_F(LinkHarness, EndlessTextWithoutTerminatorIsCappedAndCountsAsARejectedReply)
{
    connectInstrument();
    int n = 0;
    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) -> QList<QByteArray> {
        if (n++ == 0) {
            QList<QByteArray> chunks;
            for (int i = 0; i < 40; ++i)
                chunks << QByteArray(1000, 'x');
            return chunks;
        }
        return FakeInstrument::standardAnswer(command, frame);
    };
    int largest = 0;
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        largest = std::max(largest, static_cast<int>(engine->ReceiveText().size()));
    }));
    EXPECT_LE(largest, FrameCutter::DefaultCapacity + 1000);
    EXPECT_EQ(instrument.count("VP,R,"), 2);
    EXPECT_EQ(logLines().filter(QStringLiteral("<<< Receive buffer overflow")).size(), 1);
}

// ------------------------------------------------------------------ replies to other commands

// A reply ends only the exchange of its own command. A sound reply to another command (a
// late answer to an earlier one, the answer to a live-reading poll) is dropped: it must
// neither end the exchange under way as a success nor cost it a retry.
TEST_F(LinkHarness, ReplyToAnotherCommandDoesNotEndTheExchange)
{
    connectInstrument();
    decoder.acceptAny = true;
    engine->setTimeout(1);
    engine->setRetry(1);
    instrument.answer = [](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
        if (command.startsWith("XW,W,"))
            return {CommandFrame::make("DN,R,0000,0000,0000,0000,0000,0000,0000")};
        return {};
    };
    EXPECT_FALSE(engine->request(TransferStatus::AwaitWrite, "XW,W,1"));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(instrument.count("XW,W,1"), 2); // resent once on its time-out, not on the stray replies
    EXPECT_EQ(logLines().filter(QStringLiteral("<<< Reply to another command: DN >>>")).size(), 2);
}

TEST_F(LinkHarness, SlowInstrumentsLateRepliesDoNotConfirmTheNextCommands)
{
    connectInstrument();
    decoder.acceptAny = true;
    engine->setTimeout(3);
    // Every answer comes 3.5 s late: each command is resent once and answered twice.
    instrument.delayTicks = 35;
    instrument.answer = [](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
        return {CommandFrame::make(command)};
    };
    const QList<QByteArray> commands{"XW,W,1", "AP,W,2", "XL,W,0"};
    for (const QByteArray &command : commands) {
        ASSERT_TRUE(engine->request(TransferStatus::AwaitWrite, command));
        // Confirmed by its own answer: no sooner than the delay after its first send.
        const int sent = instrument.heardAt.at(instrument.heard.indexOf(command));
        EXPECT_GE(tickNo - sent, 35) << command.constData();
    }
}

// A run of commands with the same code, one list entry each: every answer comes 3.5 s late,
// so each entry is resent once and answered twice. The second answer to one entry must not
// confirm the next entry.
TEST_F(LinkHarness, LateSecondAnswerToAnEntryDoesNotConfirmTheNextEntry)
{
    connectInstrument();
    decoder.acceptAny = true;
    engine->setTimeout(3);
    instrument.delayTicks = 35;
    instrument.answer = [](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
        return {CommandFrame::make(command + ",Conversion gas,C,0064")};
    };
    const QList<QByteArray> entries{"LB,R,00", "LB,R,01", "LB,R,02"};
    for (const QByteArray &command : entries) {
        ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, command));
        const int sent = instrument.heardAt.at(instrument.heard.indexOf(command));
        EXPECT_GE(tickNo - sent, 35) << command.constData() << ": confirmed before its own answer came";
    }
    EXPECT_GE(logLines().filter(QStringLiteral("<<< Reply to another entry: LB,R,00 >>>")).size(), 1);
}

struct EntryCase {
    const char *sent;
    const char *reply;
    bool answers;
};

class LinkEntryMatch : public LinkHarness, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(LinkEntryMatch, ReplyEndsTheExchangeOnlyForItsOwnEntry)
{
    const EntryCase &c = GetParam();
    connectInstrument();
    decoder.acceptAny = true;
    engine->setTimeout(1);
    engine->setRetry(0);
    const QByteArray reply = c.reply;
    instrument.answer = [reply](const QByteArray &, const QByteArray &) {
        return QList<QByteArray>{CommandFrame::make(reply)};
    };
    EXPECT_EQ(engine->request(TransferStatus::AwaitRead, c.sent), c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LinkEntryMatch,
    ::testing::Values(EntryCase{"LB,R,01", "LB,R,01,gas,C,0064", true}, EntryCase{"LB,R,01", "LB,R,00,gas,C,0064", false},
                      EntryCase{"LA,R,0A", "LA,R,0a,000A", true}, EntryCase{"G1,R,3", "G1,R,03,name", true},
                      EntryCase{"XS,R,FF", "XS,R,00,A,B", false}, EntryCase{"LB,W,02,gas", "LB,W,02,gas", true},
                      EntryCase{"LS,W,02,gas", "LS,W,03,gas", false},
                      // A marker names no entry; a command without entries compares codes only.
                      EntryCase{"G1,R,2", "G1,R,\x15", true}, EntryCase{"XW,W,1", "XW,W,2", true}),
    [](const ::testing::TestParamInfo<EntryCase> &info) { return "Case" + std::to_string(info.index); });

// A frame that arrives when no exchange waits (after a time-out) changes nothing: not the
// Status, not what was stored. Live readings are still taken.
TEST_F(LinkHarness, StrayFrameWithNoExchangeWaitingChangesNothing)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &, const QByteArray &) { return QList<QByteArray>{}; };
    engine->setTimeout(1);
    engine->setRetry(0);
    EXPECT_FALSE(engine->request(TransferStatus::AwaitRead, "UL,R,"));
    ASSERT_EQ(engine->Status(), TransferStatus::Failure);
    const int calls = decoder.calls;
    transport.inject(CommandFrame::make("UL,R,3"));
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    EXPECT_EQ(decoder.calls, calls);
    EXPECT_EQ(logCount(QStringLiteral("<<< Reply with no command waiting: UL >>>")), 1);
    transport.inject(CommandFrame::make("DN,R,0000,0000,0000,0000,0000,0000,0000"));
    EXPECT_EQ(decoder.calls, calls + 1);
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
}

// A send held back on a line that never goes quiet fails once its guard delay and as long
// as its tries would have lasted have passed; it never goes out.
TEST_F(LinkHarness, HeldBackSendOnALineThatNeverGoesQuietFails)
{
    connectInstrument();
    engine->setTimeout(1);
    engine->setRetry(2);
    engine->setDelay(0.5); // 5 ticks; a byte comes every tick
    transport.inject("x");
    engine->setStatus(TransferStatus::AwaitWrite);
    engine->DataSend(CommandFrame::make("BP,W,1"), true);
    ASSERT_TRUE(engine->sendDeferred());
    int ticks = 0;
    while (engine->Status() == TransferStatus::AwaitWrite && ticks < 1000) {
        transport.inject("x");
        tick();
        ++ticks;
    }
    EXPECT_EQ(engine->Status(), TransferStatus::Failure);
    // 5 ticks of guard delay and three tries of 11 ticks.
    EXPECT_GE(ticks, 38);
    EXPECT_LE(ticks, 40);
    EXPECT_EQ(instrument.count("BP,W,1"), 0);
    EXPECT_EQ(logCount(QStringLiteral("<<< Send given up: the line never went quiet >>>")), 1);
}

// ------------------------------------------------------------------ one operation at a time

TEST_F(LinkHarness, SecondExchangeWhileOneWaitsFails)
{
    connectInstrument();
    instrument.delayTicks = 3;
    bool inner = true;
    bool tried = false;
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,", [&] {
        if (!tried) {
            tried = true;
            inner = engine->request(TransferStatus::AwaitWrite, "XW,W,1");
        }
    }));
    EXPECT_TRUE(tried);
    EXPECT_FALSE(inner);
    EXPECT_EQ(instrument.count("XW,W,1"), 0);
    EXPECT_EQ(engine->Status(), TransferStatus::Success);
}

TEST_F(LinkHarness, SecondOperationWhileOneIsHeldFails)
{
    LinkEngine::Operation first(*engine);
    EXPECT_TRUE(first);
    EXPECT_TRUE(engine->busy());
    {
        LinkEngine::Operation second(*engine);
        EXPECT_FALSE(second);
    }
    EXPECT_TRUE(engine->busy());
}

// ------------------------------------------------------------------ serial log

TEST_F(LinkHarness, LogsSentAndReceivedFramesInPrintableForm)
{
    connectInstrument();
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("> : [STX]0000VP,R,[ETX]EB[EOT]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("< : ") + CommandFrame::printable(CommandFrame::make("VP,R,1,2,3"))));
}

TEST_F(LinkHarness, PasswordNeverReachesTheLog)
{
    connectInstrument();
    instrument.answer = [](const QByteArray &command, const QByteArray &) -> QList<QByteArray> {
        if (command.startsWith("AQ,R,"))
            return {CommandFrame::make("AQ,R,5731")};
        return {CommandFrame::make(command)}; // echo
    };
    ASSERT_TRUE(engine->request(TransferStatus::AwaitWrite, "AQ,W,2468"));
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "AQ,R,"));
    const QString all = logLines().join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("2468")));
    EXPECT_FALSE(all.contains(QStringLiteral("5731")));
    EXPECT_TRUE(all.contains(QStringLiteral("AQ,W,****")));
}

TEST_F(LinkHarness, RejectedFramesAreLoggedWithTheReason)
{
    connectInstrument();
    int n = 0;
    instrument.answer = [&](const QByteArray &command, const QByteArray &frame) -> QList<QByteArray> {
        switch (n++) {
        case 0: return {QByteArray("\x02" "0000VP,R,1\x03" "00\x04")};
        case 1: return {QByteArray("\x02" "0000VP,R\x03" "17\x04")}; // 13 characters
        default: return FakeInstrument::standardAnswer(command, frame);
        }
    };
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(logCount(QStringLiteral("<<< Check SUM error >>>")), 1);
    EXPECT_EQ(logCount(QStringLiteral("<<< Format error >>>")), 1);
    EXPECT_EQ(instrument.count("VP,R,"), 3);
}

// ------------------------------------------------------------------ other members

TEST_F(LinkHarness, ResetAndDisConnect)
{
    connectInstrument();
    ASSERT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_FALSE(engine->DisConnect());
    EXPECT_EQ(engine->Status(), TransferStatus::Finished);
    engine->Reset();
    EXPECT_EQ(engine->Status(), TransferStatus::Idle);
    EXPECT_EQ(engine->LinkState(), LinkStates::NoLink);
    EXPECT_TRUE(engine->LastFrame().isEmpty());
    EXPECT_EQ(irda.restartCount(), 1);
}

TEST_F(LinkHarness, TimeoutIsKeptInTicks)
{
    engine->setTimeout(3);
    EXPECT_EQ(engine->TimeoutTicks(), 30);
    EXPECT_EQ(engine->Timeout(), 3);
}

TEST_F(LinkHarness, IrdaKeepAliveEvery31TicksUnlessSerialOnly)
{
    tick(30);
    EXPECT_EQ(irda.keepAliveCount(), 0);
    tick(32);
    EXPECT_EQ(irda.keepAliveCount(), 2);
    engine->setSerialComm(true);
    tick(100);
    EXPECT_EQ(irda.keepAliveCount(), 2);
}
