#pragma once

#include "AutomaticDownload.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class Dialogs;
class InfoSink;
class InstrumentPages;
class LogDownloadControls;
class MainWindowShell;
class frmMain;
class uclPlif;

// The main window's side of the link's events: the Download page's lamps, command buttons and
// information lines follow the connection; the instrument's messages come as dark blue lines
// and the memory copy's as the progress window's label; live readings are kept for the
// calibration table. With Automatic Download on, a connecting instrument is downloaded by the
// automatic sequence (AutomaticDownload), switched off, and the window re-initialised. It also
// answers clicks on the two Automatic Mode boxes (AutoModeBoxes). A memory copy that fails
// sounds the computer's beep.
//
// A connection reported while a sequence runs, while another link operation runs, or while
// one of the Download page's commands runs (which lets window events run between its link
// operations, as its import does), starts its sequence after that one has ended, never
// inside it.
class LinkEventControls : public QObject, private AutomaticDownload::Steps
{
    Q_OBJECT
public:
    // Whether one of the Download page's commands runs (DownloadCommands::running): a
    // connection waits for its end, which the commands tell through CommandEnded.
    class Commands
    {
    public:
        virtual ~Commands() = default;
        virtual bool commandRunning() const = 0;
    };

    LinkEventControls(frmMain &window, uclPlif &link, MainWindowShell &shell, InstrumentPages &pages,
                      LogDownloadControls &logDownload, Dialogs &dialogs, const Commands &commands);
    ~LinkEventControls() override;

    // ---- The link's events ----
    void OnConnect();
    void Densty(float v1, float v2, float v3, float v4, float v5, float v6, float v7);
    void ConnectRetry(int16_t retryCount);
    // InstMessage, InterMessage and AlarmMessage: a dark blue line.
    void InstrumentMessage(const QString &message);
    void DumpMessage(const QString &message);
    void OnDisconnect(bool portLost);
    void IrDAError(int16_t errorNumber);

    // ---- Automatic Mode ----
    void chkAutoLoad_Click(int index);
    // The automatic sequence; true when every step succeeded.
    bool AutoDownload();
    // The window back to its start-up state after the instrument switched itself off.
    void ReinitAfterPowerOff();
    // Switches the instrument off and re-initialises the window (a red line when the
    // instrument did not acknowledge); true when it acknowledged.
    bool PowerOffAndReinit();
    // Both boxes disabled, or usable again (the removal box only while the download box is
    // ticked; neither while the database is not available).
    void setAutoBoxesUsable(bool usable);

    // The sequence's pauses; AutomaticDownload::Pause when empty. Tests shorten them.
    std::function<void(int ms)> pause;
    // The computer's beep at a failed memory copy (QApplication::beep unless replaced).
    std::function<void()> beep;
    // A Download page command has ended: a connection held back meanwhile is taken up.
    void CommandEnded();

private:
    // ---- The automatic sequence's steps ----
    InstrumentInfoDownload::Outcome downloadInstInfo() override;
    LogDataDownload::Outcome downloadLogData() override;
    void reinitAfterPowerOff() override { ReinitAfterPowerOff(); }
    void setBoxesUsable(bool usable) override { setAutoBoxesUsable(usable); }

    InfoSink &box() const;
    bool automaticMode() const;
    // Something else holds the link or the window: a connection must wait.
    bool mustWait() const;
    void takeUpLater();
    void runSequences();
    void runPendingConnect();
    void setDownEnabled(int index, bool enabled);   // cmdDown_<index>
    void setOptionEnabled(int index, bool enabled); // cmdOption_<index>

    frmMain &m_window;
    uclPlif &m_link;
    MainWindowShell &m_shell;
    InstrumentPages &m_pages;
    LogDownloadControls &m_logDownload;
    Dialogs &m_dialogs;
    const Commands &m_commands;
    bool m_running = false;
    bool m_pendingConnect = false;
};
