#pragma once

#include "AdapterPortFinder.h"

#include <QList>
#include <QString>

class uclPlif;

// Opens the instrument port of the link: the USB infrared adapter's serial device when
// exactly one adapter is plugged in, else the device of the setting "COMM Device" when one is
// set (a plain serial cable, or the simulator's pseudo-terminal). Either is opened with DTR
// and RTS on, RTS/CTS handshaking and the setting "COMM Settings". Two adapters or more count
// as none (the caller shows why). "IrCOMM Num" becomes 1 with an adapter, else 0.
class CommPortOpening
{
public:
    struct Result {
        bool open = false;            // a port is open
        bool adapter = false;         // ... and it is the adapter's
        bool tooManyAdapters = false; // more than one adapter was found
        QString path;                 // the device opened or tried; empty when there was none
        QString reason;               // why no port is open (a text for the information box)
    };

    // The reason of a port that did not open is the link's error text as it is: the serial
    // transport names the device there, once.
    static Result open(uclPlif &link, const QList<AdapterPortFinder::Port> &ports);
};
