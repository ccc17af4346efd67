#pragma once

#include <QString>
#include <QStringList>

// The numbered interface texts the link writes to the serial log and reports to its host
// (through modMain::LoadText).
class LinkTexts
{
public:
    static constexpr int NoResponse = 5405;         // "QUARDO No Response. Check Port,Cable And Power.~c"
    static constexpr int ConnectStarted = 5512;     // "---StartUp Connect Sequence Started---"
    static constexpr int ConnectFinished = 5514;    // "---StartUp Connect Sequence Finished---~c"
    static constexpr int BreakSignal = 5542;
    static constexpr int FramingError = 5543;
    static constexpr int Overrun = 5544;
    static constexpr int ReceiveOverflow = 5545;
    static constexpr int ParityError = 5546;
    static constexpr int SendBufferFull = 5547;
    static constexpr int DeviceError = 5548;
    static constexpr int Received = 5549;           // "< : ~1"
    static constexpr int Attached = 5550;           // "QUARDO ...Conneted. Date = ~1"
    static constexpr int Sent = 5552;               // "> : ~1"
    static constexpr int DrainWait = 9700;          // "Waiting until the instrument stops sending (at most ~1 s)"

    // The text with "~1".. filled from args, "~c" a line break, "~t" a tab. A frame is
    // never passed as an argument (its bytes could hold "~"): callers append it.
    static QString text(int number, const QStringList &args = {});
    // The present date and time in the general date form.
    static QString nowText();
};
