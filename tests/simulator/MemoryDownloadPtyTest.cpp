// The memory download end to end: the real link (uclPlif on its serial transport, link
// clock, event-loop waits) against the simulated instrument on a pseudo-terminal, unpaced.
// A copy must give the instrument's memory wherever it read, and every way a transfer can
// fail must end in failure with the previous image left exactly as it was.

#include "DumpRequestPlan.h"
#include "PtyLinkFixture.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using sim::InstrumentModel;
using sim::InstrumentState;
using Kind = sim::FaultPlan::Kind;

namespace {

constexpr qint32 MemorySize = DumpRequestPlan::MemorySize;

class MemoryDownloadOnPty : public PtyLinkFixture
{
protected:
    void SetUp() override
    {
        PtyLinkFixture::SetUp();
        QByteArray &mem = state.memory();
        for (qsizetype i = 0; i < mem.size(); ++i)
            mem[i] = char((i * 7 + (i >> 10)) & 0xFF);
        // Alarm page 5 holds no trend.
        mem.replace(0x360000, 0x10000, QByteArray(0x10000, char(0xFF)));
        // Interval end 0x012345, 7 calibration records in the second sector, alarm head
        // page 2, 10 alarm events, 3 trouble events in the second sector, 100 power records
        // in the second half.
        state.setFields("UA,R,", {"0010", "0020", "01", "2345", "02", "0064", "07", "0A", "03", "00", "01", "01",
                                  "00", "01"});
        imagePath = file("QUARDO.DAT");
    }
    void beforeOpen() override
    {
        QObject::connect(link.get(), &uclPlif::DumpMessage, [this](const QString &m) { messages << m; });
    }
    // A generous reply time-out: a busy machine may keep a reply back for a while. Only a
    // test that waits out a time-out sets a short one.
    void setPatientLink()
    {
        link->setRetry(3);
        link->setTimeout(ptyticks::PatientTimeout);
    }

    void writeOldImage()
    {
        QFile f(imagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        oldImage = QByteArray(MemorySize, 'o');
        f.write(oldImage);
    }
    QByteArray image() const
    {
        QFile f(imagePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The image a fast copy must give: the instrument's memory where the plan reads it,
    // erased everywhere else.
    QByteArray fastCopyOf(const clsInstrument &inst) const
    {
        QByteArray out(MemorySize, char(0xFF));
        for (const DumpRequestPlan::Area &a : DumpRequestPlan::fastCopy(inst))
            for (const DumpRequestPlan::Request &r : a.requests) {
                if (r.onlyWhenDataAt >= 0
                    && state.memory().mid(r.onlyWhenDataAt, 512) == QByteArray(512, char(0xFF)))
                    continue;
                out.replace(r.address, r.blocks * 1024, state.memory().mid(r.address, r.blocks * 1024));
            }
        return out;
    }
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
    const QByteArray expected = fastCopyOf(inst);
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

// Each fault ends the copy in failure and leaves the previous image as it was.
struct PtyFault {
    const char *name;
    Kind kind;
    const char *command;
    int param;
    bool whole;        // the whole-memory copy, else the fast copy
    bool lineStaysUp;  // the instrument is still there afterwards
    bool timesOut;     // the link learns of the fault only by waiting out the reply time-out
};

class MemoryDownloadFault : public MemoryDownloadOnPty, public ::testing::WithParamInterface<PtyFault> {};

TEST_P(MemoryDownloadFault, FailsAndKeepsThePreviousImage)
{
    const PtyFault &f = GetParam();
    connectLink();
    writeOldImage();
    clsInstrument inst;
    ASSERT_TRUE(link->GetLoggerPointer(&inst));
    if (f.timesOut) {
        link->setTimeout(1);
        link->setRetry(0);
    }
    plan([&f](sim::FaultPlan &p) { p.add(f.kind, f.command, 1, f.param); });

    const bool ok = f.whole ? link->GetBinDump(imagePath, 0, 4095) : link->GetFastBinDump(imagePath);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(image() == oldImage) << "the previous image was touched";
    if (!f.whole) {
        EXPECT_FALSE(heard().contains("DL,R,3FA000,0002")) << "the copy went on after a failed area";
    }
    if (f.lineStaysUp)
        expectCleanLine();
}

const PtyFault PtyFaults[] = {
    {"Stall", Kind::RawStall, "DL,R,300000", 1500, false, true, true},
    {"Surplus", Kind::RawSurplus, "DL,R,300000", 100, false, true, false},
    {"Detach", Kind::Detach, "DL,R,300000", 1000, false, false, false},
    {"AreaRefused", Kind::Nak, "DL,R,300000", 0, false, true, true},
    {"AreaUnanswered", Kind::Silence, "DL,R,3B0000", 0, false, true, true},
    {"WholeStall", Kind::RawStall, "EP,R,", 100000, true, true, true},
    {"WholeSurplus", Kind::RawSurplus, "EP,R,", 1, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Faults, MemoryDownloadFault, ::testing::ValuesIn(PtyFaults),
                         [](const auto &info) { return std::string(info.param.name); });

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
