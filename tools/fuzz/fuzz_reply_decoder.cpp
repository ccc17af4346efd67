// The reply decoder on any frame: the input is the command the link sent last, a zero
// byte, then the reply. With bit 0 of the shape the reply is framed with a right checksum
// (so that the branches behind the check are reached), else it is taken as received.
// Replies must be judged without crashing, whatever they hold.

#include "CommandFrame.h"
#include "FuzzSupport.h"
#include "IrdaControl.h"
#include "LinkClock.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "MemoryTransport.h"
#include "ResponseDecoder.h"
#include "SerialLog.h"

namespace {

class FixedClock : public LinkClock
{
public:
    qint64 nowMs() const override { return 1000000; }
};

struct Link {
    MemoryTransport transport;
    IrdaControl irda;
    SerialLog log;
    FixedClock clock;
    LinkEvents events;
    LinkEngine engine{transport, irda, log, clock, events};
    ResponseDecoder decoder{engine};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::InitDataFolder(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Link *link = [] {
        auto *l = new Link;
        l->transport.open();
        return l;
    }();
    const fuzz::Input in = fuzz::Split(data, size);
    const qsizetype zero = in.bytes.indexOf('\0');
    const QByteArray sent = zero >= 0 ? in.bytes.left(zero) : QByteArray();
    QByteArray reply = zero >= 0 ? in.bytes.mid(zero + 1) : in.bytes;
    if (in.shape & 1)
        reply = CommandFrame::make(reply);

    // A fresh record each time, so that no reply depends on what an earlier input left.
    clsInstrument instrument;
    link->decoder.setInstrument(&instrument);
    link->decoder.setDumpLineCount(int16_t(in.shape >> 4));
    if (!sent.isEmpty())
        link->engine.DataSend(CommandFrame::make(sent), false);
    link->transport.clearWritten();
    (void)link->decoder.decodeResponse(reply);
    return 0;
}
