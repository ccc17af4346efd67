#pragma once

#include "LampColours.h"

// The colours of the Download page's two lamps at the moments that change them.
enum class LampMoment {
    StartUp,      // start-up defaults, first activation, re-initialisation after Power Off
    Connected,    // the instrument answered the connection poll
    Disconnected, // the instrument left, or the port went away
    IrdaError,    // the infrared control reported a socket error
};

struct StatusLamps {
    LampColourPair serialPort;
    LampColourPair connect;
    bool operator==(const StatusLamps &) const = default;

    // At start-up and on a disconnect the Serial Port lamp is green only while the port is
    // open, red otherwise, so a lamp never promises a port that is not there.
    static StatusLamps At(LampMoment moment, bool portOpen = true);
};
