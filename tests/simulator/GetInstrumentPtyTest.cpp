// Reading an instrument's settings end to end: the real link (uclPlif, its serial
// transport, link clock and event-loop waits, the reply decoder) against the simulated
// instrument on a pseudo-terminal.

#include "../instrument/InstrumentTestSupport.h"
#include "PtyLinkFixture.h"
#include "SettingsReadFailures.h"
#include "TextPrinters.h"
#include "TransferStatus.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QTimer>

using InstrumentTest::raisedFlags;
using sim::InstrumentModel;
using sim::InstrumentState;
using Kind = sim::FaultPlan::Kind;

namespace {

class GetInstrumentPty : public PtyLinkFixture
{
protected:
    void SetUp() override
    {
        PtyLinkFixture::SetUp();
        // A short guard delay keeps a read of 203 frames quick; the exchange is the same.
        modMain::CommDelay = 0.002f;
        // The link's own transport, no modem lines.
        modemLines = false;
        retry = 2;
    }

    clsInstrument record;
};

} // namespace

TEST_F(GetInstrumentPty, FullReadLeavesNoChangeFlagRaised)
{
    state.setStation(4, "STATION E");
    state.setFields("XV,R,", {"05", "01"});
    connectLink();
    record.SetChangeFlags(clsInstrument::kTrue); // pending edits of a previous instrument

    ASSERT_TRUE(link->GetInstrument(&record)) << serialLog().toStdString();
    EXPECT_EQ(link->Status(), TransferStatus::Success);
    EXPECT_EQ(link->Instrument(), &record);
    EXPECT_EQ(heard(), SettingsReadCommands());
    EXPECT_EQ(raisedFlags(record), std::set<std::string>{});

    EXPECT_EQ(record.SerialNo().trimmed(), "QD1234567");
    EXPECT_EQ(record.StationID().trimmed(), "STATION E");
    EXPECT_EQ(record.XV_(0), 5);
    EXPECT_EQ(record.GasType(1), 1);
    EXPECT_FLOAT_EQ(record.Warning(1), 19.5f);
    EXPECT_FLOAT_EQ(record.Ratio(0), 100.0f);
    EXPECT_EQ(record.FailLine(), "");
    EXPECT_FALSE(serialLog().contains("error")) << "every reply was understood the first time";
}

// The faults the virtual-time read meets, on the real link: a reply that never comes is
// waited out with a short time-out, at the command the fault hits alone: a busy machine may
// hold back any answer longer than a short time-out.
class GetInstrumentPtyFailure : public GetInstrumentPty,
                                public ::testing::WithParamInterface<SettingsReadFailureCase>
{
protected:
    // Shortens the reply time-out once the instrument has heard the first `before` commands of
    // the read: the next one is sent with it, and those before keep the patient one (a command
    // waits as long as the time-out was when it was sent).
    void shortTimeOutAfter(qsizetype before)
    {
        if (before == 0) {
            link->setTimeout(1);
            return;
        }
        QObject::connect(&m_watch, &QTimer::timeout, &m_watch, [this, before] {
            if (heard().size() >= before) {
                link->setTimeout(1);
                m_watch.stop();
            }
        });
        m_watch.start(1);
    }

private:
    QTimer m_watch;
};

TEST_P(GetInstrumentPtyFailure, StopsAtTheFailingCommand)
{
    const SettingsReadFailureCase &c = GetParam();
    connectLink();
    if (c.fault == Kind::Silence)
        shortTimeOutAfter(SettingsReadCommands().indexOf(QLatin1String(c.command)));
    plan([&c](sim::FaultPlan &p) { p.add(c.fault, c.command, -1, c.param); });
    MarkBeforeRead(record);
    const clsInstrument before = record;

    EXPECT_FALSE(link->GetInstrument(&record));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    // The last resend may still be on its way to the instrument when the link gives up.
    ASSERT_TRUE(spinUntil([this] { return instrument.quiet(); }));
    EXPECT_EQ(heard(), HeardUntilFailure(c, link->Retry())) << "sent once and resent Retry times, nothing after it";
    if (c.logLine) {
        EXPECT_EQ(CountLogLine(c), link->Retry() + 1);
    }
    EXPECT_TRUE(record == before) << "nothing of the failed read reaches the record";
    EXPECT_EQ(record.AlarmMode(), 3);
    EXPECT_EQ(record.Change_AlarmMode(), clsInstrument::kTrue);
}

INSTANTIATE_TEST_SUITE_P(Commands, GetInstrumentPtyFailure, ::testing::ValuesIn(SettingsReadFailureCases),
                         SettingsReadFailureName);

TEST_F(GetInstrumentPty, CancelMidReadStopsAtOnce)
{
    connectLink();
    // "LP,R," goes unanswered; the host cancels while the link waits for it.
    const int k = int(SettingsReadCommands().indexOf("LP,R,")) + 1;
    onModel([](InstrumentModel &m) { m.faults().add(Kind::Silence, "LP,R,"); });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this, k] {
        if (heard().size() == k && !link->Cancel())
            link->setCancel(clsInstrument::kTrue);
    });
    watch.start(1);

    EXPECT_FALSE(link->GetInstrument(&record));
    watch.stop();
    EXPECT_EQ(link->Status(), TransferStatus::Cancelled);
    EXPECT_EQ(heard(), SettingsReadCommands(k)) << "nothing after the command under way";
    EXPECT_EQ(record.SerialNo().trimmed(), "") << "a cancelled read leaves the record as it was";
    EXPECT_EQ(record.PIDName(0), "") << "never read";
}

TEST_F(GetInstrumentPty, ClockReplyWithoutAValidDateSetsFailLine)
{
    state.setFields("HC,R,", {"160230123456"}); // 30 February
    connectLink();

    EXPECT_FALSE(link->GetInstrument(&record));
    EXPECT_EQ(record.FailLine(), "HC,R");
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    EXPECT_EQ(heard().last(), "HC,R,");
    EXPECT_EQ(serialLog().count("<<< improper date at HC >>> 160230123456"), link->Retry() + 1);
}
