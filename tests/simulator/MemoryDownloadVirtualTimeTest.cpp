// The memory download against the simulated instrument in virtual time: the link engine on
// an in-memory transport, the instrument answering each request from its memory under its
// fault plan, the link clock ticked by the wait. The faults of the shared table; the same
// ones run on a pseudo-terminal in MemoryDownloadPtyTest.

#include "LinkTexts.h"
#include "MemoryDownload.h"
#include "MemoryDownloadFailures.h"
#include "TransferStatus.h"
#include "VirtualLinkFixture.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>

namespace {

class MemoryDownloadInVirtualTime : public vlink::VirtualLink
{
protected:
    void SetUp() override
    {
        VirtualLink::SetUp();
        SetUpMemoryDownloadInstrument(state());
        engine.setBeepHook([this] { ++beeps; });
        // Virtual time: a reply time-out costs nothing.
        engine.setTimeout(1);
        engine.setRetry(1);
        imagePath = file("QUARDO.DAT");
    }

    MemoryDownload download{engine, irda};
    QString imagePath;
    // The computer's beeps the link asked for: one for each copy that failed.
    int beeps = 0;
};

TEST_F(MemoryDownloadInVirtualTime, FastCopyIsTheInstrumentsMemoryWhereItRead)
{
    WriteOldImage(imagePath);
    ASSERT_TRUE(download.GetLoggerPointer(&record));
    ASSERT_TRUE(download.GetFastBinDump(imagePath));
    EXPECT_TRUE(ReadImage(imagePath) == FastCopyOf(state(), record)) << "the image differs from the instrument's memory";
    EXPECT_EQ(engine.Status(), TransferStatus::Success);
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(heard().contains("DL,R,366980,000C")) << "an empty page has no samples to read";
    EXPECT_EQ(heard().last(), "DL,R,3FA000,0002") << "the last area of the shared cases is read last";
}

class MemoryDownloadInVirtualTimeFailure : public MemoryDownloadInVirtualTime,
                                           public ::testing::WithParamInterface<MemoryDownloadFailureCase> {};

TEST_P(MemoryDownloadInVirtualTimeFailure, FailsAndKeepsThePreviousImage)
{
    const MemoryDownloadFailureCase &c = GetParam();
    const QByteArray oldImage = WriteOldImage(imagePath);
    ASSERT_TRUE(download.GetLoggerPointer(&record));
    faults().add(c.fault, c.command, 1, c.param);
    const int framesBefore = FramesCut();

    const bool ok = c.whole ? download.GetBinDump(imagePath, 0, 4095) : download.GetFastBinDump(imagePath);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ReadImage(imagePath) == oldImage) << "the previous image was touched";
    EXPECT_EQ(DataFolderFiles(home()), (QStringList{"QUARDO.DAT", "SerialLog.log"}));
    EXPECT_EQ(engine.Status(), TransferStatus::Finished);
    EXPECT_EQ(FramesCut(), framesBefore) << "no raw byte was taken for a frame";
    EXPECT_EQ(RequestsAfterTheFailedOne(c, heard()), QStringList{}) << "no area is read after a failed one";
    EXPECT_EQ(beeps, 1) << "the failed copy beeps once";
    EXPECT_FALSE(instrument.hasPending()) << "the drain waited until the instrument stopped";
    if (!c.lineStaysUp) {
        EXPECT_FALSE(engine.Connected()) << "the link noticed that the instrument went away";
        return;
    }

    // The line is clean for the next command: every frame cut after the failure is the
    // answer to a command sent after it (the poll that clears the line, the new command).
    engine.setCancel(false);
    const qsizetype heardBefore = heard().size();
    EXPECT_TRUE(engine.request(TransferStatus::AwaitRead, "VP,R,"));
    const QStringList sent = heard().mid(heardBefore);
    EXPECT_EQ(FramesCut(), framesBefore + sent.size()) << "only the replies to the new commands were cut as frames";
    EXPECT_EQ(sent.count("VP,R,"), 1) << "nothing in front of its answer made the command go again";
}

