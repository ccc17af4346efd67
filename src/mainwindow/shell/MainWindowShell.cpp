/*
 * Runs the main window's lifecycle around the link: loading, showing and activating it, opening
 * the communication port, resetting to start-up defaults, saving display settings and deciding
 * whether it may close. Form_Load registers this object as the settings host, and the destructor
 * unregisters it only while it is still the host. As host it exposes the window size and state,
 * the log grouping, the Set page font and gas colours, and the graph colours. MainWindowLoad::run
 * is given this object, and the start-up steps below serve it. An event filter on the window turns
 * Close into Form_QueryUnload and Form_Unload, and WindowActivate into Form_Activate.
 */
#include "MainWindowShell.h"

#include "AdapterDiscovery.h"
#include "AppSettings.h"
#include "CommPortOpening.h"
#include "DataFolder.h"
#include "DisplayOptions.h"
#include "FrameBox.h"
#include "Dialogs.h"
#include "InfoBox.h"
#include "InterfaceTexts.h"
#include "KeptMemoryImages.h"
#include "Lamp.h"
#include "KitValues.h"
#include "MainWindowLoad.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "SerialLogGenerations.h"
#include "SettingsFile.h"
#include "StartupDefaults.h"
#include "StartupRules.h"
#include "StatusLamps.h"
#include "TwipsRect.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace {

// The text is the family, then the point size in brackets; a 9-point Arial font gives "Arial(9)".
QString fontButtonText(const QFont &font)
{
    return font.family() + u'(' + QString::number(font.pointSizeF()) + u')';
}

} // namespace

MainWindowShell::MainWindowShell(frmMain &window, uclPlif &link, QList<AdapterPortFinder::Port> ports,
                                 Dialogs &dialogs, QSizeF screen)
    : m_window(window), m_link(link), m_ports(std::move(ports)), m_dialogs(dialogs),
      m_screen(screen), m_progress(new frmUpload(&link, &window))
{
    m_tmrInter.setObjectName(QStringLiteral("tmrInter"));
    // The filter lets eventFilter see the window's Close and WindowActivate events.
    m_window.installEventFilter(this);
    // The graph's colours until the settings file gives its own.
    if (VyxGraphWidget *graph = m_window.graph()) {
        graph->setDialogs(&m_dialogs);
        graph->graph().setScaleColor(0);
        graph->setBackColor(15790320);
        graph->setCursorColor(16728128);
    }
}

int32_t MainWindowShell::GraphScaleColor() const
{
    const VyxGraphWidget *graph = m_window.graph();
    // Without a graph widget each getter answers 0 and each setter does nothing.
    return graph ? int32_t(graph->graph().ScaleColor()) : 0;
}

void MainWindowShell::setGraphScaleColor(int32_t color)
{
    if (VyxGraphWidget *graph = m_window.graph())
        graph->graph().setScaleColor(OleColor(color));
}

int32_t MainWindowShell::GraphBackColor() const
{
    const VyxGraphWidget *graph = m_window.graph();
    return graph ? int32_t(graph->BackColor()) : 0;
}

void MainWindowShell::setGraphBackColor(int32_t color)
{
    if (VyxGraphWidget *graph = m_window.graph())
        graph->setBackColor(OleColor(color));
}

int32_t MainWindowShell::GraphCursorColor() const
{
    const VyxGraphWidget *graph = m_window.graph();
    return graph ? int32_t(graph->CursorColor()) : 0;
}

void MainWindowShell::setGraphCursorColor(int32_t color)
{
    if (VyxGraphWidget *graph = m_window.graph())
        graph->setCursorColor(OleColor(color));
}

MainWindowShell::~MainWindowShell()
{
    // Only this host is unregistered, so a host set later is kept.
    if (&modMain::CurrentSettingsHost() == this)
        modMain::SetSettingsHost(nullptr);
}

void MainWindowShell::Form_Load(const QString &databasePath)
{
    // The host is registered before the load runs, so settings read during the load reach this
    // window. ActivationPending makes the first Form_Activate show the start-up page and lamps.
    modMain::SetSettingsHost(this);
    ActivationPending = true;
    MainWindowLoad::run(*this, databasePath);
}

