#pragma once

#include "InstrumentModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class MemoryTransport;

namespace sim
{

// In-memory front end for unit tests: no threads, no real time. The link side writes bytes
// in; what the instrument answers waits here in deliveries, each of which is what one read
// of the port would return: a whole segment, a single byte of a dribbled segment, and never
// anything past a point where the instrument waits for the reader to catch up.
//
// Bound to the link's MemoryTransport (connectTo), what the link writes reaches the model
// and the deliveries reach the link as received bytes, either when the test says so
// (Manual: deliverNext) or one per pass of the event loop (Queued). The transport's modem
// lines follow the instrument: on while attached, off once it detaches.
class MemoryInstrument
{
public:
    enum class Delivery { Manual, Queued };

    MemoryInstrument() = default;
    explicit MemoryInstrument(const InstrumentState &state);
    ~MemoryInstrument();
    MemoryInstrument(const MemoryInstrument &) = delete;
    MemoryInstrument &operator=(const MemoryInstrument &) = delete;

    // Binds to the link's transport; the transport must outlive this binding (or be
    // disconnected first). The lines are set on: the instrument is attached.
    void connectTo(MemoryTransport &transport, Delivery delivery = Delivery::Queued);
    void disconnect();
    // Hands the next delivery to the bound transport; false when none was pending.
    bool deliverNext();
    // Hands over deliveries until none is pending (the link may write more meanwhile).
    int deliverAll();

    // Attaches or detaches the instrument: model and, when bound, the modem lines.
    void attach();
    void detach();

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
    struct Pending {
        QByteArray bytes;
        bool linesOff = false; // the instrument is gone once these bytes are delivered
    };

    void scheduleDelivery();

    InstrumentModel m_model;
    MemoryTransport *m_transport = nullptr;
    Delivery m_delivery = Delivery::Manual;
    QObject m_context; // queued deliveries die with it
    int m_scheduled = 0;
    QList<Pending> m_pending;
    int m_detaches = 0;
    int m_powerOffs = 0;
};

} // namespace sim
