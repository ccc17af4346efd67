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
    static constexpr int PowerOffStarted = 5506;    // "---Auto Power OFF Start Sequence---.~c"
    static constexpr int PowerOffFinished = 5507;   // "---Auto Power OFF Finished---.~c"
    static constexpr int CalibrationFailed = 5516;  // "---Calibration Upload Failed---. Date = ~1~c"
    static constexpr int UploadStarted = 5536;      // "---Instrument Upload Started---. Date = ~1"
    static constexpr int UploadFinished = 5537;     // "---Instrument Upload Finished---. Date = ~1[Time = ~2]~c"
    static constexpr int UploadFailed = 5538;       // "---Instrument Upload Failed---. Date = ~1~c"
    static constexpr int EraseStarted = 5556;       // "--- Data Remove Start Sequence---"
    static constexpr int EraseFinished = 5557;      // "--- Data Remove Finished---.~c"
    static constexpr int EraseFailed = 5558;        // "--- Data Remove Failed---.~c"
    static constexpr int ReadingTimeOut = 5560;     // "--- Current reading download time out.Date= ~1 ---~c"
    static constexpr int DumpStarted = 5569;        // "--- Dump List Download Started. ---(~1)"
    static constexpr int DumpFinished = 5570;       // "--- Dump List Download Finished. ---(~1[Time = ~2])~c"
    static constexpr int FactoryFinished = 5255;    // "Restore Factory Settings ... Finished"
    static constexpr int FactoryFailed = 5256;      // "Restore Factory Settings ... Failed"
    static constexpr int DefaultFinished = 5375;    // "DEFAULT finished"
    static constexpr int DefaultFailed = 5376;      // "DEFAULT failed"
    static constexpr int DrainWait = 9700;          // "Waiting for the instrument to stop sending (up to ~1 s)"
    static constexpr int CopyNotWhole = 9543;       // "The instrument did not send the whole of the memory asked for. ..."
    static constexpr int CopySurplus = 9544;        // "The instrument sent ~1 bytes more than the memory asked for; ..."
    static constexpr int ImageNotWritten = 9545;    // "The memory image ~1 cannot be written: ~2"

    // The text with "~1".. filled from args (each inserted as it is), "~c" a line break, "~t"
    // a tab.
    static QString text(int number, const QStringList &args = {});
    // The present date and time in the general date form.
    static QString nowText();
};
