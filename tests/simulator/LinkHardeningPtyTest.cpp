// The link as the windows use it, against the simulated instrument on a pseudo-terminal:
// calls made from an event-loop slot that the program quits under them, cancels followed
// by the next call, late and stray replies, and raw transfers right after live readings.

#include "PtyLinkFixture.h"
#include "clsInstrument.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

using Kind = sim::FaultPlan::Kind;

namespace {

class LinkHardeningOnPty : public PtyLinkFixture
{
protected:
    // Sets Cancel as soon as the instrument heard `count` commands.
    void cancelAfter(qsizetype count)
    {
        QObject::connect(&m_watch, &QTimer::timeout, [this, count] {
            if (heard().size() >= count && !link->Cancel())
                link->setCancel(clsInstrument::kTrue);
        });
        m_watch.start(1);
    }
    void stopWatching() { m_watch.stop(); }

private:
    QTimer m_watch;
};

// The call runs in a slot of the application's own event loop; the program is told to quit
// while it waits for an answer that never comes. The call returns, failed, long before any
// reply time-out, and the event loop ends.
TEST_F(LinkHardeningOnPty, CallInFlightWhenTheProgramQuitsReturnsWithinItsBound)
{
    connectLink();
    plan([](sim::FaultPlan &p) { p.add(Kind::Silence, QString(), -1); });
    clsInstrument record;
    bool returned = false;
    bool ok = true;
    qint64 took = -1;
    QTimer::singleShot(0, [&] {
        QElapsedTimer t;
        t.start();
        ok = link->GetInstrument(&record);
        took = t.elapsed();
        returned = true;
    });
    QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    ASSERT_TRUE(returned);
    EXPECT_FALSE(ok);
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    // The reply time-out is 30 s: only the quit can have ended the call this soon.
    EXPECT_LT(took, 10000);
    EXPECT_TRUE(serialLog().contains("<<< Wait given up: the program is quitting >>>"));
}

TEST_F(LinkHardeningOnPty, StoppingTheLinkClockEndsTheCallAndStartingItFreesTheLink)
{
    connectLink();
    plan([](sim::FaultPlan &p) { p.add(Kind::Silence, "SO,R,0", 1); });
    clsInstrument record;
    QTimer::singleShot(200, [this] { link->setTimerEnabled(false); });
    EXPECT_FALSE(link->GetLatestHistory(&record));
    EXPECT_TRUE(serialLog().contains("<<< Wait given up: the link clock is stopped >>>"));
    link->setTimerEnabled(true);
    EXPECT_TRUE(link->SetPump(true));
}

struct AfterCancelCase {
    const char *name;
    std::function<bool(uclPlif &)> call;
    const char *command; // what the instrument must hear
};

class AfterCancelOnPty : public LinkHardeningOnPty, public ::testing::WithParamInterface<AfterCancelCase>
{
};

// The user cancels a settings read; the next call from the window runs as if nothing had
// happened: it sends its command and succeeds.
TEST_P(AfterCancelOnPty, TheNextCallRuns)
{
    const AfterCancelCase &c = GetParam();
    connectLink();
    plan([](sim::FaultPlan &p) { p.add(Kind::Silence, "VP,R,", 1); });
    cancelAfter(1);
    clsInstrument record;
    EXPECT_FALSE(link->GetInstrument(&record));
    stopWatching();
    EXPECT_EQ(link->Status(), TransferStatus::Cancelled);

    EXPECT_TRUE(c.call(*link)) << serialLog().toStdString();
    EXPECT_TRUE(heard().contains(QString::fromLatin1(c.command))) << heard().join(' ').toStdString();
}

const AfterCancelCase AfterCancelCases[] = {
    {"ZeroCal", [](uclPlif &l) { return l.ZeroCal(QStringLiteral("1111111")); }, "SZ,W,"},
    {"SetPump", [](uclPlif &l) { return l.SetPump(true); }, "BP,W,1"},
    {"GetLatestHistory",
     [](uclPlif &l) {
         clsInstrument inst;
         return l.GetLatestHistory(&inst);
     },
     "SO,R,0"},
    {"SetDateTime", [](uclPlif &l) { return l.SetDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7))); },
     "HC,W,250304050607"},
};

