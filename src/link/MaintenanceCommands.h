#pragma once

#include "Text.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class IrdaControl;
class LinkEngine;
class LiveReadingPoll;
class ResponseDecoder;
class Transport;
class clsInstrument;

// The instrument's calibration and maintenance commands: zero and span calibration with
// their result polls, the pump, data erasure, power-off, factory and default settings and
// the latest calibration read. Each member is one operation of the link: it runs to its end
// before it returns (waiting in the link's waiter), and fails at once while another
// operation runs. The results that the polls wait for are recorded by the reply decoder
// (ZeroResult, SpanResult, DefaultStatus, InstrumentReady).
//
// Busy polls: an instrument that is still working answers its result or ready poll with
// "busy"; the sequence then pauses and asks again. All those polls of one sequence share
// one deadline, BusyLimitTicks() ticks of the link clock from the first pause: an
// instrument that is still busy then ends the sequence as a failure (Status 7, a line in
// the serial log), so a hung instrument never holds the link for ever.
class MaintenanceCommands
{
public:
    // Five minutes.
    static constexpr int DefaultBusyLimitTicks = 3000;

    MaintenanceCommands(LinkEngine &engine, ResponseDecoder &decoder, Transport &transport, IrdaControl &irda);

    // The live-reading poll, whose open request a sequence lets end before it starts.
    void setLiveReadingPoll(LiveReadingPoll *poll) { m_live = poll; }

    int BusyLimitTicks() const { return m_busyLimitTicks; }
    void setBusyLimitTicks(int ticks) { m_busyLimitTicks = ticks < 1 ? 1 : ticks; }

    // Zero calibration: "SZ,W," (the channel flags are not sent), then "SZ,C," every 2 s
    // until the instrument reports seven result digits. ZeroStatus(i) then gives digit i.
    bool ZeroCal(const QString &GasFlag);
    // Span calibration: "S2,W," + GasFlag, then "S2,C," every 2 s until seven digits come.
    // GasFlag holds seven "1"/"0" channel flags and, per channel, "," and the span gas value
    // as four hexadecimal digits. A flag text with characters the frame cannot carry (codes
    // below 32 or above 126) is refused without sending.
    bool SpanCal(const QString &GasFlag);
    // Digit i (0 to 6) of the last result as a number; -1 when there is no seven-digit
    // result or i lies outside 0 to 6.
    int16_t ZeroStatus(int16_t i) const;
    int16_t SpanStatus(int16_t i) const;

    // "BP,W,1" or "BP,W,0".
    bool SetPump(bool on);
    // Erases the logged data ("XC,E,"), then asks "BP,R," every 5 s until the instrument is
    // ready. When it fails, DataClearFailure says why (and the serial log too).
    bool BodyDataClear();
    // Why the last BodyDataClear failed, for the user: the erase command not sent, not
    // answered or not accepted, the ready poll not answered, the instrument still busy, a
    // cancel. Empty after one that succeeded.
    QString DataClearFailure() const { return m_dataClearFailure; }
    // Switches the instrument off ("RO,W,"), closes the port, waits 5 s and resets the link
    // (no link, Status 0); the host reopens the port. The result is whether the instrument
    // acknowledged the command; the link is reset in either case.
    bool BodyPowerOff();
    // Back to the factory settings ("UP,W,"), then "BP,R," every 2 s until ready, then 2 s.
    bool RestoreFactorySet();
    // Default settings of kind `code` ("UX,W," + code in hexadecimal), then "UX,C," every 5 s
    // until the instrument reports its status; true when that status is "0".
    bool DefaultInstrument(int16_t code);
    // The status character of the last "UX,C" reply ("" while the instrument was working).
    QString DefaultStatus() const;
    // Reads the latest calibration of every channel ("SO,R,0") into inst, which becomes the
    // link's settings object; its progress texts go to InterMessage meanwhile. False (and
    // Status 2) when the reply was not accepted; false at once for no object.
    bool GetLatestHistory(clsInstrument *inst);

    // Five values kept for the host; std::out_of_range outside 0 to 4.
    int32_t FactCal(int16_t i) const;
    void setFactCal(int16_t i, int32_t value);
    // Accepted and ignored.
    void setSystemBlock(int32_t) {}

private:
    enum class PollEnd { Done, Failed, StillBusy };

    bool calibrate(const QByteArray &start, int pollStatus, const QByteArray &poll, bool span);
    // Pauses pauseTicks, sends poll, and repeats until done() holds after an accepted reply;
    // Failed for a reply that was not accepted or a cancel (Status 8 then), StillBusy after
    // the deadline.
    // The ticks waited go to *waited when given.
    PollEnd pollUntil(int pauseTicks, int status, const QByteArray &poll, const std::function<bool()> &done,
                      int *waited = nullptr);
    bool request(int status, const QByteArray &commandText);
    void settleLivePoll();
    void log(const QString &text);
    void logText(Text text, bool withDate = false);
    static int16_t resultDigit(const QString &result, int16_t i);

    LinkEngine &m_engine;
    ResponseDecoder &m_decoder;
    Transport &m_transport;
    IrdaControl &m_irda;
    LiveReadingPoll *m_live = nullptr;
    int m_busyLimitTicks = DefaultBusyLimitTicks;
    std::array<int32_t, 5> m_factCal{};
    QString m_dataClearFailure;
};
