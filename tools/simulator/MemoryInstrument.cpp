/*
 * Turns what the link writes into queued deliveries and hands them to a bound MemoryTransport.
 * write passes the bytes to the model, then splits its output into Pending entries: non-dribbled
 * segments are joined until a drain, and dribbled bytes go one per entry. On detach it marks the
 * last entry to switch the lines off. deliverNext moves one entry into the transport. In Queued
 * mode, scheduleDelivery posts one event per entry so that each arrives as a separate receive.
 */
#include "MemoryInstrument.h"

#include "MemoryTransport.h"

#include <QMetaObject>

namespace sim
{

MemoryInstrument::MemoryInstrument(const InstrumentState &state) : m_model(state) {}

MemoryInstrument::~MemoryInstrument()
{
    // Clears the transport's peer callback, which captures this, so the transport stops calling
    // into a destroyed instrument.
    disconnect();
}

void MemoryInstrument::connectTo(MemoryTransport &transport, Delivery delivery)
{
    // Drops any earlier binding first, so the old transport no longer feeds write.
    disconnect();
    m_transport = &transport;
    m_delivery = delivery;
    transport.setPeer([this](const QByteArray &bytes) { write(bytes); });
    // The lines go on only if the model is already attached; a detached model leaves them as they
    // are.
    if (m_model.attached())
        transport.lines().setBoth(true);
}

void MemoryInstrument::disconnect()
{
    if (m_transport)
        m_transport->setPeer({});
    m_transport = nullptr;
}

void MemoryInstrument::write(const QByteArray &bytes)
{
    const InstrumentModel::Output out = m_model.receive(bytes);
    QByteArray run; // bytes that a single read may return together
    auto flush = [&] {
        if (!run.isEmpty())
            m_pending.append(Pending{run, false});
        run.clear();
    };
    // Example: plain A, dribbled "xy", then plain C with drain give the entries A, "x", "y", C.
    for (const InstrumentModel::Segment &s : out.segments) {
        if (s.dribble) {
            flush();
            for (char c : s.bytes)
                m_pending.append(Pending{QByteArray(1, c), false});
        } else {
            run += s.bytes;
        }
        if (s.drain)
            flush();
    }
    flush();
    // Lines-off rides on the last entry so the link gets the final bytes before the lines drop;
    // with nothing pending, an empty entry carries it.
    if (out.detach) {
        ++m_detaches;
        if (m_transport) {
            if (!m_pending.isEmpty())
                m_pending.last().linesOff = true;
            else
                m_pending.append(Pending{{}, true});
        }
    }
    if (out.powerOff)
        ++m_powerOffs;
    // In Manual mode nothing is posted; the test calls deliverNext.
    if (m_transport && m_delivery == Delivery::Queued)
        scheduleDelivery();
}

QByteArray MemoryInstrument::takeDelivery()
{
    // Ignores linesOff and never touches the transport.
    return m_pending.isEmpty() ? QByteArray() : m_pending.takeFirst().bytes;
}

QByteArray MemoryInstrument::takeAll()
{
    QByteArray all;
    for (const Pending &p : m_pending)
        all += p.bytes;
    m_pending.clear();
    return all;
}

bool MemoryInstrument::deliverNext()
{
    if (!m_transport || m_pending.isEmpty())
        return false;
    // Taken off the queue before injecting, so anything a reply write adds during the injection
    // queues behind it.
    const Pending next = m_pending.takeFirst();
    if (!next.bytes.isEmpty())
        m_transport->inject(next.bytes);
    if (next.linesOff && m_transport)
        m_transport->lines().setBoth(false);
    return true;
}

int MemoryInstrument::deliverAll()
{
    int n = 0;
    // Also counts entries that were added while delivering.
    while (deliverNext())
        ++n;
    return n;
}

void MemoryInstrument::attach()
{
    m_model.attach();
    if (m_transport)
        m_transport->lines().setBoth(true);
}

void MemoryInstrument::detach()
{
    m_model.detach();
    // Answers not yet delivered are lost on detach.
    m_pending.clear();
    if (m_transport)
        m_transport->lines().setBoth(false);
}

void MemoryInstrument::scheduleDelivery()
{
    // One delivery per pass of the event loop, so that each one is a receive of its own.
    while (m_scheduled < m_pending.size()) {
        ++m_scheduled;
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                --m_scheduled;
                // Returns false harmlessly if detach or disconnect emptied the queue or unbound
                // the transport first.
                deliverNext();
            },
            Qt::QueuedConnection);
    }
}

} // namespace sim
