#include "LinkEngine.h"

#include "BinaryReceiver.h"
#include "CommandFrame.h"
#include "IrdaControl.h"
#include "LinkClock.h"
#include "LinkEvents.h"
#include "LinkTexts.h"
#include "LinkWaiter.h"
#include "ModemLines.h"
#include "ProgramValues.h"
#include "ReplyDecoder.h"
#include "SerialLog.h"
#include "Transport.h"

#include <algorithm>
#include <cmath>

namespace {

// The connection poll: six blanks as its field.
const QByteArray PollCommand = QByteArrayLiteral("RC,R,      ");
// The product word an instrument names itself with in its reply to the poll.
const QByteArray ProductWord = QByteArrayLiteral("QUARDO");

bool awaitsText(int status)
{
    return status == TransferStatus::DumpList || status == TransferStatus::AwaitRead
           || status == TransferStatus::AwaitWrite;
}

} // namespace

LinkEngine::LinkEngine(Transport &transport, IrdaControl &irda, SerialLog &log, LinkClock &clock,
                       LinkEvents &events)
    : m_transport(transport), m_irda(irda), m_log(log), m_clock(clock), m_events(events)
{
    m_transport.setReceiveHandler([this](const QByteArray &bytes) { receive(bytes); });
    m_transport.setEventHandler([this](int event, const QString &detail) { lineEvent(event, detail); });
}

LinkEngine::~LinkEngine()
{
    m_transport.setReceiveHandler({});
    m_transport.setEventHandler({});
}

// ---------------------------------------------------------------- properties

void LinkEngine::setStatus(int status)
{
    m_status = status;
    afterActivity();
}

int16_t LinkEngine::Timeout() const
{
    return static_cast<int16_t>(std::lround(m_timeoutTicks / 10.0));
}

void LinkEngine::setTimeout(int16_t seconds)
{
    const int ticks = seconds * 10;
    m_timeoutTicks = static_cast<int16_t>(ticks < 0 ? 0 : (ticks > 32767 ? 32767 : ticks));
}

void LinkEngine::setCancel(bool cancel)
{
    m_cancel = cancel;
    if (cancel && TransferStatus::isAwaiting(m_status)) {
        m_pending.reset();
        m_status = TransferStatus::Cancelled;
    }
    afterActivity();
}

// ---------------------------------------------------------------- sending

void LinkEngine::DataSend(const QByteArray &frame, bool initFlag)
{
    m_rawExchange = false;
    m_afterRawSuccess = false;
    send(frame, initFlag, false);
}

void LinkEngine::DataSendArry(const QByteArray &bytes, bool initFlag)
{
    m_rawExchange = false;
    m_afterRawSuccess = false;
    send(bytes, initFlag, true);
}

double LinkEngine::Delay() const
{
    const double seconds = m_delaySource ? m_delaySource() : m_delaySeconds;
    // A broken setting (negative, not a number, absurdly long) never blocks the link.
    if (!(seconds > 0))
        return 0;
    return seconds > 10 ? 10 : seconds;
}

qint64 LinkEngine::guardMs() const
{
    return std::max<qint64>(std::llround(Delay() * 1000.0), m_quietBeforeNextMs);
}

bool LinkEngine::guardElapsed() const
{
    const qint64 delayMs = guardMs();
    if (!m_lastReceiveMs || delayMs <= 0)
        return true;
    return m_clock.nowMs() - *m_lastReceiveMs > delayMs;
}

qint64 LinkEngine::msUntilDeferredSend() const
{
    if (!m_pending)
        return -1;
    if (guardElapsed())
        return 0;
    return guardMs() - (m_clock.nowMs() - *m_lastReceiveMs) + 1;
}

void LinkEngine::send(const QByteArray &data, bool initFlag, bool bytes)
{
    if (guardElapsed()) {
        transmit(data, initFlag, bytes);
    } else {
        // Held back until the line has been quiet for the guard delay. The reply time-out
        // does not run meanwhile; a line that never goes quiet fails the exchange after as
        // long as its tries would have lasted.
        if (!m_pending)
            m_pendingTicks = 0;
        m_pending = PendingSend{data, initFlag, bytes};
    }
    afterActivity();
}

