/*
 * Exercises the simulator's fault plan. Each test drives a MemoryInstrument with framed commands
 * and compares what it delivers with what a second, fault-free MemoryInstrument gives for the same
 * command. Faults are queued on the model's FaultPlan before sending. The fixture then drains the
 * delivery queue one chunk at a time, so faults that split a reply show up as separate deliveries,
 * while joined output checks the content. Counts and skips in the plan carry over from one send to
 * the next within a test, so earlier matching commands use them up and the order of sends matters.
 */
#include "MemoryInstrument.h"
#include "SimReply.h"

#include <gtest/gtest.h>

using sim::FaultPlan;
using sim::InstrumentState;
using sim::MemoryInstrument;
using Kind = sim::FaultPlan::Kind;

namespace
{

// Owns one instrument for the whole test, so faults and recorded commands accumulate across sends.
class FaultFixture : public ::testing::Test
{
protected:
    // Sends a command and returns the deliveries the link would read, one per read.
    QList<QByteArray> send(const QByteArray &commandText)
    {
        // The instrument answers during write, so the reply is already queued when the loop below
        // starts.
        inst.write(CommandFrame::make(commandText));
        QList<QByteArray> out;
        // Takes one delivery per pending chunk; a reply held back for a later frame does not
        // appear here.
        while (inst.hasPending())
            out.append(inst.takeDelivery());
        return out;
    }
    // Joining drops the delivery boundaries, for tests that care only about the bytes.
    QByteArray sendAll(const QByteArray &commandText) { return send(commandText).join(); }
    // The reply a fault-free instrument gives.
    QByteArray normal(const QByteArray &commandText)
    {
        // A fresh instrument per call has no faults and none of the fixture's history, and its
        // command is not counted by inst.
        MemoryInstrument clean;
        clean.write(CommandFrame::make(commandText));
        return clean.takeAll();
    }
    FaultPlan &faults() { return inst.model().faults(); }

    MemoryInstrument inst;
};

} // namespace

TEST_F(FaultFixture, SilenceSkipsTheNextFramesOfItsCommandOnly)
{
    // The two silenced sends are the first and third; the XV frame between them does not match
    // "VP" and uses up none of the count.
    faults().silence(2, "VP");
    EXPECT_TRUE(sendAll("VP,R,").isEmpty());
    EXPECT_EQ(sendAll("XV,R,"), normal("XV,R,"));
    EXPECT_TRUE(sendAll("VP,R,").isEmpty());
    EXPECT_EQ(sendAll("VP,R,"), normal("VP,R,"));
    // The four sends include both silenced ones.
    EXPECT_EQ(inst.model().commands().size(), 4) << "silenced frames are still heard";
}

TEST_F(FaultFixture, HeldAnswerLeavesInFrontOfTheNextFramesAnswer)
{
    // The held reply is not lost: it comes out ahead of the answer to the next frame.
    faults().add(Kind::Held, "DL,R,000000");
    EXPECT_TRUE(sendAll("DL,R,000000,0001").isEmpty());
    // The expected order is the held DL reply first, then the RC reply.
    EXPECT_EQ(sendAll("RC,R,      "), normal("DL,R,000000,0001") + normal("RC,R,      "));
    EXPECT_EQ(sendAll("VP,R,"), normal("VP,R,")) << "released once";
}

TEST_F(FaultFixture, SkipAndCountChooseWhichMatchingFramesAreHit)
{
    // Per the expected markers, the first matching frame is spared, the next two get NAK and the
    // fourth is spared again.
    faults().add(Kind::Nak, "XS,R,FF", 2, 0, 1);
    QList<char> markers;
    for (int i = 0; i < 4; ++i) {
        // "XS,R,00" does not match the "XS,R,FF" filter, so its 65-field reply is unchanged.
        EXPECT_EQ(SimReply::parse(sendAll("XS,R,00")).fields.size(), 65) << "other entry untouched";
        markers << SimReply::parse(sendAll("XS,R,FF")).marker;
    }
    EXPECT_EQ(markers, (QList<char>{'F', CommandFrame::NAK, CommandFrame::NAK, 'F'}));
}

