/*
 * Checks the frames OptionBoard::packet builds for the option board. It covers the byte layout of
 * a read request, that other forms carry no length byte, and that each packet passes
 * CommandFrame::check like any other frame. It also checks which channel, form and length values
 * make it return no packet.
 */
#include "CommandFrame.h"
#include "OptionBoard.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionBoardPacket, ReadRequestLayout)
{
    const auto p = OptionBoard::packet(3, 'C', "RD", QByteArray(1, '\x05'), 33);
    ASSERT_TRUE(p);
    // With n = 33 the length byte is char(35), which is n + 2. It sits between the commas after
    // the form letter. The payload follows the command directly, and ETX closes the part the check
    // covers.
    const QByteArray expectedHead = QByteArray("\x02") + "0003MM,C," + char(35) + "," + "RD" + '\x05' + '\x03';
    EXPECT_EQ(p->left(expectedHead.size()), expectedHead);
    // Three bytes follow ETX, and the last of them is EOT.
    EXPECT_EQ(p->size(), expectedHead.size() + 3);
    EXPECT_EQ(p->back(), CommandFrame::EOT);
    // The instrument checks it like any frame: the checksum covers STX through ETX.
    EXPECT_EQ(CommandFrame::check(*p), CommandFrame::Verdict::Good);
}

TEST(OptionBoardPacket, OtherFormsCarryNoLengthByte)
{
    const auto p = OptionBoard::packet(0, 'W', "SET", "\x01\x02", 200);
    ASSERT_TRUE(p);
    // Byte 0 is STX, so the four-digit channel, "MM," and the form start at 1. For a 'W' form the
    // payload begins at 13, right after the command.
    EXPECT_EQ(p->mid(1, 12), QByteArray("0000MM,W,SET"));
    EXPECT_EQ(p->mid(13, 2), QByteArray("\x01\x02"));
    EXPECT_EQ(CommandFrame::check(*p), CommandFrame::Verdict::Good);
}

TEST(OptionBoardPacket, RefusesWhatAPacketCannotCarry)
{
    struct Case {
        const char *name;
        int16_t ch;
        char form;
        int n;
    };
    const Case cases[] = {
        {"ChannelAboveNine", 10, 'C', 1},  // the channel is one decimal digit
        {"NegativeChannel", -1, 'C', 1},
        {"LengthBeyondAByte", 0, 'C', 254}, // n + 2 must fit a byte
        {"NegativeLength", 0, 'C', -1},
        {"ControlForm", 0, '\x03', 1},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(OptionBoard::packet(c.ch, c.form, "RD", "", c.n)) << c.name;
    // Channel 9 and n = 253 are the upper edges that are still accepted, since 253 + 2 = 255 fits
    // a byte.
    EXPECT_TRUE(OptionBoard::packet(9, 'C', "RD", "", 253));
}

} // namespace
