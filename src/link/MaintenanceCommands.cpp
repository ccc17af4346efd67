/*
 * Runs the calibration and maintenance commands as operations of the link engine. Each public
 * command takes the engine's Operation guard, which fails at once while another operation runs,
 * and lets an open live-reading request end. It then clears the decoder result it will wait for,
 * sends its start command, and calls pollUntil until the ResponseDecoder records the awaited
 * result. pollUntil pauses with waitTicks, sends the poll, and adds up TickCount against
 * m_busyLimitTicks. Clearing the result before sending matters: otherwise a result left by an
 * earlier run would end the poll on its first round.
 */
#include "MaintenanceCommands.h"

#include "IrdaControl.h"
#include "LinkClock.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkTexts.h"
#include "LiveReadingPoll.h"
#include "ResponseDecoder.h"
#include "RunTime.h"
#include "SerialLog.h"
#include "Transport.h"
#include "TransferStatus.h"
#include "clsInstrument.h"

#include <stdexcept>

namespace {

// Pauses are in ticks of the link clock; pollUntil's log divides ticks by 10 to get seconds, so 20
// ticks are logged as 2 s.
constexpr int CalibrationPauseTicks = 20; // 2 s between result polls
constexpr int ErasePauseTicks = 50;       // 5 s between ready polls after an erase
constexpr int FactoryPauseTicks = 20;     // 2 s between ready polls after a factory reset
constexpr int DefaultPauseTicks = 50;     // 5 s between status polls of the default settings
constexpr int PowerOffPauseTicks = 50;    // 5 s for the instrument to switch off

// Text the frame can carry as fields: printable ASCII only (no frame control character).
bool printableAscii(const QString &text)
{
    // Each QChar is checked as one UTF-16 unit, so any non-ASCII character such as 'é' (233)
    // fails; an empty text passes.
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    }
    return true;
}

} // namespace

MaintenanceCommands::MaintenanceCommands(LinkEngine &engine, ResponseDecoder &decoder, Transport &transport,
                                         IrdaControl &irda)
    : m_engine(engine), m_decoder(decoder), m_transport(transport), m_irda(irda)
{
}

// ---------------------------------------------------------------- helpers

void MaintenanceCommands::log(const QString &text)
{
    m_engine.serialLog().write(text);
}

void MaintenanceCommands::logText(Text text, bool withDate)
{
    // With withDate, the current time text is passed as the text's first argument.
    log(withDate ? LinkTexts::text(text, {LinkTexts::nowText()}) : LinkTexts::text(text));
}

void MaintenanceCommands::settleLivePoll()
{
    // Without a live poll set, nothing is waited for.
    if (m_live)
        m_live->settle();
}

bool MaintenanceCommands::request(int status, const QByteArray &commandText)
{
    return m_engine.request(status, commandText);
}

MaintenanceCommands::PollEnd MaintenanceCommands::pollUntil(int pauseTicks, int status,
                                                            const QByteArray &poll,
                                                            const std::function<bool()> &done, int *waited)
{
    // Ticks of the link clock since the first pause: waitTicks counts TickCount from 0 and
    // the request that follows keeps counting, so each round adds its TickCount.
    int local = 0;
    // elapsed is either the caller's counter or a local one; it is reset to 0 so a reused counter
    // starts fresh.
    int &elapsed = waited ? *waited : local;
    elapsed = 0;
    for (;;) {
        if (!m_engine.waitTicks(pauseTicks)) {
            // Cut short by a cancel: the sequence ends cancelled, whatever the last reply was.
            if (m_engine.Cancel())
                m_engine.setStatus(TransferStatus::Cancelled);
            return PollEnd::Failed;
        }
        // A reply that was not accepted ends the sequence as Failed; the status is left as the
        // request set it.
        if (!request(status, poll))
            return PollEnd::Failed;
        // done() is checked before the round's ticks are added, so a result that comes on the
        // round crossing the deadline still counts as Done.
        if (done())
            return PollEnd::Done;
        // Example: a 20-tick pause plus a reply after 5 ticks adds 25 per round, so with the
        // default 3000 the 120th busy reply ends the polling.
        elapsed += m_engine.TickCount();
        if (elapsed >= m_busyLimitTicks) {
            // Integer division: 2999 ticks are logged as 299 s.
            log(QStringLiteral("<<< Instrument still busy after %1 s: %2 polling given up >>>")
                    .arg(elapsed / 10)
                    .arg(QString::fromLatin1(poll)));
            m_engine.setStatus(TransferStatus::Failure);
            return PollEnd::StillBusy;
        }
    }
}

