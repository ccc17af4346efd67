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
#include "LastCalibrationControls.h"
#include "LinkEventControls.h"
#include "LogDownloadControls.h"
#include "MainWindowShell.h"
#include "QtDialogs.h"
#include "SetPageControls.h"
#include "StoredLogQuery.h"
#include "TrendSearchWindow.h"
#include "clsInterval.h"
#include "TwipsRect.h"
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
    m_window.reset();
    m_dialogs.reset();
    m_link.reset();
    m_focusReturn.reset();
}

void ProgramWindows::start(Outside outside)
{
    m_focusReturn = std::make_unique<FocusReturn>();
    m_window = std::make_unique<frmMain>();
    m_link = outside.link ? std::move(outside.link) : std::make_unique<uclPlif>();
    m_dialogs = outside.dialogs ? std::move(outside.dialogs) : std::make_unique<QtDialogs>(m_window.get());
    frmMain &window = *m_window;
    Dialogs &dialogs = *m_dialogs;
    // The one database of the run: the pages read and delete stored logs through it.
    const QString database = DataFolder::databasePath();
    const StoredLogQuery storedLogs(database);
    m_shell = std::make_unique<MainWindowShell>(window, *m_link, outside.ports, dialogs, outside.screen);
    m_pages = std::make_unique<InstrumentPages>(window, *m_link, database);
    m_logDownload = std::make_unique<LogDownloadControls>(window, *m_link, m_pages->infoBox(),
                                                          m_shell->progressWindow(), dialogs,
                                                          [this] { return m_shell->ImagePath; }, database);
    m_logDownload->backupSerialLog = [this](QString *error) { return m_shell->BackupSerialLog(error); };
    m_linkEvents = std::make_unique<LinkEventControls>(window, *m_link, *m_shell, *m_pages, *m_logDownload, dialogs);
    m_setPageControls = std::make_unique<SetPageControls>(window, *m_link, *m_pages, m_shell->progressWindow(),
                                                          dialogs, m_shell->tmrInter(), m_shell->ClockShown);
    m_downloadCommands = std::make_unique<DownloadCommandControls>(
        window, *m_link, *m_pages, *m_logDownload, m_shell->progressWindow(), dialogs,
        [this] { m_linkEvents->PowerOffAndReinit(); });
    // A connection reported while a Download page command runs waits for its end.
    m_linkEvents->commandRunning = [this] { return m_downloadCommands && m_downloadCommands->commands().running(); };
    m_downloadCommands->commands().ended = [this] {
        if (m_linkEvents)
            m_linkEvents->CommandEnded();
    };
    m_displayOptions = std::make_unique<DisplayOptions>(window, dialogs, [this] { m_pages->setPage().SetOptionPage(); });
    m_displayOptions->openDetailSettings = frmFsDialog::opener(dialogs, &window);
    // Buttons count the gas curves from 1; the graph's series g is gas g, counted from 0.
    m_displayOptions->graphColor = [this](int curve, int32_t rgb) {
        m_window->graph()->graph().setValueColor(curve - 1, static_cast<OleColor>(rgb));
    };
    m_lastCalibration = std::make_unique<LastCalibrationControls>(window, dialogs, storedLogs);
    window.showCATalarm = [&dialogs, storedLogs](const SelectedLog &log) {
        CatAlarmPopup::ShowCatAlarm(dialogs, storedLogs, log.kind, log.seqNo);
    };
    m_dataPage = std::make_unique<DataPage>(window, dialogs, storedLogs);
    m_trendSearchWindow =
        std::make_unique<TrendSearchWindow>(window, window.dataView(), dialogs, storedLogs, m_shell->progressWindow());
    // The window starts from the Data View page's options as the page shows them.
    window.openTrendSearch = [this](const TrendSearchTarget &target) {
        m_trendSearchWindow->open(target,
                                  DataViewPanelState::read(m_window->dataView(), *m_window->pageFrame(3)));
    };
    m_trendSearch =
        std::make_unique<DataViewTrendSearch>(window, window.dataView(), window, dialogs, storedLogs);
    // The serial number of the interval trend on display, as its record holds it.
    m_trendSearch->events().host.serialNo = [this] {
        return m_dataView->page().LoadedInterval().GasBaseInfo(LogHeadSource::IndexSerialNo).toString();
    };
    // Installs the window's showDataView, which the Data page's View Data calls.
    m_dataView = std::make_unique<DataViewControls>(window, dialogs, storedLogs, m_shell->progressWindow());
    m_shell->Form_Load(database);
    m_shell->Show();
}