INSTANTIATE_TEST_SUITE_P(Faults, MemoryDownloadInVirtualTimeFailure, ::testing::ValuesIn(MemoryDownloadFailureCases),
                         MemoryDownloadFailureName);

// A request the link gave up on after its time-out is answered only when the next command
// comes, in front of that command's answer (an adapter that passes the bytes on late). The
// next transfer gets the memory it asked for and nothing of the late answer: a raw area's
// bytes or the logger directory's frame.
struct LateAnswerCase {
    const char *name;
    const char *command; // the request answered late
};

class MemoryDownloadAfterALateAnswer : public MemoryDownloadInVirtualTime,
                                       public ::testing::WithParamInterface<LateAnswerCase> {};

TEST_P(MemoryDownloadAfterALateAnswer, NextTransferIsTheInstrumentsMemory)
{
    const LateAnswerCase &c = GetParam();
    engine.setRetry(0);
    faults().add(sim::FaultPlan::Kind::Held, c.command);
    const bool raw = QByteArray(c.command).startsWith("DL");
    EXPECT_FALSE(raw ? download.GetBinDump2(imagePath, 0x300000, 2) : download.GetLoggerPointer(&record));

    const QString other = file("other.DAT");
    ASSERT_TRUE(download.GetBinDump2(other, 0x010000, 2)) << logLines().join('\n').toStdString();
    EXPECT_TRUE(ReadImage(other).mid(0x010000, 2048) == state().memory().mid(0x010000, 2048));
    EXPECT_EQ(download.LastFailure(), QString());
    EXPECT_EQ(logLines().filter(QRegularExpression("^<<< \\d+ bytes of an earlier answer dropped >>>$")).size(), 1);
    EXPECT_EQ(heard().last(), "DL,R,010000,0002");
}

INSTANTIATE_TEST_SUITE_P(Requests, MemoryDownloadAfterALateAnswer,
                         ::testing::Values(LateAnswerCase{"Area", "DL,R,300000"},
                                           LateAnswerCase{"LoggerDirectory", "UA,R,"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The instrument answers nothing after a transfer it did not finish, not even the poll that
// clears the line: the next copy asks for no memory, beeps, and says why.
TEST_F(MemoryDownloadInVirtualTime, CopyAfterAnUnfinishedTransferSaysWhyWhenTheLineCannotBeCleared)
{
    engine.setRetry(0);
    faults().add(sim::FaultPlan::Kind::Silence, "DL,R,300000");
    EXPECT_FALSE(download.GetBinDump2(imagePath, 0x300000, 2));
    faults().add(sim::FaultPlan::Kind::Silence, "RC,R,");
    beeps = 0;
    const QByteArray oldImage = WriteOldImage(imagePath);

    EXPECT_FALSE(download.GetBinDump2(imagePath, 0x010000, 2));
    EXPECT_EQ(heard().filter("DL,R,010000").size(), 0) << "no memory was asked for";
    EXPECT_EQ(download.LastFailure(), LinkTexts::text(Text::CopyLineNotCleared));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(ReadImage(imagePath) == oldImage);
}

// A copy refused for another reason after one that could not clear the line (here the link
// clock was stopped) is not said to be one whose line went uncleared.
TEST_F(MemoryDownloadInVirtualTime, CopyRefusedAfterALineNotClearedIsNotSaidToBeOne)
{
    engine.setRetry(0);
    faults().add(sim::FaultPlan::Kind::Silence, "DL,R,300000");
    EXPECT_FALSE(download.GetBinDump2(imagePath, 0x300000, 2));
    faults().add(sim::FaultPlan::Kind::Silence, "RC,R,");
    EXPECT_FALSE(download.GetBinDump2(imagePath, 0x010000, 2));
    ASSERT_EQ(download.LastFailure(), LinkTexts::text(Text::CopyLineNotCleared));
    const qsizetype heardBefore = heard().size();

    engine.setClockRunning(false);
    EXPECT_FALSE(download.GetBinDump2(imagePath, 0x010000, 2));
    engine.setClockRunning(true);
    EXPECT_EQ(heard().size(), heardBefore) << "nothing was sent";
    EXPECT_EQ(download.LastFailure(), LinkTexts::text(Text::CopyNotWhole));
}

} // namespace
