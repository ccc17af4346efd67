#pragma once

#include "DataSampleText.h"
#include "Dialogs.h"
#include "SelectedLog.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DataViewBuilders;
class GridModel;
class ProgressWindow;
class QIODevice;
class WholeFile;
class clsAlarm;
class clsAlarmEvent;
class clsHistory;
class clsInterval;
class clsPowerEvent;
class clsTroubleEvent;
class uclVyxGraph;
struct PrintJob;

// The Data View page without its widgets: the log opened on it (one record object per kind,
// kept for the window's life), the unit choices, the view flags, the state of every control
// of the page, the option handlers and the page's commands (Print, Export, Summary, Return).
// The window copies what the user changed into `controls` before calling a handler and
// applies `controls` afterwards; values set that way never run a handler.
//
// Nothing here processes window events: an export is written in one go, so no command can
// start inside another.
class DataViewPage
{
public:
    static constexpr int16_t UnitLel = -173;
    static constexpr int16_t UnitPpm = -174;
    static constexpr int16_t UnitVol = -175;

    // The state of the page's controls.
    struct Controls
    {
        QString caption;                            // fraMenu_3
        std::array<bool, 2> viewChecked{};          // optBrowse_0 Table, optBrowse_1 Graph
        std::array<bool, 2> viewEnabled{true, true};
        std::array<bool, 4> commandEnabled{true, true, true, true}; // cmdBrowse_0..3
        bool eventOnlyChecked = false;              // chkEvent
        bool eventOnlyEnabled = true;
        bool condensedChecked = false;              // chkOutline
        bool condensedEnabled = true;
        std::array<bool, 8> boxChecked{};           // chkBrowse_0..5 gases, 6 Event, 7 Cursor
        std::array<bool, 8> boxVisible{};
        bool summaryVisible = false;                // vfgSummary

        bool operator==(const Controls &) const = default;
    };

    // What the page needs of the window around it. Every member may be left empty.
    struct Window
    {
        // The current instrument's gas enable flags (channels 0 to 5).
        std::function<bool(int channel)> instrumentGasEnabled;
        std::function<void()> layOut;           // the main window's layout pass
        std::function<void()> returnToData;     // the navigation bar's Data button
        std::function<void()> refreshGraph;     // redraw the graph completely
        std::function<void()> focusGraph;       // give the graph the keyboard focus
        std::function<void(bool)> setCursorVisible;
        std::function<void(int16_t)> setZoom;
        std::function<QImage()> graphPicture;   // the graph's image without cursor and readout
        std::function<void(const PrintJob &)> print; // runs a print job to its end
        std::function<void()> paintProgress;    // paints the progress window once, now
        // Makes the file an export writes (tests put in a failing one).
        std::function<std::unique_ptr<WholeFile>(const QString &path)> openExportFile;
        // The data grid printed in table mode.
        const GridModel *tableGrid = nullptr;
    };

    // The logs are reloaded from (and printed from) the database at `databasePath`.
    DataViewPage(DataViewBuilders &builders, Dialogs &dialogs, ProgressWindow &progress, uclVyxGraph &graph,
                 QString databasePath);
    ~DataViewPage();
    DataViewPage(const DataViewPage &) = delete;
    DataViewPage &operator=(const DataViewPage &) = delete;

    Window window;
    Controls controls;

