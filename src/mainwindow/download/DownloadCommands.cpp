#include "DownloadCommands.h"

#include "AddInfoLog.h"
#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "StoredLogsNotifier.h"
#include "clsInstrument.h"
#include "uclPlif.h"

#include <cmath>

namespace {

using Control = DownloadCommands::Panel::Control;

// The commands that need the database to keep what they fetch.
bool needsStorage(int index)
{
    return index == static_cast<int>(DownloadCommands::Command::CompleteDownload)
        || index == static_cast<int>(DownloadCommands::Command::DownloadLoggerData);
}

} // namespace

DownloadCommands::DownloadCommands(uclPlif &link, InfoSink &box, ProgressWindow &progress,
                                   StoredLogsNotifier &storedLogs, Dialogs &dialogs, Panel &panel, Steps &steps,
                                   clsInstrument &record, Host host)
    : m_link(link), m_box(box), m_progress(progress), m_storedLogs(storedLogs), m_dialogs(dialogs), m_panel(panel),
      m_steps(steps), m_record(record), m_host(std::move(host))
{
    m_lost = QObject::connect(&m_link, &uclPlif::OnDisconnect, [this] {
        if (m_running)
            m_lostDuringCommand = true;
    });
}

DownloadCommands::~DownloadCommands()
{
    QObject::disconnect(m_lost);
}

void DownloadCommands::cmdDown_Click(int index)
{
    // The lock disables the buttons, but a connection made again during a command enables
    // them: a second command must still wait for the first. Nor does one start inside
    // another part of the window's command (a Set page upload or calibration, the automatic
    // sequence): that one holds the link or keeps the progress window open while window
    // events run.
    if (m_running || m_link.Busy() || m_progress.isOpen() || index < 0 || index >= CommandCount)
        return;
    m_running = true;
    m_lostDuringCommand = false;
    switch (static_cast<Command>(index)) {
    case Command::CompleteDownload:
        CompleteDownload();
        break;
    case Command::InstrumentInformation:
        InstrumentInformation();
        break;
    case Command::DownloadLoggerData:
        DownloadLoggerData();
        break;
    case Command::ClearLoggerData:
        ClearLoggerData();
        break;
    case Command::PowerOff:
        PowerOff();
        break;
    }
    m_running = false;
    m_steps.commandEnded();
}

// ---------------------------------------------------------------- the button lock

bool DownloadCommands::linkThere() const
{
    return m_link.Connected() && !m_lostDuringCommand;
}

void DownloadCommands::LockDownloadCommands()
{
    m_setWasEnabled = m_panel.enabled(Control::SetButton);
    m_panel.setEnabled(Control::SetButton, false);
    for (int i = 0; i < CommandCount; ++i) {
        m_commandsWereEnabled[static_cast<size_t>(i)] = m_panel.enabled(Panel::command(i));
        m_panel.setEnabled(Panel::command(i), false);
    }
    m_importWasEnabled = m_panel.enabled(Control::Import);
    m_panel.setEnabled(Control::Import, false);
    m_panel.setEnabled(Control::AutoDownload, false);
    m_panel.setEnabled(Control::AutoRemoval, false);
}

void DownloadCommands::restoreSetButton()
{
    m_panel.setEnabled(Control::SetButton, m_setWasEnabled);
}

void DownloadCommands::restoreImport()
{
    m_panel.setEnabled(Control::Import, m_importWasEnabled && modMain::StorageAvailable);
}

void DownloadCommands::makeAutoBoxesUsable()
{
    // Without the database nothing downloaded could be kept: no automatic download then.
    const bool storage = modMain::StorageAvailable;
    m_panel.setEnabled(Control::AutoDownload, storage);
    m_panel.setEnabled(Control::AutoRemoval, storage && m_panel.autoDownloadTicked());
}

void DownloadCommands::RestoreDownloadCommands()
{
    restoreSetButton();
    const bool storage = modMain::StorageAvailable;
    // A link lost meanwhile left the commands disabled; they stay so (and a link made again
    // meanwhile has enabled its own).
    if (linkThere()) {
        for (int i = 0; i < CommandCount; ++i)
            m_panel.setEnabled(Panel::command(i),
                               m_commandsWereEnabled[static_cast<size_t>(i)] && (storage || !needsStorage(i)));
    }
    restoreImport();
    makeAutoBoxesUsable();
}

void DownloadCommands::EnableAfterSuccess()
{
    const bool storage = modMain::StorageAvailable;
    m_panel.setEnabled(Control::SetButton, true);
    if (linkThere()) {
        for (int i = 0; i < CommandCount; ++i)
            m_panel.setEnabled(Panel::command(i), storage || !needsStorage(i));
        m_panel.setEnabled(Control::Update, true);
    }
    m_panel.setEnabled(Control::Import, storage);
    makeAutoBoxesUsable();
    m_panel.setEnabled(Control::Calibration, true);
}

// ---------------------------------------------------------------- the commands

