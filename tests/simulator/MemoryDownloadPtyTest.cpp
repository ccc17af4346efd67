// The memory download end to end: the real link (uclPlif on its serial transport, link
// clock, event-loop waits) against the simulated instrument on a pseudo-terminal, unpaced.
// A copy must give the instrument's memory wherever it read, and every way a transfer can
// fail must end in failure with the previous image left exactly as it was. The faults of the
// shared table; the same ones run in virtual time in MemoryDownloadVirtualTimeTest.

#include "MemoryDownloadFailures.h"
#include "PtyLinkFixture.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using sim::InstrumentModel;
using sim::InstrumentState;

namespace {

class MemoryDownloadOnPty : public PtyLinkFixture
{
protected:
    void SetUp() override
    {
        PtyLinkFixture::SetUp();
        SetUpMemoryDownloadInstrument(state);
        imagePath = file("QUARDO.DAT");
    }
    void beforeOpen() override
    {
        QObject::connect(link.get(), &uclPlif::DumpMessage, [this](const QString &m) { messages << m; });
        link->setBeepHook([this] { ++beeps; });
    }
    // A generous reply time-out: a busy machine may keep a reply back for a while. Only a
    // test that waits out a time-out sets a short one.
    void setPatientLink()
    {
        link->setRetry(3);
        link->setTimeout(ptyticks::PatientTimeout);
    }

    void writeOldImage() { oldImage = WriteOldImage(imagePath); }
    QByteArray image() const { return ReadImage(imagePath); }
    // A single transfer after a failure gives the right bytes: the line is clean again.
    void expectCleanLine()
    {
        setPatientLink();
        const QString other = file("other.DAT");
        ASSERT_TRUE(link->GetBinDump2(other, 0x010000, 2));
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().mid(0x010000, 2048) == state.memory().mid(0x010000, 2048));
    }

    QString imagePath;
    QByteArray oldImage;
    QStringList messages;
    // The computer's beeps the link asked for: one for each copy that failed.
    int beeps = 0;
};

} // namespace

TEST_F(MemoryDownloadOnPty, FastCopyIsTheInstrumentsMemoryWhereItRead)
{
    connectLink();
    writeOldImage();
    clsInstrument inst;
    ASSERT_TRUE(link->GetLoggerPointer(&inst));
    EXPECT_EQ(inst.uc_interval_pnt(), 1);
    EXPECT_EQ(inst.ui_interval_offset(), 0x2345);
    EXPECT_EQ(inst.uc_alarm_head_page_pnt(), 2);
    EXPECT_EQ(inst.ui_power_cnt(), 100);

    ASSERT_TRUE(link->GetFastBinDump(imagePath));
    const QByteArray expected = FastCopyOf(state, inst);
    EXPECT_TRUE(image() == expected) << "the image differs from the instrument's memory";
    EXPECT_EQ(link->Status(), TransferStatus::Success);

    const QStringList sent = heard();
    EXPECT_TRUE(sent.contains("DL,R,000000,0049"));
    EXPECT_TRUE(sent.contains("DL,R,300000,0002"));
    EXPECT_FALSE(sent.contains("DL,R,330000,0001")) << "the head page is not read";
    EXPECT_TRUE(sent.contains("DL,R,360000,0001"));
    EXPECT_FALSE(sent.contains("DL,R,366980,000C")) << "an empty page has no samples to read";
    EXPECT_TRUE(sent.contains("DL,R,3FA000,0002"));
    QCoreApplication::processEvents();
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages.mid(0, 2), (QStringList{"Initialize Local Image", "Get FLASH Image"}));
}

TEST_F(MemoryDownloadOnPty, WholeCopyIsTheInstrumentsMemory)
{
    connectLink();
    writeOldImage();
    ASSERT_TRUE(link->GetBinDump(imagePath, 0, 4095));
    EXPECT_TRUE(image() == state.memory());
    EXPECT_EQ(heard().last(), "EP,R,");
}

// The faults of the shared table on the real link: one the link learns of only by waiting
// out the reply time-out is waited out with a short one, at the request the fault hits
// alone: a busy machine may hold back any answer longer than a short time-out.
class MemoryDownloadFault : public MemoryDownloadOnPty,
                            public ::testing::WithParamInterface<MemoryDownloadFailureCase>
{
protected:
    // Shortens the reply time-out once the copy stored `before` bytes: the request after
    // them is sent with it, and those before keep the patient one.
    void shortTimeOutAfter(qint64 before)
    {
        auto shorten = [this] {
            link->setTimeout(1);
            link->setRetry(0);
        };
        if (before == 0) {
            shorten();
            return;
        }
        // The progress of the last chunk before it comes ahead of the two quiet ticks that
        // end that transfer, so ahead of the request.
        QObject::connect(link.get(), &uclPlif::Progress, link.get(), [before, shorten](qint64 done, qint64) {
            if (done >= before)
                shorten();
        });
    }
};

