// Calibration, maintenance commands and the live-reading poll against the simulated
// instrument in virtual time.

#include "MaintenanceCommands.h"
#include "VirtualLinkFixture.h"

using Kind = sim::FaultPlan::Kind;
using vlink::VirtualLink;

namespace {

// Fixture shared by every test here: it adds the live-reading poll and the command set on top of
// the virtual link, so that calibration, maintenance and live readings all run against the same
// engine, decoder and ports.
class Maintenance : public VirtualLink
{
protected:
    // Connects the poll in both directions. The virtual clock holds a pointer to the poll, and the
    // poll switches the clock's timer through the lambda. The commands get the same poll so that a
    // command can wait for an open live request, as
    // OpenLiveRequestEndsBeforeTheNextCommandOrTheStop checks.
    void SetUp() override
    {
        VirtualLink::SetUp();
        time.poll = &live;
        live.setTimerSwitch([this](bool on) { time.switchTimer(on); });
        commands.setLiveReadingPoll(&live);
    }

    // Built from the base fixture's engine. It is declared before the command set, which makes it
    // exist by the time SetUp hands it over.
    LiveReadingPoll live{engine};
    MaintenanceCommands commands{engine, decoder, transport, irda};
};

// ---------------------------------------------------------------- calibration

struct CalibrationCase {
    // Becomes the test-name suffix through the INSTANTIATE lambda.
    const char *name;
    // Chooses SpanCal over ZeroCal in run(), and SpanStatus over ZeroStatus in digit().
    bool span;
    QString flags;
    // The exact text of the expected start command. For span it includes the flags; for zero it
    // does not.
    QString start;
    // The result poll that repeats while the instrument replies busy.
    QString poll;
};

class Calibration : public Maintenance, public ::testing::WithParamInterface<CalibrationCase>
{
protected:
    bool run(const QString &flags)
    {
        // Dispatches to the sequence the case names, so each test below runs unchanged for zero
        // and span.
        return GetParam().span ? commands.SpanCal(flags) : commands.ZeroCal(flags);
    }
    // Per-channel result of the last calibration. The tests expect -1 for any channel outside 0 to
    // 6 and for a result that does not stand.
    int16_t digit(int16_t i) { return GetParam().span ? commands.SpanStatus(i) : commands.ZeroStatus(i); }
};

TEST_P(Calibration, WaitsOutTwoBusyRepliesThenReportsTheDigits)
{
    const CalibrationCase &c = GetParam();
    // Two busy replies and then the answer give the start command plus three polls.
    state().setBusyReplies(2);
    state().setZeroResult({"1", "0", "2", "0", "1", "9", "0"});
    state().setSpanResult({"1", "0", "2", "0", "1", "9", "0"});
    ASSERT_TRUE(run(c.flags));
    EXPECT_EQ(heard(), (QStringList{c.start, c.poll, c.poll, c.poll}));
    // spacing() lists the tick gaps between successive polls. Three polls give two gaps, and 20
    // ticks is 2 s.
    EXPECT_EQ(spacing(c.poll), (QList<int>{20, 20})) << "a result poll every 2 s";
    EXPECT_EQ(engine.Status(), TransferStatus::Success);
    const int16_t expected[] = {1, 0, 2, 0, 1, 9, 0};
    for (int16_t i = 0; i < 7; ++i)
        EXPECT_EQ(digit(i), expected[i]) << "channel " << i;
    // Channel 7 is one past the seven digits, so it reads -1 like channel -1.
    EXPECT_EQ(digit(7), -1);
    EXPECT_EQ(digit(-1), -1);
}

TEST_P(Calibration, FailureEndsTheSequenceAndLeavesNoOldResult)
{
    const CalibrationCase &c = GetParam();
    // A full result of an earlier calibration.
    decoder.setZeroResult("1111111");
    decoder.setSpanResult("1111111");

    // The start command refused: nothing is polled, the failure goes to the log.
    faults().add(Kind::Nak, c.start.left(4), -1);
    EXPECT_FALSE(run(c.flags));
    EXPECT_FALSE(heard().contains(c.poll));
    EXPECT_EQ(logCount("---Calibration Upload Failed---. Date = "), 1);
    EXPECT_EQ(digit(0), -1) << "the earlier result must not stand for this calibration";

    // A result with six fields is rejected; the link's retries run out.
    faults().clear();
    // Clears the instrument log, the serial log file and the busy count so that the counts below
    // see only the second attempt.
    instrument.model().clearLog();
    QFile::remove(SerialLog::path());
    state().setBusyReplies(0);
    state().setZeroResult({"1", "1", "1", "1", "1", "1"});
    state().setSpanResult({"1", "1", "1", "1", "1", "1"});
    EXPECT_FALSE(run(c.flags));
    // Each six-field reply is refused. The poll is therefore sent once and resent Retry times, and
    // each reply logs one response error.
    EXPECT_EQ(heard().count(c.poll), 1 + engine.Retry());
    EXPECT_EQ(engine.Status(), TransferStatus::Failure);
    EXPECT_EQ(logCount("<<< Response error >>>"), 1 + engine.Retry());
}

const CalibrationCase CalibrationCases[] = {
    // The zero command carries no channel flags.
    {"Zero", false, "1111111", "SZ,W,", "SZ,C,"},
    {"Span", true, "1010000,0032,0000,00FA,0000,0000,0000,0000", "S2,W,1010000,0032,0000,00FA,0000,0000,0000,0000",
     "S2,C,"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, Calibration, ::testing::ValuesIn(CalibrationCases),
                         [](const ::testing::TestParamInfo<CalibrationCase> &info) { return info.param.name; });

TEST_F(Maintenance, SpanFlagsAFrameCannotCarryAreRefusedUnsent)
{
    // A 0x04 byte and a carriage return inside the flags are both refused before anything is
    // written to the link, so heard() stays empty.
    EXPECT_FALSE(commands.SpanCal(QStringLiteral("1111111,00FA\x04")));
    EXPECT_FALSE(commands.SpanCal(QStringLiteral("1111111\r")));
    EXPECT_TRUE(heard().isEmpty());
}

// ---------------------------------------------------------------- busy deadline

struct BusyCase {
    const char *name;
    std::function<bool(MaintenanceCommands &)> run;
    QString poll;
    // Ticks between polls of this sequence: 20 (2 s) or 50 (5 s).
    int pause;
    // Empty for zero and span, whose own failure text is not checked here.
    QString failureLine; // the sequence's own failure text ("" for none)
};

class BusyDeadline : public Maintenance, public ::testing::WithParamInterface<BusyCase>
{
};

TEST_P(BusyDeadline, EndlessBusyEndsAsAFailureAtTheDeadline)
{
    const BusyCase &c = GetParam();
    const int limit = 100;
    // Shortens the busy deadline to 100 ticks so the test ends after a few polls.
    commands.setBusyLimitTicks(limit);
    faults().add(Kind::EndlessBusy, c.poll, -1);
    const int startTick = time.tick;
    EXPECT_FALSE(c.run(commands));
    EXPECT_EQ(engine.Status(), TransferStatus::Failure);
    // Every poll got an answer; polling stopped at the first one at or past the deadline.
    EXPECT_EQ(heard().count(c.poll), (limit + c.pause - 1) / c.pause);
    EXPECT_GE(time.tick - startTick, limit);
    // Allows up to one more pause plus 25 ticks of slack past the deadline.
    EXPECT_LT(time.tick - startTick, limit + c.pause + 25);
    EXPECT_EQ(logCount("<<< Instrument still busy after"), 1);
    if (!c.failureLine.isEmpty()) {
        // The sequence's own failure line must come after the busy line, not in its place.
        EXPECT_GT(logIndex(c.failureLine), logIndex("<<< Instrument still busy after"));
    }
    // The link is free again.
    EXPECT_FALSE(engine.busy());
}

const BusyCase BusyCases[] = {
    {"Zero", [](MaintenanceCommands &m) { return m.ZeroCal("1111111"); }, "SZ,C,", 20, ""},
    {"Span", [](MaintenanceCommands &m) { return m.SpanCal("1111111"); }, "S2,C,", 20, ""},
    {"Erase", [](MaintenanceCommands &m) { return m.BodyDataClear(); }, "BP,R,", 50, "--- Data Remove Failed---."},
    {"Factory", [](MaintenanceCommands &m) { return m.RestoreFactorySet(); }, "BP,R,", 20,
     "Restore Factory Settings ... Failed"},
    {"Default", [](MaintenanceCommands &m) { return m.DefaultInstrument(1); }, "UX,C,", 50, "DEFAULT failed"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, BusyDeadline, ::testing::ValuesIn(BusyCases),
                         [](const ::testing::TestParamInfo<BusyCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- cancel during a pause

struct PauseCancelCase {
    const char *name;
    std::function<bool(MaintenanceCommands &)> run;
    QString start;
};

class CancelDuringPause : public Maintenance, public ::testing::WithParamInterface<PauseCancelCase>
{
};

// The host cancels while the sequence pauses between the start command and its first poll:
// the sequence ends without polling, and the link's Status says cancelled, not success.
TEST_P(CancelDuringPause, EndsTheSequenceAsCancelled)
{
    const PauseCancelCase &c = GetParam();
    state().setBusyReplies(1);
    bool cancelled = false;
    // Fires on link activity. It cancels once, at tick 5, when only the start command has been
    // heard and it succeeded. That is inside the pause, before the first poll at tick 20 or 50.
    engine.setActivityHook([&] {
        if (!cancelled && heard().size() == 1 && engine.Status() == TransferStatus::Success && engine.TickCount() == 5) {
            cancelled = true;
            engine.setCancel(true);
        }
    });
    EXPECT_FALSE(c.run(commands));
    // Drops the hook, whose lambda captures the local 'cancelled' by reference, before the test's
    // locals go away.
    engine.setActivityHook({});
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(heard(), QStringList{c.start});
    EXPECT_EQ(engine.Status(), TransferStatus::Cancelled);
    EXPECT_FALSE(engine.busy());
}

const PauseCancelCase PauseCancelCases[] = {
    {"Zero", [](MaintenanceCommands &m) { return m.ZeroCal("1111111"); }, "SZ,W,"},
    {"Span", [](MaintenanceCommands &m) { return m.SpanCal("1111111"); }, "S2,W,1111111"},
    {"Erase", [](MaintenanceCommands &m) { return m.BodyDataClear(); }, "XC,E,"},
    {"Factory", [](MaintenanceCommands &m) { return m.RestoreFactorySet(); }, "UP,W,"},
    {"Default", [](MaintenanceCommands &m) { return m.DefaultInstrument(2); }, "UX,W,2"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, CancelDuringPause, ::testing::ValuesIn(PauseCancelCases),
                         [](const ::testing::TestParamInfo<PauseCancelCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- maintenance

TEST_F(Maintenance, EraseWaitsUntilTheInstrumentIsReady)
{
    // Marks the first four memory bytes so the erase can be seen to turn them into 0xFF.
    state().memory().replace(0, 4, "LOGS");
    state().setBusyReplies(3);
    ASSERT_TRUE(commands.BodyDataClear());
    // Three busy replies plus the ready one make four polls, spaced 5 s apart.
    EXPECT_EQ(heard(), (QStringList{"XC,E,", "BP,R,", "BP,R,", "BP,R,", "BP,R,"}));
    EXPECT_EQ(spacing("BP,R,"), (QList<int>{50, 50, 50}));
    EXPECT_EQ(state().memory().left(4), QByteArray(4, char(0xFF)));
    const int started = logIndex("--- Data Remove Start Sequence---");
    ASSERT_GE(started, 0);
    // The finish line must follow the start line, and no failure line may appear.
    EXPECT_GT(logIndex("--- Data Remove Finished---."), started);
    EXPECT_EQ(logIndex("--- Data Remove Failed---."), -1);
}

TEST_F(Maintenance, EraseRefusedPollsNothing)
{
    faults().add(Kind::Nak, "XC,E", -1);
    EXPECT_FALSE(commands.BodyDataClear());
    // The refused erase command is resent until the retries run out, and no readiness poll
    // follows.
    EXPECT_EQ(heard().count("XC,E,"), 1 + engine.Retry());
    EXPECT_FALSE(heard().contains("BP,R,"));
    EXPECT_GE(logIndex("--- Data Remove Failed---."), 0);
}

TEST_F(Maintenance, FactorySettingsPollReadinessAndSettle)
{
    state().setBusyReplies(1);
    const int startTick = time.tick;
    ASSERT_TRUE(commands.RestoreFactorySet());
    EXPECT_EQ(heard(), (QStringList{"UP,W,", "BP,R,", "BP,R,"}));
    EXPECT_EQ(spacing("BP,R,"), (QList<int>{20}));
    // 60 ticks are three 2 s waits: before the first poll, between the two polls, and the closing
    // wait.
    EXPECT_EQ(time.tick - startTick, 60) << "two 2 s polls and the closing 2 s";
    EXPECT_GE(logIndex("Restore Factory Settings ... Finished"), 0);

    instrument.model().clearLog();
    faults().add(Kind::Nak, "UP,W", -1);
    const int failedAt = time.tick;
    EXPECT_FALSE(commands.RestoreFactorySet());
    EXPECT_FALSE(heard().contains("BP,R,"));
    // A refused start still spends the closing 2 s, so at least 20 ticks pass.
    EXPECT_GE(time.tick - failedAt, 20) << "the closing 2 s come in every case";
    EXPECT_GE(logIndex("Restore Factory Settings ... Failed"), 0);
}

struct DefaultCase {
    int16_t code;
    // The code written in uppercase hex: 31 gives "1F", and -1 gives "FFFF" as a 16-bit value.
    QString start;
    // The status the instrument reports. "0" ends as finished and "3" as failed, according to the
    // cases below.
    QString status;
    bool result;
    QString line;
};

TEST_F(Maintenance, DefaultSettingsReportTheInstrumentsStatus)
{
    const DefaultCase cases[] = {
        {31, "UX,W,1F", "0", true, "DEFAULT finished"},
        {31, "UX,W,1F", "3", false, "DEFAULT failed"},
        {-1, "UX,W,FFFF", "0", true, "DEFAULT finished"},
    };
    for (const DefaultCase &c : cases) {
        SCOPED_TRACE(c.start.toStdString() + " status " + c.status.toStdString());
        // Each case clears the instrument log, the recorded hearing times and the serial log file,
        // so heard(), spacing() and logIndex() see that case alone.
        instrument.model().clearLog();
        time.heardAt.clear();
        QFile::remove(SerialLog::path());
        state().setBusyReplies(1);
        state().setDefaultStatus(c.status);
        EXPECT_EQ(commands.DefaultInstrument(c.code), c.result);
        EXPECT_EQ(heard(), (QStringList{c.start, "UX,C,", "UX,C,"}));
        EXPECT_EQ(spacing("UX,C,"), (QList<int>{50}));
        EXPECT_EQ(commands.DefaultStatus(), c.status);
        EXPECT_GE(logIndex(c.line), 0);
    }
}

TEST_F(Maintenance, PumpSwitchesOnAndOff)
{
    // Alternates on and off with the log cleared each round, so every round hears exactly one BP,W
    // command.
    for (const bool on : {true, false, true}) {
        instrument.model().clearLog();
        EXPECT_TRUE(commands.SetPump(on));
        EXPECT_EQ(heard(), QStringList{on ? "BP,W,1" : "BP,W,0"});
        EXPECT_EQ(state().pumpOn(), on);
    }
}

class PowerOff : public Maintenance, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PowerOff, ReportsTheAcknowledgementAndAlwaysResetsTheLink)
{
    const bool answered = GetParam();
    // With SerialComm on, the reset is expected to leave both the transport and the IrDA port
    // closed.
    engine.setSerialComm(true);
    if (!answered)
        faults().silence(-1, "RO,W");
    const int startTick = time.tick;
    EXPECT_EQ(commands.BodyPowerOff(), answered);
    EXPECT_EQ(heard().count("RO,W,"), answered ? 1 : 1 + engine.Retry());
    EXPECT_EQ(instrument.model().poweredOn(), !answered);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(irda.isOpen()) << "with SerialComm on both ports stay closed";
    // Whether or not the command was answered, the link ends reset: no link, Idle, not busy, and
    // at least 50 ticks (5 s) later.
    EXPECT_EQ(engine.LinkState(), LinkStates::NoLink);
    EXPECT_EQ(engine.Status(), TransferStatus::Idle);
    EXPECT_FALSE(engine.busy());
    EXPECT_GE(time.tick - startTick, 50);
    const int started = logIndex("---Auto Power OFF Start Sequence---.");
    ASSERT_GE(started, 0);
    EXPECT_GT(logIndex("---Auto Power OFF Finished---."), started);
    // The not-acknowledged warning appears only in the unanswered case.
    EXPECT_EQ(logIndex("<<< Power off not acknowledged") >= 0, !answered);
}

INSTANTIATE_TEST_SUITE_P(Answers, PowerOff, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Answered" : "Unanswered";
                         });

TEST_F(Maintenance, LatestCalibrationLandsInTheRecord)
{
    clsInstrument other;
    other.setMessageString("Reading calibration");
    // Points the decoder at the given record, then fills its calibration date and values from the
    // SO,R,0 reply. The record's message text is raised as one event and then cleared.
    ASSERT_TRUE(commands.GetLatestHistory(&other));
    EXPECT_EQ(heard(), QStringList{"SO,R,0"});
    EXPECT_EQ(decoder.Instrument(), &other);
    EXPECT_EQ(other.CalibDate(0), QDateTime(QDate(2024, 1, 15), QTime(9, 30), Qt::UTC));
    EXPECT_FLOAT_EQ(other.CalibAfter(1), 209.0f);
    EXPECT_EQ(events.inter, QStringList{"Reading calibration"});
    EXPECT_TRUE(other.MessageString().isEmpty());

    faults().add(Kind::Nak, "SO,R", -1);
    EXPECT_FALSE(commands.GetLatestHistory(&other));
    // A refused read returns false with the status Finished, and a null record is refused as well.
    EXPECT_EQ(engine.Status(), TransferStatus::Finished);
    EXPECT_FALSE(commands.GetLatestHistory(nullptr));
}

TEST_F(Maintenance, FactoryCalibrationValuesAreCheckedSlots)
{
    // Slots 0 to 4 are valid, and a slot never set reads 0. Index 5 and index -1 both throw
    // std::out_of_range.
    commands.setFactCal(4, 123456);
    EXPECT_EQ(commands.FactCal(4), 123456);
    EXPECT_EQ(commands.FactCal(0), 0);
    EXPECT_THROW(commands.FactCal(5), std::out_of_range);
    EXPECT_THROW(commands.setFactCal(-1, 1), std::out_of_range);
}

// ---------------------------------------------------------------- live readings

TEST_F(Maintenance, LiveReadingsRaiseDenstyOnceASecond)
{
    // "00FA" and "0064" are the hex fields that arrive as 250 and 100 in the first reading.
    state().setFields("DN,R,", {"00FA", "0064", "DDDD", "0000", "0000", "0000", "0001"});
    // Set to a nonzero value so the test can see that turning the poll on resets the tick count to
    // 0.
    engine.setTickCount(7);
    live.setRunDensty(true);
    EXPECT_TRUE(live.RunDensty());
    EXPECT_EQ(engine.TickCount(), 0) << "turning the poll on restarts the tick count";
    const int start = time.tick;
    // One request every 10 ticks: readings arrive at ticks 10 through 50, five in 55 ticks.
    time.run(55);
    ASSERT_EQ(events.readings.size(), 5);
    for (int i = 0; i < events.readings.size(); ++i)
        EXPECT_EQ(events.readings[i].tick, start + 10 * (i + 1));
    EXPECT_EQ(events.readings[0].values, (std::array<float, 7>{250, 100, -121, 0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(record.LimitValue(0), 250.0f);
    EXPECT_EQ(heard(), QStringList(5, "DN,R,"));

    // After the stop, 30 more ticks bring neither requests nor readings.
    live.setRunDensty(false);
    time.run(30);
    EXPECT_EQ(events.readings.size(), 5);
    EXPECT_EQ(heard().size(), 5);
}

TEST_F(Maintenance, LiveReadingsStartOnALinkWhoseConnectingPollWasAnsweredLate)
{
    // A poll answered after the poller gave up on it connects with the status left Idle.
    ASSERT_TRUE(engine.Connected());
    // Reproduces the state a late-answered connecting poll leaves: connected, with the status
    // still Idle.
    engine.setStatus(TransferStatus::Idle);
    state().setFields("DN,R,", {"00FA", "0064", "DDDD", "0000", "0000", "0000", "0001"});
    live.setRunDensty(true);
    time.run(21);
    EXPECT_EQ(heard(), QStringList(2, "DN,R,"));
    EXPECT_EQ(events.readings.size(), 2);
}

TEST_F(Maintenance, UnansweredLiveReadingTimesOutAndAsksAgainEveryTwoSeconds)
{
    // No request is ever answered. Each one waits out 2 s, logs a time-out, and then a new request
    // goes out, giving three in 61 ticks.
    faults().silence(-1, "DN,R");
    live.setRunDensty(true);
    time.run(61);
    EXPECT_EQ(heard(), QStringList(3, "DN,R,"));
    EXPECT_EQ(spacing("DN,R,"), (QList<int>{20, 20}));
    EXPECT_EQ(logCount("--- Current reading download time out.Date= "), 3);
    EXPECT_TRUE(events.readings.isEmpty());
}

TEST_F(Maintenance, LiveReadingsGoOnAfterARequestThatFailed)
{
    state().setFields("DN,R,", {"00FA", "0064", "DDDD", "0000", "0000", "0000", "0001"});
    // The first request and every resend of it get a damaged reply: the link gives it up.
    faults().add(Kind::BadChecksum, "DN,R", 1 + engine.Retry());
    live.setRunDensty(true);
    time.run(41);
    // Given up at once; the next tick logs it like a reading that never came, the one after
    // asks again.
    EXPECT_EQ(heard().count("DN,R,"), 1 + engine.Retry() + 2) << "the poll asks again afterwards";
    // mid(Retry) skips the resend gaps. The rest shows 20 ticks to the next request, one tick of
    // which logs the loss, and then the normal 10.
    EXPECT_EQ(spacing("DN,R,").mid(engine.Retry()), (QList<int>{20, 10}));
    EXPECT_EQ(logCount("--- Current reading download time out.Date= "), 1);
    EXPECT_EQ(events.readings.size(), 2);
}

TEST_F(Maintenance, NoLiveRequestInterleavesWithACalibration)
{
    live.setRunDensty(true);
    time.run(11); // one live reading
    state().setBusyReplies(2);
    ASSERT_TRUE(commands.ZeroCal("1111111"));
    time.run(20);
    // No DN,R appears between SZ,W and the last SZ,C. Live requests resume only after the
    // calibration ends.
    EXPECT_EQ(heard(), (QStringList{"DN,R,", "SZ,W,", "SZ,C,", "SZ,C,", "SZ,C,", "DN,R,", "DN,R,"}));
}

TEST_F(Maintenance, LiveReadingsGoOnAfterARefusedOrCancelledCommand)
{
    live.setRunDensty(true);
    time.run(11); // one live reading
    faults().add(Kind::Nak, "SZ,W", -1);
    ASSERT_FALSE(commands.ZeroCal("1111111"));
    // The failed command leaves the status Failure, and the poll must not take that as a reason to
    // stop.
    ASSERT_EQ(engine.Status(), TransferStatus::Failure);
    time.run(20);
    EXPECT_EQ(heard().mid(heard().size() - 2), (QStringList{"DN,R,", "DN,R,"})) << heard().join(u' ').toStdString();

    // A Cancelled status likewise leaves the poll running, at one request per 10 ticks.
    engine.setStatus(TransferStatus::Cancelled);
    const qsizetype before = heard().count("DN,R,");
    time.run(10);
    EXPECT_EQ(heard().count("DN,R,"), before + 1);
}

TEST_F(Maintenance, OpenLiveRequestEndsBeforeTheNextCommandOrTheStop)
{
    // The first live request goes unanswered; the link resends it after its time-out.
    faults().silence(1, "DN,R");
    live.setRunDensty(true);
    time.run(10);
    ASSERT_TRUE(live.requestOpen());
    ASSERT_TRUE(commands.SetPump(true));
    // The pump command goes out only after the resent live request was answered.
    EXPECT_EQ(heard(), (QStringList{"DN,R,", "DN,R,", "BP,W,1"}))
        << "the pump command waits until the live request was answered";
    EXPECT_EQ(events.readings.size(), 1);

    faults().silence(1, "DN,R");
    time.run(10);
    ASSERT_TRUE(live.requestOpen());
    // Stopping waits for the open request: the timer gives it up after its second.
    live.setRunDensty(false);
    EXPECT_FALSE(live.requestOpen());
    EXPECT_EQ(engine.Status(), TransferStatus::Finished);
    EXPECT_EQ(logCount("--- Current reading download time out.Date= "), 1);
    EXPECT_EQ(events.readings.size(), 1);
    const int heardBefore = int(heard().size());
    time.run(30);
    EXPECT_EQ(heard().size(), heardBefore);
}

} // namespace
