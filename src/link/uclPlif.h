#pragma once

#include "IrdaControl.h"
#include "LinkClock.h"
#include "LinkEngine.h"
#include "SerialLog.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class BinaryLogReader;
class DumpListing;
class EventLoopWaiter;
class LiveReadingPoll;
class MaintenanceCommands;
class MemoryDownload;
class OptionBoard;
class ResponseDecoder;
class SettingsReadSequence;
class SettingsWriteSequence;
class Transport;
class clsInstrument;

// The link to one instrument, as the main window sees it: port properties, the link's
// state, its operations and the eleven events below. The link never shows a message
// itself; it reports through its events and results.
//
// Inside, a LinkEngine does the work; this object drives it with the 100 ms link clock
// and the port's arrivals, and delivers the engine's events queued, from the event loop,
// so the host's handlers (which may run a whole download) never run inside the link's
// own receive or timer handling. Operations wait in a local event loop.
class uclPlif : public QObject
{
    Q_OBJECT

public:
    // With the serial port transport.
    explicit uclPlif(QObject *parent = nullptr);
    // With any transport (tests, the simulator).
    explicit uclPlif(std::unique_ptr<Transport> transport, QObject *parent = nullptr);
    // With any transport and link clock (tests that count link time in ticks).
    uclPlif(std::unique_ptr<Transport> transport, std::unique_ptr<LinkClock> clock,
            QObject *parent = nullptr);
    ~uclPlif() override;

    // ---- Serial traffic log ----
    void AddLog(const QString &text);
    int16_t SerialFileNo() const { return m_log.fileNo(); }
    void setSerialFileNo(int16_t value) { m_log.setFileNo(value); }

    // The computer's beep: sounded when a memory copy (fast, whole, one block, or the FRAM)
    // fails, at the moment it fails. The link has no sound of its own; the window gives it one.
    void setBeepHook(std::function<void()> hook) { m_engine->setBeepHook(std::move(hook)); }

    // ---- Link state ----
    int32_t Status() const { return m_engine->Status(); }
    // Refused (logged, nothing changed) while a call runs, like the other members below
    // that would change the running call: setInstrument, Reset, DisConnect, DataSend and
    // DataSendArry.
    void setStatus(int32_t status);
    // True while one of the link's calls runs (from its start to its return); a call made
    // meanwhile, from a slot run inside that call's wait, returns false at once.
    // BusyChanged tells the change.
    bool Busy() const { return m_engine->busy(); }
    int32_t LinkState() const { return m_engine->LinkState(); }
    bool Connected() const { return m_engine->Connected(); }
    void setConnected(bool) {} // has no effect
    int16_t Timeout() const { return m_engine->Timeout(); }
    void setTimeout(int16_t seconds) { m_engine->setTimeout(seconds); }
    int16_t Retry() const { return m_engine->Retry(); }
    void setRetry(int16_t retry) { m_engine->setRetry(retry); }
    // 16-bit Boolean (True = -1). Setting it ends the wait of the exchange under way.
    int16_t Cancel() const { return m_engine->Cancel() ? -1 : 0; }
    void setCancel(int16_t cancel) { m_engine->setCancel(cancel != 0); }
    // The link clock. Turning it off ends the operation under way with Status 7.
    bool TimerEnabled() const { return m_clockTimer.isActive(); }
    // Real milliseconds per tick of the link clock (100); every pause, poll spacing,
    // time-out and the live-reading poll of the link follow it. Tests shorten it.
    int tickLength() const { return m_clock->tickLength(); }
    void setTickLength(int realMs);
    void setTimerEnabled(bool on);
    // Always False: tick counter 0, Status 2.
    bool DisConnect();
    // Clears the link state (no link, Status 0) and restarts the IrDA control.
    void Reset();
    void DataSend(const QByteArray &frame, bool initFlag);
    void DataSendArry(const QByteArray &bytes, bool initFlag);

