#pragma once

#include "InstrumentModel.h"

#include <QByteArray>
#include <QList>

namespace sim
{

// In-memory front end for unit tests: no threads, no real time. The link side writes bytes
// in; what the instrument answers waits here in deliveries, each of which is what one read
// of the port would return: a whole segment, a single byte of a dribbled segment, and never
// anything past a point where the instrument waits for the reader to catch up.
class MemoryInstrument
{
public:
    MemoryInstrument() = default;
    explicit MemoryInstrument(const InstrumentState &state);

    InstrumentModel &model() { return m_model; }

    // Bytes the link sends.
    void write(const QByteArray &bytes);

    bool hasPending() const { return !m_pending.isEmpty(); }
    // The next delivery (empty when nothing is pending).
    QByteArray takeDelivery();
    // Everything pending, as one block of bytes.
    QByteArray takeAll();

    // How often the instrument went away or switched itself off since construction.
    int detachCount() const { return m_detaches; }
    int powerOffCount() const { return m_powerOffs; }

private:
    InstrumentModel m_model;
    QList<QByteArray> m_pending;
    int m_detaches = 0;
    int m_powerOffs = 0;
};

} // namespace sim
