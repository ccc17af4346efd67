/*
 * Builds the link to one instrument and drives its LinkEngine from Qt. The constructor creates the
 * engine over the owned transport, IrDA control, serial log and link clock, then creates the
 * helpers that run the link's operations and cross-wires them through hooks. Three timers keep it
 * going: the clock timer advances link time and ticks the engine, the send timer flushes a
 * deferred send, and the density timer paces the live-reading poll. Engine events become Qt
 * signals queued on the event loop through EventForwarder. Most public members forward to one
 * helper; those that would change a running call go through allowedWhileBusy first.
 */
#include "uclPlif.h"

#include "AppSettings.h"
#include "DumpListing.h"
#include "EventLoopWaiter.h"
#include "LinkEvents.h"
#include "LiveReadingPoll.h"
#include "MaintenanceCommands.h"
#include "MemoryDownload.h"
#include "OptionBoard.h"
#include "ResponseDecoder.h"
#include "SerialTransport.h"
#include "SettingsReadSequence.h"
#include "SettingsWriteSequence.h"
#include "Transport.h"

// Posts every event of the engine to the event loop; the signal is emitted from there.
class uclPlif::EventForwarder : public LinkEvents
{
public:
    // Keeps a plain pointer to the owner, which owns this forwarder through m_forwarder.
    explicit EventForwarder(uclPlif *owner) : m_owner(owner) {}

    void OnConnect() override { post([](uclPlif *o) { Q_EMIT o->OnConnect(); }); }
    void Densty(float v1, float v2, float v3, float v4, float v5, float v6, float v7) override
    {
        // The seven readings are copied into the queued call, so the signal carries the values as
        // they were when the engine reported them.
        post([=](uclPlif *o) { Q_EMIT o->Densty(v1, v2, v3, v4, v5, v6, v7); });
    }
    void ConnectRetry(int16_t n) override { post([n](uclPlif *o) { Q_EMIT o->ConnectRetry(n); }); }
    // The message is captured by value, so later changes to the engine's string do not reach the
    // queued signal.
    void InstMessage(const QString &m) override { post([m](uclPlif *o) { Q_EMIT o->InstMessage(m); }); }
    void InterMessage(const QString &m) override { post([m](uclPlif *o) { Q_EMIT o->InterMessage(m); }); }
    void AlarmMessage(const QString &m) override { post([m](uclPlif *o) { Q_EMIT o->AlarmMessage(m); }); }
    void DumpMessage(const QString &m) override { post([m](uclPlif *o) { Q_EMIT o->DumpMessage(m); }); }
    void OnDisconnect(bool portLost) override { post([portLost](uclPlif *o) { Q_EMIT o->OnDisconnect(portLost); }); }
    void Progress(qint64 done, qint64 total) override
    {
        post([done, total](uclPlif *o) { Q_EMIT o->Progress(done, total); });
    }
    void IrDAError(int16_t n) override { post([n](uclPlif *o) { Q_EMIT o->IrDAError(n); }); }
    void StsTransmit() override { post([](uclPlif *o) { Q_EMIT o->StsTransmit(); }); }
    void StsIdle() override { post([](uclPlif *o) { Q_EMIT o->StsIdle(); }); }

private:
    // Queues f with the owner as context object; the emit runs on a later pass of the event loop,
    // after the engine's handler has returned.
    template <class F> void post(F f)
    {
        uclPlif *o = m_owner;
        // Dropped unread when the control is destroyed first.
        QMetaObject::invokeMethod(o, [o, f] { f(o); }, Qt::QueuedConnection);
    }

    uclPlif *m_owner;
};

// Delegates to the transport constructor, which in turn adds a default LinkClock.
uclPlif::uclPlif(QObject *parent) : uclPlif(std::make_unique<SerialTransport>(), parent) {}

uclPlif::uclPlif(std::unique_ptr<Transport> transport, QObject *parent)
    : uclPlif(std::move(transport), std::make_unique<LinkClock>(), parent)
{
}

