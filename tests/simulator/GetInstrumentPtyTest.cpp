// Reading an instrument's settings end to end: the real link (uclPlif, its serial
// transport, link clock and event-loop waits, the reply decoder) against the simulated
// instrument on a pseudo-terminal.

#include "../instrument/InstrumentTestSupport.h"
#include "PtyLinkFixture.h"
#include "ReadCommandTable.h"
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

QStringList tableCommands(int count = 203)
{
    QStringList out;
    for (const QByteArray &c : ReadCommandTable::commands().mid(0, count))
        out << QString::fromLatin1(c);
    return out;
}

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
    EXPECT_EQ(heard(), tableCommands());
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

TEST_F(GetInstrumentPty, ReplyRefusedAtCommandKEndsTheRead)
{
    connectLink();
    onModel([](InstrumentModel &m) { m.faults().add(Kind::FieldCount, "GP,R,", -1, -1); });

    EXPECT_FALSE(link->GetInstrument(&record));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    const int k = int(tableCommands().indexOf("GP,R,"));
    QStringList expected = tableCommands(k);
    for (int i = 0; i <= link->Retry(); ++i)
        expected << "GP,R,";
    EXPECT_EQ(heard(), expected);
    EXPECT_EQ(serialLog().count("<<< Format error >>>"), link->Retry() + 1);

    EXPECT_EQ(record.GasName(3), "") << "a failed read leaves the record as it was";
    EXPECT_EQ(record.GasPoint(1), 0) << "never read";
    EXPECT_EQ(record.Change_SubBoard(), clsInstrument::kFalse);
    EXPECT_EQ(raisedFlags(record), std::set<std::string>{});
}

TEST_F(GetInstrumentPty, CancelMidReadStopsAtOnce)
{
    connectLink();
    // "LP,R," goes unanswered; the host cancels while the link waits for it.
    const int k = int(tableCommands().indexOf("LP,R,")) + 1;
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
    EXPECT_EQ(heard(), tableCommands(k)) << "nothing after the command under way";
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
