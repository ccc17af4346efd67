// The settings read against the simulated instrument in virtual time: the link engine on
// an in-memory transport, the instrument answering each frame, the link clock ticked by
// the wait.

#include "../instrument/InstrumentTestSupport.h"
#include "ReadCommandTable.h"
#include "SettingsReadFailures.h"
#include "SettingsReadSequence.h"
#include "TextPrinters.h"
#include "TransferStatus.h"
#include "VirtualLinkFixture.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <functional>

using InstrumentTest::raisedFlags;
using Kind = sim::FaultPlan::Kind;

namespace {

// Fixture that puts a read sequence on the virtual link's engine, in-memory transport and decoder,
// so each test drives one read and checks what the instrument heard and what landed in `record`.
class SettingsRead : public vlink::VirtualLink
{
protected:
    void SetUp() override
    {
        VirtualLink::SetUp();
        // The read must hand the decoder its record itself.
        decoder.setInstrument(nullptr);
    }

    // Members are built after the VirtualLink base, so `engine`, `irda` and `decoder` already
    // exist when the sequence binds to them.
    SettingsReadSequence sequence{engine, irda, decoder};
};

TEST_F(SettingsRead, FullReadFillsTheRecordInTableOrderWithNothingLeftToUpload)
{
    // Stale values the read must overwrite; the checks below then prove that the serial number and
    // gas name came from the instrument.
    record.setSerialNo("OLD");
    record.setGasName(2, "OLD");
    // ASSERT, not EXPECT: after a failed read, the checks on the record's fields would only add
    // noise.
    ASSERT_TRUE(sequence.GetInstrument(&record));
    EXPECT_EQ(decoder.Instrument(), &record);
    // The whole command table in its own order, each command exactly once, so no frame of a good
    // read is ever resent.
    EXPECT_EQ(heard(), SettingsReadCommands());
    EXPECT_EQ(engine.Status(), TransferStatus::Success);

    EXPECT_EQ(record.SerialNo().trimmed(), "QD1234567");
    EXPECT_EQ(record.RomNumber(), 1203);
    EXPECT_EQ(record.GasType(0), 0);
    EXPECT_EQ(record.GasType(4), 16);
    EXPECT_EQ(record.GasName(3), "CO ");
    EXPECT_EQ(record.Intervals(), 60);
    EXPECT_EQ(record.StationID().trimmed(), "STATION A");
    EXPECT_EQ(record.UserID().trimmed(), "OPERATOR A");
    EXPECT_EQ(record.PIDName(16), "P10");
    EXPECT_FLOAT_EQ(record.LA_ratio(34), 100.0f);
    EXPECT_FLOAT_EQ(record.AnalogValue(25), float(0x30B));
    // The derived channels are filled again from what was read.
    EXPECT_EQ(record.GasName(7), record.GasName(0));
    EXPECT_FLOAT_EQ(record.GasFullScale(7), record.Ratio(0));
    EXPECT_EQ(record.GasUnit(8), "vol%");
    // A fresh read leaves no change flag raised, so an upload straight after it would send only
    // what the user then edits.
    EXPECT_EQ(raisedFlags(record), std::set<std::string>{});
}

// One test per row of SettingsReadFailureCases, each named by its `name` through
// SettingsReadFailureName.
class SettingsReadFailure : public SettingsRead, public ::testing::WithParamInterface<SettingsReadFailureCase> {};

TEST_P(SettingsReadFailure, StopsAtTheFailingCommand)
{
    const SettingsReadFailureCase &c = GetParam();
    MarkBeforeRead(record);
    // Copied after MarkBeforeRead, so the equality below also covers the pending alarm-mode edit
    // and the raised SubBoard flag.
    const clsInstrument before = record;
    faults().add(c.fault, c.command, -1, c.param);
    EXPECT_FALSE(sequence.GetInstrument(&record));
    EXPECT_EQ(engine.Status(), TransferStatus::Failure);
    EXPECT_EQ(heard(), HeardUntilFailure(c, engine.Retry())) << "sent once and resent Retry times, nothing after it";
    // Rows with a null `logLine` are silent replies, which write no refusal line, so only the
    // other rows have their count checked.
    if (c.logLine) {
        // One refusal line per attempt: the first send plus Retry resends.
        EXPECT_EQ(CountLogLine(c), engine.Retry() + 1);
    }
    EXPECT_TRUE(record == before) << "nothing of the failed read reaches the record";
    EXPECT_EQ(record.AlarmMode(), 3);
    EXPECT_EQ(record.Change_AlarmMode(), clsInstrument::kTrue);
}

INSTANTIATE_TEST_SUITE_P(Commands, SettingsReadFailure, ::testing::ValuesIn(SettingsReadFailureCases),
                         SettingsReadFailureName);

TEST_F(SettingsRead, IdentityReadSendsSixFrames)
{
    // GetRomNo sends only the identity commands, in this order, and skips the derived-channel fill
    // that GetInstrument does.
    ASSERT_TRUE(sequence.GetRomNo(&record));
    EXPECT_EQ(heard(), (QStringList{"VP,R,", "IN,R,", "XZ,R,00", "XS,R,00", "XS,R,FF", "XV,R,"}));
    EXPECT_EQ(record.RomNumber(), 1203);
    EXPECT_EQ(record.UserID().trimmed(), "OPERATOR A");
    EXPECT_EQ(record.GasName(7), "") << "no derived channels";
}

TEST_F(SettingsRead, NoRecordOrAnotherOperationSendsNothing)
{
    // A null record fails before anything is sent.
    EXPECT_FALSE(sequence.GetInstrument(nullptr));
    EXPECT_FALSE(sequence.GetRomNo(nullptr));
    record.setSerialNo("KEPT");
    {
        // While `other` holds the engine, the read refuses to start; the scope ends that operation
        // before `heard()` is checked.
        LinkEngine::Operation other(engine);
        ASSERT_TRUE(other);
        EXPECT_FALSE(sequence.GetInstrument(&record));
    }
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(record.SerialNo(), "KEPT");
}

TEST_F(SettingsRead, CancelEndsTheReadAndTheNextReadStartsAfresh)
{
    int rounds = 0;
    // Called between waits; `rounds` makes the cancel fire only on the first read, when 30 frames
    // have been heard.
    time.between = [&] {
        if (heard().size() == 30 && ++rounds == 1)
            engine.setCancel(true);
    };
    EXPECT_FALSE(sequence.GetInstrument(&record));
    EXPECT_EQ(engine.Status(), TransferStatus::Cancelled);
    EXPECT_EQ(heard().size(), 30);

    time.between = nullptr;
    // Clearing the log resets `heard()`, so the second read is counted from zero; 203 is the full
    // table, so nothing of the cancelled read is resumed.
    instrument.model().clearLog();
    EXPECT_TRUE(sequence.GetInstrument(&record)) << "a new read clears the cancel request first";
    EXPECT_EQ(heard().size(), 203);
}

TEST_F(SettingsRead, ProgressTextsOfTheRecordGoToTheHost)
{
    time.between = [&] {
        // Set once, while the record has no message and the host has none, so exactly one text is
        // expected; the read passes it on and empties the record's message.
        if (heard().size() == 10 && record.MessageString().isEmpty() && events.inst.isEmpty())
            record.setMessageString("Reading settings");
    };
    ASSERT_TRUE(sequence.GetInstrument(&record));
    EXPECT_EQ(events.inst, QStringList{"Reading settings"});
    EXPECT_EQ(record.MessageString(), "");
}

TEST_F(SettingsRead, ClockWithoutAValidDateFailsTheReadWithTheFailLine)
{
    // The clock answers with a field whose month 02 and day 30 make no valid date.
    instrument.model().state().setFields("HC,R,", {"160230123456"});
    EXPECT_FALSE(sequence.GetInstrument(&record));
    // The fail line names the command head without its trailing comma; the read ends at the clock
    // command.
    EXPECT_EQ(record.FailLine(), "HC,R");
    EXPECT_EQ(heard().last(), "HC,R,");
}

} // namespace
