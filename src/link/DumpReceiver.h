#pragma once

#include "BinaryReceiver.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

class IrdaControl;
class LinkEngine;

// Takes the raw bytes of the link while its Status is 9.
//
// A memory transfer stores each byte into the image at DumpPosition and advances it, up to
// DumpEnd: bytes beyond the requested end are counted as surplus and never stored, and
// nothing is ever stored outside the image. Each chunk raises the progress text
// "Get Image " + four hex digits (position / block length) and writes "Get Image " + six
// hex digits of the position to the serial log. The receiver does not end the transfer
// itself: its owner waits until the line has been quiet after the last byte, so surplus
// can still be seen (see MemoryDownload).
//
// In between, and while a broken-off transfer is drained, every byte is dropped.
class DumpReceiver : public BinaryReceiver
{
public:
    DumpReceiver(LinkEngine &engine, IrdaControl &irda);

    // Starts a transfer of end - position bytes into image, which must outlive it.
    void start(QByteArray *image, qint32 position, qint32 end);
    // Drops every byte from now on (counting them and their arrival).
    void discard();

    void binaryReceived(const QByteArray &bytes) override;

    qint32 DumpPosition() const { return m_position; }
    qint32 DumpEnd() const { return m_end; }
    bool complete() const { return m_image && m_position == m_end; }
    // Bytes received past the requested end during this transfer.
    qint64 surplus() const { return m_surplus; }
    // Bytes dropped since discard().
    qint64 discarded() const { return m_discarded; }
    // Every byte received since construction (the bytes moved).
    qint64 received() const { return m_received; }
    // The link clock's TickCount when the last byte came; a TickCount that went back
    // (restarted elsewhere) moves it back too.
    int lastByteTick() const;
    void markTick();

    // Called with the bytes stored from each chunk.
    void setStoredHook(std::function<void(qint64)> hook) { m_storedHook = std::move(hook); }

private:
    void store(const QByteArray &bytes);

    LinkEngine &m_engine;
    IrdaControl &m_irda;
    QByteArray *m_image = nullptr;
    qint32 m_position = 0;
    qint32 m_end = 0;
    qint64 m_surplus = 0;
    qint64 m_discarded = 0;
    qint64 m_received = 0;
    mutable int m_lastByteTick = 0;
    std::function<void(qint64)> m_storedHook;
};
