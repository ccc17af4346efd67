/*
 * Checks that FrameCutter, fed a byte stream in any chunking through append, returns whole frames
 * through next and keeps an unfinished tail in its buffer. A carriage return with no terminator
 * after it is reported as a broken reply, and more unterminated bytes than the capacity are
 * reported as an overflow. Frames are built with CommandFrame::make, except one written by hand.
 */
#include "CommandFrame.h"
#include "FrameCutter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QByteArray A = CommandFrame::make("VP,R,QUARDO");
const QByteArray B = CommandFrame::make("XS,R,01,AB", CommandFrame::ETB);
// Hand-built frame with a lower-case checksum; it is expected to be cut like any other frame.
const QByteArray LowerCase = QByteArray("\x02" "0000VP,R,\x03" "eb\x04");

// Feeds the chunks one by one and collects every event the cutter reports.
std::vector<QByteArray> cutAll(FrameCutter &cutter, const std::vector<QByteArray> &chunks)
{
    std::vector<QByteArray> out;
    for (const QByteArray &chunk : chunks) {
        cutter.append(chunk);
        // Drains every frame the chunk completed. An overflow is recorded and draining goes on,
        // while a broken reply ends draining for this chunk; the CR cases show its bytes staying
        // in the buffer.
        for (;;) {
            QByteArray frame;
            const FrameCutter::Result r = cutter.next(&frame);
            if (r == FrameCutter::Result::Frame)
                out.push_back(frame);
            else if (r == FrameCutter::Result::BrokenReply) {
                out.push_back("<broken>");
                break;
            } else if (r == FrameCutter::Result::Overflow)
                out.push_back("<overflow>");
            else
                break;
        }
    }
    return out;
}

struct CutCase {
    const char *name;
    std::vector<QByteArray> chunks;
    std::vector<QByteArray> frames;
    QByteArray rest;
};

} // namespace

class FrameCutterStreams : public ::testing::TestWithParam<CutCase> {};

TEST_P(FrameCutterStreams, CutsFramesFromTheStream)
{
    // With capacity 64, 65 unterminated bytes overflow and leave the buffer empty, while 60 bytes
    // of garbage followed by a terminated frame come out as one frame.
    FrameCutter cutter(64);
    EXPECT_EQ(cutAll(cutter, GetParam().chunks), GetParam().frames) << GetParam().name;
    EXPECT_EQ(cutter.buffer(), GetParam().rest) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FrameCutterStreams,
    ::testing::Values(
        CutCase{"whole frame", {A}, {A}, ""},
        CutCase{"split in three", {A.left(3), A.mid(3, 5), A.mid(8)}, {A}, ""},
        CutCase{"split before the terminator", {A.chopped(1), A.right(1)}, {A}, ""},
        CutCase{"two joined, block first", {B + A}, {B, A}, ""},
        CutCase{"frame then half of the next", {A + B.left(6)}, {A}, B.left(6)},
        CutCase{"leading garbage stays in the frame", {"zz" + A}, {"zz" + A}, ""},
        CutCase{"lower-case checksum is cut like any frame", {LowerCase}, {LowerCase}, ""},
        CutCase{"a CR with no terminator", {"\r"}, {"<broken>"}, "\r"},
        CutCase{"a CR inside fields, reply complete", {CommandFrame::make("EF,R,a\rb")},
                {CommandFrame::make("EF,R,a\rb")}, ""},
        CutCase{"a CR inside fields, reply split after it",
                {CommandFrame::make("EF,R,a\rb").left(12)},
                {"<broken>"},
                CommandFrame::make("EF,R,a\rb").left(12)},
        CutCase{"short frame is still cut", {"\x02" "00\x03" "00\x04"}, {"\x02" "00\x03" "00\x04"}, ""},
        CutCase{"no terminator, no CR: wait", {A.left(10)}, {}, A.left(10)},
        CutCase{"more than the capacity without terminator", {QByteArray(65, 'x')}, {"<overflow>"}, ""},
        CutCase{"capacity counts only unterminated bytes", {QByteArray(60, 'x') + A}, {QByteArray(60, 'x') + A},
                ""}));

TEST(FrameCutter, ClearDropsEverything)
{
    FrameCutter cutter;
    cutter.append(A.left(5));
    // clear drops the five buffered bytes, so the next frame is cut on its own and the cutter is
    // empty after it.
    cutter.clear();
    cutter.append(A);
    QByteArray frame;
    ASSERT_EQ(cutter.next(&frame), FrameCutter::Result::Frame);
    EXPECT_EQ(frame, A);
    EXPECT_TRUE(cutter.isEmpty());
}
