// Calibration, maintenance and live readings end to end: the link's public members against
// the simulated instrument on a pseudo-terminal, in real time at a fast link clock.

#include "MaintenanceCommands.h"
#include "PtyLinkFixture.h"
#include "clsInstrument.h"

using Kind = sim::FaultPlan::Kind;

namespace {

class MaintenanceOnPty : public PtyLinkFixture
{
};

class CalibrationOnPty : public MaintenanceOnPty, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CalibrationOnPty, TwoBusyRepliesThenTheResult)
{
    const bool span = GetParam();
    state.setBusyReplies(2);
    state.setZeroResult({"1", "1", "0", "1", "2", "0", "0"});
    state.setSpanResult({"1", "1", "0", "1", "2", "0", "0"});
    connectLink();
    const QString flags = QStringLiteral("1101000,0032,00FA,0000,0064,0000,0000,0000");
    ASSERT_TRUE(span ? link->SpanCal(flags) : link->ZeroCal(flags));
    const QString start = span ? "S2,W," + flags : QStringLiteral("SZ,W,");
    const QString poll = span ? QStringLiteral("S2,C,") : QStringLiteral("SZ,C,");
    EXPECT_EQ(heard(), (QStringList{start, poll, poll, poll}));
    const int16_t expected[] = {1, 1, 0, 1, 2, 0, 0};
    for (int16_t i = 0; i < 7; ++i)
        EXPECT_EQ(span ? link->SpanStatus(i) : link->ZeroStatus(i), expected[i]) << "channel " << i;
    EXPECT_EQ(link->ZeroStatus(7), -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalibrationOnPty, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Span" : "Zero"; });

TEST_F(MaintenanceOnPty, EndlessBusyEndsByTheDeadline)
{
    connectLink();
    // Polls follow pauses of 2 s: the deadline falls short of the second poll's 4 s of
    // pauses, with room for a first reply held back on a busy machine.
    link->maintenance().setBusyLimitTicks(39);
    plan([](sim::FaultPlan &p) { p.add(Kind::EndlessBusy, "SZ,C", -1); });
    EXPECT_FALSE(link->ZeroCal("1111111"));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    EXPECT_EQ(heard().count("SZ,C,"), 2);
    EXPECT_TRUE(serialLog().contains("<<< Instrument still busy after"));
    // The link is free for the next command.
    EXPECT_TRUE(link->SetPump(true));
}

TEST_F(MaintenanceOnPty, EraseWaitsForTheReadyInstrument)
{
    state.setBusyReplies(1);
    state.memory().replace(0x000100, 4, "DATA");
    connectLink();
    ASSERT_TRUE(link->BodyDataClear());
    EXPECT_EQ(heard(), (QStringList{"XC,E,", "BP,R,", "BP,R,"}));
    const QByteArray erased =
        instrument.withModel([](sim::InstrumentModel &m) { return m.state().memory().mid(0x000100, 4); });
    EXPECT_EQ(erased, QByteArray(4, char(0xFF)));
    const QString log = serialLog();
    EXPECT_TRUE(log.contains("--- Data Remove Start Sequence---"));
    EXPECT_TRUE(log.contains("--- Data Remove Finished---."));
}

class PowerOffOnPty : public MaintenanceOnPty, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PowerOffOnPty, ReportsTheAnswerAndLeavesTheLinkReset)
{
    const bool answered = GetParam();
    connectLink();
    if (!answered) {
        link->setTimeout(1);
        link->setRetry(1);
        plan([](sim::FaultPlan &p) { p.silence(-1, "RO,W"); });
    }
    EXPECT_EQ(link->BodyPowerOff(), answered);
    EXPECT_FALSE(link->PortOpen()) << "the host reopens the port";
    EXPECT_EQ(link->LinkState(), LinkStates::NoLink);
    EXPECT_EQ(link->Status(), TransferStatus::Idle);
    EXPECT_EQ(heard().count("RO,W,"), answered ? 1 : 2);
    const bool poweredOn = instrument.withModel([](sim::InstrumentModel &m) { return m.poweredOn(); });
    EXPECT_EQ(poweredOn, !answered);
    const QString log = serialLog();
    EXPECT_TRUE(log.contains("---Auto Power OFF Start Sequence---."));
    EXPECT_TRUE(log.contains("---Auto Power OFF Finished---."));

    // The reset link connects again once the host reopens the port.
    instrument.withModel([](sim::InstrumentModel &m) {
        m.powerOn();
        return 0;
    });
    ASSERT_TRUE(link->setPortOpen(true));
    port->lines().setBoth(true);
    ASSERT_TRUE(spinUntil([this] { return connects == 2; }));
    EXPECT_TRUE(link->SetPump(false));
}

INSTANTIATE_TEST_SUITE_P(Answers, PowerOffOnPty, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Answered" : "Unanswered";
                         });

TEST_F(MaintenanceOnPty, LiveReadingsArriveAsDensty)
{
    state.setFields("DN,R,", {"00FA", "0064", "DDDD", "0000", "0000", "0000", "0001"});
    connectLink();
    clsInstrument record;
    link->setInstrument(&record);
    QList<QList<float>> readings;
    QObject::connect(link.get(), &uclPlif::Densty,
                     [&](float a, float b, float c, float d, float e, float f, float g) {
                         readings.append({a, b, c, d, e, f, g});
                     });
    // The polls the link sent, counted as it sends them: on a busy machine a poll sent and
    // given up before the stop may reach the instrument only after it.
    const auto polls = [this] { return serialLog().count(QStringLiteral("> : [STX]0000DN,R,[ETX]")); };
    link->setRunDensty(true);
    ASSERT_TRUE(spinUntil([&] { return readings.size() >= 2; }));
    link->setRunDensty(false);
    EXPECT_FALSE(link->RunDensty());
    EXPECT_EQ(readings[0], (QList<float>{250, 100, -121, 0, 0, 0, 1}));
    const qsizetype pollsAtTheStop = polls();
    EXPECT_GE(pollsAtTheStop, 2);
    spinTicks(15);
    EXPECT_EQ(polls(), pollsAtTheStop) << "no poll after the stop";
}

} // namespace