INSTANTIATE_TEST_SUITE_P(Calls, AfterCancelOnPty, ::testing::ValuesIn(AfterCancelCases),
                         [](const ::testing::TestParamInfo<AfterCancelCase> &info) { return info.param.name; });

TEST_F(LinkHardeningOnPty, LiveReadingsGoOnAfterACancelledCall)
{
    connectLink();
    plan([](sim::FaultPlan &p) { p.add(Kind::Silence, "SO,R,0", 1); });
    cancelAfter(1);
    clsInstrument record;
    EXPECT_FALSE(link->GetLatestHistory(&record));
    stopWatching();
    link->setInstrument(&record);
    int readings = 0;
    QObject::connect(link.get(), &uclPlif::Densty, [&] { ++readings; });
    link->setRunDensty(true);
    EXPECT_TRUE(spinUntil([&] { return readings >= 2; }, 10000));
    link->setRunDensty(false);
}

// "LB,R,00" is answered 1.5 s late, after the link sent it again: the instrument answers
// it twice. Every entry of the run must still be read from its own answer. The instrument is
// late in real time, so the link runs on its own clock.
TEST_F(LinkHardeningOnPty, RunOfListEntriesWithOneLateDuplicateReadsEveryEntry)
{
    modMain::CommDelay = 0.002f; // a read of 203 frames stays quick
    tickLength = LinkClock::TickMs;
    connectLink();
    link->setTimeout(1);
    plan([](sim::FaultPlan &p) { p.add(Kind::Late, "LB,R,00", 1, 1500); });
    clsInstrument record;
    ASSERT_TRUE(link->GetInstrument(&record)) << serialLog().toStdString();
    // Sent again at least once; on a busy machine the late answer may come after a second
    // time-out as well, and the entries must still each be read from their own answer.
    EXPECT_GE(heard().count("LB,R,00"), 2);
    for (int16_t e = 0; e < 30; ++e) {
        const QString hex = QStringLiteral("%1").arg(e, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(record.LB_name(e).trimmed(), "C" + hex) << "entry " << e;
    }
}

// A read times out; its answer comes afterwards, when no exchange waits. The user's change
// that was not sent yet stays, with its flag, and the failure stays a failure. The instrument
// is late in real time, so the link runs on its own clock.
TEST_F(LinkHardeningOnPty, StrayAnswerAfterATimeOutChangesNothing)
{
    tickLength = LinkClock::TickMs;
    connectLink();
    link->setTimeout(1);
    link->setRetry(0);
    plan([](sim::FaultPlan &p) { p.add(Kind::Late, "UL,R,", 1, 1800); });
    clsInstrument record;
    link->setInstrument(&record);
    record.setLcdContrast(7);
    record.setChange_LcdContrast(clsInstrument::kTrue);
    EXPECT_FALSE(link->engine().request(TransferStatus::AwaitRead, "UL,R,"));
    ASSERT_EQ(link->Status(), TransferStatus::Failure);
    ASSERT_TRUE(spinUntil([this] { return serialLog().contains("<<< Reply with no command waiting: UL >>>"); }, 10000));
    EXPECT_EQ(link->Status(), TransferStatus::Failure);
    EXPECT_EQ(record.LcdContrast(), 7);
    EXPECT_EQ(record.Change_LcdContrast(), clsInstrument::kTrue);
}

// The live-reading poll has just asked for a reading that comes late when the window starts
// a raw memory transfer: the reading's answer must not be taken for memory bytes.
TEST_F(LinkHardeningOnPty, RawTransferRightAfterALiveReadingGetsOnlyMemoryBytes)
{
    QByteArray &mem = state.memory();
    for (qsizetype i = 0; i < mem.size(); ++i)
        mem[i] = char((i * 13 + (i >> 9)) & 0xFF);
    connectLink();
    clsInstrument record;
    link->setInstrument(&record);
    plan([](sim::FaultPlan &p) { p.add(Kind::Late, "DN,R,", -1, 400); });
    link->setRunDensty(true);
    ASSERT_TRUE(spinUntil([this] { return heard().contains("DN,R,"); }));
    const QString path = file(QStringLiteral("QUARDO.DAT"));
    const bool ok = link->GetBinDump2(path, 0x1000, 2);
    link->setRunDensty(false);
    ASSERT_TRUE(ok) << serialLog().toStdString();
    QFile image(path);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll().mid(0x1000, 2048), state.memory().mid(0x1000, 2048));
}

} // namespace
