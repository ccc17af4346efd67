/*
 * Tests the simulated instrument on a pseudo-terminal through PtyClient, which opens the slave
 * device raw as the link's serial port would. Each test starts the instrument from the fixture's
 * state, writes framed commands and reads the replies byte by byte. The tests check the answers
 * against the model's memory and its command log, and check flow control towards a slow or stalled
 * reader. They also check that the detach and power-off handlers run only after the reader has
 * taken the last byte, and when quiet() holds.
 */
#include "PtyInstrument.h"
#include "PtyClient.h"
#include "SimReply.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

using sim::InstrumentModel;
using sim::InstrumentState;
using sim::PtyInstrument;
using Kind = sim::FaultPlan::Kind;

namespace
{

class PtyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each byte depends on its address, so a shifted offset shows up: 0x001 holds 0x01 but
        // 0x201 holds (0x201 ^ 0x1) & 0xFF = 0x00.
        QByteArray &mem = state.memory();
        for (qsizetype i = 0; i < mem.size(); ++i)
            mem[i] = char((i ^ (i >> 9)) & 0xFF);
    }

    void startInstrument()
    {
        // The instrument is built from the state after SetUp filled it, so memory changes must
        // come before startInstrument().
        instrument = std::make_unique<PtyInstrument>(state);
        QString error;
        ASSERT_TRUE(instrument->start(&error)) << error.toStdString();
        ASSERT_TRUE(client.open(instrument->slavePath()));
    }

    // Waits until done() holds (a safety limit, not a measurement).
    template <class F> static bool waitFor(F done)
    {
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired())
            QThread::msleep(2);
        // done() is checked once more, so a condition met just as the deadline expires still
        // counts.
        return done();
    }

    InstrumentState state;
    std::unique_ptr<PtyInstrument> instrument;
    PtyClient client;
};

} // namespace

TEST_F(PtyFixture, AnswersThroughTheSlaveDevice)
{
    startInstrument();
    EXPECT_TRUE(instrument->slavePath().startsWith("/dev/pts/"));
    client.write(CommandFrame::make("RC,R,      "));
    EXPECT_TRUE(client.readFrame().contains("QUARDO"));
    client.write(CommandFrame::make("VP,R,"));
    EXPECT_EQ(SimReply::parse(client.readFrame()).fields, QStringList{"1203"});
    // withModel runs the lambda on the model and returns its result; the log keeps both commands
    // in the order they were sent.
    const QStringList heard = instrument->withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_EQ(heard, (QStringList{"RC,R,      ", "VP,R,"}));
}

// A whole memory dump is far larger than the pty's buffer: the instrument waits for the
// reader instead of losing bytes, also when the reader takes small bites.
TEST_F(PtyFixture, WholeMemoryArrivesCompleteThroughASlowReader)
{
    startInstrument();
    client.write(CommandFrame::make("EP,R,"));
    // The reads are capped at 4096 bytes, so the instrument must wait on a full pty instead of
    // dropping bytes; bytesSent matching the size shows nothing was lost or added.
    const QByteArray got = client.readBytes(InstrumentState::MemorySize, 4096);
    ASSERT_EQ(got.size(), InstrumentState::MemorySize);
    EXPECT_TRUE(got == state.memory());
    EXPECT_EQ(instrument->bytesSent(), InstrumentState::MemorySize);
}

TEST_F(PtyFixture, PortCanBeClosedAndOpenedAgain)
{
    startInstrument();
    client.write(CommandFrame::make("VP,R,"));
    ASSERT_FALSE(client.readFrame().isEmpty());
    client.close();
    ASSERT_TRUE(client.open(instrument->slavePath()));
    client.write(CommandFrame::make("DL,R,000123,0001"));
    // Block count 0001 gives 1024 bytes, read here from offset 0x123 of memory.
    EXPECT_EQ(client.readBytes(1024), state.memory().mid(0x123, 1024));
}

