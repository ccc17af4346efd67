/*
 * Tests CommandFrame, which builds and judges the link's serial frames: STX, a four-character
 * field, the command text, ETX, two hexadecimal checksum digits and a terminator. Golden frames
 * are compared byte for byte through printable. Hand-built frames from rawFrame test check without
 * relying on make. Further tests cover block acknowledgements derived from the last sent frame,
 * the printable and hexadecimal log forms, password masking in AQ frames and minPosition.
 */
#include "CommandFrame.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

QByteArray bytes(const char *s) { return QByteArray(s); }

// A frame as the instrument might send it: built by hand, so the test does not trust make().
QByteArray rawFrame(const QByteArray &body, const QByteArray &checksumDigits, char terminator)
{
    // The body must already include the four-character field after STX, which make adds by itself.
    return QByteArray(1, CommandFrame::STX) + body + CommandFrame::ETX + checksumDigits + terminator;
}

} // namespace

// Golden frames: byte-exact, with the checksums worked out by hand.
struct GoldenFrame {
    const char *commandText;
    char terminator;
    const char *expected; // printable form
};

class CommandFrameGolden : public ::testing::TestWithParam<GoldenFrame> {};

TEST_P(CommandFrameGolden, BuildsByteExactFrame)
{
    const GoldenFrame &g = GetParam();
    // make, check and commandText must agree: the built frame is judged Good and gives back the
    // command text it was built from.
    const QByteArray frame = CommandFrame::make(bytes(g.commandText), g.terminator);
    EXPECT_EQ(CommandFrame::printable(frame), QString::fromLatin1(g.expected));
    EXPECT_EQ(CommandFrame::check(frame), CommandFrame::Verdict::Good);
    EXPECT_EQ(CommandFrame::commandText(frame), bytes(g.commandText));
}

// Worked sum for the first frame: STX 2 + "0000" 192 + "VP,R," 336 + ETX 3 = 533. Then 533 mod 256
// = 21, and 256 - 21 = 235 = EB. So the digits are the two's complement of the sum's low byte,
// which the other cases confirm.
INSTANTIATE_TEST_SUITE_P(
    Frames, CommandFrameGolden,
    ::testing::Values(
        // character sum 533 -> EB
        GoldenFrame{"VP,R,", CommandFrame::EOT, "[STX]0000VP,R,[ETX]EB[EOT]"},
        // character sum 509 -> 03 (leading zero kept)
        GoldenFrame{"XC,E,", CommandFrame::EOT, "[STX]0000XC,E,[ETX]03[EOT]"},
        // the connection poll with its six blanks: sum 708 -> 3C
        GoldenFrame{"RC,R,      ", CommandFrame::EOT, "[STX]0000RC,R,      [ETX]3C[EOT]"},
        // sum 768, a multiple of 256 -> 00
        GoldenFrame{"VP,R,uv", CommandFrame::EOT, "[STX]0000VP,R,uv[ETX]00[EOT]"},
        // a checksum with letters is sent in upper case (sum 545 -> DF)
        GoldenFrame{"XZ,R,", CommandFrame::ETB, "[STX]0000XZ,R,[ETX]DF[ETB]"}));

TEST(CommandFrame, ReplyToConnectionPollIsAccepted)
{
    // Without a terminator argument, make ends the frame with EOT.
    const QByteArray reply = CommandFrame::make("RC,R,QUARDO 7330");
    // A bare five-character command such as "RC,R," makes a 14-byte frame, and the reply's eleven
    // further characters add to it.
    EXPECT_EQ(reply.size(), 14 + 11);
    EXPECT_EQ(CommandFrame::check(reply), CommandFrame::Verdict::Good);
    EXPECT_EQ(CommandFrame::terminator(reply), CommandFrame::EOT);
}

