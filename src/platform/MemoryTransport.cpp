/*
 * Opens and writes for the in-memory transport, as its failure switches allow; each accepted write
 * is kept, then handed to the peer.
 */
#include "MemoryTransport.h"

bool MemoryTransport::open()
{
    if (!m_openFailure.isEmpty()) {
        m_error = m_openFailure;
        return false;
    }
    // Only a change from closed to open is counted.
    if (!m_open)
        ++m_openCount;
    m_open = true;
    m_error.clear();
    return true;
}

bool MemoryTransport::write(const QByteArray &bytes)
{
    if (!m_open) {
        m_error = QStringLiteral("The port is not open");
        return false;
    }
    if (m_failWrites) {
        m_error = QStringLiteral("Write refused");
        return false;
    }
    m_written.append(bytes);
    if (m_peer)
        m_peer(bytes);
    return true;
}
