// The settings upload, the clock and the initial values against the simulated instrument in
// virtual time: the link engine on an in-memory transport, the instrument answering each
// frame, the link clock ticked by the wait. The record is first read from the instrument,
// as the program does before an upload.

#include "../instrument/InstrumentTestSupport.h"
#include "SerialLog.h"
#include "SerialLogLines.h"
#include "SettingsReadSequence.h"
#include "SettingsWriteSequence.h"
#include "SharedValues.h"
#include "TransferStatus.h"
#include "VirtualLinkFixture.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using InstrumentTest::raisedFlags;
using Kind = sim::FaultPlan::Kind;
using Flags = std::set<std::string>;

namespace
{

// Short name for the exact "true" value of the record's change flags.
constexpr int16_t True = clsInstrument::kTrue;


using SharedValues::padded;

// Fixture for the write sequences; SetUp first reads the record from the instrument, so every test
// starts from the instrument's own settings with no flag raised.
class SettingsWrite : public vlink::VirtualLink
{
protected:
    void SetUp() override
    {
        VirtualLink::SetUp();
        // A fatal failure in the base SetUp means there is no link to read from.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(reader.GetInstrument(&record));
        ASSERT_EQ(raisedFlags(record), Flags{});
        // Both the instrument's log and the serial log file are emptied, so `heard()` and
        // `logLines()` show only what the test itself does.
        instrument.model().clearLog();
        QFile::remove(SerialLog::path());
    }
    // The serial-log lines without their time, the frames sent and received left out.
    QStringList logLines() const
    {
        QStringList lines;
        // Sent frames start with "> :" and received ones with "< :"; everything else is the link's
        // own lines.
        for (const QString &line : SerialLogLines())
            if (!line.startsWith(QLatin1String("> :")) && !line.startsWith(QLatin1String("< :")))
                lines << line;
        return lines;
    }
    // Only the start and end lines of the upload, cut before their dates.
    QStringList uploadLines() const
    {
        QStringList out;
        for (const QString &line : logLines())
            if (line.startsWith(QLatin1String("---Instrument Upload")))
                out << line.section(QLatin1Char('.'), 0, 0);
        return out;
    }
    QStringList resent(const QString &command) const
    {
        QStringList out;
        for (int i = 0; i <= engine.Retry(); ++i)
            out << command;
        return out;
    }

