#pragma once

#include "DownloadCommands.h"

#include <QObject>

#include <memory>

class Dialogs;
class InstrumentPages;
class LinkEventControls;
class LogDownloadControls;
class ProgressWindow;
class frmMain;
class uclPlif;

// The Download page's command buttons cmdDown_0..4 on the main window: each click runs its
// command (DownloadCommands) on the window's controls, with the settings read of the
// instrument pages, the memory copy of the log download controls and the window's progress
// window. The power off with the re-initialisation after it is the link event controls', which
// are told when a command has ended.
class DownloadCommandControls : public QObject, private DownloadCommands::Panel, private DownloadCommands::Steps
{
    Q_OBJECT
public:
    DownloadCommandControls(frmMain &window, uclPlif &link, InstrumentPages &pages, LogDownloadControls &logDownload,
                            ProgressWindow &progress, Dialogs &dialogs, LinkEventControls &linkEvents);
    ~DownloadCommandControls() override;

    void cmdDown_Click(int index);
    DownloadCommands &commands() { return *m_commands; }

private:
    // ---- Panel ----
    bool enabled(Control control) const override;
    void setEnabled(Control control, bool enabled) override;
    bool autoDownloadTicked() const override;
    void repaint() override;
    QWidget *widget(Control control) const;

    // ---- Steps ----
    bool downloadInstInfo() override;
    LogDataDownload::Outcome downloadLogData() override;
    void powerOffAndReinit() override;
    void commandEnded() override;

    frmMain &m_window;
    InstrumentPages &m_pages;
    LogDownloadControls &m_logDownload;
    LinkEventControls &m_linkEvents;
    std::unique_ptr<DownloadCommands> m_commands;
};
