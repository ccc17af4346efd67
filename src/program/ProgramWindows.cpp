/*
 * Owns the main window, the instrument link, the dialogs and every page controller, builds them in
 * start and releases them one by one in the destructor. The controllers take the window, link,
 * dialogs, shell and pages by reference, so those are made first and released after them. The
 * object itself is handed in as LinkEventControls::Commands and as DisplayOptions::DetailSettings,
 * answering through commandRunning, open and refillSetPage. system() gathers the real ports and
 * screen, and a caller may fill Outside with its own link and dialogs instead.
 */
#include "ProgramWindows.h"

#include "CatAlarmPopup.h"
#include "DataFolder.h"
#include "DataPage.h"
#include "DataViewControls.h"
#include "DataViewPanelState.h"
#include "DataViewTrendSearch.h"
#include "DisplayOptions.h"
#include "DownloadCommandControls.h"
#include "FocusReturn.h"
#include "InstrumentPages.h"
#include "InterfaceTexts.h"
#include "LastCalibrationControls.h"
#include "LinkEventControls.h"
#include "LogDownloadControls.h"
#include "MainWindowShell.h"
#include "ProgramValues.h"
#include "QtDialogs.h"
#include "SetPageControls.h"
#include "StoredLogQuery.h"
#include "TrendSearchWindow.h"
#include "TwipsRect.h"
#include "ValueFileUpgrade.h"
#include "VyxGraphWidget.h"
#include "frmFsDialog.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <QGuiApplication>
#include <QScreen>

ProgramWindows::Outside ProgramWindows::system()
{
    Outside outside;
    outside.ports = AdapterPortFinder::systemPorts();
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024 x 768 pixels are assumed and converted to twips like a real
    // size.
    const QSize screen = primary != nullptr ? primary->availableSize() : QSize(1024, 768);
    outside.screen = QSizeF(Twips::fromPixels(screen.width()), Twips::fromPixels(screen.height()));
    return outside;
}

ProgramWindows::ProgramWindows() = default;

ProgramWindows::~ProgramWindows()
{
    // The controllers unhook from the window before it goes; the link outlives the window.
    m_dataPage.reset();
    m_trendSearch.reset();
    m_trendSearchWindow.reset();
    m_dataView.reset();
    m_lastCalibration.reset();
    m_displayOptions.reset();
    m_downloadCommands.reset();
    m_linkEvents.reset();
    m_setPageControls.reset();
    m_logDownload.reset();
    m_pages.reset();
    m_shell.reset();
    // The window goes only after the shell and every controller that hold references to it.
    m_window.reset();
    m_dialogs.reset();
    m_link.reset();
    // Released last, so it is still there while the windows and dialogs close.
    m_focusReturn.reset();
}

bool ProgramWindows::commandRunning() const
{
    // None before the commands are made.
    return m_downloadCommands && m_downloadCommands->commands().running();
}

void ProgramWindows::open(clsInstrument &record)
{
    // Valid only after start, which sets m_dialogs and m_window.
    frmFsDialog::open(record, *m_dialogs, m_window.get());
}

void ProgramWindows::refillSetPage()
{
    m_pages->setPage().SetOptionPage();
}

void ProgramWindows::start(Outside outside)
{
    // A progress sink that ignores every report, so the upgrade runs with nothing shown.
    struct Quiet : ValueFileUpgrade::Progress {
        void checked(int, int) override {}
    } quiet;
    start(std::move(outside), quiet);
}

