/*
 * Cuts the buffer at its earliest terminator, or otherwise reports an overflow or a buffer that
 * holds a CR but no terminator. holdsBrokenReply() tests that CR-only state without cutting
 * anything.
 */
#include "FrameCutter.h"

#include "CommandFrame.h"

FrameCutter::Result FrameCutter::next(QByteArray *frame)
{
    const qsizetype etb = m_buffer.indexOf(CommandFrame::ETB);
    const qsizetype eot = m_buffer.indexOf(CommandFrame::EOT);
    // Positions counted from 1 so that 0 means "absent".
    const int end = CommandFrame::minPosition(static_cast<int>(etb + 1), static_cast<int>(eot + 1), 0);
    // Example: an EOT at index 9 and no ETB give end 10, so the frame is ten bytes long,
    // terminator included.
    if (end > 0) {
        if (frame)
            *frame = m_buffer.left(end);
        m_buffer.remove(0, end);
        return Result::Frame;
    }
    if (m_buffer.size() > m_capacity) {
        m_buffer.clear();
        return Result::Overflow;
    }
    if (m_buffer.contains(CommandFrame::CR))
        return Result::BrokenReply;
    return Result::Nothing;
}

bool FrameCutter::holdsBrokenReply() const
{
    return m_buffer.contains(CommandFrame::CR) && !m_buffer.contains(CommandFrame::EOT)
           && !m_buffer.contains(CommandFrame::ETB);
}
