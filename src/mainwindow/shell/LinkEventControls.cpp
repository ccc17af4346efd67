/*
 * Handles the link's signals on the main window and runs the automatic download when a connection
 * arrives in Automatic Mode. A connection that cannot start at once sets m_pendingConnect; this
 * happens while a sequence runs, the link is busy, or a Download page command runs. Three events
 * call takeUpLater: the link's BusyChanged(false), the end of a sequence and CommandEnded.
 * takeUpLater queues runPendingConnect on a zero-delay timer, so the sequence starts from the
 * event loop and not inside the operation that just ended. The sequence is AutomaticDownload with
 * this object as its Steps, and it ends in ReinitAfterPowerOff.
 */
#include "LinkEventControls.h"

#include "AddInfoLog.h"
#include "AppSettings.h"
#include "AutoModeBoxes.h"
#include "AutomaticDownload.h"
#include "Dialogs.h"
#include "InstrumentPages.h"
#include "InterfaceTexts.h"
#include "LogDownloadControls.h"
#include "MainWindowShell.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "SettingsFile.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {

// This value is stored in place of a reading for any gas channel that the record has disabled.
constexpr float NoReading = -101.0f;

// The infrared control's socket errors: a timed-out connection and an address in use.
constexpr int16_t TimedOut = 10060;
constexpr int16_t AddressInUse = 10048;
// Searching is only logged; it brings no lamp change and no dialog.
constexpr int16_t Searching = 1022;

} // namespace

LinkEventControls::LinkEventControls(frmMain &window, uclPlif &link, MainWindowShell &shell, InstrumentPages &pages,
                                     LogDownloadControls &logDownload, Dialogs &dialogs, const Commands &commands)
    : beep([] { QApplication::beep(); }), m_window(window), m_link(link), m_shell(shell), m_pages(pages),
      m_logDownload(logDownload), m_dialogs(dialogs), m_commands(commands)
{
    // The link calls this hook rather than beep itself, so beep can be replaced or emptied after
    // construction. An empty beep makes a failed copy silent.
    link.setBeepHook([this] {
        if (beep)
            beep();
    });
    connect(&link, &uclPlif::OnConnect, this, &LinkEventControls::OnConnect);
    connect(&link, &uclPlif::Densty, this, &LinkEventControls::Densty);
    connect(&link, &uclPlif::ConnectRetry, this, &LinkEventControls::ConnectRetry);
    // Instrument, interface and alarm messages all share one handler and one colour.
    connect(&link, &uclPlif::InstMessage, this, &LinkEventControls::InstrumentMessage);
    connect(&link, &uclPlif::InterMessage, this, &LinkEventControls::InstrumentMessage);
    connect(&link, &uclPlif::AlarmMessage, this, &LinkEventControls::InstrumentMessage);
    connect(&link, &uclPlif::DumpMessage, this, &LinkEventControls::DumpMessage);
    connect(&link, &uclPlif::OnDisconnect, this, &LinkEventControls::OnDisconnect);
    connect(&link, &uclPlif::IrDAError, this, &LinkEventControls::IrDAError);
    // A connection that came while another operation held the link is taken up after it.
    connect(&link, &uclPlif::BusyChanged, this, [this](bool busy) {
        if (!busy)
            takeUpLater();
    });
    // Index 0 is the Automatic Download box and index 1 the Automatic Data Removal box, matching
    // how chkAutoLoad_Click reads them.
    for (int index = 0; index < 2; ++index) {
        // clicked is the user's: a value the program sets raises nothing.
        connect(window.download().chkAutoLoad[size_t(index)], &QCheckBox::clicked, this,
                [this, index] { chkAutoLoad_Click(index); });
    }
}

LinkEventControls::~LinkEventControls()
{
    // The hook is emptied so that the link cannot call into this object once it is gone.
    m_link.setBeepHook({});
}

InfoSink &LinkEventControls::box() const
{
    return m_pages.infoBox();
}

void LinkEventControls::setDownEnabled(int index, bool enabled)
{
    m_window.download().cmdDown[size_t(index)]->setEnabled(enabled);
}

void LinkEventControls::setOptionEnabled(int index, bool enabled)
{
    m_window.setPanel().cmdOption[size_t(index)]->setEnabled(enabled);
}

bool LinkEventControls::automaticMode() const
{
    // Without the database nothing downloaded could be kept: the commands serve instead.
    return RunTime::isTrue(modMain::AutoDownload) && modMain::StorageAvailable;
}

// ---------------------------------------------------------------- the link's events