void LinkEngine::flushDeferredSend()
{
    if (!m_pending || !guardElapsed())
        return;
    const PendingSend p = *m_pending;
    transmit(p.data, p.initFlag, p.bytes);
    afterActivity();
}

void LinkEngine::transmit(const QByteArray &data, bool initFlag, bool bytes)
{
    m_pending.reset();
    m_lastActivityMs = m_clock.nowMs();
    // What arrived before this send belongs to no exchange any more.
    m_cutter.clear();
    // Until its answer comes, something is owed.
    m_inStep = false;
    const bool written = m_transport.write(data);
    m_events.StsTransmit();
    setReplyReceived(false);
    m_lastFrame = bytes ? data.mid(5, 5) : data;
    // The command code sits after STX and four characters in frames and byte packets alike.
    m_lastCode = data.mid(5, 2);
    // A new command (not a block acknowledgement of the same one) names its own entry.
    if (bytes || CommandFrame::terminator(data) == CommandFrame::EOT)
        m_lastEntry = bytes ? QByteArray() : entryOf(CommandFrame::commandText(data));
    m_quietBeforeNextMs = 0;
    m_replyCountdown = m_timeoutTicks;
    if (initFlag) {
        m_retryCount = 0;
        m_resent = false;
    }
    if (bytes)
        m_log.write(QStringLiteral("> : ") + CommandFrame::hexBytes(data));
    else
        m_log.write(LinkTexts::text(Text::LogSent) + CommandFrame::loggable(data));
    if (!written) {
        m_log.write(QStringLiteral("<<< Send error: %1 >>>").arg(m_transport.errorString()));
        if (TransferStatus::isAwaiting(m_status))
            m_status = TransferStatus::Failure;
    }
}

// ---------------------------------------------------------------- receiving

void LinkEngine::receive(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_events.StsTransmit();
    setReplyReceived(true);
    m_lastReceiveMs = m_clock.nowMs();
    m_lastActivityMs = *m_lastReceiveMs;
    m_bytesSinceTick = true;
    if (m_pending) {
        // A send is waiting out the guard delay; it empties the buffer when it goes, so
        // these bytes belong to no exchange.
        afterActivity();
        return;
    }
    // A raw transfer that ended early (a line error, a time-out) may still be streaming:
    // its bytes are never cut as frames.
    const bool rawStream = m_rawExchange && !awaitsText(m_status);
    if (m_clearing && m_status == TransferStatus::AwaitRead) {
        // Whatever comes while the line is cleared keeps the wait going, as a raw stream does.
        m_replyCountdown = m_timeoutTicks;
        m_retryCount = 0;
        takeClearingBytes(bytes);
    } else if (m_status == TransferStatus::Binary || rawStream) {
        m_replyCountdown = m_timeoutTicks;
        m_retryCount = 0;
        if (m_binary)
            m_binary->binaryReceived(bytes);
        m_cutter.clear();
    } else {
        m_cutter.append(bytes);
    }
    // A cancel request ends the exchange of the operation that holds the link. Exchanges
    // of nobody's operation (the connection poll, the live readings) never see it.
    if (m_cancel && (m_opActive || m_requestWaiting)) {
        m_status = TransferStatus::Cancelled;
        m_cutter.clear();
        afterActivity();
        return;
    }
    cutFrames();
    afterActivity();
}

