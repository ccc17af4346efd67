#include "MemoryInstrument.h"

namespace sim
{

MemoryInstrument::MemoryInstrument(const InstrumentState &state) : m_model(state) {}

void MemoryInstrument::write(const QByteArray &bytes)
{
    const InstrumentModel::Output out = m_model.receive(bytes);
    QByteArray run; // bytes that a single read may return together
    for (const InstrumentModel::Segment &s : out.segments) {
        if (s.dribble) {
            if (!run.isEmpty())
                m_pending.append(run);
            run.clear();
            for (char c : s.bytes)
                m_pending.append(QByteArray(1, c));
        } else {
            run += s.bytes;
        }
        if (s.drain && !run.isEmpty()) {
            m_pending.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        m_pending.append(run);
    if (out.detach)
        ++m_detaches;
    if (out.powerOff)
        ++m_powerOffs;
}

QByteArray MemoryInstrument::takeDelivery()
{
    return m_pending.isEmpty() ? QByteArray() : m_pending.takeFirst();
}

QByteArray MemoryInstrument::takeAll()
{
    QByteArray all;
    for (const QByteArray &d : m_pending)
        all += d;
    m_pending.clear();
    return all;
}

} // namespace sim