int16_t MaintenanceCommands::resultDigit(const QString &result, int16_t i)
{
    if (result.size() != 7 || i < 0 || i > 6)
        return -1;
    // Only a result of exactly seven characters counts; e.g. "0102000" with i = 3 gives
    // RunTime::val("2").
    return static_cast<int16_t>(RunTime::val(result.mid(i, 1)));
}

// ---------------------------------------------------------------- calibration

bool MaintenanceCommands::calibrate(const QByteArray &start, int pollStatus, const QByteArray &poll, bool span)
{
    // The guard is held until return, so the whole start-and-poll sequence is one operation.
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    settleLivePoll();
    // A result of an earlier calibration must not stand for this one.
    if (span)
        m_decoder.setSpanResult(QString());
    else
        m_decoder.setZeroResult(QString());
    if (!request(TransferStatus::AwaitWrite, start)) {
        logText(Text::LogCalibrationUploadFailed, true);
        return false;
    }
    const auto result = [this, span] { return span ? m_decoder.SpanResult() : m_decoder.ZeroResult(); };
    // The decoder stores the result text; seven characters means the instrument has finished.
    return pollUntil(CalibrationPauseTicks, pollStatus, poll, [&] { return result().size() == 7; })
           == PollEnd::Done;
}

bool MaintenanceCommands::ZeroCal(const QString &)
{
    // GasFlag is not sent, and the result poll uses AwaitWrite, while span calibration polls with
    // AwaitRead.
    return calibrate("SZ,W,", TransferStatus::AwaitWrite, "SZ,C,", false);
}

bool MaintenanceCommands::SpanCal(const QString &GasFlag)
{
    if (!printableAscii(GasFlag)) {
        log(QStringLiteral("<<< Span calibration refused: the channel flags hold characters a frame cannot carry >>>"));
        return false;
    }
    // After the printable check every character is below 127, so toLatin1 keeps each one
    // unchanged.
    return calibrate("S2,W," + GasFlag.toLatin1(), TransferStatus::AwaitRead, "S2,C,", true);
}

int16_t MaintenanceCommands::ZeroStatus(int16_t i) const
{
    return resultDigit(m_decoder.ZeroResult(), i);
}

int16_t MaintenanceCommands::SpanStatus(int16_t i) const
{
    return resultDigit(m_decoder.SpanResult(), i);
}

// ---------------------------------------------------------------- maintenance

bool MaintenanceCommands::SetPump(bool on)
{
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    settleLivePoll();
    // A single request with no poll; the result is whether the reply was accepted.
    return request(TransferStatus::AwaitWrite, on ? "BP,W,1" : "BP,W,0");
}

bool MaintenanceCommands::BodyDataClear()
{
    // Cleared first so the text of an earlier failure cannot stand after a success.
    m_dataClearFailure.clear();
    LinkEngine::Operation op(m_engine);
    if (!op) {
        m_dataClearFailure = LinkTexts::text(Text::EraseNotStarted);
        return false;
    }
    settleLivePoll();
    logText(Text::LogDataRemoveStartSequence);
    // Whatever went wrong, the instrument may still hold its logs: the host is told why.
    const auto cancelled = [this] {
        // Either the cancel flag is still set or pollUntil has already turned the status into
        // Cancelled.
        return m_engine.Cancel() || m_engine.Status() == TransferStatus::Cancelled;
    };
    bool result = request(TransferStatus::AwaitWrite, "XC,E,");
    if (!result) {
        // A failed erase is sorted three ways: a cancel, a reply that came but was refused, or no
        // reply at all.
        m_dataClearFailure = LinkTexts::text(cancelled()                ? Text::EraseCancelled
                                             : m_engine.ReplyReceived() ? Text::EraseNotAccepted
                                                                        : Text::EraseUnanswered);
    } else {
        // Cleared so that a ready reply from before the erase cannot end the poll at once.
        m_decoder.setInstrumentReady(false);
        int waited = 0;
        const PollEnd end = pollUntil(
            ErasePauseTicks, TransferStatus::AwaitWrite, "BP,R,",
            [this] { return m_decoder.InstrumentReady(); }, &waited);
        result = end == PollEnd::Done;
        if (end == PollEnd::StillBusy)
            m_dataClearFailure =
                LinkTexts::text(Text::EraseStillBusy, {QString::number(waited * LinkClock::TickMs / 1000)});
        else if (end == PollEnd::Failed)
            m_dataClearFailure =
                LinkTexts::text(cancelled() ? Text::EraseCancelled : Text::EraseReadyUnanswered);
    }
    if (!result)
        log(QStringLiteral("<<< %1 >>>").arg(m_dataClearFailure));
    logText(result ? Text::LogDataRemoveFinished : Text::LogDataRemoveFailed);
    return result;
}