void LinkEngine::cutFrames()
{
    for (;;) {
        QByteArray frame;
        switch (m_cutter.next(&frame)) {
        case FrameCutter::Result::Nothing:
        case FrameCutter::Result::BrokenReply: // judged at the next quiet tick
            return;
        case FrameCutter::Result::Overflow:
            m_log.write(QStringLiteral("<<< Receive buffer overflow: %1 bytes without a terminator >>>")
                            .arg(m_cutter.capacity()));
            if (awaitsText(m_status))
                frameRejected();
            return;
        case FrameCutter::Result::Frame:
            break;
        }

        m_log.write(LinkTexts::text(Text::LogReceived) + CommandFrame::loggable(frame));
        const CommandFrame::Verdict verdict = CommandFrame::check(frame);
        const QByteArray code = CommandFrame::body(frame).left(2);
        // The connection sends its poll again and again: an answer to one of several polls
        // may be followed by the answers to the others.
        const bool repolled = m_linkState == LinkStates::Connecting && m_retryCount > 1;
        if (!awaitsText(m_status)) {
            // No exchange waits: a stray frame (a late answer after a time-out, a second
            // answer to a resent command) must not change what was stored or the Status.
            // Only the link's own connection replies and live readings are taken.
            if (verdict != CommandFrame::Verdict::Good) {
                const QString text = CommandFrame::verdictLogText(verdict);
                if (!text.isEmpty())
                    m_log.write(text);
            } else if (code == "DN" || code == "RC") {
                dispatch(frame);
            } else {
                m_log.write(QStringLiteral("<<< Reply with no command waiting: %1 >>>").arg(QString::fromLatin1(code)));
            }
            continue;
        }
        if (verdict == CommandFrame::Verdict::Good) {
            // Every reply carries the code of its command, and a list entry its entry
            // number. A sound reply to another command or entry (a late answer to an
            // earlier one, the answer to a live-reading poll) says nothing about the
            // command in flight: it is dropped, so it neither ends the exchange as a
            // success nor costs it a retry.
            if (!m_lastCode.isEmpty() && code.size() == 2 && code != m_lastCode) {
                m_log.write(QStringLiteral("<<< Reply to another command: %1 >>>").arg(QString::fromLatin1(code)));
                continue;
            }
            if (!answersEntry(CommandFrame::body(frame))) {
                m_log.write(QStringLiteral("<<< Reply to another entry: %1 >>>")
                                .arg(QString::fromLatin1(CommandFrame::body(frame).left(7))));
                continue;
            }
        }
        bool accepted = false;
        if (verdict == CommandFrame::Verdict::Good) {
            accepted = dispatch(frame);
        } else {
            const QString text = CommandFrame::verdictLogText(verdict);
            if (!text.isEmpty())
                m_log.write(text);
        }

        const bool finalBlock = CommandFrame::terminator(frame) == CommandFrame::EOT;
        if (accepted && finalBlock) {
            m_status = TransferStatus::Success;
            m_inStep = !m_resent && !repolled;
            // An answer that needed a resend may be followed by the answer to the resend:
            // the next command waits until the line has been quiet.
            if (m_resent)
                m_quietBeforeNextMs = std::min<qint64>(qint64(m_timeoutTicks) * 100, QuietAfterResendMs);
            continue;
        }
        if (accepted)
            send(CommandFrame::blockAck(m_lastFrame), true, false);
        else
            frameRejected();
        // The send empties the buffer: nothing further is cut from this arrival.
        return;
    }
}

QByteArray LinkEngine::entryOf(const QByteArray &commandText)
{
    // The commands sent in runs of the same code, one list entry each.
    static const QList<QByteArray> listCodes{"XZ", "XS", "G1", "LO", "LB", "LA", "LS", "LI", "LJ"};
    if (commandText.size() <= 5 || commandText.at(4) != ',' || !listCodes.contains(commandText.left(2)))
        return {};
    const QByteArray field = commandText.mid(5).split(',').value(0);
    // Only a number identifies an entry (a marker such as NAK does not).
    bool ok = false;
    field.toUInt(&ok, 16);
    return ok ? field : QByteArray();
}

bool LinkEngine::answersEntry(const QByteArray &replyBody) const
{
    if (m_lastEntry.isEmpty())
        return true;
    const QByteArray entry = entryOf(replyBody);
    return entry.isEmpty() || entry.toUInt(nullptr, 16) == m_lastEntry.toUInt(nullptr, 16);
}