    // Used only in SetUp and for read-backs; the writer needs no transport of its own.
    SettingsReadSequence reader{engine, irda, decoder};
    SettingsWriteSequence writer{engine, decoder};
};

const QStringList Started = {"---Instrument Upload Started---"};
// The log lines of a finished upload and of a failed one, as uploadLines() cuts them.
const QStringList Finished = {"---Instrument Upload Started---", "---Instrument Upload Finished---"};
const QStringList Failed = {"---Instrument Upload Started---", "---Instrument Upload Failed---"};

TEST_F(SettingsWrite, NothingChangedSendsOnlyTheSelection)
{
    // Cleared so the check below proves that SetInstrument hands the decoder its record itself.
    decoder.setInstrument(nullptr);
    EXPECT_TRUE(writer.SetInstrument(&record));
    // The selection frame goes out on every upload, even with no flag raised.
    EXPECT_EQ(heard(), QStringList{"XV,W,01,01"});
    EXPECT_EQ(decoder.Instrument(), &record);
    EXPECT_EQ(uploadLines(), Finished);
    EXPECT_EQ(raisedFlags(record), Flags{});
}

TEST_F(SettingsWrite, SelectionRefusedFailsTheUpload)
{
    faults().add(Kind::Nak, "XV,W", -1);
    EXPECT_FALSE(writer.SetInstrument(&record));
    EXPECT_EQ(heard(), resent("XV,W,01,01"));
    EXPECT_EQ(uploadLines(), Failed);
}

TEST_F(SettingsWrite, NoRecordSendsNothingAndLogsTheFailure)
{
    // A null record sends nothing, yet the failure line is still logged, without a start line
    // before it.
    EXPECT_FALSE(writer.SetInstrument(nullptr));
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(uploadLines(), QStringList{"---Instrument Upload Failed---"});
}

TEST_F(SettingsWrite, AnotherOperationRunningSendsNothing)
{
    record.setAlarmMode(1);
    {
        LinkEngine::Operation other(engine);
        ASSERT_TRUE(other);
        EXPECT_FALSE(writer.SetInstrument(&record));
    }
    EXPECT_TRUE(heard().isEmpty());
    // Nothing was sent, so the edit stays pending.
    EXPECT_EQ(record.Change_AlarmMode(), True);
}

// Ten frames of nine steps; the instrument stays silent from frame k on. Everything before
// k is accepted and lowered; frame k and every later step keep their flags raised and
// nothing after frame k is sent.
struct Upload {
    // The exact frame the step sends.
    QString frame;
    // The change flags the step lowers once its frame is accepted; empty for the selection frame.
    Flags flags;
};

// The frames in the order the upload sends them for changeNineSettings(); "XV,W,01,01" at index 8
// lowers nothing, and "ET,W," at index 9 lowers Change_SubBoard.
QList<Upload> tenFrames()
{
    return {
        {"XS,W,03," + padded("WEST GATE", 16), {"Change_XS_(2)"}},
        {"IN,W," + padded("QD-77", 20), {"Change_SerialNo"}},
        {"AP,W,1", {"Change_AlarmMode"}},
        {"XP,W,6", {"Change_Interval"}},
        {"A1,W,000A,00C3,012C,0019,FFFF,FFFF,FFFF", {"Change_Warn(2)"}},
        {"GP,W,0,1,1,0,0,1,0", {"Change_GasPoint(5)"}},
        {"GN,W,HC ,CH4,IR ,   ,   ,   ", {"Change_GasName(4)"}},
        {"LA,W,03,000C,0014,0064,0", {"Change_LA_(3)"}},
        {"XV,W,01,01", {}},
        {"ET,W,", {"Change_SubBoard"}},
    };
}

void changeNineSettings(clsInstrument &r)
{
    r.setXS_(2, "WEST GATE");
    r.setSerialNo("QD-77");
    r.setAlarmMode(1);
    r.setIntervals(300);
    r.setWarning(2, 30); // channel 2 has one decimal
    r.setGasPoint(5, 1); // channels 4 to 6 raise Change_SubBoard too
    r.setGasName(4, "IR");
    r.setLA_warn(3, 12);
}

class SettingsWriteRefusal : public SettingsWrite, public ::testing::WithParamInterface<int>
{
};

TEST_P(SettingsWriteRefusal, AtFrameKLeavesEveryLaterFlagRaised)
{
    const int k = GetParam();
    const QList<Upload> frames = tenFrames();
    changeNineSettings(record);
    // The fault is keyed on the first four characters, such as "XS,W", so frame k gets no answer
    // on any of its attempts.
    faults().add(Kind::Silence, frames[k].frame.left(4), -1);

    EXPECT_FALSE(writer.SetInstrument(&record));
    QStringList expected;
    Flags stillRaised;
    // Frames before k are sent once and accepted; frame k and every later frame keep their flags.
    for (int i = 0; i < frames.size(); ++i) {
        if (i < k)
            expected << frames[i].frame;
        else
            stillRaised.insert(frames[i].flags.begin(), frames[i].flags.end());
    }
    // Frame k is the last thing heard, sent Retry + 1 times.
    expected += resent(frames[k].frame);
    EXPECT_EQ(heard(), expected);
    stillRaised.insert("Change_SubBoard"); // raised by channels 4 to 6, lowered only by the last step
    EXPECT_EQ(raisedFlags(record), stillRaised);
    EXPECT_EQ(uploadLines(), Failed);

    // The next upload starts again with frame k.
    faults().clear();
    // With the faults cleared and the log emptied, the second upload's frames are counted from
    // zero.
    instrument.model().clearLog();
    EXPECT_TRUE(writer.SetInstrument(&record));
    QStringList rest;
    for (int i = k; i < frames.size(); ++i)
        rest << frames[i].frame;
    // Only for k = 9 does the loop above leave the selection frame at index 8 out of `rest`, so it
    // is put first.
    if (k > 8)
        rest.prepend("XV,W,01,01"); // sent on every upload
    EXPECT_EQ(heard(), rest);
    EXPECT_EQ(raisedFlags(record), Flags{});
}

// Each value is the index in tenFrames() of the frame left unanswered.
INSTANTIATE_TEST_SUITE_P(Frames, SettingsWriteRefusal, ::testing::Values(0, 1, 4, 6, 7, 8, 9));

TEST_F(SettingsWrite, EveryFrameAcceptedLowersEveryFlagAndTheSettingsReadBack)
{
    changeNineSettings(record);
    const clsInstrument changed = record;
    ASSERT_TRUE(writer.SetInstrument(&record));
    QStringList expected;
    for (const Upload &u : tenFrames())
        expected << u.frame;
    EXPECT_EQ(heard(), expected);
    EXPECT_EQ(raisedFlags(record), Flags{});
    EXPECT_EQ(uploadLines(), Finished);

    clsInstrument back;
    // A fresh record, so every value below comes from the instrument.
    ASSERT_TRUE(reader.GetInstrument(&back));
    EXPECT_EQ(back.XS_(2), padded("WEST GATE", 16));
    EXPECT_EQ(back.SerialNo(), padded("QD-77", 20));
    EXPECT_EQ(back.AlarmMode(), 1);
    EXPECT_EQ(back.Intervals(), 300);
    EXPECT_FLOAT_EQ(back.Warning(2), 30.0f);
    EXPECT_EQ(back.GasPoint(5), 1);
    // The name reads back padded to three characters.
    EXPECT_EQ(back.GasName(4), "IR ");
    EXPECT_FLOAT_EQ(back.LA_warn(3), 12.0f);
}

TEST_F(SettingsWrite, ListStepSendsRaisedEntriesInOrderAndStopsAtTheFirstRefused)
{
    // Set in reverse order; the step sends raised entries by index, and the frame numbers them
    // from 1: index 3 goes out as "04", index 7 as "08".
    record.setXS_(7, "EIGHT");
    record.setXS_(3, "FOUR");
    faults().add(Kind::Silence, "XS,W,08", -1);
    EXPECT_FALSE(writer.SetInstrument(&record));
    QStringList expected{"XS,W,04," + padded("FOUR", 16)};
    expected += resent("XS,W,08," + padded("EIGHT", 16));
    EXPECT_EQ(heard(), expected);
    // Entry 3 was accepted and lowered; entry 7 keeps its flag.
    EXPECT_EQ(raisedFlags(record), Flags{"Change_XS_(7)"});
}

TEST_F(SettingsWrite, FrameThatCannotBeEncodedIsNotSentAndEndsTheUpload)
{
    record.setAlarmMode(1);          // step 6, after the refused one
    record.setXS_(3, "NORTH,SOUTH"); // a comma would split the field
    // Encoding fails before anything is sent, and the steps after it, alarm mode included, are not
    // tried.
    EXPECT_FALSE(writer.SetInstrument(&record));
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(raisedFlags(record), (Flags{"Change_AlarmMode", "Change_XS_(3)"}));
    const QStringList lines = logLines();
    // The start line, the "Not sent" line naming the step and entry, and the failure line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("<<< Not sent: XS,W. XS_(3): ")) << lines[1].toStdString();
    EXPECT_EQ(uploadLines(), Failed);
}

TEST_F(SettingsWrite, CommandFormFlagPassesTheStepOverAndKeepsItsFlags)
{
    // A raised invalidWB passes the step over, so its BarHoleTime flag stays raised.
    record.setinvalidWB(True);
    record.setBarHoleTime(45);
    // A flag of 1 is not the exact True value, so "ET,W," is not sent, yet the flag still counts
    // as raised.
    record.setChange_SubBoard(1); // only the exact True sends "ET,W,"
    EXPECT_TRUE(writer.SetInstrument(&record));
    EXPECT_EQ(heard(), QStringList{"XV,W,01,01"});
    EXPECT_EQ(raisedFlags(record), (Flags{"Change_BarHoleTime", "Change_SubBoard"}));
}

TEST_F(SettingsWrite, CancelDuringAWaitFailsThatFrameAndSendsNothingMore)
{
    record.setAlarmMode(1);
    record.setCalCheck(3);
    // The cancel request is set while the link waits for the reply to "AP,W,1".
    faults().silence(1, "AP,W");
    time.between = [&] {
        if (heard() == QStringList{"AP,W,1"} && !engine.Cancel())
            engine.setCancel(true);
    };
    EXPECT_FALSE(writer.SetInstrument(&record));
    // The cancelled frame is not resent and the calibration-check step is never reached, so both
    // flags stay raised.
    EXPECT_EQ(heard(), QStringList{"AP,W,1"});
    EXPECT_EQ(raisedFlags(record), (Flags{"Change_AlarmMode", "Change_CalCheck"}));
    EXPECT_EQ(uploadLines(), Failed);

    time.between = nullptr;
    instrument.model().clearLog();
    // Both pending steps and the selection frame go out in step order.
    EXPECT_TRUE(writer.SetInstrument(&record)) << "the next upload clears the cancel request first";
    EXPECT_EQ(heard(), (QStringList{"AP,W,1", "SM,W,3", "XV,W,01,01"}));
}

// Channel values the write encodes in decimal and the read in hexadecimal reach the
// instrument as sent and are confirmed by value.
TEST_F(SettingsWrite, ValuesAboveNineOfDecimalFieldsAreConfirmed)
{
    record.setGasType(3, 12);
    record.setZeroForce(2, 10);
    record.setConfermation(11);
    record.setBarHoleTime(30);
    ASSERT_TRUE(writer.SetInstrument(&record));
    // The read gave the absent channels 4 to 6 the forced zero 16; only channel 1 has "@".
    EXPECT_EQ(heard(), (QStringList{"US,W,1,@,10,1,16,16,16", "XB,W,11", "IT,W,0,1,2,12,@,@,@", "WB,W,0,30,1",
                                    "XV,W,01,01"}));
    EXPECT_EQ(raisedFlags(record), Flags{});
}

// ---------------------------------------------------------------- clock

TEST(SettingsWriteClock, FrameCarriesTwoDigitsPerPart)
{
    // The year has two digits, so 1999 and 2099 give the same frame; every other part is
    // zero-padded to two digits.
    const struct {
        QDateTime when;
        const char *text;
    } rows[] = {
        {QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9), Qt::UTC), "HC,W,160305140709"},
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC), "HC,W,991231235959"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC), "HC,W,991231235959"},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::UTC), "HC,W,000101000000"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SettingsWriteSequence::clockCommand(row.when), QByteArray(row.text));
}

