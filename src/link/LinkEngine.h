#pragma once

#include "FrameCutter.h"
#include "TransferStatus.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class BinaryReceiver;
class IrdaControl;
class LinkClock;
class LinkEvents;
class LinkWaiter;
class ReplyDecoder;
class SerialLog;
class Transport;

// The engine of the instrument link: the connection state machine, sending with the guard
// delay, frame reassembly, block acknowledgements, resends, retries and time-outs.
//
// It is a plain object driven from outside and never waits by itself:
//   - tick() for every 100 ms of the link clock (connect delay, poll spacing, reply
//     time-outs and retries are counted in ticks, so tests run them in virtual time);
//   - bytes and line events arrive through the Transport's handlers, installed here;
//   - flushDeferredSend() when a send held back by the guard delay is due
//     (msUntilDeferredSend() says when; tick() flushes too).
//
// Operations (reading settings, writing, downloading...) follow one contract: set Status to
// an awaiting code, send one frame, wait while Status keeps that code; 6 is success. The
// engine offers that as request(); every wait goes through the LinkWaiter. Only one
// operation runs at a time: hold an Operation for the whole sequence, and a second one
// started meanwhile (from inside a wait) fails at once. Each operation starts with Cancel
// cleared; Cancel ends any wait of the operation that holds the link at once and means
// nothing to the link between operations.
//
// Every wait is bounded twice: by the reply time-outs counted in ticks of the link clock,
// and on the wall clock (wallBoundMs), for when the ticks stop coming. A wait also ends when
// the program quits (the waiter is interrupted) or the host stops the link clock; the
// operation then fails with Status 7.
//
// Adding an operation (in uclPlif):
//     LinkEngine::Operation op(engine);
//     if (!op) return false;                 // another operation runs
//     if (!engine.request(TransferStatus::AwaitRead, "XX,R,")) return false;
// Reply branches go into the ReplyDecoder (setReplyDecoder); raw bytes of a memory
// transfer go to the BinaryReceiver (setBinaryReceiver) while Status is 9.
class LinkEngine
{
public:
    LinkEngine(Transport &transport, IrdaControl &irda, SerialLog &log, LinkClock &clock,
               LinkEvents &events);
    ~LinkEngine();
    LinkEngine(const LinkEngine &) = delete;
    LinkEngine &operator=(const LinkEngine &) = delete;

    // ---- Extension points ----
    void setReplyDecoder(ReplyDecoder *decoder) { m_decoder = decoder; }
    void setBinaryReceiver(BinaryReceiver *receiver) { m_binary = receiver; }
    BinaryReceiver *binaryReceiver() const { return m_binary; }
    void setWaiter(LinkWaiter *waiter) { m_waiter = waiter; }
    // Called after every change the engine makes (the facade re-arms its send timer).
    void setActivityHook(std::function<void()> hook) { m_activityHook = std::move(hook); }
    // Called when an operation takes the link (true) and when it gives it back (false).
    void setBusyHook(std::function<void(bool)> hook) { m_busyHook = std::move(hook); }
    // The computer's beep, sounded when a memory copy fails; silent when not given.
    void setBeepHook(std::function<void()> hook) { m_beepHook = std::move(hook); }
    void beep() const
    {
        if (m_beepHook)
            m_beepHook();
    }
    LinkEvents &events() { return m_events; }
    SerialLog &serialLog() { return m_log; }
    Transport &transport() { return m_transport; }

    // ---- Driving ----
    void tick();
    // The transport was opened or closed by the host.
    void portOpened();
    void portClosed();
    void flushDeferredSend();
    // The host turned the link clock on or off. Off ends the operation under way with
    // Status 7 (no time-out could end it any more) and fails every request until it is on.
    void setClockRunning(bool running);
    bool clockRunning() const { return m_clockRunning; }
    // Milliseconds until a held-back send is due; -1 when none is held back.
    qint64 msUntilDeferredSend() const;
    // Bytes and events as the transport delivers them (public for tests).
    void receive(const QByteArray &bytes);
    void lineEvent(int event, const QString &detail = QString());

