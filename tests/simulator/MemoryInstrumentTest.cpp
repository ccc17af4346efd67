/*
 * Tests the simulated instrument bound to the in-memory transport. A command written to the
 * transport reaches the instrument's model at once, and the reply bytes come back through the
 * receive handler only as the test delivers them (Manual) or as the event loop runs (Queued). The
 * fixture's modem-line check shows whether the instrument is attached. The tests cover fault plans
 * that split or dribble a reply, detaching after a count of bytes, and disconnecting.
 */
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "SimReply.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using sim::MemoryInstrument;
using Kind = sim::FaultPlan::Kind;

namespace
{

// The link's transport with the simulated instrument at its far end.
class BoundInstrument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(transport.open());
        // Each delivered read is appended as its own element, so received.size() counts reads, not
        // bytes.
        transport.setReceiveHandler([this](const QByteArray &b) { received.append(b); });
    }

    // Attached means exactly CTS and DSR set; any other combination counts as off.
    bool linesOn() { return transport.lines().read() == (ModemLines::Cts | ModemLines::Dsr); }

    MemoryTransport transport;
    MemoryInstrument instrument;
    QList<QByteArray> received;
};

} // namespace

TEST_F(BoundInstrument, ManualDeliveryHandsOverOneReadAtATime)
{
    instrument.connectTo(transport, MemoryInstrument::Delivery::Manual);
    EXPECT_TRUE(linesOn()) << "a bound instrument is attached";
    instrument.model().faults().add(Kind::CrSplit, "XV");
    transport.write(CommandFrame::make("XV,R,"));
    EXPECT_EQ(instrument.model().commands(), QStringList{"XV,R,"});
    EXPECT_TRUE(received.isEmpty()) << "nothing arrives before the test delivers it";
    // With CrSplit the reply comes in two reads: the first ends at the CR, and deliverAll then
    // hands over the single read left.
    ASSERT_TRUE(instrument.deliverNext());
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received[0].endsWith(CommandFrame::CR));
    EXPECT_EQ(instrument.deliverAll(), 1);
    // The reads are joined before parsing, so the split does not change the fields.
    EXPECT_EQ(SimReply::parse(received.join()).fields, (QStringList{"01", "01"}));
    EXPECT_FALSE(instrument.deliverNext());
}

TEST_F(BoundInstrument, QueuedDeliveryArrivesThroughTheEventLoopOneReadPerPass)
{
    instrument.connectTo(transport, MemoryInstrument::Delivery::Queued);
    instrument.model().faults().add(Kind::Dribble, "VP");
    transport.write(CommandFrame::make("VP,R,"));
    EXPECT_TRUE(received.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(received.join(), CommandFrame::make("VP,R,1203"));
    // Dribble makes every byte its own read, so the count of reads equals the frame's length.
    EXPECT_EQ(received.size(), CommandFrame::make("VP,R,1203").size());
}

TEST_F(BoundInstrument, LinesDropOnlyAfterTheLastByteBeforeADetach)
{
    instrument.connectTo(transport, MemoryInstrument::Delivery::Manual);
    instrument.model().faults().detachAfter(6, "VP");
    transport.write(CommandFrame::make("VP,R,"));
    // The detach comes only after the cut reply (its first 6 bytes) has been delivered.
    EXPECT_TRUE(linesOn()) << "still attached while its last bytes are on their way";
    instrument.deliverAll();
    EXPECT_EQ(received.join(), CommandFrame::make("VP,R,1203").left(6));
    EXPECT_FALSE(linesOn());

    // After attach the lines come back and the instrument answers again.
    instrument.attach();
    EXPECT_TRUE(linesOn());
    transport.write(CommandFrame::make("RC,R,      "));
    instrument.deliverAll();
    EXPECT_TRUE(received.join().contains("QUARDO"));
}

TEST_F(BoundInstrument, DetachWithoutAnyByteStillDropsTheLines)
{
    instrument.connectTo(transport, MemoryInstrument::Delivery::Manual);
    // With no command given, the detach hits VP here, and no reply byte is sent.
    instrument.model().faults().detachAfter(0);
    transport.write(CommandFrame::make("VP,R,"));
    instrument.deliverAll();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(linesOn());
}

TEST_F(BoundInstrument, DisconnectedInstrumentHearsNothingMore)
{
    instrument.connectTo(transport, MemoryInstrument::Delivery::Manual);
    instrument.disconnect();
    transport.write(CommandFrame::make("VP,R,"));
    // The write still reaches the transport, but the model records no command.
    EXPECT_TRUE(instrument.model().commands().isEmpty());
}