void DownloadCommands::CompleteDownload()
{
    LockDownloadCommands();
    // "Now Downloading" with a Cancel button.
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::CompleteDownload);
    m_progress.setCaption(modMain::LoadText(Text::ProgressDownload));
    log(modMain::LoadText(Text::LogAllDownloadStarted, nowText()));

    // The link clears its own cancel at the start of each operation: the window's flag tells
    // whether the user cancelled. A step that the cancel stopped says so itself; a cancel
    // that came after a step went through (while the latest calibration was read, or as the
    // copy ended) is said here.
    bool cancelled = false;
    bool cancelTold = false;
    bool result = m_steps.downloadInstInfo();
    if (m_progress.canceled()) {
        cancelled = true;
        cancelTold = !result;
        result = false;
    }
    if (result) {
        const LogDataDownload::Outcome copy = m_steps.downloadLogData();
        result = copy.copied;
        if (m_progress.canceled()) {
            cancelled = true;
            cancelTold = copy.cancelled;
            result = false;
        }
    }
    if (cancelled) {
        if (!cancelTold)
            AddInfoLog(m_box, modMain::LoadText(Text::InfoCommunicationCanceled), PageColours::InfoFailure);
        EndCancelledDownload();
    } else if (result) {
        EnableAfterSuccess();
        log(modMain::LoadText(Text::LogAllDownloadFinished, nowText()));
        m_storedLogs.notifyChanged();
    } else {
        RestoreDownloadCommands();
    }
    m_progress.close();
    CheckInstrumentClock();
}

void DownloadCommands::EndCancelledDownload()
{
    log(modMain::LoadText(Text::LogAllDownloadFinished, nowText()));
    m_storedLogs.notifyChanged();
    m_progress.close();
    RestoreDownloadCommands();
}

void DownloadCommands::InstrumentInformation()
{
    LockDownloadCommands();
    // "Now Downloading" without a Cancel button.
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::Download);
    m_progress.setCaption(modMain::LoadText(Text::ProgressDownload));
    if (m_steps.downloadInstInfo())
        EnableAfterSuccess();
    else
        RestoreDownloadCommands();
    m_progress.close();
    CheckInstrumentClock();
}

void DownloadCommands::DownloadLoggerData()
{
    LockDownloadCommands();
    // "Now Uploading" with a Cancel button.
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::LogCopy);
    m_progress.setCaption(modMain::LoadText(Text::ProgressDownload));
    m_panel.repaint();
    // The copy reports its own outcome; the buttons go back as they were either way.
    m_steps.downloadLogData();
    RestoreDownloadCommands();
    m_progress.close();
    CheckInstrumentClock();
}

void DownloadCommands::ClearLoggerData()
{
    LockDownloadCommands();
    if (!ask(Text::AskClearLoggerData, Text::ClearLoggerDataTitle)) {
        RestoreDownloadCommands();
        return;
    }
    const QString failureLine = modMain::LoadText(Text::LogDataRemoveNoResponse);
    if (m_link.Connected()) {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoDataRemovalStarted), PageColours::InfoProgress);
        m_dialogs.setBusy(true);
        if (m_link.BodyDataClear()) {
            AddInfoLog(m_box, modMain::LoadText(Text::InfoDataRemovalComplete), PageColours::InfoProgress);
        } else {
            // A memory that may still hold its logs is never reported as erased.
            LinkOutcome::ReportFailedOperation(
                m_box, [this](const QString &line) { log(line); },
                modMain::LoadText(Text::InfoDataRemovalFailed), failureLine, m_link.DataClearFailure());
        }
        m_dialogs.setBusy(false);
    } else {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoDataRemovalNoResponse), PageColours::InfoFailure);
        log(failureLine);
    }
    RestoreDownloadCommands();
    CheckInstrumentClock();
}

void DownloadCommands::PowerOff()
{
    LockDownloadCommands();
    if (!ask(Text::AskPowerOff, Text::PowerOffTitle)) {
        RestoreDownloadCommands();
        return;
    }
    if (m_link.Connected()) {
        // The window must not close while the instrument is switched off and the window
        // re-initialised.
        m_panel.setEnabled(Control::ExitButton, false);
        AddInfoLog(m_box, modMain::LoadText(Text::InfoAutoPowerOff), PageColours::InfoProgress);
        m_steps.powerOffAndReinit();
        // The commands stay as the re-initialisation left them, disabled until the next
        // connection; the boxes are the re-initialisation's too.
        restoreSetButton();
        restoreImport();
        m_panel.setEnabled(Control::ExitButton, true);
    } else {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoAutoPowerOffNoResponse), PageColours::InfoFailure);
        RestoreDownloadCommands();
    }
    CheckInstrumentClock();
}

void DownloadCommands::CheckInstrumentClock()
{
    // Computer time minus instrument time in days, from the last clock reply (0 before any).
    if (std::abs(m_record.SysDateOffset()) > 1.0)
        AddInfoLog(m_box, modMain::LoadText(Text::InfoInstrumentDateNotHost), PageColours::InfoFailure);
}

// ---------------------------------------------------------------- helpers

bool DownloadCommands::ask(Text text, Text title)
{
    return m_dialogs.message(modMain::LoadText(text), Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                             modMain::LoadText(title))
        == Dialogs::Answer::Yes;
}

void DownloadCommands::log(const QString &line)
{
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QString DownloadCommands::nowText() const
{
    return RunTime::generalDate(m_host.now ? m_host.now() : RunTime::now());
}