uclPlif::uclPlif(std::unique_ptr<Transport> transport, std::unique_ptr<LinkClock> clock, QObject *parent)
    : QObject(parent), m_transport(std::move(transport)), m_clock(std::move(clock)),
      m_forwarder(std::make_unique<EventForwarder>(this)), m_waiter(std::make_unique<EventLoopWaiter>())
{
    // The engine holds references to the transport, IrDA control, log, clock and forwarder; the
    // destructor resets the engine before any of these go.
    m_engine = std::make_unique<LinkEngine>(*m_transport, m_irda, m_log, *m_clock, *m_forwarder);
    m_engine->setWaiter(m_waiter.get());
    // Read again at every send, so a changed CommDelay applies from the next send without
    // rewiring.
    m_engine->setDelaySource([] { return static_cast<double>(modMain::CommDelay); });
    // Whenever the engine's activity changes, the send timer is re-armed to the engine's new
    // deferred-send time.
    m_engine->setActivityHook([this] { armSendTimer(); });
    m_engine->setBusyHook([this](bool busy) {
        // Queued like the engine's other events, so BusyChanged is never emitted from inside the
        // engine's own call.
        QMetaObject::invokeMethod(this, [this, busy] { Q_EMIT BusyChanged(busy); }, Qt::QueuedConnection);
    });
    m_download = std::make_unique<MemoryDownload>(*m_engine, m_irda);
    m_decoder = std::make_unique<ResponseDecoder>(*m_engine);
    // The engine passes replies to this decoder, so the decoder must outlive the engine; the
    // destructor resets it after the engine.
    m_engine->setReplyDecoder(m_decoder.get());
    m_settingsRead = std::make_unique<SettingsReadSequence>(*m_engine, m_irda, *m_decoder);
    m_settingsWrite = std::make_unique<SettingsWriteSequence>(*m_engine, *m_decoder);
    // An instrument given to the download is also handed to the decoder, so replies during the
    // download are stored in that same object.
    m_download->setInstrumentHook([this](clsInstrument *inst) { m_decoder->setInstrument(inst); });
    m_live = std::make_unique<LiveReadingPoll>(*m_engine);
    m_maintenance = std::make_unique<MaintenanceCommands>(*m_engine, *m_decoder, *m_transport, m_irda);
    m_maintenance->setLiveReadingPoll(m_live.get());
    m_dumpListing = std::make_unique<DumpListing>(*m_engine, *m_decoder);
    m_optionBoard = std::make_unique<OptionBoard>(*m_engine, m_irda);
    // The write sequence's clear step runs maintenance's BodyDataClear; m_maintenance is read when
    // the hook runs, not when it is set.
    m_settingsWrite->setDataClear([this] { return m_maintenance->BodyDataClear(); });
    // The poll interval is given in link time and converted to real milliseconds; setTickLength
    // recomputes it after the tick changes.
    m_densityTimer.setInterval(static_cast<int>(m_clock->realMs(LiveReadingPoll::IntervalMs)));
    connect(&m_densityTimer, &QTimer::timeout, this, [this] { m_live->timerTick(); });
    // The live poll starts and stops its own timer through this switch, so the density timer runs
    // only while the poll needs it.
    m_live->setTimerSwitch([this](bool on) {
        if (on)
            m_densityTimer.start();
        else
            m_densityTimer.stop();
    });

    // Single shot: armSendTimer starts it again each time the engine has a deferred send due.
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_sendTimer, &QTimer::timeout, this, [this] { m_engine->flushDeferredSend(); });
    m_clockTimer.setInterval(m_clock->tickLength());
    m_clockTimer.setTimerType(Qt::PreciseTimer);
    // The clock advances before the engine ticks, so the engine's tick already sees the new link
    // time.
    connect(&m_clockTimer, &QTimer::timeout, this, [this] {
        m_clock->tickPassed();
        m_engine->tick();
    });
    // The link clock runs from construction; setTimerEnabled stops and restarts it.
    m_clockTimer.start();
}

uclPlif::~uclPlif()
{
    // Timers stop first so no tick, flush or poll reaches a helper while the helpers are being
    // destroyed.
    m_clockTimer.stop();
    m_sendTimer.stop();
    m_densityTimer.stop();
    // Helpers hold references to the engine, so each is destroyed before it.
    m_optionBoard.reset();
    m_dumpListing.reset();
    m_maintenance.reset();
    m_live.reset();
    m_settingsWrite.reset();
    m_settingsRead.reset();
    m_download.reset();
    m_engine.reset(); // unhooks the transport's handlers
    // Reset after the engine because the engine holds it as its reply decoder.
    m_decoder.reset();
    // The port is closed last, after nothing can react to its handlers any more.
    if (m_transport)
        m_transport->close();
}

// ---------------------------------------------------------------- settings read

clsInstrument *uclPlif::Instrument() const
{
    return m_decoder->Instrument();
}

void uclPlif::setInstrument(clsInstrument *inst)
{
    // Refused while a call runs; a null pointer detaches the current object instead of attaching
    // one.
    if (!allowedWhileBusy("setInstrument"))
        return;
    if (inst)
        m_decoder->setInstrument(inst);
    else
        m_decoder->detachInstrument();
}

// On refusal writes a log line naming the member, such as "<<< Reset refused: a call of the link
// is under way >>>", and nothing else changes.
bool uclPlif::allowedWhileBusy(const char *member)
{
    if (!m_engine->busy())
        return true;
    m_log.write(QStringLiteral("<<< %1 refused: a call of the link is under way >>>").arg(QLatin1String(member)));
    return false;
}

