// The real link (uclPlif with its serial transport, link clock and local event loop waits)
// against the simulated instrument on a pseudo-terminal.

#include "BinaryReceiver.h"
#include "CommandFrame.h"
#include "LinkClock.h"
#include "PtyLinkFixture.h"
#include "ReplyDecoder.h"

#include <gtest/gtest.h>

using sim::InstrumentModel;
using sim::InstrumentState;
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

class uclPlifPty : public PtyLinkFixture
{
protected:
    void SetUp() override
    {
        PtyLinkFixture::SetUp();
        QByteArray &mem = state.memory();
        for (qsizetype i = 0; i < mem.size(); ++i)
            mem[i] = char((i * 7 + (i >> 10)) & 0xFF);
        // The link's own transport: the pty has no modem lines, so the link counts the
        // instrument as attached at once.
        modemLines = false;
    }
    void beforeOpen() override
    {
        decoder = std::make_unique<CodeDecoder>(link->engine());
        link->engine().setReplyDecoder(decoder.get());
    }

    std::unique_ptr<CodeDecoder> decoder;
};

} // namespace

TEST_F(uclPlifPty, ConnectsAndReadsASetting)
{
    connectLink();
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    ASSERT_FALSE(decoder->replies.isEmpty());
    EXPECT_TRUE(decoder->replies.last().startsWith("VP,R,"));
    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_EQ(heard.last(), QStringLiteral("VP,R,"));
}

TEST_F(uclPlifPty, ReplyInBlocksIsAcknowledgedBlockByBlock)
{
    connectLink();
    instrument.withModel([](InstrumentModel &m) {
        m.faults().add(Kind::Blocks, QStringLiteral("VP,R,"), 1, 3);
        return 0;
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    const QStringList acks = instrument.withModel([](InstrumentModel &m) { return m.acknowledgements(); });
    EXPECT_EQ(acks.size(), 2);
    for (const QString &a : acks)
        EXPECT_TRUE(a.startsWith(QStringLiteral("VP,R,")) && a.endsWith(QChar(CommandFrame::ACK)));
}

TEST_F(uclPlifPty, BadChecksumAndDribbledRepliesStillSucceed)
{
    connectLink();
    instrument.withModel([](InstrumentModel &m) {
        m.faults().add(Kind::BadChecksum, QStringLiteral("VP,R,"), 1);
        m.faults().add(Kind::Dribble, QStringLiteral("IN,R,"), 1);
        m.faults().add(Kind::LowerCaseChecksum, QStringLiteral("XS,R,"), 1);
        return 0;
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "IN,R,"));
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "XS,R,00"));
    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_EQ(heard.count(QStringLiteral("VP,R,")), 2); // resent once after the bad checksum
    EXPECT_EQ(heard.count(QStringLiteral("IN,R,")), 1);
}

// The link waits one quiet tick before it takes a CR without terminator for a broken reply;
// the instrument's second part follows the first at once, but a busy machine may hold it back
// longer than a short test tick, so the link runs on its own clock.
TEST_F(uclPlifPty, ReplySplitAfterACrInsideItIsNotTakenForABrokenReply)
{
    tickLength = LinkClock::TickMs;
    connectLink();
    instrument.withModel([](InstrumentModel &m) {
        m.faults().add(Kind::CrSplit, QStringLiteral("VP,R,"), 1);
        return 0;
    });
    EXPECT_TRUE(link->engine().request(TransferStatus::AwaitRead, "VP,R,"));
    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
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
    instrument.withModel([](InstrumentModel &m) {
        m.faults().silence(-1, QStringLiteral("XW,W"));
        return 0;
    });
    EXPECT_FALSE(link->engine().request(TransferStatus::AwaitWrite, "XW,W,1"));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    // The resend may still be on its way to the instrument when the link gives up.
    auto sent = [this] {
        const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
        return heard.count(QStringLiteral("XW,W,1"));
    };
    EXPECT_TRUE(spinUntil([&] { return sent() >= 2; }));
    EXPECT_EQ(sent(), 2);
}

TEST_F(uclPlifPty, CancelEndsAStalledMemoryTransfer)
{
    connectLink();
    instrument.withModel([](InstrumentModel &m) {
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