    // ---- Properties ----
    int Status() const { return m_status; }
    void setStatus(int status);
    int LinkState() const { return m_linkState; }
    bool Connected() const { return m_linkState == LinkStates::Connected; }
    int16_t Retry() const { return m_retry; }
    void setRetry(int16_t retry) { m_retry = retry; }
    // Reply time-out in seconds, kept in ticks.
    int16_t Timeout() const;
    void setTimeout(int16_t seconds);
    int16_t TimeoutTicks() const { return m_timeoutTicks; }
    bool Cancel() const { return m_cancel; }
    // Setting the request ends the wait of the exchange under way with Status 8 at once.
    void setCancel(bool cancel);
    bool SerialComm() const { return m_serialComm; }
    void setSerialComm(bool on) { m_serialComm = on; }
    // Guard delay in seconds between the last received byte and the next send: read from
    // the delay source at every send when one is set (the program's "Delay" setting),
    // else the value given here (0.05 s to start with).
    double Delay() const;
    void setDelay(double seconds) { m_delaySeconds = seconds < 0 ? 0 : seconds; }
    void setDelaySource(std::function<double()> source) { m_delaySource = std::move(source); }
    // Ticks from an attach (modem lines on) to the start of polling; 100 (10 s) normally.
    int ConnectDelayTicks() const { return m_connectDelayTicks; }
    void setConnectDelayTicks(int ticks) { m_connectDelayTicks = ticks < 1 ? 1 : ticks; }
    // Also kept program-wide as modMain::ReplyReceived.
    bool ReplyReceived() const { return m_replyReceived; }
    const QByteArray &LastFrame() const { return m_lastFrame; }
    int TickCount() const { return m_tickCount; }
    void setTickCount(int ticks) { m_tickCount = ticks; }
    int16_t RetryCount() const { return m_retryCount; }
    const QByteArray &ReceiveText() const { return m_cutter.buffer(); }
    bool sendDeferred() const { return m_pending.has_value(); }

    // ---- Sending ----
    // Sends a frame (or byte packet). initFlag True starts a new exchange (retry counter 0).
    // A send within the guard delay of the last receive is held back, not waited for.
    void DataSend(const QByteArray &frame, bool initFlag);
    void DataSendArry(const QByteArray &bytes, bool initFlag);

    // ---- Operations ----
    class Operation
    {
    public:
        explicit Operation(LinkEngine &engine);
        ~Operation();
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;
        explicit operator bool() const { return m_started; }

    private:
        LinkEngine &m_engine;
        bool m_started;
    };
    // True while an Operation is held.
    bool busy() const { return m_opActive; }
    // Status = awaitingStatus, send the frame of commandText (address "00", EOT) as a new
    // exchange, wait while Status keeps the code; true when it ended with 6. eachRound runs
    // every time the wait looks at the Status (progress messages). Fails at once (without
    // sending) while another wait runs, after the operation was broken off (line change),
    // or while Cancel is set (Status 8).
    bool request(int awaitingStatus, const QByteArray &commandText,
                 const std::function<void()> &eachRound = {});
    // The same for a prepared frame or byte packet (option-board packets, binary requests).
    // A raw request, and any request after a raw one that did not end well, is sent only
    // once nothing earlier can still arrive: raw bytes carry no sign of the request they
    // answer, so an answer the link gave up on (a slow adapter passes it on seconds late)
    // would be taken for the new one's. Unless the last exchange ended with its own answer,
    // the link first sends the connection poll and drops everything up to its answer and a
    // quiet line after it (the instrument answers in order); no answer fails the request
    // unsent (lineNotCleared()).
    bool requestFrame(int awaitingStatus, const QByteArray &frame, bool bytes = false,
                      const std::function<void()> &eachRound = {});
    // True when the last request was not sent because the poll that clears the line of
    // earlier answers went unanswered.
    bool lineNotCleared() const { return m_lineNotCleared; }
    // Waits until the link clock has counted the ticks (TickCount from 0). False when the
    // wait was ended by Cancel or because the operation was broken off.
    bool waitTicks(int ticks);
    // Waits until done() is true (or Cancel / a broken-off operation ends the wait). The
    // wall-clock bound is that of boundTicks ticks; by default that of a whole exchange.
    void waitUntil(const std::function<bool()> &done, int boundTicks = -1);
    // The wall-clock bound of a wait that the link clock would end after `ticks` ticks
    // (ticks < 0: an exchange with all its resends): twice their time plus 5 s, counted
    // from the last send or receive.
    qint64 wallBoundMs(int ticks = -1) const;

    // ---- Other members of the link ----
    bool DisConnect();
    void Reset();
    void AddLog(const QString &text);

private:
    struct PendingSend {
        QByteArray data;
        bool initFlag;
        bool bytes;
    };