void ProgramWindows::start(Outside outside, ValueFileUpgrade::Progress &upgrade)
{
    // The window is made before the link and dialogs because the default dialogs are created with
    // it as owner.
    m_focusReturn = std::make_unique<FocusReturn>();
    m_window = std::make_unique<frmMain>();
    m_link = outside.link ? std::move(outside.link) : std::make_unique<uclPlif>();
    m_dialogs = outside.dialogs ? std::move(outside.dialogs) : std::make_unique<QtDialogs>(m_window.get());
    frmMain &window = *m_window;
    Dialogs &dialogs = *m_dialogs;
    // The one database of the run: the pages read and delete stored logs through it.
    const QString database = DataFolder::databasePath();
    // Captured by value in the alarm popup's lambda below, so the lambda still has it after start
    // returns.
    const StoredLogQuery storedLogs(database);
    m_shell = std::make_unique<MainWindowShell>(window, *m_link, outside.ports, dialogs, outside.screen);
    m_pages = std::make_unique<InstrumentPages>(window, *m_link, database);
    m_logDownload = std::make_unique<LogDownloadControls>(window, *m_link, m_pages->infoBox(),
                                                          m_shell->progressWindow(), dialogs, *m_shell, database);
    // This object answers commandRunning, which reads m_downloadCommands; that is made only
    // further down, and until then the answer is false.
    m_linkEvents = std::make_unique<LinkEventControls>(window, *m_link, *m_shell, *m_pages, *m_logDownload, dialogs,
                                                       static_cast<LinkEventControls::Commands &>(*this));
    m_setPageControls = std::make_unique<SetPageControls>(window, *m_link, *m_pages, m_shell->progressWindow(),
                                                          dialogs, m_shell->tmrInter(), m_shell->ClockShown);
    m_downloadCommands = std::make_unique<DownloadCommandControls>(window, *m_link, *m_pages, *m_logDownload,
                                                                   m_shell->progressWindow(), dialogs, *m_linkEvents);
    m_displayOptions = std::make_unique<DisplayOptions>(window, dialogs, static_cast<DetailSettings &>(*this));
    m_lastCalibration = std::make_unique<LastCalibrationControls>(window, dialogs, storedLogs);
    // dialogs is captured by reference; m_dialogs is released after m_window, so the connection
    // goes with the window before the dialogs do.
    QObject::connect(&window, &frmMain::catAlarmAsked, &window, [&dialogs, storedLogs](const SelectedLog &log) {
        CatAlarmPopup::ShowCatAlarm(dialogs, storedLogs, log.kind, log.seqNo);
    });
    m_dataPage = std::make_unique<DataPage>(window, dialogs, storedLogs);
    m_trendSearchWindow =
        std::make_unique<TrendSearchWindow>(window, window.dataView(), dialogs, storedLogs, m_shell->progressWindow());
    // The window starts from the Data View page's options as the page shows them.
    QObject::connect(&window, &frmMain::trendSearchAsked, &window,
                     [this](const TrendSearchTarget &target) {
                         // The panel state is read at each request, not at start, so the window
                         // opens with the options the page shows at that moment.
                         m_trendSearchWindow->open(
                             target, DataViewPanelState::read(m_window->dataView(), *m_window->pageFrame(3)));
                     });
    m_trendSearch =
        std::make_unique<DataViewTrendSearch>(window, window.dataView(), window, dialogs, storedLogs);
    // Answers the window's dataViewAsked, which the Data page's View Data raises.
    m_dataView = std::make_unique<DataViewControls>(window, dialogs, storedLogs, m_shell->progressWindow());
    // The shell's start-up sequence runs only once every controller is wired to the window.
    m_shell->Form_Load(database);
    QStringList notes = outside.serialLogNotes;
    // A folder that an older version stored: its value files are brought up to what this
    // version reads before any page reads them (once the database can be used). What could not
    // be done is said once; the logs then read as that version read them.
    QString upgradeFailure;
    // Without storage the upgrade is skipped; the notes from outside are still written below.
    if (modMain::StorageAvailable) {
        const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(database, &upgrade);
        // The upgrade's notes follow those of outside, so the serial log keeps the order in which
        // they arose.
        notes << outcome.notes;
        upgradeFailure = outcome.failure;
    }
    // Each note becomes one serial log line framed by <<< and >>>.
    for (const QString &note : std::as_const(notes))
        m_link->AddLog(QStringLiteral("<<< %1 >>>").arg(note));
    // An empty failure means the upgrade succeeded or did not run; otherwise it is said once in a
    // message with the program title.
    if (!upgradeFailure.isEmpty())
        dialogs.message(upgradeFailure, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                        modMain::LoadText(Text::ProgramTitle));
    // Shown last, after the notes and any failure message.
    m_shell->Show();
}