    // Guard delay in seconds before each send: the program's "Delay" setting
    // (modMain::CommDelay), read at every send.
    double Delay() const { return m_engine->Delay(); }
    // The IrCOMM port: a serial device path. Used only when an IrDA stack reports a link,
    // which this system's IrDA control never does.
    QString IrCommPort() const { return m_irCommPort; }
    void setIrCommPort(const QString &path) { m_irCommPort = path; }

    // ---- Ports ----
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool SerialComm() const { return m_engine->SerialComm(); }
    void setSerialComm(bool on) { m_engine->setSerialComm(on); }
    // The serial device path ("/dev/ttyUSB0").
    QString CommPort() const;
    void setCommPort(const QString &path);
    QString Settings() const;
    void setSettings(const QString &text);
    bool DTREnable() const;
    void setDTREnable(bool on);
    bool RTSEnable() const;
    void setRTSEnable(bool on);
    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both.
    int16_t Handshaking() const;
    void setHandshaking(int16_t mode);
    bool PortOpen() const;
    // Opens or closes the port; false with PortErrorText() telling why it could not open (the
    // transport's text, which names the device).
    bool setPortOpen(bool open);
    QString PortErrorText() const { return m_portError; }

    // ---- Settings object and settings read (ResponseDecoder, SettingsReadSequence) ----
    // The settings object that replies (live readings too) are stored in; not owned, the
    // caller keeps it alive while it is attached. A null pointer detaches it: a window
    // lets go of its object this way before the object goes.
    clsInstrument *Instrument() const;
    void setInstrument(clsInstrument *inst);
    // Reads every setting into iObj, which becomes Instrument(); true when every command of
    // the read command table was answered and accepted (Status then tells why not).
    bool GetInstrument(clsInstrument *iObj);
    // The identity commands only, into iObj.
    bool GetRomNo(clsInstrument *iObj);

    // ---- Settings write (SettingsWriteSequence says what each member does) ----
    // Uploads every changed setting of iObj in the fixed order; true when at least one
    // frame was sent and every frame sent was accepted. Settings not accepted keep their
    // change flags for the next upload.
    bool SetInstrument(clsInstrument *iObj);
    // Sets the instrument clock; true when the instrument accepted the frame.
    bool SetDateTime(const QDateTime &dateTime);
    // Uploads the core settings, sets the clock to the computer's time and, only when both
    // were accepted, erases the instrument's logged data.
    bool SetInitValue(clsInstrument *iObj);

    // ---- Calibration, live readings and maintenance (MaintenanceCommands and
    // LiveReadingPoll say what each member does) ----
    bool ZeroCal(const QString &GasFlag);
    int16_t ZeroStatus(int16_t i) const;
    bool SpanCal(const QString &GasFlag);
    int16_t SpanStatus(int16_t i) const;
    // The 1 s live-reading poll ("DN,R,"); the readings arrive as Densty.
    bool RunDensty() const;
    void setRunDensty(bool on);
    bool SetPump(bool on);
    bool BodyDataClear();
    // Why the last BodyDataClear failed, for the user; empty when it did not.
    QString DataClearFailure() const;
    // True only when the instrument acknowledged the power-off; the port is closed and the
    // link reset in either case.
    bool BodyPowerOff();
    bool RestoreFactorySet();
    bool DefaultInstrument(int16_t code);
    QString DefaultStatus() const;
    bool GetLatestHistory(clsInstrument *inst);
    int32_t FactCal(int16_t i) const;
    void setFactCal(int16_t i, int32_t value);
    void setSystemBlock(int32_t value);

    // ---- Dump lists and option boards (DumpListing and OptionBoard say what each member
    // does; service members without a caller in the windows) ----
    bool GetRomDump(const QString &FileNames, const QString &cmd);
    int16_t DumpListFileNo() const;
    void setDumpListFileNo(int16_t fileNo);
    bool GetBinDumpFRAM(const QString &FilePath);
    QString getOptData(int16_t ch, const QString &cmd, int16_t byt);
    bool GetOptBinDump(int16_t ch, const QString &cmd, const QString &FilePath, int16_t sz);
    bool ReceiveByteArray(int16_t ch, const QString &Cm, int16_t dCnt);
    bool ByteArrayMode(int16_t ch, const QString &SubCmd);

