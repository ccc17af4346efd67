// The frame cutter and the frame checks on received bytes: the bytes arrive in pieces whose
// sizes the shape byte picks, every frame cut is checked as the link checks a reply, and
// nothing is lost or made up: the frames cut and the bytes left are the bytes received
// (unless the buffer overflowed and was dropped).

#include "CommandFrame.h"
#include "FrameCutter.h"
#include "FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    FrameCutter cutter(in.shape & 0x40 ? 64 : FrameCutter::DefaultCapacity);
    const qsizetype piece = 1 + (in.shape & 0x3F);
    QByteArray cut;
    bool dropped = false;
    for (qsizetype at = 0; at < in.bytes.size(); at += piece) {
        cutter.append(in.bytes.mid(at, piece));
        for (;;) {
            QByteArray frame;
            const FrameCutter::Result r = cutter.next(&frame);
            if (r == FrameCutter::Result::Overflow)
                dropped = true;
            if (r != FrameCutter::Result::Frame)
                break;
            if (frame.isEmpty())
                std::abort();
            cut += frame;
            (void)CommandFrame::check(frame);
            (void)CommandFrame::commandText(frame);
            (void)CommandFrame::body(frame);
            (void)CommandFrame::terminator(frame);
            (void)CommandFrame::loggable(frame);
            (void)CommandFrame::blockAck(frame);
            (void)CommandFrame::blockNak(frame);
        }
        (void)cutter.holdsBrokenReply();
    }
    if (!dropped && cut + cutter.buffer() != in.bytes)
        std::abort();
    return 0;
}
