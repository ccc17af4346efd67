#pragma once

#include "DownloadCommands.h"

#include <QObject>

#include <functional>
#include <memory>

class Dialogs;
class InstrumentPages;
class LogDownloadControls;
class ProgressWindow;
class frmMain;
class uclPlif;

// The Download page's command buttons cmdDown_0..4 on the main window: each click runs its
// command (DownloadCommands) on the window's controls, with the settings read of the
// instrument pages, the memory copy of the log download controls and the window's progress
// window. The power off and the re-initialisation after it come from the caller.
class DownloadCommandControls : public QObject, private DownloadCommands::Panel, private DownloadCommands::Steps
{
    Q_OBJECT
public:
    DownloadCommandControls(frmMain &window, uclPlif &link, InstrumentPages &pages, LogDownloadControls &logDownload,
                            ProgressWindow &progress, Dialogs &dialogs, std::function<void()> powerOffAndReinit);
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

    frmMain &m_window;
    InstrumentPages &m_pages;
    LogDownloadControls &m_logDownload;
    std::function<void()> m_powerOffAndReinit;
    std::unique_ptr<DownloadCommands> m_commands;
};
