// The connection life cycle end to end: the real link on the serial transport (QSerialPort on
// a pseudo-terminal) with scripted modem lines, against the simulated instrument.

#include "PtyLinkFixture.h"
#include "clsInstrument.h"

using Kind = sim::FaultPlan::Kind;

namespace {

class LinkOnPty : public PtyLinkFixture
{
protected:
    int polls()
    {
        return int(heard().count(QStringLiteral("RC,R,      ")));
    }
};

// On the program's own 100 ms clock, as the only test of the real link that is; the
// connection's poll runs in no operation, so no wall-clock bound of a wait is met.
TEST_F(LinkOnPty, AttachStartsPollingAndTheNamedReplyConnects)
{
    tickLength = LinkClock::TickMs;
    programClock = true;
    start(false);
    spinTicks(5);
    EXPECT_EQ(polls(), 0) << "nothing is polled while no instrument is attached";
    EXPECT_EQ(link->LinkState(), LinkStates::NoLink);

    port->lines().setBoth(true);
    ASSERT_TRUE(spinUntil([this] { return connects > 0; }));
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(link->Connected());
    EXPECT_EQ(polls(), 1);
    EXPECT_TRUE(alarms.isEmpty());
    const QString log = serialLog();
    EXPECT_TRUE(log.contains("QUARDO ...Conneted. Date = "));
    EXPECT_TRUE(log.contains("---StartUp Connect Sequence Started---"));
    EXPECT_TRUE(log.contains("---StartUp Connect Sequence Finished---"));
    EXPECT_TRUE(log.contains("> : [STX]0000RC,R,      [ETX]"));
}

// An instrument that never answers, or answers without naming the product: polling gives up
// with AlarmMessage and the link stays down.
struct NoLinkCase {
    const char *name;
    Kind kind;
};

class LinkOnPtyNoLink : public LinkOnPty, public ::testing::WithParamInterface<NoLinkCase>
{
};

TEST_P(LinkOnPtyNoLink, PollingGivesUpWithAnAlarm)
{
    plan([](sim::FaultPlan &p) { p.add(GetParam().kind, QStringLiteral("RC,R"), -1); });
    start();
    ASSERT_TRUE(spinUntil([this] { return !alarms.isEmpty(); }));
    EXPECT_EQ(alarms.size(), 1);
    EXPECT_TRUE(alarms[0].startsWith(QStringLiteral("QUARDO No Response. Check Port,Cable And Power.")))
        << alarms[0].toStdString();
    EXPECT_EQ(connects, 0);
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(link->LinkState(), LinkStates::NoLink);
    EXPECT_GE(polls(), link->Retry());
    // Polling stays given up until the next attach.
    const int heardThen = polls();
    spinTicks(25);
    EXPECT_EQ(polls(), heardThen);
    EXPECT_EQ(connects, 0);
}

const NoLinkCase NoLinkCases[] = {
    {"NoAnswer", Kind::Silence},
    {"NoProductName", Kind::NoProductName},
};

INSTANTIATE_TEST_SUITE_P(Instruments, LinkOnPtyNoLink, ::testing::ValuesIn(NoLinkCases),
                         [](const ::testing::TestParamInfo<NoLinkCase> &info) { return info.param.name; });

TEST_F(LinkOnPty, DetachEndsTheLinkWithOnDisconnect)
{
    connectLink();
    port->lines().setBoth(false);
    ASSERT_TRUE(spinUntil([this] { return disconnects > 0; }));
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(link->LinkState(), LinkStates::NoLink);
    EXPECT_EQ(connects, 1);

    // Attached again: a new connection round.
    port->lines().setBoth(true);
    ASSERT_TRUE(spinUntil([this] { return connects == 2; }));
}

TEST_F(LinkOnPty, InstrumentGoingAwayDuringAReadFailsTheReadAndDisconnects)
{
    connectLink();
    plan([](sim::FaultPlan &p) { p.detachAfter(6, QStringLiteral("VP,R")); });
    clsInstrument record;
    EXPECT_FALSE(link->GetRomNo(&record));
    ASSERT_TRUE(spinUntil([this] { return disconnects > 0; }));
    EXPECT_EQ(link->LinkState(), LinkStates::NoLink);
    EXPECT_NE(link->Status(), TransferStatus::Success);
}

} // namespace