void MainWindowShell::Show()
{
    // m_windowState 2 means maximised, as WindowState reports it; setWindowSize stores it from the
    // settings file.
    if (m_windowState == 2)
        m_window.showMaximized();
    else
        m_window.show();
    // The window takes the focus itself: an X server without a window manager gives a new
    // window none, and the keyboard would reach nothing.
    m_window.raise();
    m_window.activateWindow();
    // The ActivationPending guard keeps the start-up part to one run, even when the window's
    // activation event also calls Form_Activate.
    Form_Activate();
}

void MainWindowShell::Form_Activate()
{
    // The start-up part runs once each time ActivationPending is set, which Form_Load and
    // ReinitAfterPowerOff do. Every activation still resizes the window's contents.
    if (ActivationPending) {
        m_window.showPageFrame(0);
        m_window.setStatusLamps(StatusLamps::At(LampMoment::StartUp, m_link.PortOpen()));
        m_link.AddLog(modMain::LoadText(Text::LogPortStandby, RunTime::generalDate(RunTime::now())));
        ActivationPending = false;
    }
    m_window.Form_Resize();
}

bool MainWindowShell::OpenCommPort()
{
    // After the too-many-adapters message, the open result still sets the lamp and the box. The
    // return value is r.adapter, not r.open.
    const CommPortOpening::Result r = CommPortOpening::open(m_link, m_ports);
    if (r.tooManyAdapters) {
        m_dialogs.message(modAddLib::TooManyAdaptersText, Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                          modAddLib::TooManyAdaptersTitle);
    }
    // The lamp promises a port only when one is open; the reason otherwise goes to the box.
    m_window.setStatusLamp(0, StatusLamps::At(LampMoment::StartUp, r.open).serialPort);
    if (!r.open) {
        m_window.download().rtbLog->addLine(r.reason, PageColours::InfoFailure);
    }
    return r.adapter;
}

void MainWindowShell::SetDefaults()
{
    StartupDefaults::apply();
    setWindowDefaults();
}

void MainWindowShell::SaveDisplaySettings()
{
    // The display values are copied into the settings before the write. A failed write shows its
    // error text once, and the caller continues.
    modMain::CopyDisplaySettings();
    QString error;
    if (!modMain::WriteSettings(&error)) {
        m_dialogs.message(modMain::LoadText(Text::SettingsNotSaved, error), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Exclamation, modMain::LoadText(Text::ProgramTitle));
    }
}

void MainWindowShell::RotateSerialLog()
{
    SerialLogGenerations::rotate(DataFolder::path());
}

bool MainWindowShell::BackupSerialLog(QString *errorText)
{
    return SerialLogGenerations::backup(DataFolder::path(), QDateTime::currentDateTime(), errorText);
}

KeptMemoryImages::Keeping MainWindowShell::KeepImage(const QString &imagePath, const QDateTime &when)
{
    return KeptMemoryImages::keep(imagePath, when);
}

// ---------------------------------------------------------------- start-up steps

void MainWindowShell::storageUnavailable(const QString &message)
{
    m_dialogs.message(message, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                      modMain::LoadText(Text::ProgramTitle));
}

void MainWindowShell::showDisplayButtons()
{
    // Button 0 names its own font. Buttons 1 to 6 show GraphGasColors 0 to 5, so cmdOptionDisp_3
    // shows GraphGasColors[2].
    QPushButton *fontButton = m_window.setPanel().cmdOptionDisp[0];
    fontButton->setText(fontButtonText(fontButton->font()));
    for (size_t k = 1; k <= 6; ++k)
        DisplayOptions::showColour(*m_window.setPanel().cmdOptionDisp[k], modMain::GraphGasColors[k - 1]);
}

