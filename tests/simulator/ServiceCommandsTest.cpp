// The simulated instrument's dump lists and option boards, spoken to byte by byte.

#include "InstrumentModel.h"
#include "SimReply.h"

#include <gtest/gtest.h>

using sim::InstrumentModel;
using sim::ServiceCommands;
using Kind = sim::FaultPlan::Kind;

namespace {

// An option-board exchange as the link sends it: STX "00" address "MM," form "," content,
// ETX, checksum, EOT.
QByteArray exchange(const QByteArray &address, char form, const QByteArray &content)
{
    // Checksum covers everything from STX through ETX; its digits and EOT follow.
    QByteArray p = QByteArray(1, CommandFrame::STX) + "00" + address + "MM," + form + "," + content
                   + CommandFrame::ETX;
    return p + CommandFrame::checksumDigits(CommandFrame::checksum(p)) + CommandFrame::EOT;
}

// Request content: a length byte, a comma, the two-letter command, then its data.
QByteArray request(char length, const QByteArray &command, const QByteArray &data)
{
    return QByteArray(1, length) + "," + command + data;
}

class ServiceModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memory.resize(256);
        for (int i = 0; i < memory.size(); ++i)
            memory[i] = char(255 - i);
        model.service().addBoard(3, memory, "SENSOR BOARD");
    }
    // Feeds bytes to the model and returns what it answers; empty while a frame is still
    // incomplete or gets no answer.
    QByteArray send(const QByteArray &bytes) { return model.receive(bytes).bytes(); }

    InstrumentModel model;
    QByteArray memory;
};

} // namespace

TEST_F(ServiceModel, DumpListComesInBlocksEachReleasedByAnAcknowledgement)
{
    QByteArray hex;
    QByteArray reply = send(CommandFrame::make("EF,R,"));
    // Field 1 counts the block; blocks 1 to 63 end with ETB, block 64 with EOT.
    for (int n = 1; n <= 64; ++n) {
        const SimReply r = SimReply::parse(reply);
        ASSERT_TRUE(r.good) << "block " << n;
        ASSERT_EQ(r.fields.value(1), QString::number(n));
        EXPECT_EQ(r.terminator, n < 64 ? CommandFrame::ETB : CommandFrame::EOT);
        // A NAK on block 7 must bring back exactly the same block.
        if (n == 7) { // a refused block comes again
            ASSERT_EQ(send(CommandFrame::blockNak(CommandFrame::make("EF,R,"))), reply);
        }
        hex += r.fields.value(3).toLatin1();
        if (n < 64)
            reply = send(CommandFrame::blockAck(CommandFrame::make("EF,R,")));
    }
    // An acknowledgement after the last block gets no answer.
    EXPECT_TRUE(send(CommandFrame::blockAck(CommandFrame::make("EF,R,"))).isEmpty());
    EXPECT_TRUE(QByteArray::fromHex(hex) == model.service().fram());
}

TEST_F(ServiceModel, DumpWithoutMemoryIsRefused)
{
    const SimReply r = SimReply::parse(send(CommandFrame::make("ES,R,")));
    EXPECT_EQ(r.head, "ES,R,");
    EXPECT_EQ(r.marker, CommandFrame::NAK);
}

TEST_F(ServiceModel, BoardRequestWithTerminatorsInsideIsCutByItsChecksum)
{
    // Block 4 of 32 bytes asks for 33: the data byte is EOT and the length byte ETB.
    const QByteArray packet = exchange("03", 'C', request(char(23), "RD", QByteArray(1, CommandFrame::EOT)));
    // Arriving in two pieces, split right after the inner EOT.
    const qsizetype split = packet.indexOf(CommandFrame::EOT) + 1;
    // The split must fall inside the packet; no answer to the first piece shows the inner EOT was
    // not taken as the end.
    ASSERT_LT(split, packet.size());
    EXPECT_TRUE(send(packet.left(split)).isEmpty());
    const SimReply ack = SimReply::parse(send(packet.mid(split)));
    EXPECT_TRUE(ack.good);
    EXPECT_EQ(ack.head, "MM,C,");
    EXPECT_EQ(ack.marker, CommandFrame::ACK);

    const QByteArray data = send(CommandFrame::make("MM,R,", CommandFrame::EOT, "03"));
    ASSERT_EQ(CommandFrame::check(data), CommandFrame::Verdict::Good);
    EXPECT_EQ(data.mid(5, 5), "MM,R,");
    EXPECT_EQ(static_cast<quint8>(data.at(10)), 23);
    // Block 4 of 32 bytes starts at 4 * 32 = 128.
    EXPECT_EQ(data.mid(12, 21), memory.mid(4 * 32, 21));
    EXPECT_EQ(model.commands().first().left(5), "MM,C,");
    EXPECT_EQ(model.commands().last(), "MM,R,");
}

struct BoardCase {
    const char *name;
    QByteArray packet;
    // One board packet and the marker its answer must carry.
    char marker; // 0: no answer
};

TEST_F(ServiceModel, BoardAnswersOnlyWhatItKnows)
{
    const BoardCase cases[] = {
        {"UnknownCommand", exchange("03", 'C', request(char(10), "ZZ", "")), CommandFrame::NAK},
        {"LengthBelowTwo", exchange("03", 'C', request(char(1), "ID", "")), CommandFrame::NAK},
        {"FetchWithoutRequest", exchange("03", 'R', ""), CommandFrame::NAK},
        {"ByteArrayMode", exchange("03", 'S', ""), CommandFrame::ACK},
        {"UnknownForm", exchange("03", 'Q', ""), CommandFrame::NAK},
        {"NoBoardAtTheChannel", exchange("04", 'C', request(char(10), "ID", "")), 0},
    };
    for (const BoardCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray reply = send(c.packet);
        if (c.marker == 0) {
            EXPECT_TRUE(reply.isEmpty());
            continue;
        }
        const SimReply r = SimReply::parse(reply);
        EXPECT_TRUE(r.good);
        EXPECT_EQ(r.marker, c.marker);
    }
}

TEST_F(ServiceModel, UnendedExchangeIsDroppedAsNoise)
{
    // STX and 5000 bytes with no ETX: the model drops it as one bad frame.
    QByteArray noise = QByteArray(1, CommandFrame::STX) + "0003MM,C," + QByteArray(5000, 'x');
    EXPECT_TRUE(send(noise).isEmpty());
    EXPECT_EQ(model.badFrames(), 1);
    // The instrument still hears the next command.
    EXPECT_TRUE(SimReply::parse(send(CommandFrame::make("VP,R,"))).good);
}
