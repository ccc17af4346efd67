#pragma once

// The real link made for the simulated instrument's pseudo-terminal, as every test that runs
// it there makes it: modem lines the test scripts that follow the instrument when it goes
// away or switches itself off (a pty has none), the link clock at the tests' pace, and no
// 10 s wait before the first poll. The port stays closed: the test opens it, or the program
// does from its settings.
//
// Header only: the test programs that include it link the simulator and the link.

#include "PtyInstrument.h"
#include "PtyPort.h"
#include "PtyTicks.h"
#include "uclPlif.h"

#include <memory>

// The link clock at `tickLength` real milliseconds a tick, and no 10 s wait before the first
// poll (also for a link on its own serial transport).
inline void PaceTestLink(uclPlif &link, int tickLength = ptyticks::TickMs)
{
    link.setTickLength(tickLength);
    link.engine().setConnectDelayTicks(1);
}

// `lines` is set to the link's scripted modem lines (owned by the link).
inline std::unique_ptr<uclPlif> MakePtyLink(sim::PtyInstrument &instrument, sim::PtyPort *&lines,
                                            int tickLength = ptyticks::TickMs)
{
    auto port = std::make_unique<sim::PtyPort>();
    port->follow(instrument);
    lines = port.get();
    auto link = std::make_unique<uclPlif>(std::move(port));
    PaceTestLink(*link, tickLength);
    return link;
}