void uclPlif::setStatus(int32_t status)
{
    if (allowedWhileBusy("Status"))
        m_engine->setStatus(status);
}

bool uclPlif::DisConnect()
{
    // Returns false whether or not the disconnect was allowed to run.
    if (allowedWhileBusy("DisConnect"))
        m_engine->DisConnect();
    return false;
}

void uclPlif::Reset()
{
    if (allowedWhileBusy("Reset"))
        m_engine->Reset();
}

void uclPlif::DataSend(const QByteArray &frame, bool initFlag)
{
    if (allowedWhileBusy("DataSend"))
        m_engine->DataSend(frame, initFlag);
}

void uclPlif::DataSendArry(const QByteArray &bytes, bool initFlag)
{
    if (allowedWhileBusy("DataSendArry"))
        m_engine->DataSendArry(bytes, initFlag);
}

bool uclPlif::GetInstrument(clsInstrument *iObj)
{
    return m_settingsRead->GetInstrument(iObj);
}

bool uclPlif::GetRomNo(clsInstrument *iObj)
{
    return m_settingsRead->GetRomNo(iObj);
}

// ---------------------------------------------------------------- settings write

bool uclPlif::SetInstrument(clsInstrument *iObj)
{
    return m_settingsWrite->SetInstrument(iObj);
}

bool uclPlif::SetDateTime(const QDateTime &dateTime)
{
    return m_settingsWrite->SetDateTime(dateTime);
}

bool uclPlif::SetInitValue(clsInstrument *iObj)
{
    return m_settingsWrite->SetInitValue(iObj);
}

// ---------------------------------------------------------------- calibration and maintenance

bool uclPlif::ZeroCal(const QString &GasFlag)
{
    return m_maintenance->ZeroCal(GasFlag);
}

int16_t uclPlif::ZeroStatus(int16_t i) const
{
    return m_maintenance->ZeroStatus(i);
}

bool uclPlif::SpanCal(const QString &GasFlag)
{
    return m_maintenance->SpanCal(GasFlag);
}

int16_t uclPlif::SpanStatus(int16_t i) const
{
    return m_maintenance->SpanStatus(i);
}

bool uclPlif::RunDensty() const
{
    return m_live->RunDensty();
}

void uclPlif::setRunDensty(bool on)
{
    m_live->setRunDensty(on);
}

bool uclPlif::SetPump(bool on)
{
    return m_maintenance->SetPump(on);
}

bool uclPlif::BodyDataClear()
{
    return m_maintenance->BodyDataClear();
}

QString uclPlif::DataClearFailure() const
{
    return m_maintenance->DataClearFailure();
}

bool uclPlif::BodyPowerOff()
{
    return m_maintenance->BodyPowerOff();
}

bool uclPlif::RestoreFactorySet()
{
    return m_maintenance->RestoreFactorySet();
}

bool uclPlif::DefaultInstrument(int16_t code)
{
    return m_maintenance->DefaultInstrument(code);
}

QString uclPlif::DefaultStatus() const
{
    return m_maintenance->DefaultStatus();
}

bool uclPlif::GetLatestHistory(clsInstrument *inst)
{
    return m_maintenance->GetLatestHistory(inst);
}

int32_t uclPlif::FactCal(int16_t i) const
{
    return m_maintenance->FactCal(i);
}

void uclPlif::setFactCal(int16_t i, int32_t value)
{
    m_maintenance->setFactCal(i, value);
}

void uclPlif::setSystemBlock(int32_t value)
{
    m_maintenance->setSystemBlock(value);
}

// ---------------------------------------------------------------- dump lists and option boards

bool uclPlif::GetRomDump(const QString &FileNames, const QString &cmd)
{
    return m_dumpListing->GetRomDump(FileNames, cmd);
}

int16_t uclPlif::DumpListFileNo() const
{
    return m_dumpListing->DumpListFileNo();
}

void uclPlif::setDumpListFileNo(int16_t fileNo)
{
    m_dumpListing->setDumpListFileNo(fileNo);
}

bool uclPlif::GetBinDumpFRAM(const QString &FilePath)
{
    return m_dumpListing->GetBinDumpFRAM(FilePath);
}

QString uclPlif::getOptData(int16_t ch, const QString &cmd, int16_t byt)
{
    return m_optionBoard->getOptData(ch, cmd, byt);
}

bool uclPlif::GetOptBinDump(int16_t ch, const QString &cmd, const QString &FilePath, int16_t sz)
{
    return m_optionBoard->GetOptBinDump(ch, cmd, FilePath, sz);
}

bool uclPlif::ReceiveByteArray(int16_t ch, const QString &Cm, int16_t dCnt)
{
    return m_optionBoard->ReceiveByteArray(ch, Cm, dCnt);
}

