#include "AdapterPortFinder.h"
#include "CatAlarmPopup.h"
#include "DataPage.h"
#include "DataFolder.h"
#include "DataViewTrendSearch.h"
#include "DataViewControls.h"
#include "DisplayOptions.h"
#include "DownloadCommandControls.h"
#include "InstanceLock.h"
#include "InstrumentPages.h"
#include "LastCalibrationControls.h"
#include "LinkEventControls.h"
#include "LogDownloadControls.h"
#include "MainWindowShell.h"
#include "ProgramValues.h"
#include "QtDialogs.h"
#include "SetPageControls.h"
#include "StartupRules.h"
#include "StoredLogQuery.h"
#include "TrendSearchWindow.h"
#include "TwipsRect.h"
#include "frmFsDialog.h"
#include "frmMain.h"
#include "frmOpen.h"
#include "frmPassword.h"
#include "frmUpload.h"
#include "VyxGraphWidget.h"
#include "uclPlif.h"

#include <QApplication>
#include <QScreen>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QUARDO Logger"));
    QtDialogs dialogs;

    // One program per data folder.
    InstanceLock lock(DataFolder::path());
    if (frmOpen::refuseSecondCopy(lock, dialogs))
        return 0;
    modMain::DebugMode = StartupRules::debugMode(app.arguments().mid(1)) ? -1 : 0;
    frmPassword::install();

    std::unique_ptr<frmMain> window;
    std::unique_ptr<uclPlif> link;
    std::unique_ptr<MainWindowShell> shell;
    std::unique_ptr<InstrumentPages> pages;
    std::unique_ptr<LogDownloadControls> logDownload;
    std::unique_ptr<LinkEventControls> linkEvents;
    std::unique_ptr<SetPageControls> setPageControls;
    std::unique_ptr<DownloadCommandControls> downloadCommands;
    std::unique_ptr<DisplayOptions> displayOptions;
    std::unique_ptr<LastCalibrationControls> lastCalibration;
    std::unique_ptr<DataPage> dataPage;
    std::unique_ptr<DataViewControls> dataView;
    std::unique_ptr<QtDialogs> windowDialogs;
    std::unique_ptr<DataViewTrendSearch> trendSearch;
    std::unique_ptr<TrendSearchWindow> trendSearchWindow;
    frmOpen start(dialogs, [&] {
        window = std::make_unique<frmMain>();
        link = std::make_unique<uclPlif>();
        windowDialogs = std::make_unique<QtDialogs>(window.get());
        const QSize screen = app.primaryScreen() != nullptr ? app.primaryScreen()->availableSize() : QSize(1024, 768);
        shell = std::make_unique<MainWindowShell>(*window, *link, AdapterPortFinder::systemPorts(), *windowDialogs,
                                                  QSizeF(Twips::fromPixels(screen.width()),
                                                         Twips::fromPixels(screen.height())));
        pages = std::make_unique<InstrumentPages>(*window, *link);
        logDownload = std::make_unique<LogDownloadControls>(*window, *link, pages->infoBox(), shell->progressWindow(),
                                                            *windowDialogs, [&] { return shell->ImagePath; });
        linkEvents = std::make_unique<LinkEventControls>(*window, *link, *shell, *pages, *logDownload, *windowDialogs);
        setPageControls = std::make_unique<SetPageControls>(*window, *link, *pages, shell->progressWindow(),
                                                            *windowDialogs, shell->tmrInter(), shell->ClockShown);
        downloadCommands = std::make_unique<DownloadCommandControls>(
            *window, *link, *pages, *logDownload, shell->progressWindow(), *windowDialogs,
            [&] { linkEvents->PowerOffAndReinit(); });
        // A connection reported while a Download page command runs waits for its end.
        linkEvents->commandRunning = [&] { return downloadCommands && downloadCommands->commands().running(); };
        downloadCommands->commands().ended = [&] {
            if (linkEvents)
                linkEvents->CommandEnded();
        };
        displayOptions = std::make_unique<DisplayOptions>(*window, *windowDialogs,
                                                          [&] { pages->setPage().SetOptionPage(); });
        displayOptions->openDetailSettings = frmFsDialog::opener(*windowDialogs, window.get());
        // Buttons count the gas curves from 1; the graph's series g is gas g, counted from 0.
        displayOptions->graphColor = [&](int curve, int32_t rgb) {
            window->graph()->graph().setValueColor(curve - 1, static_cast<OleColor>(rgb));
        };
        lastCalibration = std::make_unique<LastCalibrationControls>(*window, *windowDialogs);
        window->showCATalarm = [&](const SelectedLog &log) {
            CatAlarmPopup::ShowCatAlarm(*windowDialogs, StoredLogQuery(), log.kind, log.seqNo);
        };
        dataPage = std::make_unique<DataPage>(*window, *windowDialogs);
        trendSearchWindow = std::make_unique<TrendSearchWindow>(*window, *windowDialogs);
        window->openTrendSearch = [&] { trendSearchWindow->open(); };
        trendSearch = std::make_unique<DataViewTrendSearch>(*window, *windowDialogs);
        // The serial number of the interval trend on display, from its head row.
        trendSearch->events().host.serialNo = [&] {
            return StoredLogQuery().logByKey(window->selectedLog.seqNo).field(QStringLiteral("SerialNo")).toString();
        };
        // Installs the window's showDataView, which the Data page's View Data calls.
        dataView = std::make_unique<DataViewControls>(*window, *windowDialogs, shell->progressWindow());
        shell->Form_Load();
        shell->Show();
    });
    start.start();
    const int code = app.exec();
    dataPage.reset();
    trendSearch.reset();
    trendSearchWindow.reset();
    dataView.reset();
    lastCalibration.reset();
    displayOptions.reset();
    downloadCommands.reset();
    linkEvents.reset();
    setPageControls.reset();
    logDownload.reset();
    pages.reset();
    shell.reset();
    window.reset();
    return code;
}
