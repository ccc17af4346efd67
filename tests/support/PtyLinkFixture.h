#pragma once

// The real link (uclPlif on its serial transport, event-loop waits and queued events, link
// time counted in its ticks) against the simulated instrument on a pseudo-terminal, opened as
// the main window opens the port. The one connect sequence of every test that runs the link
// on a pty.
//
// With modemLines (the default) the link reads modem lines the test scripts (a pty has
// none): they follow the instrument when it goes away or switches itself off. Without, the
// link runs on its own serial transport, which finds no lines on a pty and counts the
// instrument as attached at once.
//
// Header only: the test programs that include it link the simulator and the link.

#include "AppSettings.h"
#include "LinkClock.h"
#include "PtyInstrument.h"
#include "PtyLink.h"
#include "PtyPort.h"
#include "PtyTicks.h"
#include "SerialTransport.h"
#include "SpinTicks.h"
#include "SpinUntil.h"
#include "TempHome.h"
#include "TickPacedClock.h"
#include "TransferStatus.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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

    // Starts the instrument with `state` and opens the port as the main window does; the
    // scripted lines stay off (nothing attached) unless `attach`.
    void start(bool attach = true)
    {
        instrument.withModel([this](sim::InstrumentModel &m) {
            m.state() = state;
            return 0;
        });
        QString error;
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
        std::unique_ptr<LinkClock> clock;
        if (programClock)
            clock = std::make_unique<LinkClock>();
        else
            clock = std::make_unique<TickPacedClock>();
        if (modemLines)
            link = MakePtyLink(instrument, port, tickLength, std::move(clock));
        else
            link = MakeTestLink(std::make_unique<SerialTransport>(), tickLength, std::move(clock));
        link->setSerialFileNo(1);
        link->setRetry(retry);
        // A generous reply time-out: a busy machine may keep a reply back for a while, and a
        // resend would change the commands the instrument hears. A test that waits one out
        // sets a short one itself.
        link->setTimeout(ptyticks::PatientTimeout);
        QObject::connect(link.get(), &uclPlif::OnConnect, [this] { ++connects; });
        QObject::connect(link.get(), &uclPlif::OnDisconnect, [this] { ++disconnects; });
        QObject::connect(link.get(), &uclPlif::AlarmMessage, [this](const QString &m) { alarms << m; });
        beforeOpen();
        link->setSerialComm(true);
        link->setCommPort(instrument.slavePath());
        link->setRTSEnable(true);
        link->setDTREnable(true);
        link->setHandshaking(2);
        link->setSettings(QStringLiteral("921600,n,8,1"));
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        if (attach && port)
            port->lines().setBoth(true);
    }

    // Starts, attaches and waits for the connection; the commands of the connection are
    // forgotten, so a test hears only its own.
    void connectLink()
    {
        start();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(spinUntil([this] { return connects > 0; })) << "no connection";
        ASSERT_TRUE(link->Connected());
        // The poll's exchange settles before the test sends anything. A poll answered after
        // the poller gave up on it connects all the same, with the Status left Idle.
        ASSERT_TRUE(spinUntil([this] { return !TransferStatus::isAwaiting(link->Status()); }));
        // A poll answered late may have been sent again: its answer is in before the test
        // starts, so it is not taken for an answer of the test's (or for memory bytes).
        ASSERT_TRUE(spinUntil([this] { return instrument.quiet(); }));
        forgetHeard();
    }

    // Called once the link exists, before the port opens (a test's own decoder, signals).
    virtual void beforeOpen() {}

    // Runs the event loop while the link clock counts `count` ticks (to show that something
    // does not happen).
    void spinTicks(int count) { ::spinTicks(link->engine(), count); }

    // Changes the running instrument's fault plan.
    template <class F> void plan(F f)
    {
        instrument.withModel([&f](sim::InstrumentModel &m) {
            f(m.faults());
            return 0;
        });
    }
    // Changes the running instrument's model.
    template <class F> void onModel(F f)
    {
        instrument.withModel([&f](sim::InstrumentModel &m) {
            f(m);
            return 0;
        });
    }
    // The commands the instrument heard since the connection (or the last forgetHeard()).
    QStringList heard()
    {
        return instrument.withModel([](sim::InstrumentModel &m) { return m.commands(); });
    }
    void forgetHeard()
    {
        onModel([](sim::InstrumentModel &m) { m.clearLog(); });
    }
    QString serialLog() const
    {
        QFile f(file(QStringLiteral("SerialLog.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Set before start(): real milliseconds per tick of the link clock (a test on the
    // program's own pace sets LinkClock::TickMs), whether link time is the program's own
    // (real time at that pace; else it is counted in the link's ticks, TickPacedClock), the
    // link's retries, and whether the link reads scripted modem lines.
    int tickLength = ptyticks::TickMs;
    bool programClock = false;
    int retry = 3;
    bool modemLines = true;

    float m_delay = modMain::CommDelay;
    sim::InstrumentState state;
    sim::PtyInstrument instrument;
    sim::PtyPort *port = nullptr; // owned by the link; none without modemLines
    std::unique_ptr<uclPlif> link;
    int connects = 0;
    int disconnects = 0;
    QStringList alarms;
};