bool LinkEngine::dispatch(const QByteArray &frame)
{
    const QByteArray body = CommandFrame::body(frame);
    if (body.size() < 5)
        return false;
    const QByteArray head = body.left(4);
    if (head == "RC,R") {
        if (!frame.contains(ProductWord))
            return false;
        if (m_linkState != LinkStates::Connected) {
            m_linkState = LinkStates::Connected;
            m_events.OnConnect();
            m_log.write(LinkTexts::text(Text::LogStartupConnectFinished));
        }
        return true;
    }
    if (head == "RC,A")
        return true;
    // Only frames that passed the check come here: the decoder does not check them again.
    return m_decoder ? m_decoder->decodeCheckedResponse(frame) : false;
}

void LinkEngine::frameRejected()
{
    if (m_retryCount >= m_retry) {
        m_status = TransferStatus::Failure;
        m_cutter.clear();
        return;
    }
    ++m_retryCount;
    m_resent = true;
    if (m_status == TransferStatus::AwaitRead || m_status == TransferStatus::AwaitWrite)
        send(m_lastFrame, false, false);
    else
        send(CommandFrame::blockNak(m_lastFrame), false, false);
}

void LinkEngine::brokenReply()
{
    if (m_retryCount >= m_retry) {
        m_status = TransferStatus::Failure;
        m_cutter.clear();
        return;
    }
    ++m_retryCount;
    if (m_retryCount > 1)
        m_events.ConnectRetry(m_retryCount);
    m_resent = true;
    send(m_lastFrame, false, false);
}

// ---------------------------------------------------------------- line events

void LinkEngine::lineEvent(int event, const QString &detail)
{
    if (!m_transport.isOpen() && event != Transport::DeviceLost)
        return;
    const QStringList date{LinkTexts::nowText()};
    switch (event) {
    case Transport::Break:
        m_log.write(LinkTexts::text(Text::LogBreakSignal, date));
        break;
    case Transport::FramingError:
        m_log.write(LinkTexts::text(Text::LogFramingError, date));
        fail();
        break;
    case Transport::Overrun:
        m_log.write(LinkTexts::text(Text::LogOverrun, date));
        fail();
        break;
    case Transport::ReceiveOverflow:
        m_log.write(LinkTexts::text(Text::LogReceiveOverflow, date));
        fail();
        break;
    case Transport::ParityError:
        m_log.write(LinkTexts::text(Text::LogParityError, date));
        fail();
        break;
    case Transport::SendBufferFull:
        if (m_linkState == LinkStates::Connecting)
            return;
        m_log.write(LinkTexts::text(Text::LogSendOverflow, date));
        fail();
        break;
    case Transport::DeviceError:
        m_log.write(LinkTexts::text(Text::LogDeviceError, date));
        fail();
        break;
    case Transport::DeviceLost:
        m_log.write(LinkTexts::text(Text::LogDeviceError, date));
        if (!detail.isEmpty())
            m_log.write(QStringLiteral("<<< %1 >>>").arg(detail));
        fail();
        m_lines.reset();
        m_linesUnsupported = false;
        if (m_linkState != LinkStates::NoLink || m_connectCountdown > 0)
            detached(true);
        break;
    default:
        return;
    }
    afterActivity();
}

void LinkEngine::fail()
{
    m_pending.reset();
    m_status = TransferStatus::Failure;
}

// ---------------------------------------------------------------- link clock