void LinkEventControls::OnConnect()
{
    // A signal that arrives after the link has already dropped again is ignored.
    if (!m_link.Connected())
        return;
    AddInfoLog(box(), modMain::LoadText(Text::InfoConnectionSuccessful), PageColours::InfoConnection);
    m_pages.setLamps(LampMoment::Connected);
    // In Automatic Mode the command buttons are left as they are and the sequence runs. Otherwise
    // command 0 is enabled only while storage is available, commands 1, 3 and 4 are enabled, and
    // command 2 is left untouched.
    if (automaticMode()) {
        if (mustWait()) {
            // This early return also skips cmdOption_1; runPendingConnect sets that button after
            // the deferred sequence.
            m_pendingConnect = true;
            return;
        }
        runSequences();
    } else {
        setDownEnabled(0, modMain::StorageAvailable);
        for (int k : {1, 3, 4})
            setDownEnabled(k, true);
    }
    // After a sequence the instrument is switched off: no clock to set then.
    setOptionEnabled(1, m_link.Connected());
}

void LinkEventControls::runSequences()
{
    // m_running makes mustWait true during AutoDownload, so a connection reported from within the
    // sequence is held as pending instead of nesting a second sequence. m_pendingConnect is
    // cleared first, so only connections reported during this run stay pending.
    m_running = true;
    m_pendingConnect = false;
    AutoDownload();
    m_running = false;
    // A connection reported meanwhile: its own sequence, once this one has ended.
    takeUpLater();
}

bool LinkEventControls::mustWait() const
{
    return m_running || m_link.Busy() || m_commands.commandRunning();
}

void LinkEventControls::takeUpLater()
{
    // The run is queued rather than started here because every caller is still inside the
    // operation that just finished. Several calls before the timer fires can queue several runs.
    // The first run clears m_pendingConnect, so each later one returns at once.
    if (m_pendingConnect && !mustWait())
        QTimer::singleShot(0, this, &LinkEventControls::runPendingConnect);
}

void LinkEventControls::CommandEnded()
{
    takeUpLater();
}

void LinkEventControls::runPendingConnect()
{
    // Checked again: something may have taken the link since the call was queued.
    if (!m_pendingConnect || mustWait())
        return;
    m_pendingConnect = false;
    // While the connection waited, the instrument may have gone or Automatic Download may have
    // been turned off. The pending connection is then dropped, not kept.
    if (!m_link.Connected() || !automaticMode())
        return;
    runSequences();
    setOptionEnabled(1, m_link.Connected());
}

void LinkEventControls::Densty(float v1, float v2, float v3, float v4, float v5, float v6, float v7)
{
    // ch indexes both the values and the record's GasEnabled. For example, with channel 2
    // disabled, LiveReadings[2] holds NoReading whatever v3 was.
    const float values[] = {v1, v2, v3, v4, v5, v6, v7};
    clsInstrument &record = m_window.currentInstrument();
    SetPage &page = m_pages.setPage();
    for (int16_t ch = 0; ch < 7; ++ch)
        page.LiveReadings[static_cast<size_t>(ch)] = record.GasEnabled(ch) != 0 ? values[ch] : NoReading;
    // The Set page's calibration reading follows each update only in calibration mode.
    if (page.CalibrationMode)
        page.SetCalReading();
}

void LinkEventControls::ConnectRetry(int16_t retryCount)
{
    AddInfoLog(box(), modMain::LoadText(Text::InfoConnectSequence, QString::number(retryCount)),
               PageColours::InfoProgress);
}

void LinkEventControls::InstrumentMessage(const QString &message)
{
    AddInfoLog(box(), message, PageColours::InfoInstrument);
}

void LinkEventControls::DumpMessage(const QString &message)
{
    frmUpload &progress = m_shell.progressWindow();
    // Memory copy messages update the progress window only while it is open; otherwise they are
    // dropped. repaint draws the new label at once instead of waiting for a later paint event.
    if (!progress.isOpen())
        return;
    progress.setLabel(message);
    progress.repaint();
}

void LinkEventControls::OnDisconnect(bool portLost)
{
    // A disconnect that did not lose the port keeps the Serial Port lamp showing an open port.
    // cmdDown 0 to 6 and cmdOption_0 are disabled, and cmdOption_1 is left until the next
    // OnConnect sets it.
    m_pages.setLamps(LampMoment::Disconnected, !portLost);
    for (int k = 0; k <= 6; ++k)
        setDownEnabled(k, false);
    setOptionEnabled(0, false);
}

void LinkEventControls::IrDAError(int16_t errorNumber)
{
    // Both socket errors bring a failure line, the IrDA error lamps and a modal message. Any
    // number other than these two and Searching is ignored.
    if (errorNumber == TimedOut || errorNumber == AddressInUse) {
        AddInfoLog(box(), modMain::LoadText(Text::PortError), PageColours::InfoFailure);
        m_pages.setLamps(LampMoment::IrdaError);
        m_dialogs.message(modMain::LoadText(Text::PortError), Dialogs::Buttons::Ok, Dialogs::Icon::None,
                          modMain::LoadText(Text::PortErrorTitle));
    } else if (errorNumber == Searching) {
        AddInfoLog(box(), QStringLiteral("Search..."), PageColours::InfoFailure);
    }
}

