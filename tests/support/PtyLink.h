#pragma once

// The real link made for the simulated instrument's pseudo-terminal, as every test that runs
// it there makes it: modem lines the test scripts that follow the instrument when it goes
// away or switches itself off (a pty has none), the link clock at the tests' pace with link
// time counted in its ticks, and no 10 s wait before the first poll. The port stays closed:
// the test opens it, or the program does from its settings.
//
// Header only: the test programs that include it link the simulator and the link.

#include "LinkClock.h"
#include "PtyInstrument.h"
#include "PtyPort.h"
#include "PtyTicks.h"
#include "TickPacedClock.h"
#include "Transport.h"
#include "uclPlif.h"

#include <memory>

// The real link on `transport`, its clock ticking every `tickLength` real milliseconds, and
// no 10 s wait before the first poll. Link time is counted in those ticks (TickPacedClock)
// unless the test gives the program's own clock: with shortened ticks the wall-clock bound
// of a wait shrinks alike, and ticks that a busy machine holds back must not make a wait give
// up before its tick-counted time-out.
inline std::unique_ptr<uclPlif> MakeTestLink(std::unique_ptr<Transport> transport, int tickLength = ptyticks::TickMs,
                                             std::unique_ptr<LinkClock> clock = std::make_unique<TickPacedClock>())
{
    auto link = std::make_unique<uclPlif>(std::move(transport), std::move(clock));
    link->setTickLength(tickLength);
    link->engine().setConnectDelayTicks(1);
    return link;
}

// `lines` is set to the link's scripted modem lines (owned by the link).
inline std::unique_ptr<uclPlif> MakePtyLink(sim::PtyInstrument &instrument, sim::PtyPort *&lines,
                                            int tickLength = ptyticks::TickMs,
                                            std::unique_ptr<LinkClock> clock = std::make_unique<TickPacedClock>())
{
    auto port = std::make_unique<sim::PtyPort>();
    port->follow(instrument);
    lines = port.get();
    return MakeTestLink(std::move(port), tickLength, std::move(clock));
}