TEST_F(PtyFixture, DribbledReplyComesInSingleBytes)
{
    state.setBusyReplies(0);
    startInstrument();
    instrument->withModel([](InstrumentModel &m) { m.faults().add(Kind::Dribble, "XV"); });
    client.write(CommandFrame::make("XV,R,"));
    const QList<QByteArray> reads = client.readUntil([](const QByteArray &b) { return b.endsWith('\x04'); });
    EXPECT_EQ(reads.join(), CommandFrame::make("XV,R,01,01"));
    int singles = 0;
    for (const QByteArray &r : reads)
        singles += r.size() == 1;
    // Only a majority of single-byte reads is required, so some bytes that the pty merged into one
    // read still pass.
    EXPECT_GT(singles, reads.join().size() / 2) << reads.size() << " reads";
}

// The handlers stand for the modem lines dropping: a reader must see the instrument's last
// bytes before it sees the lines go, so each handler waits until those bytes were read.
TEST_F(PtyFixture, DetachAndPowerOffCallTheirHandlersAfterTheLastByteWasRead)
{
    startInstrument();
    std::atomic<int> detaches{0};
    std::atomic<int> powerOffs{0};
    instrument->setDetachHandler([&] { ++detaches; });
    instrument->setPowerOffHandler([&] { ++powerOffs; });
    // The DL reply stops after 512 bytes, and then the instrument detaches.
    instrument->withModel([](InstrumentModel &m) { m.faults().detachAfter(512, "DL"); });

    client.write(CommandFrame::make("DL,R,000000,0004"));
    ASSERT_TRUE(waitFor([&] { return instrument->bytesSent() == 512; }));
    QThread::msleep(200);
    // All 512 bytes were sent and 200 ms went by, but the handler has not run, because the client
    // has not read them yet.
    EXPECT_EQ(detaches.load(), 0) << "the bytes are still unread";
    EXPECT_EQ(client.readBytes(512), state.memory().left(512));
    EXPECT_TRUE(waitFor([&] { return detaches.load() == 1; }));
    client.write(CommandFrame::make("RC,R,      "));
    // The predicate never holds, so this collects whatever arrives within a 200 ms quiet spell; an
    // empty result means no answer came.
    EXPECT_TRUE(client.readUntil([](const QByteArray &) { return false; }, 200).isEmpty())
        << "a detached instrument answers nothing";

    instrument->withModel([](InstrumentModel &m) { m.attach(); });
    const qint64 before = instrument->bytesSent();
    client.write(CommandFrame::make("RO,W,"));
    ASSERT_TRUE(waitFor([&] { return instrument->bytesSent() > before; }));
    QThread::msleep(200);
    // The power-off handler likewise waits until the client reads the acknowledgement.
    EXPECT_EQ(powerOffs.load(), 0) << "the acknowledgement is still unread";
    EXPECT_EQ(SimReply::parse(client.readFrame()).marker, CommandFrame::ACK);
    EXPECT_TRUE(waitFor([&] { return powerOffs.load() == 1; }));
    client.write(CommandFrame::make("RC,R,      "));
    EXPECT_TRUE(client.readUntil([](const QByteArray &) { return false; }, 200).isEmpty());
    // Powering off does not call the detach handler a second time.
    EXPECT_EQ(detaches.load(), 1);
}

// Quiet means no answer can come any more: nothing is waiting, being answered or unread.
TEST_F(PtyFixture, QuietOnlyOnceEveryAnswerWasRead)
{
    startInstrument();
    EXPECT_TRUE(instrument->quiet());
    client.write(CommandFrame::make("VP,R,"));
    // quiet() turns false as soon as a command is written, before any byte of the answer is sent.
    EXPECT_FALSE(instrument->quiet()) << "a command waits or is being answered";
    ASSERT_TRUE(waitFor([&] { return instrument->bytesSent() > 0; }));
    EXPECT_FALSE(instrument->quiet()) << "the answer is unread";
    EXPECT_FALSE(client.readFrame().isEmpty());
    EXPECT_TRUE(waitFor([&] { return instrument->quiet(); }));
}

TEST_F(PtyFixture, StopEndsAStalledReaderTransfer)
{
    startInstrument();
    client.write(CommandFrame::make("EP,R,"));
    // Read a little, then never again: the instrument is blocked on a full pty.
    client.readBytes(1000, 1000);
    // stop() must return even while the instrument's writer is blocked on the full pty; fewer
    // bytes than the whole memory were sent.
    instrument->stop();
    EXPECT_FALSE(instrument->running());
    EXPECT_LT(instrument->bytesSent(), InstrumentState::MemorySize);
}