void LinkEngine::tick()
{
    ++m_tickCount;
    if (m_connectCountdown > 0 && --m_connectCountdown == 0)
        startConnecting();
    pollLines();
    flushDeferredSend();
    // A held-back send may wait its guard delay and then as long as its tries would last.
    if (m_pending
        && ++m_pendingTicks > guardMs() / 100 + (qint64(m_timeoutTicks) + 1) * (qint64(m_retry < 0 ? 0 : m_retry) + 1)) {
        m_log.write(QStringLiteral("<<< Send given up: the line never went quiet >>>"));
        m_pending.reset();
        if (awaitsText(m_status) || m_status == TransferStatus::Binary)
            m_status = TransferStatus::Failure;
    }

    // A CR with no terminator after a quiet tick: the reply is broken (a reply whose
    // fields hold a CR and that is still arriving is not judged yet).
    if (!m_pending && !m_bytesSinceTick && m_cutter.holdsBrokenReply()) {
        if (awaitsText(m_status))
            brokenReply();
        else
            m_cutter.clear();
    }
    // The poll that clears the line was answered and nothing came after it.
    if (m_clearing && m_status == TransferStatus::AwaitRead && m_clearingAnswered && !m_bytesSinceTick
        && ++m_clearingQuietTicks >= ClearingQuietTicks)
        m_status = TransferStatus::Success;
    m_bytesSinceTick = false;

    if (!m_pending) {
        if (m_linkState == LinkStates::Connecting && !m_requestWaiting)
            pollerStep();
        else if (m_linkState == LinkStates::Connected || TransferStatus::isAwaiting(m_status))
            replyTimeoutStep();
    }

    if (!m_serialComm) {
        if (m_keepAliveCountdown > 0) {
            --m_keepAliveCountdown;
        } else {
            m_irda.keepAlive();
            m_keepAliveCountdown = 30;
        }
    }
    afterActivity();
}

void LinkEngine::pollerStep()
{
    if (m_tickCount <= 10)
        return;
    if (m_status != TransferStatus::AwaitRead) {
        m_log.write(LinkTexts::text(Text::LogStartupConnectStarted));
        if (m_retryCount < m_retry) {
            ++m_retryCount;
            if (m_retryCount % 5 == 0)
                m_events.ConnectRetry(static_cast<int16_t>(m_retryCount / 5));
            m_status = TransferStatus::AwaitRead;
            m_rawExchange = false;
            send(CommandFrame::make(PollCommand), false, false);
        } else {
            m_status = TransferStatus::Idle;
            m_linkState = LinkStates::NoLink;
            m_events.AlarmMessage(LinkTexts::text(Text::InfoNoResponse));
        }
    } else {
        // The poll went unanswered.
        m_status = TransferStatus::Idle;
    }
    m_tickCount = 0;
}

void LinkEngine::replyTimeoutStep()
{
    if (m_replyCountdown > 0) {
        --m_replyCountdown;
        return;
    }
    if (m_retryCount < m_retry) {
        ++m_retryCount;
        if (m_clearing && m_status == TransferStatus::AwaitRead) {
            // The poll that clears the line is never repeated: a second answer could come
            // after the first and reach the next request.
            m_replyCountdown = m_timeoutTicks;
            return;
        }
        m_resent = TransferStatus::isAwaiting(m_status) && m_status != TransferStatus::Binary;
        switch (m_status) {
        case TransferStatus::AwaitRead:
        case TransferStatus::AwaitWrite:
            send(m_lastFrame, false, false);
            break;
        case TransferStatus::DumpList:
            if (CommandFrame::terminator(m_lastFrame) == CommandFrame::EOT)
                send(m_lastFrame, false, false);
            else
                send(CommandFrame::blockNak(m_lastFrame), false, false);
            break;
        case TransferStatus::Binary:
            // A request for raw bytes is never repeated (the bytes would come twice), but
            // the silence it may keep lasts as long as that of a resent command.
            m_replyCountdown = m_timeoutTicks;
            break;
        default:
            break;
        }
        return;
    }
    switch (m_status) {
    case TransferStatus::Finished:
    case TransferStatus::Success:
        break;
    case TransferStatus::Cancelled:
        m_status = TransferStatus::Finished;
        break;
    default:
        m_status = TransferStatus::Failure;
        setReplyReceived(false);
        break;
    }
}

// ---------------------------------------------------------------- attachment

void LinkEngine::portOpened()
{
    m_inStep = false;
    m_lines.reset();
    m_linesUnsupported = false;
    pollLines();
    afterActivity();
}

void LinkEngine::portClosed()
{
    m_connectCountdown = 0;
    m_inStep = false;
    m_lines.reset();
    m_linesUnsupported = false;
    m_cutter.clear();
    if (m_opActive || m_requestWaiting)
        breakOffOperation();
    m_pending.reset();
    afterActivity();
}