bool MaintenanceCommands::RestoreFactorySet()
{
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    settleLivePoll();
    bool result = request(TransferStatus::AwaitWrite, "UP,W,");
    if (result) {
        m_decoder.setInstrumentReady(false);
        result = pollUntil(FactoryPauseTicks, TransferStatus::AwaitRead, "BP,R,",
                           [this] { return m_decoder.InstrumentReady(); })
                 == PollEnd::Done;
    }
    // The instrument settles before the host reads its settings again.
    m_engine.waitTicks(FactoryPauseTicks);
    // The settling wait runs even after a failure and its outcome is ignored; the result reflects
    // only the command and the ready poll.
    logText(result ? Text::FactorySettingsRestored : Text::FactorySettingsNotRestored);
    return result;
}

bool MaintenanceCommands::DefaultInstrument(int16_t code)
{
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    settleLivePoll();
    m_decoder.setDefaultStatus(QString());
    // The cast makes a negative code give four hex digits: -1 becomes "UX,W,FFFF" and 10 becomes
    // "UX,W,A".
    const QByteArray start = "UX,W," + QByteArray::number(static_cast<uint16_t>(code), 16).toUpper();
    bool result = request(TransferStatus::AwaitWrite, start);
    if (result) {
        // True only when the poll ends Done and the status is exactly "0"; any other status
        // character fails.
        result = pollUntil(DefaultPauseTicks, TransferStatus::AwaitRead, "UX,C,",
                           [this] { return !m_decoder.DefaultStatus().isEmpty(); })
                     == PollEnd::Done
                 && m_decoder.DefaultStatus() == QLatin1String("0");
    }
    logText(result ? Text::DefaultSettingsRestored : Text::DefaultSettingsNotRestored);
    return result;
}

QString MaintenanceCommands::DefaultStatus() const
{
    return m_decoder.DefaultStatus();
}

bool MaintenanceCommands::BodyPowerOff()
{
    bool acknowledged = false;
    {
        // The inner block releases the Operation before portClosed and Reset run.
        LinkEngine::Operation op(m_engine);
        if (!op)
            return false;
        settleLivePoll();
        logText(Text::LogAutoPowerOffStarted);
        acknowledged = request(TransferStatus::AwaitWrite, "RO,W,");
        // The instrument is switching itself off: nothing more is heard from this port.
        if (m_transport.isOpen())
            m_transport.close();
        // IrDA is closed together with the transport so the adapter is released while the
        // instrument switches off.
        m_irda.setOpen(false);
        m_engine.waitTicks(PowerOffPauseTicks);
    }
    // The port stays closed until the host reopens it; the link starts from no link.
    m_engine.portClosed();
    m_engine.Reset();
    // IrDA is reopened only when the link does not use the serial port.
    if (!m_engine.SerialComm())
        m_irda.setOpen(true);
    if (!acknowledged)
        log(QStringLiteral("<<< Power off not acknowledged by the instrument >>>"));
    logText(Text::LogAutoPowerOffFinished);
    return acknowledged;
}

// ---------------------------------------------------------------- latest calibration

bool MaintenanceCommands::GetLatestHistory(clsInstrument *inst)
{
    if (!inst)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    settleLivePoll();
    // The decoder fills inst with the reply, so inst becomes the link's settings object.
    m_decoder.setInstrument(inst);
    // The callback runs while the request waits; each progress text is forwarded once and then
    // cleared.
    const bool ok = m_engine.request(TransferStatus::AwaitRead, "SO,R,0", [this, inst] {
        const QString message = inst->MessageString();
        if (!message.isEmpty()) {
            inst->setMessageString(QString());
            m_engine.events().InterMessage(message);
        }
    });
    if (!ok)
        m_engine.setStatus(TransferStatus::Finished);
    return ok;
}

int32_t MaintenanceCommands::FactCal(int16_t i) const
{
    // Bounds are checked here, so a bad index throws instead of reading past the array.
    if (i < 0 || i > 4)
        throw std::out_of_range("FactCal index outside 0 to 4");
    return m_factCal[size_t(i)];
}

void MaintenanceCommands::setFactCal(int16_t i, int32_t value)
{
    if (i < 0 || i > 4)
        throw std::out_of_range("FactCal index outside 0 to 4");
    m_factCal[size_t(i)] = value;
}