bool uclPlif::ByteArrayMode(int16_t ch, const QString &SubCmd)
{
    return m_optionBoard->ByteArrayMode(ch, SubCmd);
}

// ---------------------------------------------------------------- memory download

bool uclPlif::GetLoggerPointer(clsInstrument *inst)
{
    return m_download->GetLoggerPointer(inst);
}

bool uclPlif::GetFastBinDump(const QString &FilePath)
{
    return m_download->GetFastBinDump(FilePath);
}

bool uclPlif::GetBinDump2(const QString &FilePath, int32_t pAdr, int16_t pBlk)
{
    return m_download->GetBinDump2(FilePath, pAdr, pBlk);
}

int16_t uclPlif::inRecord(int32_t address, int16_t recsize) const
{
    return m_download->inRecord(address, recsize);
}

bool uclPlif::GetBinDump(const QString &FilePath, int16_t sb, int16_t eb)
{
    return m_download->GetBinDump(FilePath, sb, eb);
}

bool uclPlif::ReadBinDump(const QString &FilePath, BinaryLogReader *obj)
{
    return m_download->ReadBinDump(FilePath, obj);
}

QString uclPlif::CopyFailure() const
{
    // The download's last failure text; copy failures are reported here, not through Status.
    return m_download->LastFailure();
}

QString uclPlif::BinDumpPath() const
{
    return m_download->BinDumpPath();
}

void uclPlif::setBinDumpPath(const QString &path)
{
    m_download->setBinDumpPath(path);
}

void uclPlif::AddLog(const QString &text)
{
    m_log.write(text);
}

// A new tick length changes all link timing, so both periodic timers take new intervals and a
// pending deferred send is re-armed at the new scale.
void uclPlif::setTickLength(int realMs)
{
    m_clock->setTickLength(realMs);
    m_clockTimer.setInterval(m_clock->tickLength());
    m_densityTimer.setInterval(static_cast<int>(m_clock->realMs(LiveReadingPoll::IntervalMs)));
    armSendTimer();
}

void uclPlif::setTimerEnabled(bool on)
{
    if (on)
        m_clockTimer.start();
    else
        m_clockTimer.stop();
    // The engine is told as well, since stopping the clock also affects the operation under way.
    m_engine->setClockRunning(on);
}

QString uclPlif::CommPort() const
{
    return m_transport->portName();
}

void uclPlif::setCommPort(const QString &path)
{
    m_transport->setPortName(path);
}

QString uclPlif::Settings() const
{
    return m_transport->settings();
}

void uclPlif::setSettings(const QString &text)
{
    m_transport->setSettings(text);
}

bool uclPlif::DTREnable() const
{
    return m_transport->dtr();
}

void uclPlif::setDTREnable(bool on)
{
    m_transport->setDtr(on);
}

bool uclPlif::RTSEnable() const
{
    return m_transport->rts();
}

void uclPlif::setRTSEnable(bool on)
{
    m_transport->setRts(on);
}

int16_t uclPlif::Handshaking() const
{
    // The transport's handshaking value is narrowed to the 16-bit property type.
    return static_cast<int16_t>(m_transport->handshaking());
}

void uclPlif::setHandshaking(int16_t mode)
{
    m_transport->setHandshaking(mode);
}

bool uclPlif::PortOpen() const
{
    return m_transport->isOpen();
}

// Opening an open port returns true without telling the engine again; closing a closed port does
// nothing and returns true.
bool uclPlif::setPortOpen(bool open)
{
    if (open) {
        if (m_transport->isOpen())
            return true;
        if (!m_transport->open()) {
            // The transport's error text is kept for PortErrorText until the next successful open
            // clears it.
            m_portError = m_transport->errorString();
            return false;
        }
        m_portError.clear();
        // The engine is told only after the port really opened, so it never starts on a closed
        // port.
        m_engine->portOpened();
        return true;
    }
    if (m_transport->isOpen()) {
        m_transport->close();
        // A close notifies the engine only when the port was open, so portClosed is not repeated.
        m_engine->portClosed();
    }
    return true;
}

void uclPlif::armSendTimer()
{
    // A negative value means no deferred send is pending, so the timer is stopped.
    const qint64 ms = m_engine->msUntilDeferredSend();
    if (ms < 0) {
        m_sendTimer.stop();
        return;
    }
    // The engine's link-time delay is converted to real milliseconds on the current clock.
    const int due = static_cast<int>(m_clock->realMs(ms));
    // The timer restarts only when inactive or due at a different time, so a repeated call with
    // the same due time does not move an already running timer.
    if (!m_sendTimer.isActive() || m_sendTimer.remainingTime() != due)
        m_sendTimer.start(due);
}