void LinkEngine::pollLines()
{
    if (!m_transport.isOpen())
        return;
    const std::optional<int> lines = m_transport.modemLines().read();
    if (!lines) {
        // A port without modem lines counts as attached from the moment it opens.
        if (!m_linesUnsupported) {
            m_linesUnsupported = true;
            attached();
        }
        return;
    }
    const int bits = *lines & (ModemLines::Cts | ModemLines::Dsr);
    // Right after opening, lines found on count as a change from "all off".
    const int before = m_lines.value_or(0);
    m_lines = bits;
    if (bits == before)
        return;
    if (bits == 0)
        detached(false);
    else
        attached();
}

void LinkEngine::attached()
{
    m_log.write(LinkTexts::text(Text::LogConnected, {LinkTexts::nowText()}));
    m_connectCountdown = m_connectDelayTicks;
}

void LinkEngine::detached(bool portLost)
{
    m_connectCountdown = 0;
    m_linkState = LinkStates::NoLink;
    if (m_opActive || m_requestWaiting || TransferStatus::isAwaiting(m_status)) {
        // The exchange under way can no longer be answered: it fails, it does not succeed.
        breakOffOperation();
        m_status = TransferStatus::Failure;
    } else {
        m_status = TransferStatus::Success;
    }
    m_events.OnDisconnect(portLost);
}

void LinkEngine::startConnecting()
{
    m_connectCountdown = 0;
    // Polling would overwrite the frame of an operation under way: that operation fails.
    if (m_opActive)
        breakOffOperation();
    m_retryCount = 0;
    m_cutter.clear();
    m_tickCount = 0;
    m_linkState = LinkStates::Connecting;
}

void LinkEngine::breakOffOperation()
{
    m_pending.reset();
    if (m_opActive) {
        m_opBroken = true;
        m_status = TransferStatus::Failure;
    } else if (m_requestWaiting || TransferStatus::isAwaiting(m_status)) {
        m_status = TransferStatus::Failure;
    }
}

// ---------------------------------------------------------------- operations

LinkEngine::Operation::Operation(LinkEngine &engine) : m_engine(engine), m_started(!engine.m_opActive)
{
    if (m_started) {
        m_engine.m_opActive = true;
        m_engine.m_opBroken = false;
        m_engine.m_afterRawSuccess = false;
        // A cancel belongs to the operation it was given for.
        m_engine.m_cancel = false;
        if (m_engine.m_busyHook)
            m_engine.m_busyHook(true);
    }
}

LinkEngine::Operation::~Operation()
{
    if (m_started) {
        m_engine.m_opActive = false;
        m_engine.m_opBroken = false;
        if (m_engine.m_busyHook)
            m_engine.m_busyHook(false);
    }
}

bool LinkEngine::request(int awaitingStatus, const QByteArray &commandText,
                         const std::function<void()> &eachRound)
{
    return requestFrame(awaitingStatus, CommandFrame::make(commandText), false, eachRound);
}