TEST_F(FaultFixture, EndlessFaultKeepsApplying)
{
    // An empty filter matches any command, and a count of -1 never runs out.
    faults().add(Kind::Nak, "", -1);
    // Different heads and modes, including a repeated one, get NAK every time.
    for (const char *cmd : {"VP,R,", "IN,W,X", "SZ,C,", "VP,R,"})
        EXPECT_EQ(SimReply::parse(sendAll(cmd)).marker, CommandFrame::NAK) << cmd;
}

TEST_F(FaultFixture, BadChecksumSpoilsOnlyTheChecksum)
{
    faults().add(Kind::BadChecksum, "VP");
    const QByteArray bad = sendAll("VP,R,");
    const QByteArray good = normal("VP,R,");
    EXPECT_EQ(CommandFrame::check(bad), CommandFrame::Verdict::ChecksumError);
    EXPECT_EQ(bad.size(), good.size());
    // Everything before the final three bytes, where the checksum sits, is unchanged.
    EXPECT_EQ(bad.left(bad.size() - 3), good.left(good.size() - 3));
}

TEST_F(FaultFixture, LowerCaseChecksumIsStillAValidReply)
{
    // The checker accepts lower-case hex digits, so these replies still pass.
    faults().add(Kind::LowerCaseChecksum, "", -1);
    bool sawLetters = false;
    for (const char *cmd : {"VP,R,", "XV,R,", "IN,R,", "GP,R,", "A1,R,", "UA,R,"}) {
        SCOPED_TRACE(cmd);
        const QByteArray reply = sendAll(cmd);
        const QByteArray expected = normal(cmd);
        EXPECT_EQ(CommandFrame::check(reply), CommandFrame::Verdict::Good);
        EXPECT_EQ(reply, expected.left(expected.size() - 3) + expected.right(3).toLower());
        // Guards against a vacuous pass: a checksum made only of digits looks the same in lower
        // case.
        sawLetters = sawLetters || reply != expected;
    }
    EXPECT_TRUE(sawLetters) << "no reply had a letter in its checksum";
}

TEST_F(FaultFixture, NoProductNameGivesASoundConnectionReplyWithoutTheName)
{
    faults().add(Kind::NoProductName, "RC");
    const QByteArray reply = sendAll("RC,R,      ");
    EXPECT_EQ(CommandFrame::check(reply), CommandFrame::Verdict::Good);
    EXPECT_FALSE(reply.contains("QUARDO"));
    // With no count given, the fault hits one frame, so the second poll answers in full.
    EXPECT_TRUE(sendAll("RC,R,      ").contains("QUARDO"));
}

// The short forms older instruments answer: fewer fields, a two-digit factor, or NAK.
struct ShortCase {
    const char *command;
    // An empty list means the reply is expected to carry the NAK marker, not fields.
    QStringList expected; // empty: the marker NAK
};

class ShortForms : public FaultFixture, public ::testing::WithParamInterface<ShortCase>
{
};