void MainWindowShell::setWindowDefaults()
{
    m_window.setDefaults();
    QPushButton *fontButton = m_window.setPanel().cmdOptionDisp[0];
    // The font is set from AppFont before showDisplayButtons writes the text, so the text names
    // the new font.
    fontButton->setFont(KitValues::font(modMain::AppFont, fontButton->font()));
    showDisplayButtons();
    m_tmrInter.setInterval(100);
    m_tmrInter.start();

    // Lamps follow the start-up moment for the current port, and lamps 2 and 3 are then forced
    // grey.
    m_window.setStatusLamps(StatusLamps::At(LampMoment::StartUp, m_link.PortOpen()));
    m_window.setStatusLamp(2, LampColours::Grey);
    m_window.setStatusLamp(3, LampColours::Grey);
    const DownloadPanel &download = m_window.download();
    download.rtbLog->clearLines();
    for (QPushButton *command : download.cmdDown)
        command->setEnabled(false);
    m_window.setPanel().cmdOption[0]->setEnabled(false);
    // These status shapes and labels stay hidden until other code shows them again.
    for (QWidget *w : std::initializer_list<QWidget *>{download.shpStatus[2], download.shpStatus[3],
                                                       download.lblStatus[8], download.lblStatus[9]})
        w->setVisible(false);
    // Whatever the tree showed before, it is built afresh when the Data page is next shown.
    m_window.storedLogs().notifyChanged();
    m_window.lastCalibration().optHistory[0]->setChecked(true);
    // The import button is visible only in debug mode.
    download.CmdInportDat->setVisible(modMain::DebugMode != 0);
    // Without the database an import could keep nothing.
    download.CmdInportDat->setEnabled(modMain::StorageAvailable);
}

void MainWindowShell::applyAutoBoxes()
{
    // While disarmed, LinkEventControls::chkAutoLoad_Click ignores any click until both boxes hold
    // the stored state.
    AutoBoxesArmed = false;
    // Without a usable database nothing downloaded could be kept: no automatic download.
    const bool storage = modMain::StorageAvailable;
    // Without storage, both boxes are unticked whatever the settings say. The removal box is
    // enabled only while download is ticked. For example, storage available with AutoDownload on
    // and AutoDataRemoval off gives download ticked and enabled, and removal unticked but enabled.
    const bool download = storage && RunTime::isTrue(modMain::AutoDownload);
    QCheckBox *downloadBox = m_window.download().chkAutoLoad[0];
    downloadBox->setChecked(download);
    downloadBox->setEnabled(storage);
    QCheckBox *removalBox = m_window.download().chkAutoLoad[1];
    removalBox->setChecked(storage && RunTime::isTrue(modMain::AutoDataRemoval));
    removalBox->setEnabled(download);
    AutoBoxesArmed = true;
}

void MainWindowShell::applyDisplaySettings()
{
    // Each child widget's font is rebuilt from AppFont and its current font. The page frames are
    // then set bold, and frames the window lacks are skipped.
    for (QWidget *w : m_window.findChildren<QWidget *>())
        w->setFont(KitValues::font(modMain::AppFont, w->font()));
    for (int i = 0; i < 6; ++i) {
        if (QGroupBox *frame = m_window.pageFrame(i)) {
            QFont bold = frame->font();
            bold.setBold(true);
            frame->setFont(bold);
        }
    }
    // The display buttons are redrawn so the font button's text names the applied font.
    showDisplayButtons();
}

void MainWindowShell::setLanguageText()
{
    m_window.SetLanguageText();
}

void MainWindowShell::openCommPort()
{
    // Retry count, timeout and serial mode are set on the link before the port opens. The result
    // is dropped here because the lamp and the box already show it.
    m_link.setRetry(modMain::CommRetry);
    m_link.setTimeout(modMain::CommTimeout);
    m_link.setSerialComm(false);
    OpenCommPort();
}

void MainWindowShell::sizeAndCentre()
{
    // Sizes are in twips. The start size comes from the execution count, the screen and the
    // current size, and both size and centred position are converted to pixels.
    const QSizeF current(m_window.ScaleWidth(), m_window.ScaleHeight());
    const QSizeF size = StartupRules::startSize(modMain::ExecuteCount, m_screen, current);
    m_window.resize(Twips::toPixels(size.width()), Twips::toPixels(size.height()));
    const QPointF at = StartupRules::centred(m_screen, size);
    m_window.move(Twips::toPixels(at.x()), Twips::toPixels(at.y()));
}

void MainWindowShell::prepareSetPage()
{
    // The Set page's clock starts at the computer's time. Option frame 1 is shown and frame 2
    // hidden.
    ClockShown = QDateTime::currentDateTime();
    m_window.setPanel().fraOption[1]->setVisible(true);
    m_window.setPanel().fraOption[2]->setVisible(false);
}

void MainWindowShell::startSerialLog()
{
    m_link.setSerialFileNo(1);
}