bool LinkEngine::requestFrame(int awaitingStatus, const QByteArray &frame, bool bytes,
                              const std::function<void()> &eachRound)
{
    // Whatever refuses this request below is its own reason, not the line of an earlier one.
    m_lineNotCleared = false;
    // Called from inside another wait: a second exchange while one runs.
    if (m_waitDepth > 0)
        return false;
    std::optional<Operation> own;
    if (!m_opActive)
        own.emplace(*this);
    if (m_opBroken) {
        m_status = TransferStatus::Failure;
        return false;
    }
    if (!m_clockRunning) {
        // No time-out could end the exchange.
        giveUp(QStringLiteral("the link clock is stopped"));
        return false;
    }
    if (m_cancel) {
        setStatus(TransferStatus::Cancelled);
        return false;
    }
    // An exchange of no operation still open (a live reading asked for with DataSend)
    // ends first, so its answer cannot be taken for this one's.
    if (m_waiter && !m_requestWaiting && awaitsText(m_status)) {
        boundedWait([&] { return !awaitsText(m_status) || m_opBroken || m_cancel; }, wallBoundMs());
        if (m_opBroken || m_cancel) {
            m_status = m_cancel ? TransferStatus::Cancelled : TransferStatus::Failure;
            return false;
        }
    }
    const bool raw = awaitingStatus == TransferStatus::Binary;
    const bool clearing = m_waiter && !m_inStep && (raw || m_rawOwed);
    if (clearing && !clearLine())
        return false;
    // Raw bytes cannot be told from a late answer: a raw request waits for a quiet line,
    // unless it follows a raw transfer that itself ended on a quiet line, or the line was
    // just cleared.
    if (raw && !m_afterRawSuccess && !clearing)
        m_quietBeforeNextMs = std::max(m_quietBeforeNextMs, RawQuietMs);
    m_rawExchange = raw;
    m_afterRawSuccess = false;
    m_status = awaitingStatus;
    send(frame, true, bytes);
    if (m_waiter) {
        m_requestWaiting = true;
        boundedWait(
            [&] {
                if (eachRound)
                    eachRound();
                return m_status != awaitingStatus;
            },
            wallBoundMs());
        m_requestWaiting = false;
    }
    // A resend or acknowledgement still held back belongs to the exchange that just ended.
    if (m_status != awaitingStatus)
        m_pending.reset();
    m_afterRawSuccess = raw && m_status == TransferStatus::Success;
    if (raw) {
        // All the bytes came and the line was quiet after them; or some may still come.
        m_inStep = m_afterRawSuccess;
        m_rawOwed = !m_afterRawSuccess;
    }
    return m_status == TransferStatus::Success;
}

bool LinkEngine::clearLine()
{
    m_clearing = true;
    m_clearingBytes.clear();
    m_clearingAnswered = false;
    m_clearingQuietTicks = 0;
    m_clearingDropped = 0;
    m_rawExchange = false;
    m_afterRawSuccess = false;
    m_status = TransferStatus::AwaitRead;
    send(CommandFrame::make(PollCommand), true, false);
    m_requestWaiting = true;
    boundedWait([&] { return m_status != TransferStatus::AwaitRead; }, wallBoundMs());
    m_requestWaiting = false;
    m_clearing = false;
    m_clearingBytes.clear();
    if (m_status != TransferStatus::AwaitRead)
        m_pending.reset();
    if (m_clearingDropped > 0)
        m_log.write(QStringLiteral("<<< %1 bytes of an earlier answer dropped >>>").arg(m_clearingDropped));
    if (m_status == TransferStatus::Success) {
        m_inStep = true;
        m_rawOwed = false;
        return true;
    }
    if (m_status != TransferStatus::Cancelled && !m_cancel && !m_opBroken) {
        m_lineNotCleared = true;
        m_log.write(QStringLiteral("<<< No answer to the poll that clears the line: the request is not sent >>>"));
    }
    if (m_status == TransferStatus::AwaitRead)
        m_status = TransferStatus::Failure;
    return false;
}

void LinkEngine::takeClearingBytes(const QByteArray &bytes)
{
    m_clearingBytes += bytes;
    // Anything after the answer means it was not the last thing owed (an earlier poll's).
    m_clearingAnswered = false;
    m_clearingQuietTicks = 0;
    for (;;) {
        const qsizetype eot = m_clearingBytes.indexOf(CommandFrame::EOT);
        if (eot < 0)
            break;
        // The answer is a sound frame from its STX to its EOT; what lies before is dropped.
        const qsizetype stx = m_clearingBytes.lastIndexOf(CommandFrame::STX, eot);
        const QByteArray frame = stx < 0 ? QByteArray() : m_clearingBytes.mid(stx, eot - stx + 1);
        const bool answer = stx >= 0 && CommandFrame::check(frame) == CommandFrame::Verdict::Good
                            && CommandFrame::body(frame).startsWith("RC,R") && frame.contains(ProductWord);
        if (answer) {
            m_clearingDropped += stx;
            m_log.write(LinkTexts::text(Text::LogReceived) + CommandFrame::loggable(frame));
        } else {
            m_clearingDropped += eot + 1;
        }
        m_clearingBytes.remove(0, eot + 1);
        m_clearingAnswered = answer;
    }
    // Only what may begin the answer is kept.
    const qsizetype stx = m_clearingBytes.lastIndexOf(CommandFrame::STX);
    const qsizetype keepFrom =
        stx < 0 || m_clearingBytes.size() - stx > ClearingAnswerMax ? m_clearingBytes.size() : stx;
    m_clearingDropped += keepFrom;
    m_clearingBytes.remove(0, keepFrom);
    if (!m_clearingBytes.isEmpty())
        m_clearingAnswered = false;
}