TEST_P(ShortForms, ReplyTakesTheShortForm)
{
    const ShortCase &c = GetParam();
    // The filter is the whole command, so only this exact frame takes the short form.
    faults().add(Kind::ShortForm, c.command);
    const SimReply r = SimReply::parse(sendAll(c.command));
    ASSERT_TRUE(r.good);
    // Even the short form keeps the first five characters of the command as its head.
    EXPECT_EQ(r.head, QString(c.command).left(5));
    if (c.expected.isEmpty()) {
        EXPECT_EQ(r.marker, CommandFrame::NAK);
    } else {
        EXPECT_EQ(r.fields, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Older, ShortForms,
    ::testing::Values(ShortCase{"GN,R,", {"HC ", "CH4", "OXY", "H2S", "CO ", "   ", "   ", "   "}},
                      ShortCase{"HE,R,", {"01", "02"}}, ShortCase{"WB,R,", {"0", "1E"}},
                      ShortCase{"FL,R,", {"0064", "0064"}},
                      ShortCase{"LI,R,03",
                                {"03", "03E8", "1", "2", "0001", "0032", "0064", "0032", "0019", "0064"}},
                      ShortCase{"LP,R,", {"0"}},
                      ShortCase{"FF,R,", {"0", "0", "FFFF", "0", "FFFF", "0", "FFFF"}},
                      ShortCase{"LO,R,2", {"2", "User gas 2          ", "U2 ", "00"}},
                      ShortCase{"LB,R,1D", {"1D", "Conversion gas 1D   ", "C1D", "00"}},
                      ShortCase{"G1,R,5", {}}, ShortCase{"LA,R,00", {}}, ShortCase{"LJ,R,10", {}},
                      ShortCase{"IF,R,", {}}, ShortCase{"I1,R,", {}}, ShortCase{"I2,R,", {}}));

TEST_F(FaultFixture, FieldCountAddsOrDropsFields)
{
    // add returns the plan, so calls chain. The parameter is the field change: US gains one of its
    // seven fields and DN loses one of its seven.
    faults().add(Kind::FieldCount, "US", 1, 1).add(Kind::FieldCount, "DN", 1, -1);
    EXPECT_EQ(SimReply::parse(sendAll("US,R,")).fields.size(), 8);
    EXPECT_EQ(SimReply::parse(sendAll("DN,R,")).fields.size(), 6);
    // Count 1 is used up by the first US send, so the next reply is back to seven fields.
    EXPECT_EQ(SimReply::parse(sendAll("US,R,")).fields.size(), 7);
}

TEST_F(FaultFixture, DribbleDeliversOneByteAtATime)
{
    faults().add(Kind::Dribble, "XV");
    const QList<QByteArray> deliveries = send("XV,R,");
    EXPECT_EQ(deliveries.join(), normal("XV,R,"));
    // One delivery per byte means as many deliveries as the fault-free reply has bytes.
    ASSERT_EQ(deliveries.size(), normal("XV,R,").size());
    for (const QByteArray &d : deliveries)
        EXPECT_EQ(d.size(), 1);
}

TEST_F(FaultFixture, CrInsideKeepsTheFieldsWhenTheFrameArrivesWhole)
{
    for (const char *cmd : {"XV,R,", "VP,R,"}) {
        SCOPED_TRACE(cmd);
        // Each pass adds a fault for its own command; the earlier one does not match the later
        // command.
        faults().add(Kind::CrInside, cmd);
        const QList<QByteArray> deliveries = send(cmd);
        ASSERT_EQ(deliveries.size(), 1);
        EXPECT_TRUE(deliveries[0].contains(CommandFrame::CR));
        const SimReply r = SimReply::parse(deliveries[0]);
        // The CR inside the frame is not a terminator, so parsing the single delivery still finds
        // all the fields.
        EXPECT_TRUE(r.good) << "the checksum covers the CR";
        EXPECT_EQ(r.fields, SimReply::parse(normal(cmd)).fields);
    }
}

TEST_F(FaultFixture, CrSplitStopsRightAfterTheCrUntilTheReaderCaughtUp)
{
    faults().add(Kind::CrSplit, "XV");
    const QList<QByteArray> deliveries = send("XV,R,");
    ASSERT_EQ(deliveries.size(), 2);
    // The first chunk stops at the CR, before any terminator byte, and the rest waits for the next
    // read.
    EXPECT_TRUE(deliveries[0].endsWith(CommandFrame::CR));
    EXPECT_FALSE(deliveries[0].contains(CommandFrame::EOT));
    EXPECT_FALSE(deliveries[0].contains(CommandFrame::ETB));
    const SimReply r = SimReply::parse(deliveries.join());
    EXPECT_TRUE(r.good);
    EXPECT_EQ(r.fields, (QStringList{"01", "01"}));
}

TEST_F(FaultFixture, RawStallAndSurplusChangeOnlyTheRawLength)
{
    // Going by the three sends, the stall hits the first DL and the surplus skips one frame and
    // adds 7 bytes to the second.
    faults().rawStall(1500, "DL").add(Kind::RawSurplus, "DL", 1, 7, 1);
    // "001000,0002" asks for address 0x1000 and two 1024-byte units, 2048 bytes.
    const QByteArray expected = inst.model().state().readMemory(0x1000, 2048);
    const QByteArray stalled = sendAll("DL,R,001000,0002");
    EXPECT_EQ(stalled, expected.left(1500));
    const QByteArray surplus = sendAll("DL,R,001000,0002");
    ASSERT_EQ(surplus.size(), 2048 + 7);
    EXPECT_EQ(surplus.left(2048), expected);
    // Both faults are used up, so the third read is whole.
    EXPECT_EQ(sendAll("DL,R,001000,0002"), expected);
    // A stalled transfer does not deafen the instrument: a cancel's poll is answered.
    EXPECT_TRUE(sendAll("RC,R,      ").contains("QUARDO"));
}

TEST_F(FaultFixture, EndlessBusyKeepsEveryPollBusy)
{
    // With no busy replies configured, any busy answer below comes from the fault alone.
    inst.model().state().setBusyReplies(0);
    faults().add(Kind::EndlessBusy, "", -1);
    // Starts zeroing and erasing so the polls below have work to report on.
    sendAll("SZ,W,");
    sendAll("XC,E,");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SimReply::parse(sendAll("SZ,C,")).marker, CommandFrame::SUB);
        EXPECT_EQ(SimReply::parse(sendAll("BP,R,")).head, "BP,A,");
    }
}