    // ---- Memory download (MemoryDownload says what each member does) ----
    // Reads the logger directory into inst (and keeps inst for the fast copy).
    bool GetLoggerPointer(clsInstrument *inst);
    // The used part of each memory area into the image at FilePath; true only when every
    // area arrived whole and the image was replaced.
    bool GetFastBinDump(const QString &FilePath);
    // pBlk blocks of 1,024 bytes from pAdr into the image at FilePath.
    bool GetBinDump2(const QString &FilePath, int32_t pAdr, int16_t pBlk);
    // 1 when the recsize bytes of the image at BinDumpPath at address are all 0xFF, else 2.
    int16_t inRecord(int32_t address, int16_t recsize) const;
    // The whole memory into the image at FilePath.
    bool GetBinDump(const QString &FilePath, int16_t sb, int16_t eb);
    // Hands the image to a record collection.
    bool ReadBinDump(const QString &FilePath, BinaryLogReader *obj);
    // Why the last copy failed, for the user; empty when it did not or said no reason.
    QString CopyFailure() const;
    QString BinDumpPath() const;
    void setBinDumpPath(const QString &path);

    // ---- For the link's operations ----
    MemoryDownload &download() { return *m_download; }
    // The reply decoder: results of the result polls, dump-list lines, further branches.
    ResponseDecoder &decoder() { return *m_decoder; }
    SettingsWriteSequence &settingsWrite() { return *m_settingsWrite; }
    MaintenanceCommands &maintenance() { return *m_maintenance; }
    LiveReadingPoll &liveReadings() { return *m_live; }
    DumpListing &dumpListing() { return *m_dumpListing; }
    OptionBoard &optionBoard() { return *m_optionBoard; }
    LinkEngine &engine() { return *m_engine; }
    IrdaControl &irda() { return m_irda; }
    Transport &transport() { return *m_transport; }

Q_SIGNALS:
    void OnConnect();
    void Densty(float value1, float value2, float value3, float value4, float value5, float value6,
                float value7);
    void ConnectRetry(int16_t retryCount);
    void InstMessage(const QString &messageString);
    void InterMessage(const QString &messageString);
    void AlarmMessage(const QString &messageString);
    void DumpMessage(const QString &messageString);
    // portLost: false when the instrument left (the port stays open), true when the port
    // went away (the adapter was unplugged).
    void OnDisconnect(bool portLost);
    void IrDAError(int16_t errorNumber);
    void StsTransmit();
    void StsIdle();
    void BusyChanged(bool busy);
    // Bytes stored of a memory copy (fast or whole) and the bytes it moves in all.
    void Progress(qint64 done, qint64 total);

private:
    class EventForwarder;

    void armSendTimer();
    // False, with a line in the serial log, while a call runs.
    bool allowedWhileBusy(const char *member);

    std::unique_ptr<Transport> m_transport;
    IrdaControl m_irda;
    SerialLog m_log;
    std::unique_ptr<LinkClock> m_clock;
    std::unique_ptr<EventForwarder> m_forwarder;
    std::unique_ptr<EventLoopWaiter> m_waiter;
    std::unique_ptr<LinkEngine> m_engine;
    std::unique_ptr<MemoryDownload> m_download;
    std::unique_ptr<ResponseDecoder> m_decoder;
    std::unique_ptr<SettingsReadSequence> m_settingsRead;
    std::unique_ptr<SettingsWriteSequence> m_settingsWrite;
    std::unique_ptr<LiveReadingPoll> m_live;
    std::unique_ptr<MaintenanceCommands> m_maintenance;
    std::unique_ptr<DumpListing> m_dumpListing;
    std::unique_ptr<OptionBoard> m_optionBoard;
    QTimer m_clockTimer;
    QTimer m_sendTimer;
    QTimer m_densityTimer; // tmrDenst, the live-reading poll
    QString m_irCommPort = QStringLiteral("/dev/ircomm0");
    QString m_portError;
    bool m_enabled = true;
};
