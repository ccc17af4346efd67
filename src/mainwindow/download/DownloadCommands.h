#pragma once

#include "LinkOutcome.h"
#include "LogDataDownload.h"
#include "Text.h"

#include <QDateTime>
#include <QMetaObject>

#include <array>
#include <functional>

class Dialogs;
class InfoSink;
class ProgressWindow;
class StoredLogsNotifier;
class clsInstrument;
class uclPlif;

// The Download page's five commands (Complete Download, Instrument Information, Download
// Logger Data, Clear Logger Data, Power Off) with the lock of the buttons that could start a
// second operation while one runs, their restore at the end, the enabling after a successful
// settings read and the closing comparison of the instrument clock with the computer's.
//
// The buttons are reached through Panel, so the rules run without widgets. Two rules guard
// the commands beyond the remembered states:
// - the commands that talk to the instrument (and the Set page's Update) are given back, or
//   enabled by a success, only while the link is connected and was not lost during the
//   command; otherwise they stay as the link's events left them (disabled when it was lost);
// - while the database is not available, Complete Download, Download Logger Data and the
//   import of the image on disk are never enabled.
class DownloadCommands
{
public:
    enum class Command { CompleteDownload = 0, InstrumentInformation, DownloadLoggerData, ClearLoggerData, PowerOff };
    static constexpr int CommandCount = 5;

    // The window's controls the commands read and change.
    class Panel
    {
    public:
        enum class Control {
            SetButton,    // the navigation bar's Set button
            ExitButton,   // the navigation bar's Exit button
            Command0,     // Command0 + i: the Download page's command i
            Command1,
            Command2,
            Command3,
            Command4,
            Import,       // "LOCAL BIN.DAT IMPORT"
            AutoDownload, // the Automatic Download box
            AutoRemoval,  // the Automatic Data Removal box
            Update,       // the Set page's Update button
            Calibration,  // the Set page's Calibration button
        };
        static Control command(int index) { return static_cast<Control>(static_cast<int>(Control::Command0) + index); }

        virtual ~Panel() = default;
        virtual bool enabled(Control control) const = 0;
        virtual void setEnabled(Control control, bool enabled) = 0;
        // The Automatic Download box is ticked.
        virtual bool autoDownloadTicked() const = 0;
        // The window repaints at once.
        virtual void repaint() = 0;
    };

    // The work the commands are made of, done elsewhere on the window.
    class Steps
    {
    public:
        virtual ~Steps() = default;
        // The settings read (InstrumentInfoDownload): true when every setting was read.
        virtual bool downloadInstInfo() = 0;
        // The memory copy and its import (LogDataDownload).
        virtual LogDataDownload::Outcome downloadLogData() = 0;
        // Switches the instrument off and brings the window back to its start-up state
        // (every command disabled, the port reopened).
        virtual void powerOffAndReinit() = 0;
        // A command has ended and running() is false again (the automatic download holds a
        // connection back until then).
        virtual void commandEnded() = 0;
    };

    // Optional: each has its default.
    struct Host {
        // The computer's clock when not given.
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
    };

    // The end of a Complete Download, successful or cancelled, tells `storedLogs`.
    DownloadCommands(uclPlif &link, InfoSink &box, ProgressWindow &progress, StoredLogsNotifier &storedLogs,
                     Dialogs &dialogs, Panel &panel, Steps &steps, clsInstrument &record, Host host = {});
    ~DownloadCommands();
    DownloadCommands(const DownloadCommands &) = delete;
    DownloadCommands &operator=(const DownloadCommands &) = delete;

    // A click on command `index` (0 to 4); nothing while a command runs (here or elsewhere
    // on the window) or for another index.
    void cmdDown_Click(int index);
    bool running() const { return m_running; }

    // Remembers the Set button's and each command's enabled state, then disables them, the
    // import and both Automatic Mode boxes.
    void LockDownloadCommands();
    // Gives the locked buttons their remembered states back (see the class comment) and makes
    // the Automatic Mode boxes usable again.
    void RestoreDownloadCommands();
    // After a successful Complete Download or Instrument Information: the Set button, every
    // command, the Automatic Mode boxes, Update and Calibration.
    void EnableAfterSuccess();
    // The end of a cancelled Complete Download.
    void EndCancelledDownload();
    // A red line when the instrument clock is more than one day off the computer's.
    void CheckInstrumentClock();

private:
    void CompleteDownload();
    void InstrumentInformation();
    void DownloadLoggerData();
    void ClearLoggerData();
    void PowerOff();

    bool ask(Text text, Text title);
    // May the commands that talk to the instrument be enabled now?
    bool linkThere() const;
    void restoreSetButton();
    void restoreImport();
    void makeAutoBoxesUsable();
    void log(const QString &line);
    QString nowText() const;

    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    StoredLogsNotifier &m_storedLogs;
    Dialogs &m_dialogs;
    Panel &m_panel;
    Steps &m_steps;
    clsInstrument &m_record;
    Host m_host;
    QMetaObject::Connection m_lost;
    bool m_running = false;
    bool m_lostDuringCommand = false;
    bool m_setWasEnabled = false;
    bool m_importWasEnabled = false;
    std::array<bool, CommandCount> m_commandsWereEnabled{};
};