TEST_F(SettingsWrite, ClockSetsTheInstrumentsTime)
{
    const QDateTime when(QDate(2016, 3, 5), QTime(14, 7, 9), Qt::UTC);
    // Frozen at a different time, so matching `when` afterwards proves the frame set the clock.
    instrument.model().state().freezeClock(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_TRUE(writer.SetDateTime(when));
    EXPECT_EQ(heard(), QStringList{"HC,W,160305140709"});
    EXPECT_EQ(instrument.model().state().clock(), when);
    EXPECT_TRUE(logLines().isEmpty()) << "no line of its own";

    instrument.model().clearLog();
    faults().add(Kind::Silence, "HC,W", -1);
    EXPECT_FALSE(writer.SetDateTime(when));
    // Without an answer the clock frame is sent Retry + 1 times, and SetDateTime returns false.
    EXPECT_EQ(heard(), resent("HC,W,160305140709"));
    // An invalid QDateTime also makes SetDateTime fail.
    EXPECT_FALSE(writer.SetDateTime(QDateTime()));
}

// ---------------------------------------------------------------- initial values

const QStringList CoreFrames = {"AP,W,0",
                                "XP,W,4",
                                "XI,W,1",
                                "SD,W,0",
                                "SM,W,1",
                                "SC,W,005A",
                                "XL,W,0",
                                "XA,W,0",
                                "XB,W,0",
                                "XW,W,0",
                                "XT,W,0C",
                                "UL,W,C",
                                "A1,W,000A,00C3,0032,0019,FFFF,FFFF,FFFF",
                                "A2,W,0014,00BE,00C8,0032,FFFF,FFFF,FFFF",
                                "AS,W,FFFF,FFFF,0032,00C8,FFFF,FFFF,FFFF",
                                "AW,W,FFFF,FFFF,000A,0019,FFFF,FFFF,FFFF",
                                "SA,W,0032,0000,00FA,0064,FFFF,FFFF,FFFF",
                                "UZ,W,0F",
                                "AT,W,1",
                                "XV,W,01,01"};

// Raised by the initial values but read by no upload step.
Flags unreadInitFlags()
{
    // The user and station flags, plus the enable and over-scale flags of channels 0 to 6.
    Flags f{"Change_UserID", "Change_StationID"};
    for (int c = 0; c < 7; ++c) {
        f.insert("Change_GasEnable(" + std::to_string(c) + ")");
        f.insert("Change_OverScale(" + std::to_string(c) + ")");
    }
    return f;
}

// Fixture for SetInitValue: the clock is frozen, so a clock change shows; the data-clear hook
// counts the erasures and sends "XC,E,"; and every change flag is raised with real edits.
class InitialValues : public SettingsWrite
{
protected:
    void SetUp() override
    {
        SettingsWrite::SetUp();
        instrument.model().state().freezeClock(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
        writer.setDataClear([this] {
            ++erasures;
            return engine.request(TransferStatus::AwaitWrite, "XC,E,");
        });
        // Pending edits of every kind: none of them goes out with the initial values.
        record.SetChangeFlags(True);
        record.setSerialNo("QD-OTHER");
        record.setGasName(4, "IR");
    }
    int erasures = 0;
};

TEST_F(InitialValues, UploadCoreSettingsThenClockThenErase)
{
    // Taken before the call, to check that the clock frame carried the computer's time to within 5
    // seconds.
    const QDateTime before = RunTime::now();
    EXPECT_TRUE(writer.SetInitValue(&record));
    QStringList expected = CoreFrames;
    expected << "HC,W,"
             << "XC,E,";
    const QStringList sent = heard();
    ASSERT_EQ(sent.size(), expected.size()) << sent.join(" | ").toStdString();
    for (int i = 0; i < sent.size(); ++i)
        EXPECT_TRUE(sent[i].startsWith(expected[i])) << sent[i].toStdString();
    EXPECT_EQ(erasures, 1);
    EXPECT_LE(qAbs(before.secsTo(instrument.model().state().clock())), 5) << "the computer's time";
    // The initial values lower every flag the upload steps read; the flags left are those no step
    // reads.
    EXPECT_EQ(raisedFlags(record), unreadInitFlags());
}

TEST_F(InitialValues, FailedUploadStillSetsTheClockButErasesNothing)
{
    faults().add(Kind::Silence, "A1,W", -1);
    EXPECT_FALSE(writer.SetInitValue(&record));
    // The first 12 core frames are accepted, then the "A1,W" frame at index 12 is sent Retry + 1
    // times.
    QStringList expected = CoreFrames.mid(0, 12);
    expected += resent(CoreFrames[12]);
    const QStringList sent = heard();
    // One frame more than that: the clock frame is still sent after the failed upload.
    ASSERT_EQ(sent.size(), expected.size() + 1) << sent.join(" | ").toStdString();
    EXPECT_EQ(sent.mid(0, expected.size()), expected);
    EXPECT_TRUE(sent.last().startsWith("HC,W,"));
    EXPECT_EQ(erasures, 0);
    EXPECT_TRUE(
        logLines().contains("--- Data Remove skipped: the settings or the clock were not accepted ---"));
    // The refused step keeps its flag.
    EXPECT_TRUE(raisedFlags(record).count("Change_Warn(0)"));
}

TEST_F(InitialValues, RefusedClockErasesNothing)
{
    faults().add(Kind::Silence, "HC,W", -1);
    EXPECT_FALSE(writer.SetInitValue(&record));
    EXPECT_EQ(erasures, 0);
    // With only the clock refused, the settings went through, so the same flags stay raised as
    // after a full success.
    EXPECT_EQ(raisedFlags(record), unreadInitFlags()) << "the upload itself went through";
}

TEST_F(InitialValues, NoRecordChangesNothing)
{
    // A null record sends nothing and erases nothing.
    EXPECT_FALSE(writer.SetInitValue(nullptr));
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(erasures, 0);
}

} // namespace
