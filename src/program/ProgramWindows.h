#pragma once

#include "AdapterPortFinder.h"
#include "Dialogs.h"
#include "DisplayOptions.h"
#include "LinkEventControls.h"
#include "ValueFileUpgrade.h"
#include "uclPlif.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

#include <memory>

class DataPage;
class FocusReturn;
class DataViewControls;
class DataViewTrendSearch;
class DownloadCommandControls;
class InstrumentPages;
class LastCalibrationControls;
class LogDownloadControls;
class MainWindowShell;
class SetPageControls;
class TrendSearchWindow;
class frmMain;

// The main window with the link and every page's controller wired to it, as the program runs
// them once the start-up window hands over. What comes from outside the program (the port
// behind the link, the dialogs, the system's ports and the screen) is given by whoever builds
// it: the program gives the real ones, tests their own.
class ProgramWindows : private LinkEventControls::Commands, private DisplayOptions::DetailSettings
{
public:
    struct Outside {
        // The instrument link; null: the link on the serial port.
        std::unique_ptr<uclPlif> link;
        // The dialogs of the main window's pages; null: the toolkit's, owned by the window.
        std::unique_ptr<Dialogs> dialogs;
        QList<AdapterPortFinder::Port> ports;
        // The screen's available size in twips.
        QSizeF screen;
        // What the start found left behind before the window was built (a lock file taken
        // over, the files of a broken-off creation swept away), written to the serial log as
        // soon as it runs.
        QStringList serialLogNotes;
    };
    // The system's ports and the primary screen (1024 x 768 pixels without one).
    static Outside system();

    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Builds the window and its controllers, runs the start-up sequence, brings the value
    // files of a folder that an older version stored up to date (ValueFileUpgrade, telling
    // `upgrade` how far it is, each file said in the serial log after the notes of `outside`,
    // and why the folder could not be brought up to date in a message) and shows the window.
    void start(Outside outside, ValueFileUpgrade::Progress &upgrade);
    // The same where nothing shows how far the stored logs are brought up to date.
    void start(Outside outside);
    bool started() const { return m_window != nullptr; }

    frmMain &window() { return *m_window; }
    uclPlif &link() { return *m_link; }
    Dialogs &dialogs() { return *m_dialogs; }
    MainWindowShell &shell() { return *m_shell; }
    InstrumentPages &pages() { return *m_pages; }
    LogDownloadControls &logDownload() { return *m_logDownload; }
    LinkEventControls &linkEvents() { return *m_linkEvents; }
    SetPageControls &setPageControls() { return *m_setPageControls; }
    DownloadCommandControls &downloadCommands() { return *m_downloadCommands; }
    DisplayOptions &displayOptions() { return *m_displayOptions; }
    LastCalibrationControls &lastCalibration() { return *m_lastCalibration; }
    DataPage &dataPage() { return *m_dataPage; }
    DataViewControls &dataView() { return *m_dataView; }
    DataViewTrendSearch &trendSearch() { return *m_trendSearch; }
    TrendSearchWindow &trendSearchWindow() { return *m_trendSearchWindow; }

private:
    // A connection waits while a Download page command runs.
    bool commandRunning() const override;
    // The Set page's Detail Settings dialog on the window, and the page's fill after it.
    void open(clsInstrument &record) override;
    void refillSetPage() override;

    // The keyboard back to the owner of a closed dialog, while the windows live.
    std::unique_ptr<FocusReturn> m_focusReturn;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<uclPlif> m_link;
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<MainWindowShell> m_shell;
    std::unique_ptr<InstrumentPages> m_pages;
    std::unique_ptr<LogDownloadControls> m_logDownload;
    std::unique_ptr<LinkEventControls> m_linkEvents;
    std::unique_ptr<SetPageControls> m_setPageControls;
    std::unique_ptr<DownloadCommandControls> m_downloadCommands;
    std::unique_ptr<DisplayOptions> m_displayOptions;
    std::unique_ptr<LastCalibrationControls> m_lastCalibration;
    std::unique_ptr<DataPage> m_dataPage;
    std::unique_ptr<DataViewControls> m_dataView;
    std::unique_ptr<DataViewTrendSearch> m_trendSearch;
    std::unique_ptr<TrendSearchWindow> m_trendSearchWindow;
};