bool LinkEngine::waitTicks(int ticks)
{
    m_tickCount = 0;
    waitUntil([&] { return m_tickCount >= ticks; }, ticks);
    return !m_cancel && !m_opBroken;
}

void LinkEngine::waitUntil(const std::function<bool()> &done, int boundTicks)
{
    if (!m_waiter)
        return;
    boundedWait([&] { return done() || m_cancel || m_opBroken; }, wallBoundMs(boundTicks));
}

qint64 LinkEngine::wallBoundMs(int ticks) const
{
    qint64 n = ticks;
    if (n < 0)
        n = qint64(m_retry < 0 ? 0 : m_retry) + 1;
    if (ticks < 0)
        n *= qint64(m_timeoutTicks) + 1;
    return 2 * n * 100 + 5000;
}

bool LinkEngine::boundedWait(const std::function<bool()> &done, qint64 boundMs)
{
    const qint64 start = m_clock.nowMs();
    bool finished = false;
    bool overdue = false;
    ++m_waitDepth;
    m_waiter->waitUntil([&] {
        finished = done();
        if (finished || !m_clockRunning)
            return true;
        overdue = m_clock.nowMs() - std::max(start, m_lastActivityMs) > boundMs;
        return overdue;
    });
    --m_waitDepth;
    if (finished)
        return true;
    if (m_waiter->interrupted()) {
        giveUp(QStringLiteral("the program is quitting"));
        return false;
    }
    if (!m_clockRunning) {
        giveUp(QStringLiteral("the link clock is stopped"));
        return false;
    }
    if (overdue) {
        giveUp(QStringLiteral("nothing happened for %1 s").arg(boundMs / 1000));
        return false;
    }
    return true;
}

void LinkEngine::giveUp(const QString &why)
{
    m_log.write(QStringLiteral("<<< Wait given up: %1 >>>").arg(why));
    m_pending.reset();
    if (m_opActive)
        m_opBroken = true;
    // Whatever the exchange was waiting for, it ended without its answer.
    m_status = TransferStatus::Failure;
    afterActivity();
}

void LinkEngine::setClockRunning(bool running)
{
    if (m_clockRunning == running)
        return;
    m_clockRunning = running;
    afterActivity();
}

// ---------------------------------------------------------------- other members

bool LinkEngine::DisConnect()
{
    m_tickCount = 0;
    setStatus(TransferStatus::Finished);
    return false;
}

void LinkEngine::Reset()
{
    m_keepAliveCountdown = 30;
    m_lastFrame.clear();
    m_lastCode.clear();
    m_lastEntry.clear();
    m_quietBeforeNextMs = 0;
    m_rawExchange = false;
    m_afterRawSuccess = false;
    m_inStep = false;
    m_linkState = LinkStates::NoLink;
    m_pending.reset();
    m_cutter.clear();
    m_status = TransferStatus::Idle;
    m_irda.restart();
    afterActivity();
}

void LinkEngine::AddLog(const QString &text)
{
    m_log.write(text);
}

void LinkEngine::setReplyReceived(bool received)
{
    m_replyReceived = received;
    modMain::ReplyReceived = received ? -1 : 0;
}

void LinkEngine::afterActivity()
{
    if (m_waiter)
        m_waiter->wake();
    if (m_activityHook)
        m_activityHook();
}