TEST_F(FaultFixture, DetachCutsTheReplyAndTheInstrumentHearsNothingUntilAttached)
{
    // The EP reply is the whole memory, cut after its first 100 bytes.
    faults().detachAfter(100, "EP");
    const QByteArray cut = sendAll("EP,R,");
    EXPECT_EQ(cut, inst.model().state().memory().left(100));
    EXPECT_EQ(inst.detachCount(), 1);
    EXPECT_FALSE(inst.model().attached());
    // A detached instrument hears nothing, so even the connection poll gets no reply.
    EXPECT_TRUE(sendAll("RC,R,      ").isEmpty());
    inst.model().attach();
    EXPECT_TRUE(sendAll("RC,R,      ").contains("QUARDO"));
}

TEST_F(FaultFixture, DetachBeforeAnyByteOfATextReply)
{
    // A limit of zero detaches before the first byte, leaving nothing delivered.
    faults().detachAfter(0, "VP");
    EXPECT_TRUE(sendAll("VP,R,").isEmpty());
    EXPECT_EQ(inst.detachCount(), 1);
}

TEST_F(FaultFixture, BlocksWaitForEachAcknowledgementAndRepeatAfterNak)
{
    // Going by the exchange below, the reply is split into three blocks: two identical
    // intermediate blocks, then the final frame.
    faults().add(Kind::Blocks, "VP", 1, 3);
    const QByteArray last = normal("VP,R,");
    // An ETB terminator marks a block that is not the last.
    const QByteArray block = CommandFrame::make("VP,R,1203", CommandFrame::ETB);
    const QByteArray sent = CommandFrame::make("VP,R,");

    EXPECT_EQ(sendAll("VP,R,"), block);
    // Block acknowledgements are built from the sent frame and are not new commands.
    inst.write(CommandFrame::blockAck(sent));
    EXPECT_EQ(inst.takeAll(), block);
    inst.write(CommandFrame::blockNak(sent));
    EXPECT_EQ(inst.takeAll(), block) << "a rejected block comes again";
    inst.write(CommandFrame::blockAck(sent));
    EXPECT_EQ(inst.takeAll(), last);
    inst.write(CommandFrame::blockAck(sent));
    EXPECT_FALSE(inst.hasPending()) << "nothing follows the last block";
    // Three ACKs and one NAK are counted as acknowledgements, while only one command is heard.
    EXPECT_EQ(inst.model().acknowledgements().size(), 4);
    EXPECT_EQ(inst.model().commands(), QStringList{"VP,R,"});
}

TEST_F(FaultFixture, FaultsCombineOnOneFrame)
{
    // Both faults hit the same frame: it still arrives one byte at a time, and the bytes joined
    // fail the checksum.
    faults().add(Kind::Dribble, "VP").add(Kind::BadChecksum, "VP");
    const QList<QByteArray> deliveries = send("VP,R,");
    EXPECT_EQ(deliveries.size(), normal("VP,R,").size());
    EXPECT_EQ(CommandFrame::check(deliveries.join()), CommandFrame::Verdict::ChecksumError);
}