TEST(CommandFrame, AddressGoesAfterTheFixedPrefix)
{
    // The two-character address fills the last two places of the four-character field, leaving
    // "00" in front.
    const QByteArray frame = CommandFrame::make("MM,R,", CommandFrame::EOT, "1A");
    EXPECT_TRUE(frame.startsWith(bytes("\x02" "001AMM,R,\x03")));
    EXPECT_EQ(CommandFrame::check(frame), CommandFrame::Verdict::Good);
}

struct CheckCase {
    const char *name;
    QByteArray frame;
    CommandFrame::Verdict verdict;
};

class CommandFrameCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CommandFrameCheck, JudgesReceivedFrame)
{
    EXPECT_EQ(CommandFrame::check(GetParam().frame), GetParam().verdict) << GetParam().name;
}

// The order of checks: digits that cannot be read as hexadecimal, or a frame too short to hold
// them, give Unreadable. Next the sum is compared, case-insensitively and over every byte before
// the digits, so noise before STX breaks it. A 13-byte frame whose sum matches is still refused as
// a format error.
INSTANTIATE_TEST_SUITE_P(
    Received, CommandFrameCheck,
    ::testing::Values(
        CheckCase{"upper-case checksum", rawFrame("0000VP,R,", "EB", CommandFrame::EOT),
                  CommandFrame::Verdict::Good},
        CheckCase{"lower-case checksum", rawFrame("0000VP,R,", "eb", CommandFrame::EOT),
                  CommandFrame::Verdict::Good},
        CheckCase{"mixed-case checksum", rawFrame("0000VP,R,", "eB", CommandFrame::ETB),
                  CommandFrame::Verdict::Good},
        CheckCase{"wrong checksum", rawFrame("0000VP,R,", "EC", CommandFrame::EOT),
                  CommandFrame::Verdict::ChecksumError},
        CheckCase{"one field changed", rawFrame("0000VP,R,1", "EB", CommandFrame::EOT),
                  CommandFrame::Verdict::ChecksumError},
        // "0000VP,R" without the comma: 13 bytes; its sum 489 gives 17
        CheckCase{"13 bytes, right checksum", rawFrame("0000VP,R", "17", CommandFrame::EOT),
                  CommandFrame::Verdict::FormatError},
        CheckCase{"13 bytes, wrong checksum", rawFrame("0000VP,R", "18", CommandFrame::EOT),
                  CommandFrame::Verdict::ChecksumError},
        CheckCase{"noise in front counts in the checksum",
                  QByteArray("x") + rawFrame("0000VP,R,", "EB", CommandFrame::EOT),
                  CommandFrame::Verdict::ChecksumError},
        CheckCase{"checksum not hexadecimal", rawFrame("0000VP,R,", "G0", CommandFrame::EOT),
                  CommandFrame::Verdict::Unreadable},
        CheckCase{"two bytes", QByteArray("\x03\x04"), CommandFrame::Verdict::Unreadable},
        CheckCase{"empty", QByteArray(), CommandFrame::Verdict::Unreadable}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.name);
        // gtest parameter names may hold only letters, digits and underscores, so the spaces and
        // hyphens in the case names are replaced.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(CommandFrame, VerdictLogTexts)
{
    EXPECT_EQ(CommandFrame::verdictLogText(CommandFrame::Verdict::ChecksumError),
              QStringLiteral("<<< Check SUM error >>>"));
    EXPECT_EQ(CommandFrame::verdictLogText(CommandFrame::Verdict::FormatError),
              QStringLiteral("<<< Format error >>>"));
    // Unreadable frames give no log text at all.
    EXPECT_TRUE(CommandFrame::verdictLogText(CommandFrame::Verdict::Unreadable).isEmpty());
}

TEST(CommandFrameBlocks, AcknowledgementsKeepTheHeadOfTheCommand)
{
    const QByteArray command = CommandFrame::make("VP,R,");
    const QByteArray ack = CommandFrame::blockAck(command);
    // The [ACK] tag shows the acknowledgement byte right after the head "VP,R,", and the frame
    // ends with ETB rather than EOT.
    EXPECT_EQ(CommandFrame::printable(ack).left(16), QStringLiteral("[STX]0000VP,R,[A"));
    EXPECT_EQ(CommandFrame::commandText(ack), bytes("VP,R,\x06"));
    EXPECT_EQ(CommandFrame::terminator(ack), CommandFrame::ETB);
    EXPECT_EQ(CommandFrame::check(ack), CommandFrame::Verdict::Good);
    // The acknowledgement becomes the last frame sent; the next one carries the same head.
    EXPECT_EQ(CommandFrame::blockAck(ack), ack);
    // blockNak puts NAK where blockAck puts ACK, after the same head.
    EXPECT_EQ(CommandFrame::commandText(CommandFrame::blockNak(ack)), bytes("VP,R,\x15"));
}

TEST(CommandFrameBlocks, HeadIsSevenBytesWhenTheFrameContainsIH)
{
    // With IH the head takes two more characters, here the "05" after "IH,R,"; other commands keep
    // five, so XS,R,FF loses its FF.
    const QByteArray command = CommandFrame::make("IH,R,05");
    EXPECT_EQ(CommandFrame::blockHead(command), bytes("IH,R,05"));
    EXPECT_EQ(CommandFrame::commandText(CommandFrame::blockNak(command)), bytes("IH,R,05\x15"));
    EXPECT_EQ(CommandFrame::blockHead(CommandFrame::make("XS,R,FF")), bytes("XS,R,"));
}

TEST(CommandFramePrintable, EscapesControlCharacters)
{
    QByteArray all;
    for (int c : {0, 1, 2, 3, 4, 5, 6, 10, 13, 21, 23, 26, 27, 31, 32, 0x7F, 0xE9})
        all += static_cast<char>(c);
    // Named control bytes appear as tags and other bytes below 32 as two hex digits, while line
    // feed, carriage return, space, 0x7F and 0xE9 pass through as characters.
    EXPECT_EQ(CommandFrame::printable(all),
              QStringLiteral("[00][01][STX][ETX][EOT][ENQ][ACK]\n\r[NAK][ETB][SUB][ESC][1F] ")
                  + QChar(0x7F) + QChar(0xE9));
}

TEST(CommandFramePrintable, HexBytesAndStrip)
{
    EXPECT_EQ(CommandFrame::hexBytes(QByteArray("\x00\x0a\xff", 3)), QStringLiteral("[00][0A][FF]"));
    // Bytes below 32 and 0x80 are dropped, while 0x7F is kept.
    EXPECT_EQ(CommandFrame::stripControlChars(QByteArray("\x02" "A,\r\x7f\x80" "B\x04")),
              QByteArray("A,\x7f" "B"));
}

TEST(CommandFramePrintable, MasksThePasswordInLoggedAQFrames)
{
    const QByteArray sent = CommandFrame::make("AQ,W,8642");
    const QString logged = CommandFrame::loggable(sent);
    EXPECT_FALSE(logged.contains(QStringLiteral("8642")));
    // Both the value after "AQ,W," and the checksum digits are replaced by asterisks.
    EXPECT_EQ(logged, QStringLiteral("[STX]0000AQ,W,****[ETX]**[EOT]"));

    // A carriage return before STX does not stop the masking of a reply.
    const QByteArray reply = QByteArray("\r") + CommandFrame::make("AQ,R,1234");
    EXPECT_FALSE(CommandFrame::loggable(reply).contains(QStringLiteral("1234")));

    // Other frames are logged in full.
    const QByteArray other = CommandFrame::make("XQ,W,8642");
    EXPECT_EQ(CommandFrame::loggable(other), CommandFrame::printable(other));
}

TEST(CommandFrame, MinPositionIgnoresZeros)
{
    // Zero means not found: the result is the smallest non-zero argument, or 0 when all three are
    // zero.
    EXPECT_EQ(CommandFrame::minPosition(0, 0, 0), 0);
    EXPECT_EQ(CommandFrame::minPosition(0, 7, 3), 3);
    EXPECT_EQ(CommandFrame::minPosition(9, 0, 0), 9);
}
