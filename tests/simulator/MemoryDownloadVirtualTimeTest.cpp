// The memory download against the simulated instrument in virtual time: the link engine on
// an in-memory transport, the instrument answering each request from its memory under its
// fault plan, the link clock ticked by the wait. The faults of the shared table; the same
// ones run on a pseudo-terminal in MemoryDownloadPtyTest.

#include "MemoryDownload.h"
#include "MemoryDownloadFailures.h"
#include "TransferStatus.h"
#include "VirtualLinkFixture.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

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

    // The line is clean for the next command.
    engine.setCancel(false);
    EXPECT_TRUE(engine.request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(FramesCut(), framesBefore + 1) << "only the reply to the new command was cut as a frame";
}

INSTANTIATE_TEST_SUITE_P(Faults, MemoryDownloadInVirtualTimeFailure, ::testing::ValuesIn(MemoryDownloadFailureCases),
                         MemoryDownloadFailureName);

} // namespace
