// The real link (uclPlif with its serial transport, link clock and local event loop waits)
// against the simulated instrument on a pseudo-terminal.

#include "AppSettings.h"
#include "BinaryReceiver.h"
#include "CommandFrame.h"
#include "PtyInstrument.h"
#include "PtyTicks.h"
#include "ReplyDecoder.h"
#include "TempHome.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

using sim::InstrumentModel;
using sim::InstrumentState;
using sim::PtyInstrument;
using Kind = sim::FaultPlan::Kind;

namespace {

// Accepts a reply whose code is that of the frame in flight; stands in for the reply
// decoder of the settings and status commands.
class CodeDecoder : public ReplyDecoder
{
public:
    explicit CodeDecoder(LinkEngine &engine) : m_engine(engine) {}
    bool decodeResponse(const QByteArray &frame) override
    {
        const QByteArray body = CommandFrame::body(frame);
        if (body.left(2) != CommandFrame::commandText(m_engine.LastFrame()).left(2))
            return false;
        replies << body;
        return true;
    }
    QList<QByteArray> replies;

private:
    LinkEngine &m_engine;
};

// Stores a memory transfer and ends it once the expected bytes are in.
class ImageReceiver : public BinaryReceiver
{
public:
    ImageReceiver(LinkEngine &engine, qsizetype expected) : m_engine(engine), m_expected(expected) {}
    void binaryReceived(const QByteArray &bytes) override
    {
        data += bytes;
        if (data.size() == m_expected)
            m_engine.setStatus(TransferStatus::Success);
    }
    QByteArray data;

private:
    LinkEngine &m_engine;
    qsizetype m_expected;
};

class uclPlifPty : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::CommDelay = 0.05f; // the program's default guard delay
        QByteArray &mem = state.memory();
        for (qsizetype i = 0; i < mem.size(); ++i)
            mem[i] = char((i * 7 + (i >> 10)) & 0xFF);
    }
    void TearDown() override
    {
        link.reset();
        if (instrument)
            instrument->stop();
        modMain::CommDelay = m_delay;
        TempHome::TearDown();
    }

    // Starts the instrument and opens the port as the main window does; the pty has no
    // modem lines, so the link counts the instrument as attached at once.
    void start()
    {
        instrument = std::make_unique<PtyInstrument>(state);
        QString error;
        ASSERT_TRUE(instrument->start(&error)) << error.toStdString();
        link = std::make_unique<uclPlif>();
        link->setTickLength(ptyticks::TickMs);
        link->setSerialFileNo(1);
        link->setRetry(3);
        // A generous reply time-out: a busy machine may keep a reply back for a while, and
        // no test here waits one out unless it sets a short one itself.
        link->setTimeout(ptyticks::PatientTimeout);
        link->engine().setConnectDelayTicks(1); // no 10 s wait in a test
        decoder = std::make_unique<CodeDecoder>(link->engine());
        link->engine().setReplyDecoder(decoder.get());
        QObject::connect(link.get(), &uclPlif::OnConnect, [this] { ++connects; });
        QObject::connect(link.get(), &uclPlif::OnDisconnect, [this] { ++disconnects; });
        link->setSerialComm(true);
        link->setCommPort(instrument->slavePath());
        link->setRTSEnable(true);
        link->setDTREnable(true);
        link->setHandshaking(2);
        link->setSettings(QStringLiteral("921600,n,8,1"));
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
    }

    // Runs the event loop until done() holds (a safety limit, not a measurement).
    template <class F> bool spinUntil(F done, int limitMs = 30000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return done();
    }

    void connectLink()
    {
        start();
        ASSERT_TRUE(spinUntil([this] { return connects > 0; }));
        ASSERT_TRUE(link->Connected());
        // A poll answered late may have been sent again: its answer is in before the test
        // starts (a memory transfer would take it for memory bytes).
        ASSERT_TRUE(spinUntil([this] { return instrument->quiet(); }));
    }

    float m_delay = modMain::CommDelay;
    InstrumentState state;
    std::unique_ptr<PtyInstrument> instrument;
    std::unique_ptr<uclPlif> link;
    std::unique_ptr<CodeDecoder> decoder;
    int connects = 0;
    int disconnects = 0;
};

} // namespace

TEST_F(uclPlifPty, ConnectsAndReadsASetting)
{
    connectLink();
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    ASSERT_FALSE(decoder->replies.isEmpty());
    EXPECT_TRUE(decoder->replies.last().startsWith("VP,R,"));
    const QStringList heard = instrument->withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_EQ(heard.last(), QStringLiteral("VP,R,"));
}

