#pragma once

// The real link (uclPlif on the serial transport, its link clock, event-loop waits and
// queued events) against the simulated instrument on a pseudo-terminal, with modem lines
// the test scripts (a pty has none): the lines follow the instrument when it goes away or
// switches itself off.

#include "AppSettings.h"
#include "PtyInstrument.h"
#include "PtyTicks.h"
#include "PtyPort.h"
#include "TempHome.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <memory>

class PtyLinkFixture : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::CommDelay = 0.05f; // the program's default guard delay
    }
    void TearDown() override
    {
        link.reset();
        instrument.stop();
        modMain::CommDelay = m_delay;
        TempHome::TearDown();
    }

    // Starts the instrument and opens the port as the main window does; the lines stay off
    // (nothing attached) unless `attach`.
    void start(bool attach = true)
    {
        instrument.withModel([this](sim::InstrumentModel &m) {
            m.state() = state;
            return 0;
        });
        QString error;
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
        auto owned = std::make_unique<sim::PtyPort>();
        owned->follow(instrument);
        port = owned.get();
        link = std::make_unique<uclPlif>(std::move(owned));
        link->setTickLength(tickLength);
        link->setSerialFileNo(1);
        link->setRetry(3);
        // A generous reply time-out: a busy machine may keep a reply back for a while. A
        // test that waits one out sets a short one itself.
        link->setTimeout(ptyticks::PatientTimeout);
        link->engine().setConnectDelayTicks(1); // no 10 s wait in a test
        QObject::connect(link.get(), &uclPlif::OnConnect, [this] { ++connects; });
        QObject::connect(link.get(), &uclPlif::OnDisconnect, [this] { ++disconnects; });
        QObject::connect(link.get(), &uclPlif::AlarmMessage, [this](const QString &m) { alarms << m; });
        link->setSerialComm(true);
        link->setCommPort(instrument.slavePath());
        link->setRTSEnable(true);
        link->setDTREnable(true);
        link->setHandshaking(2);
        link->setSettings(QStringLiteral("921600,n,8,1"));
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        if (attach)
            port->lines().setBoth(true);
    }

    // Starts, attaches and waits for the connection.
    void connectLink()
    {
        start();
        ASSERT_TRUE(spinUntil([this] { return connects > 0; })) << "no connection";
        ASSERT_TRUE(link->Connected());
        // The poll's exchange settles before the test sends anything. A poll answered after
        // the poller gave up on it connects all the same, with the Status left Idle.
        ASSERT_TRUE(spinUntil([this] { return !TransferStatus::isAwaiting(link->Status()); }));
        // A poll answered late may have been sent again: its answer is in before the test
        // starts, so it can be taken for nothing of the test's.
        ASSERT_TRUE(spinUntil([this] { return instrument.quiet(); }));
        instrument.withModel([](sim::InstrumentModel &m) {
            m.clearLog();
            return 0;
        });
    }

    // Runs the event loop until done() holds (a safety limit, not a measurement).
    template <class F> bool spinUntil(F done, int limitMs = 30000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return done();
    }
    // Runs the event loop for `count` ticks of the link clock (to show that something does
    // not happen).
    void spinTicks(int count)
    {
        QDeadlineTimer deadline(count * tickLength);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }

    template <class F> void plan(F f)
    {
        instrument.withModel([&f](sim::InstrumentModel &m) {
            f(m.faults());
            return 0;
        });
    }
    QStringList heard()
    {
        return instrument.withModel([](sim::InstrumentModel &m) { return m.commands(); });
    }
    QString serialLog() const
    {
        QFile f(file(QStringLiteral("SerialLog.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Real milliseconds per tick of the link clock; a test on the program's own pace sets
    // LinkClock::TickMs before start().
    int tickLength = ptyticks::TickMs;
    float m_delay = modMain::CommDelay;
    sim::InstrumentState state;
    sim::PtyInstrument instrument;
    sim::PtyPort *port = nullptr; // owned by the link
    std::unique_ptr<uclPlif> link;
    int connects = 0;
    int disconnects = 0;
    QStringList alarms;
};