    void transmit(const QByteArray &data, bool initFlag, bool bytes);
    void send(const QByteArray &data, bool initFlag, bool bytes);
    bool guardElapsed() const;
    qint64 guardMs() const;
    // The entry number a command of a list names ("LB,R,05": "05"); empty for others.
    static QByteArray entryOf(const QByteArray &commandText);
    bool answersEntry(const QByteArray &replyBody) const;
    void cutFrames();
    bool dispatch(const QByteArray &frame);
    void frameRejected();
    void brokenReply();
    void pollLines();
    void attached();
    void detached(bool portLost);
    void startConnecting();
    void pollerStep();
    void replyTimeoutStep();
    void breakOffOperation();
    void fail();
    void afterActivity();
    void setReplyReceived(bool received);
    // Runs one wait of an operation; false when it was given up (program quitting, link
    // clock stopped, wall-clock bound passed), after which the operation is broken off.
    bool boundedWait(const std::function<bool()> &done, qint64 boundMs);
    void giveUp(const QString &why);
    // Sends the connection poll and waits until its answer came and the line stayed quiet
    // after it, dropping every byte before it; true when it did.
    bool clearLine();
    void takeClearingBytes(const QByteArray &bytes);

    Transport &m_transport;
    IrdaControl &m_irda;
    SerialLog &m_log;
    LinkClock &m_clock;
    LinkEvents &m_events;
    ReplyDecoder *m_decoder = nullptr;
    BinaryReceiver *m_binary = nullptr;
    LinkWaiter *m_waiter = nullptr;
    std::function<void()> m_activityHook;
    std::function<void(bool)> m_busyHook;
    std::function<void()> m_beepHook;

    int m_status = TransferStatus::Idle;
    int m_linkState = LinkStates::NoLink;
    int m_tickCount = 0;
    int16_t m_retryCount = 0;
    int16_t m_retry = 3;
    int16_t m_timeoutTicks = 30;
    int16_t m_replyCountdown = 0;
    int16_t m_keepAliveCountdown = 30;
    bool m_cancel = false;
    bool m_serialComm = false;
    bool m_replyReceived = false;
    double m_delaySeconds = 0.05;
    std::function<double()> m_delaySource;
    int m_connectDelayTicks = 100;
    int m_connectCountdown = 0; // 0: no connect delay running
    QByteArray m_lastFrame;
    QByteArray m_lastCode; // the command code of the last frame sent ("VP")
    QByteArray m_lastEntry; // the list entry of the last command sent ("05"), if any
    // After an answer that needed a resend: quiet time before the next send.
    static constexpr qint64 QuietAfterResendMs = 1000;
    // Quiet line before a raw request.
    static constexpr qint64 RawQuietMs = 300;
    qint64 m_quietBeforeNextMs = 0;
    bool m_resent = false; // the exchange under way sent its command again
    bool m_rawExchange = false;    // the last request asked for raw bytes
    bool m_afterRawSuccess = false; // ... and they all came, ending on a quiet line
    // The last exchange ended with its own answer, sent once: nothing more is owed.
    bool m_inStep = false;
    // A raw request ended without all its bytes: some may still come.
    bool m_rawOwed = false;
    // The line is being cleared (clearLine): what came so far that is no poll answer, the
    // answer found with nothing after it, the quiet ticks since, the bytes dropped.
    bool m_clearing = false;
    QByteArray m_clearingBytes;
    bool m_clearingAnswered = false;
    int m_clearingQuietTicks = 0;
    qint64 m_clearingDropped = 0;
    bool m_lineNotCleared = false;
    // Quiet ticks after the poll's answer that end the clearing.
    static constexpr int ClearingQuietTicks = 2;
    // The longest poll answer looked for among the bytes dropped.
    static constexpr qsizetype ClearingAnswerMax = 1024;
    qint64 m_pendingTicks = 0; // ticks a send has been held back
    FrameCutter m_cutter;
    std::optional<qint64> m_lastReceiveMs;
    std::optional<PendingSend> m_pending;
    bool m_bytesSinceTick = false;
    bool m_clockRunning = true;
    qint64 m_lastActivityMs = 0; // the last send or receive, on the link's clock

    // Modem lines as last read since the port opened; unset right after opening.
    std::optional<int> m_lines;
    bool m_linesUnsupported = false;

    bool m_opActive = false;  // an Operation is held
    bool m_opBroken = false;  // the held operation was broken off (line change, port closed)
    int m_waitDepth = 0;      // waits under way
    bool m_requestWaiting = false; // a request() waits for its reply
};