TEST_P(MemoryDownloadFault, FailsAndKeepsThePreviousImage)
{
    const MemoryDownloadFailureCase &c = GetParam();
    connectLink();
    writeOldImage();
    clsInstrument inst;
    ASSERT_TRUE(link->GetLoggerPointer(&inst));
    if (c.timesOut)
        shortTimeOutAfter(BytesBeforeTheFailedRequest(c, state, inst));
    plan([&c](sim::FaultPlan &p) { p.add(c.fault, c.command, 1, c.param); });
    const int framesBefore = FramesCut();

    const bool ok = c.whole ? link->GetBinDump(imagePath, 0, 4095) : link->GetFastBinDump(imagePath);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(image() == oldImage) << "the previous image was touched";
    EXPECT_EQ(DataFolderFiles(home()), (QStringList{"QUARDO.DAT", "SerialLog.log"}));
    EXPECT_EQ(link->Status(), TransferStatus::Finished);
    EXPECT_EQ(FramesCut(), framesBefore) << "no raw byte was taken for a frame";
    EXPECT_EQ(RequestsAfterTheFailedOne(c, heard()), QStringList{}) << "the copy went on after a failed area";
    EXPECT_EQ(beeps, 1) << "the failed copy beeps once";
    if (!c.lineStaysUp) {
        EXPECT_TRUE(spinUntil([this] { return disconnects > 0; })) << "the link noticed that the instrument went away";
        EXPECT_FALSE(link->Connected());
        return;
    }
    expectCleanLine();
}

INSTANTIATE_TEST_SUITE_P(Faults, MemoryDownloadFault, ::testing::ValuesIn(MemoryDownloadFailureCases),
                         MemoryDownloadFailureName);

// On the link's own clock: the drain after the cancel ends after two quiet ticks, and the
// instrument's thread, still sending, must not seem quiet to it on a busy machine.
TEST_F(MemoryDownloadOnPty, CancelDuringTheWholeCopyKeepsTheImageAndCleansTheLine)
{
    tickLength = LinkClock::TickMs;
    connectLink();
    writeOldImage();
    bool cancelled = false;
    QObject::connect(link.get(), &uclPlif::DumpMessage, link.get(), [&](const QString &m) {
        if (m.startsWith("Get Image ") && !cancelled) {
            cancelled = true;
            link->setCancel(-1);
        }
    });
    EXPECT_FALSE(link->GetBinDump(imagePath, 0, 4095));
    EXPECT_TRUE(image() == oldImage);
    EXPECT_NE(link->Cancel(), 0) << "the cancel stays visible to the host";
    QFile log(file("SerialLog.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("bytes dropped after the transfer ended"));
    expectCleanLine();
}

// The adapter is pulled out in the middle of the whole copy: the pseudo-terminal's master
// closes under the serial port. The copy fails instead of waiting for ever, and the previous
// image stays whole; whether the link learns of it from the modem lines dropping or from the
// serial transport alone (a port without modem lines).
class PortGoneOnPty : public MemoryDownloadOnPty, public ::testing::WithParamInterface<bool> {};

TEST_P(PortGoneOnPty, DuringTheWholeCopyFailsAndKeepsThePreviousImage)
{
    modemLines = GetParam();
    connectLink();
    writeOldImage();
    bool gone = false;
    QObject::connect(link.get(), &uclPlif::DumpMessage, link.get(), [&](const QString &m) {
        if (m.startsWith("Get Image ") && !gone) {
            gone = true;
            instrument.stop();
        }
    });
    EXPECT_FALSE(link->GetBinDump(imagePath, 0, 4095));
    EXPECT_TRUE(gone) << "the copy ended before the port went";
    EXPECT_TRUE(image() == oldImage) << "the previous image was touched";
    EXPECT_NE(link->Status(), TransferStatus::Success);
}

INSTANTIATE_TEST_SUITE_P(Ports, PortGoneOnPty, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "ModemLines" : "SerialTransportAlone"); });