// ---------------------------------------------------------------- Automatic Mode

void LinkEventControls::chkAutoLoad_Click(int index)
{
    // AutoBoxesArmed is false while the program itself sets the boxes, so a click then is ignored.
    // The flag is cleared for the whole handler, including the modal question, and re-armed only
    // at the end.
    if (!m_shell.AutoBoxesArmed)
        return;
    if (index < 0 || index > 1)
        return;
    QCheckBox *download = m_window.download().chkAutoLoad[0];
    QCheckBox *removal = m_window.download().chkAutoLoad[1];
    QCheckBox *clicked = index == 0 ? download : removal;
    m_shell.AutoBoxesArmed = false;

    AutoModeBoxes::State before;
    before.download = RunTime::isTrue(modMain::AutoDownload);
    before.removal = RunTime::isTrue(modMain::AutoDataRemoval);
    before.downloadTicked = download->isChecked();
    before.removalTicked = removal->isChecked();
    before.removalEnabled = removal->isEnabled();
    const bool ticked = clicked->isChecked();
    bool yes = false;
    // A question is asked only if AutoModeBoxes has one for this box and tick; with no question,
    // yes stays false. The answer is passed to Click, which decides the new settings and box
    // states, and both are then written back from its result.
    if (const auto question = AutoModeBoxes::QuestionFor(index, ticked)) {
        yes = m_dialogs.message(modMain::LoadText(question->text), Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                                modMain::LoadText(question->title))
              == Dialogs::Answer::Yes;
    }
    const AutoModeBoxes::State after = AutoModeBoxes::Click(before, index, ticked, yes);
    modMain::AutoDownload = RunTime::fromBool(after.download);
    modMain::AutoDataRemoval = RunTime::fromBool(after.removal);
    download->setChecked(after.downloadTicked);
    removal->setChecked(after.removalTicked);
    removal->setEnabled(after.removalEnabled);

    m_shell.AutoBoxesArmed = true;
}

void LinkEventControls::setAutoBoxesUsable(bool usable)
{
    const bool storage = modMain::StorageAvailable;
    QCheckBox *download = m_window.download().chkAutoLoad[0];
    download->setEnabled(usable && storage);
    // The removal box follows the download box's current tick. For example, usable with storage
    // available but download unticked leaves the removal box disabled.
    m_window.download().chkAutoLoad[1]->setEnabled(usable && storage && download->isChecked());
}

bool LinkEventControls::AutoDownload()
{
    AutomaticDownload::Host host;
    host.pause = pause;
    // The AutomaticDownload object lives only for this call. Its steps come back here as
    // downloadInstInfo, downloadLogData, reinitAfterPowerOff and setBoxesUsable.
    return AutomaticDownload(m_link, box(), m_shell.progressWindow(), m_window.storedLogs(), *this, std::move(host))
        .AutoDownload();
}

InstrumentInfoDownload::Outcome LinkEventControls::downloadInstInfo()
{
    return m_pages.DownloadInstInfo();
}

LogDataDownload::Outcome LinkEventControls::downloadLogData()
{
    return m_logDownload.DownloadLogData();
}

// The order matters. Display settings are saved before SetDefaults and ReadSettings reset and
// reload them, and are then applied again. The link is reset before the identity labels read its
// status. ActivationPending is set just before Form_Activate, so the start-up lamps and the
// standby log line appear again. The port is reopened last.
void LinkEventControls::ReinitAfterPowerOff()
{
    AddInfoLog(box(), modMain::LoadText(Text::InfoAutoPowerOffComplete), PageColours::InfoProgress);
    m_window.currentInstrument().setCommFlags(0);
    m_shell.SaveDisplaySettings();
    // The start-up defaults empty the box, grey the Connect lamp and disable the commands.
    m_shell.SetDefaults();
    // Leaving calibration mode stops live readings from feeding the Set page's calibration
    // reading.
    m_pages.setPage().CalibrationMode = false;
    modMain::ReadSettings();
    m_shell.applyDisplaySettings();
    m_link.Reset();
    m_pages.SetInstIDLabels();
    m_shell.ActivationPending = true;
    setAutoBoxesUsable(true);
    m_shell.Form_Activate();
    m_shell.OpenCommPort();
}

bool LinkEventControls::PowerOffAndReinit()
{
    // ReinitAfterPowerOff is the callback given to AutomaticDownload::PowerOff; the result tells
    // whether the instrument acknowledged.
    return AutomaticDownload::PowerOff(m_link, box(), [this] { ReinitAfterPowerOff(); });
}
