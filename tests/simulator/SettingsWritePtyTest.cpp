// Writing settings end to end: the real link (uclPlif, its serial transport, link clock,
// event-loop waits and reply decoder) against the simulated instrument on a
// pseudo-terminal; the settings are read back from the instrument afterwards.

#include "../instrument/InstrumentTestSupport.h"
#include "PtyLinkFixture.h"
#include "SharedValues.h"
#include "TransferStatus.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

using InstrumentTest::raisedFlags;
using sim::InstrumentModel;
using sim::InstrumentState;
using Kind = sim::FaultPlan::Kind;
using Flags = std::set<std::string>;

namespace
{

using SharedValues::padded;

class SettingsWritePty : public PtyLinkFixture
{
protected:
    void SetUp() override
    {
        PtyLinkFixture::SetUp();
        // A short guard delay keeps the reads of 203 frames quick; the exchange is the same.
        modMain::CommDelay = 0.002f;
        // The link's own transport, no modem lines.
        modemLines = false;
        retry = 2;
    }

    // Connects and reads the instrument's settings into `record`, as the program does
    // before the user edits them.
    void connectAndRead()
    {
        connectLink();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(link->GetInstrument(&record));
        ASSERT_EQ(raisedFlags(record), Flags{});
        forgetHeard();
    }

    clsInstrument record;
};

} // namespace

TEST_F(SettingsWritePty, ThreeChangedSettingsUploadAndReadBack)
{
    connectAndRead();
    record.setXS_(4, "SOUTH GATE"); // shorter than its 16 characters
    record.setSerialNo("QD-NEW-1"); // shorter than its 20 characters
    record.setWarning(2, 30);       // channel 2 has one decimal

    ASSERT_TRUE(link->SetInstrument(&record)) << serialLog().toStdString();
    EXPECT_EQ(link->Status(), TransferStatus::Success);
    EXPECT_EQ(heard(), (QStringList{"XS,W,05," + padded("SOUTH GATE", 16), "IN,W," + padded("QD-NEW-1", 20),
                                    "A1,W,000A,00C3,012C,0019,FFFF,FFFF,FFFF", "XV,W,01,01"}));
    EXPECT_EQ(raisedFlags(record), Flags{});
    EXPECT_TRUE(serialLog().contains("---Instrument Upload Finished---"));

    clsInstrument back;
    ASSERT_TRUE(link->GetInstrument(&back));
    EXPECT_EQ(back.XS_(4), padded("SOUTH GATE", 16));
    EXPECT_EQ(back.SerialNo(), padded("QD-NEW-1", 20));
    EXPECT_FLOAT_EQ(back.Warning(2), 30.0f);
    EXPECT_EQ(raisedFlags(back), Flags{});
    // Everything else reads back as it was.
    EXPECT_EQ(back.XS_(0), record.XS_(0));
    EXPECT_FLOAT_EQ(back.Warning(1), record.Warning(1));
    EXPECT_EQ(back.Intervals(), record.Intervals());
}

TEST_F(SettingsWritePty, RefusalAtAStepLeavesItAndEveryLaterFlagRaised)
{
    connectAndRead();
    instrument.withModel([](InstrumentModel &m) {
        m.faults().add(Kind::Nak, "A1,W", -1);
        return 0;
    });
    record.setSerialNo("QD-NEW-2"); // step 3
    record.setAlarmMode(1);         // step 6
    record.setWarning(0, 12);       // step 19, refused
    record.setGasFullScale(0, 200); // step 28
    record.setLA_volt(3, 2);        // step 54

    EXPECT_FALSE(link->SetInstrument(&record));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    QStringList expected{"IN,W," + padded("QD-NEW-2", 20), "AP,W,1"};
    for (int i = 0; i <= link->Retry(); ++i)
        expected << "A1,W,000C,00C3,0032,0019,FFFF,FFFF,FFFF";
    EXPECT_EQ(heard(), expected);
    EXPECT_EQ(raisedFlags(record), (Flags{"Change_Warn(0)", "Change_GasFullScale(0)", "Change_LA_(3)"}));
    EXPECT_TRUE(serialLog().contains("---Instrument Upload Failed---"));

    // What was accepted before the refusal is in the instrument.
    clsInstrument back;
    ASSERT_TRUE(link->GetInstrument(&back));
    EXPECT_EQ(back.SerialNo(), padded("QD-NEW-2", 20));
    EXPECT_EQ(back.AlarmMode(), 1);
    EXPECT_FLOAT_EQ(back.Warning(0), 10.0f) << "not written";
}

TEST_F(SettingsWritePty, ClockFrameForAGivenTime)
{
    state.freezeClock(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    connectAndRead();
    const QDateTime when(QDate(2016, 3, 5), QTime(14, 7, 9), Qt::UTC);

    ASSERT_TRUE(link->SetDateTime(when));
    EXPECT_EQ(heard(), QStringList{"HC,W,160305140709"});
    EXPECT_EQ(instrument.withModel([](InstrumentModel &m) { return m.state().clock(); }), when);

    clsInstrument back;
    ASSERT_TRUE(link->GetInstrument(&back));
    EXPECT_EQ(back.SysDate(), when);
}
