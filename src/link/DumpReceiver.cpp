/*
 * Routes raw link bytes either into a caller's image buffer or into a drop count, and reports
 * transfer progress. start() sets the image window and clears the surplus, while discard()
 * detaches the image so that later chunks are only counted. binaryReceived() counts and timestamps
 * every chunk before choosing where it goes. store() then copies only what fits, counts the rest
 * as surplus and reports progress.
 */
#include "DumpReceiver.h"

#include "CommandFrame.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "RunTime.h"
#include "SerialLog.h"

#include <algorithm>

namespace {

// The last `width` hexadecimal digits of value.
QString lastHexDigits(qint64 value, int width)
{
    return CommandFrame::hexText(quint64(value), width).right(width);
}

} // namespace

DumpReceiver::DumpReceiver(LinkEngine &engine, IrdaControl &irda) : m_engine(engine), m_irda(irda) {}

void DumpReceiver::start(QByteArray *image, qint32 position, qint32 end)
{
    m_image = image;
    m_position = position;
    m_end = end;
    m_surplus = 0;
    markTick();
}

void DumpReceiver::discard()
{
    m_image = nullptr;
    m_discarded = 0;
    markTick();
}

void DumpReceiver::markTick()
{
    m_lastByteTick = m_engine.TickCount();
}

int DumpReceiver::lastByteTick() const
{
    m_lastByteTick = std::min(m_lastByteTick, m_engine.TickCount());
    return m_lastByteTick;
}

void DumpReceiver::binaryReceived(const QByteArray &bytes)
{
    m_received += bytes.size();
    // Dropped chunks refresh the tick too, so while a transfer is drained the line still counts as
    // busy.
    markTick();
    if (!m_image) {
        m_discarded += bytes.size();
        return;
    }
    store(bytes);
}

void DumpReceiver::store(const QByteArray &bytes)
{
    // Only what was asked for, and only inside the image.
    const qint64 limit = std::min<qint64>(m_end, m_image->size());
    const qint64 room = std::max<qint64>(0, limit - m_position);
    // Example: at position 8000, with end and image size both 8192, a 500-byte chunk gives room
    // 192, so 192 bytes are stored and 308 are added to the surplus.
    const qint64 n = std::min<qint64>(room, bytes.size());
    if (n > 0) {
        std::copy_n(bytes.constData(), n, m_image->data() + m_position);
        m_position += static_cast<qint32>(n);
    }
    m_surplus += bytes.size() - n;
    if (n > 0 && m_storedHook)
        m_storedHook(n);

    const int blockLength = m_irda.binaryBlockLength() > 0 ? m_irda.binaryBlockLength() : 1024;
    // Example: position 3584 with 1024-byte blocks gives 3.5, which rounds half to even to 4.
    const qint64 blocks = static_cast<qint64>(RunTime::roundHalfEven(double(m_position) / blockLength));
    m_engine.events().DumpMessage(QStringLiteral("Get Image ") + lastHexDigits(blocks, 4));
    m_engine.serialLog().write(QStringLiteral("Get Image ") + lastHexDigits(m_position, 6));
}
