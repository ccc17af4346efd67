#pragma once

#include <QByteArray>

// Reassembles received bytes into frames. Bytes are appended as they arrive; frames are
// cut from the front of the buffer, each ending at the first EOT or ETB. Bytes in front of
// the STX are not skipped: they stay part of the frame (and its checksum), so line noise
// makes the frame fail its check instead of vanishing unseen.
//
// A buffer that holds a CR but no EOT or ETB is a possibly broken reply; the owner decides
// when it counts as broken (a reply whose fields contain a CR may simply not be complete
// yet). A buffer that grows past its capacity without any terminator is dropped.
class FrameCutter
{
public:
    static constexpr int DefaultCapacity = 16 * 1024;

    explicit FrameCutter(int capacity = DefaultCapacity) : m_capacity(capacity) {}

    enum class Result {
        Nothing,     // no terminator and no CR: wait for more bytes
        Frame,       // a frame was cut (see takeFrame's argument)
        BrokenReply, // a CR but no EOT or ETB; the bytes stay in the buffer
        Overflow     // more than capacity() bytes without a terminator: buffer dropped
    };

    void append(const QByteArray &bytes) { m_buffer += bytes; }
    // Cuts the next frame into *frame when there is one.
    Result next(QByteArray *frame);
    void clear() { m_buffer.clear(); }
    // True when the buffer holds a CR but no EOT or ETB.
    bool holdsBrokenReply() const;

    const QByteArray &buffer() const { return m_buffer; }
    bool isEmpty() const { return m_buffer.isEmpty(); }
    int capacity() const { return m_capacity; }

private:
    QByteArray m_buffer;
    int m_capacity;
};