void MainWindowShell::finishLoad()
{
    m_window.download().txtSuffix->setText(modMain::FactoryRecordSuffix);
    ImagePath = DataFolder::filePath(QStringLiteral("QUARDO.DAT"));
}

// ---------------------------------------------------------------- closing

bool MainWindowShell::eventFilter(QObject *watched, QEvent *event)
{
    // A refused close is ignored and consumed. An accepted one stops the link's timer and saves
    // the settings, and the event then passes on so the window closes normally.
    if (watched == &m_window) {
        if (event->type() == QEvent::Close) {
            if (!Form_QueryUnload()) {
                event->ignore();
                return true;
            }
            Form_Unload();
        } else if (event->type() == QEvent::WindowActivate) {
            Form_Activate();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool MainWindowShell::Form_QueryUnload()
{
    // A long operation that locked the navigation keeps the window open whatever the answer.
    QToolButton *exit = m_window.navButton(5);
    const bool locked = exit != nullptr && !exit->isEnabled();
    const Dialogs::Answer answer =
        m_dialogs.message(modMain::LoadText(Text::AskExit), Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                          QStringLiteral("QUARDO"));
    // The question is always asked. While the Exit button is disabled, even Yes returns false. A
    // missing Exit button counts as unlocked.
    return answer == Dialogs::Answer::Yes && !locked;
}

void MainWindowShell::Form_Unload()
{
    m_link.setTimerEnabled(false);
    SaveDisplaySettings();
}

// ---------------------------------------------------------------- settings host

int16_t MainWindowShell::WindowState() const
{
    if (m_window.isMinimized())
        return 1;
    if (m_window.isMaximized())
        return 2;
    // While the window is hidden, the state stored by setWindowSize is reported, so a read before
    // the window shows keeps it.
    return m_window.isVisible() ? 0 : m_windowState;
}

float MainWindowShell::WindowWidth() const
{
    return static_cast<float>(m_window.ScaleWidth());
}

float MainWindowShell::WindowHeight() const
{
    return static_cast<float>(m_window.ScaleHeight());
}

bool MainWindowShell::setWindowSize(int16_t state, float width, float height)
{
    // This rejects states outside 0 to 2 and sizes that are not finite, not positive or above a
    // million twips, and leaves everything unchanged. A width of 0 or NaN returns false.
    if (state < 0 || state > 2 || !std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0 ||
        width > 1e6f || height > 1e6f)
        return false;
    m_windowState = state;
    // The state is only stored here; Show applies maximised.
    m_window.resize(Twips::toPixels(width), Twips::toPixels(height));
    return true;
}

int16_t MainWindowShell::LogGrouping(int index) const
{
    const std::array<QCheckBox *, 3> &boxes = m_window.data().chkLog;
    // An index out of range reads as 0.
    return index >= 0 && index < int(boxes.size()) && boxes[size_t(index)]->isChecked() ? 1 : 0;
}

void MainWindowShell::setLogGrouping(int index, int16_t value)
{
    const std::array<QCheckBox *, 3> &boxes = m_window.data().chkLog;
    if (index < 0 || index >= int(boxes.size()))
        return;
    QCheckBox *box = boxes[size_t(index)];
    // click() runs the box's clicked handlers as a user click would, and only when the tick must
    // change. Any value other than 1 means unticked.
    if (box->isChecked() != (value == 1))
        box->click();
}

FontSettings MainWindowShell::SetPageFont() const
{
    return KitValues::settings(m_window.setPanel().cmdOptionDisp[0]->font());
}

int32_t MainWindowShell::SetPageGraphColor(int index) const
{
    const std::array<QPushButton *, 9> &buttons = m_window.setPanel().cmdOptionDisp;
    // Index -1 maps to button 0, the font button, and indexes 0 to 7 map to buttons 1 to 8; index
    // 2 reads cmdOptionDisp_3.
    const QPushButton *button =
        index >= -1 && index + 1 < int(buttons.size()) ? buttons[size_t(index + 1)] : nullptr;
    // When the index is out of range or the button has no valid backColor, the stored colour is
    // returned with the index clamped to 0..7. Index -1 therefore falls back to GraphGasColors[0].
    if (button == nullptr || !button->property("backColor").isValid())
        return modMain::GraphGasColors[static_cast<size_t>(std::clamp(index, 0, 7))];
    return button->property("backColor").toInt();
}