TEST_F(uclPlifPty, ReplyInBlocksIsAcknowledgedBlockByBlock)
{
    connectLink();
    instrument->withModel([](InstrumentModel &m) {
        m.faults().add(Kind::Blocks, QStringLiteral("VP,R,"), 1, 3);
        return 0;
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    const QStringList acks = instrument->withModel([](InstrumentModel &m) { return m.acknowledgements(); });
    EXPECT_EQ(acks.size(), 2);
    for (const QString &a : acks)
        EXPECT_TRUE(a.startsWith(QStringLiteral("VP,R,")) && a.endsWith(QChar(CommandFrame::ACK)));
}

TEST_F(uclPlifPty, BadChecksumAndDribbledRepliesStillSucceed)
{
    connectLink();
    instrument->withModel([](InstrumentModel &m) {
        m.faults().add(Kind::BadChecksum, QStringLiteral("VP,R,"), 1);
        m.faults().add(Kind::Dribble, QStringLiteral("IN,R,"), 1);
        m.faults().add(Kind::LowerCaseChecksum, QStringLiteral("XS,R,"), 1);
        return 0;
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "IN,R,"));
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "XS,R,00"));
    const QStringList heard = instrument->withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_EQ(heard.count(QStringLiteral("VP,R,")), 2); // resent once after the bad checksum
    EXPECT_EQ(heard.count(QStringLiteral("IN,R,")), 1);
}

TEST_F(uclPlifPty, ReplySplitAfterACrInsideItIsNotTakenForABrokenReply)
{
    connectLink();
    instrument->withModel([](InstrumentModel &m) {
        m.faults().add(Kind::CrSplit, QStringLiteral("VP,R,"), 1);
        return 0;
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    const QStringList heard = instrument->withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_EQ(heard.count(QStringLiteral("VP,R,")), 1);
}

TEST_F(uclPlifPty, MemoryBlocksArriveIntact)
{
    connectLink();
    ImageReceiver receiver(link->engine(), 4 * 1024);
    link->engine().setBinaryReceiver(&receiver);
    EXPECT_TRUE(link->engine().requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,010000,0004")));
    EXPECT_TRUE(receiver.data == state.memory().mid(0x10000, 4096));
}

TEST_F(uclPlifPty, SilentInstrumentFailsAfterTheRetries)
{
    connectLink();
    link->setTimeout(1);
    link->setRetry(1);
    instrument->withModel([](InstrumentModel &m) {
        m.faults().silence(-1, QStringLiteral("XW,W"));
        return 0;
    });
    EXPECT_FALSE(link->engine().request(TransferStatus::AwaitWrite, "XW,W,1"));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    // The resend may still be on its way to the instrument when the link gives up.
    auto sent = [this] {
        const QStringList heard = instrument->withModel([](InstrumentModel &m) { return m.commands(); });
        return heard.count(QStringLiteral("XW,W,1"));
    };
    EXPECT_TRUE(spinUntil([&] { return sent() >= 2; }));
    EXPECT_EQ(sent(), 2);
}

TEST_F(uclPlifPty, CancelEndsAStalledMemoryTransfer)
{
    connectLink();
    instrument->withModel([](InstrumentModel &m) {
        m.faults().rawStall(2048, QStringLiteral("DL,R"));
        return 0;
    });
    ImageReceiver receiver(link->engine(), 8 * 1024);
    link->engine().setBinaryReceiver(&receiver);
    bool cancelled = false;
    EXPECT_FALSE(link->engine().requestFrame(TransferStatus::Binary, CommandFrame::make("DL,R,000000,0008"), false,
                                             [&] {
                                                 if (!cancelled && receiver.data.size() >= 2048) {
                                                     cancelled = true;
                                                     link->setCancel(-1);
                                                 }
                                             }));
    EXPECT_EQ(link->Status(), TransferStatus::Cancelled);
    EXPECT_EQ(receiver.data, state.memory().left(2048));
}

TEST_F(uclPlifPty, SerialLogHoldsTheExchange)
{
    connectLink();
    ASSERT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    QFile f(file(QStringLiteral("SerialLog.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains("QUARDO ...Conneted. Date = "));
    EXPECT_TRUE(log.contains("---StartUp Connect Sequence Started---"));
    EXPECT_TRUE(log.contains("---StartUp Connect Sequence Finished---"));
    EXPECT_TRUE(log.contains("> : [STX]0000VP,R,[ETX]EB[EOT]"));
}