    // ---- page state ----
    // The log on the page (the Data page's selection at the last open).
    SelectedLog shown;
    // The record objects, made on first use; each open replaces its own kind's content.
    clsInterval &LoadedInterval();
    clsAlarm &LoadedAlarm();
    clsHistory &LoadedHistory();
    clsAlarmEvent &LoadedAlarmEvent();
    clsTroubleEvent &LoadedTroubleEvent();
    clsPowerEvent &LoadedPowerEvent();
    const QString &databasePath() const { return m_databasePath; }
    bool hasInterval() const { return m_interval != nullptr; }
    bool hasAlarm() const { return m_alarm != nullptr; }
    int16_t GraphCatUnit = 0;
    int16_t GraphIrUnit = 0;
    int16_t TableCatUnit = UnitLel;
    // Raised by the graph builder while it selects the unit buttons itself.
    bool UnitClickGuard = false;
    // False after every open: the first view switch afterwards rebuilds the chosen view.
    bool ViewsBuilt = false;
    // The interval trend table (and its text export) condensed; the main window's
    // CondensedView in the program, which View Data sets before every open.
    bool *CondensedTable = &m_condensed;
    // How an alarm trend is written as text: the trend search window's page writes one title
    // column and the alarm points as stored.
    DataSampleText::AlarmLayout alarmLayout = DataSampleText::AlarmLayout::DataView;
    // The text export shows the progress window while it writes (the trend search window
    // writes its one text without one).
    bool exportProgress = true;
    // Full path of the last exported file, text or bitmap; empty at the window's defaults.
    QString LastExportFile;
    // The folder of the first proposal ("Sample.csv", "Sample.bmp").
    QString exportFolder;

    // ---- opening ----
    // Loads `log` into the record of its kind and sets the page for it: caption, views,
    // commands, boxes, and the builders' table and graph. A log that cannot be read is shown
    // as a message and leaves the page without a log.
    void ShowDataView(const SelectedLog &log);

    // Loads `log` into the record of its kind and makes it the page's log; nothing else of
    // the page changes. Throws, with the reason, when it cannot be read.
    void loadRecord(const SelectedLog &log);
    // The page's log as its text export: `filterIndex` is the save dialog's file type entry
    // (2 separates by tabs). Interval and bar hole trends are written row by row, the other
    // kinds as one text and a CR LF. Throws when the log cannot be read or the device refuses.
    void writeExportText(QIODevice &device, int filterIndex);
    // The same into a file that is replaced only when the whole export was written: any
    // failure leaves a file of that name as it was, and throws.
    void saveExportText(const QString &path, int filterIndex);
    // The graph's picture as a BMP file, on the same terms.
    void savePicture(const QString &path, const QImage &picture) const;

    // ---- option handlers (after the window copied the clicked value into controls) ----
    void optBrowse_Click();
    void chkBrowse_Click(int index);
    void cmbBrowse_Click(const QString &zoomText);
    void chkEvent_Click();
    // CondensedTable from the box, and the log opened again.
    void chkOutline_Click();
    void optHC_Click(int index);
    void optIr_Click(int index);
    void optHCGrid_Click(int index);

    // ---- commands ----
    void cmdBrowse_Click(int index);

    // Whether Print and Export work on the table (true) or the graph: the graph only while
    // its view is chosen for a trend that has it.
    bool tableMode() const;
    bool graphShown() const { return controls.viewChecked[1]; }

    // The print job Print hands over.
    PrintJob printJob() const;

    // The file name an export proposes from the last exported file: the folder's `sample`
    // when there is none, the name itself when it ends in `extension` (any letter case),
    // else the name with its last three characters replaced by `extension`.
    static QString proposedName(const QString &lastExport, const QString &folder, const QString &extension);
    // The save dialog's file types of a kind's text export (texts 5701 to 5703).
    static QString textFilter(int16_t kind);

private:
    void openKind(const SelectedLog &log);
    void showNoLog();
    void afterCommand();
    void print();
    void exportText();
    void exportPicture();
    std::unique_ptr<WholeFile> openFile(const QString &path) const;
    std::optional<Dialogs::FileAnswer> chooseFile(const QString &extension, const QString &filter);
    void setBusy(bool busy);
    bool trendGasEnabled(int channel);

    DataViewBuilders &m_builders;
    Dialogs &m_dialogs;
    ProgressWindow &m_progress;
    uclVyxGraph &m_graph;
    QString m_databasePath;
    std::unique_ptr<clsInterval> m_interval;
    std::unique_ptr<clsAlarm> m_alarm;
    std::unique_ptr<clsHistory> m_history;
    std::unique_ptr<clsAlarmEvent> m_alarmEvents;
    std::unique_ptr<clsTroubleEvent> m_troubleEvents;
    std::unique_ptr<clsPowerEvent> m_powerEvents;
    bool m_condensed = false;
};
