#pragma once

#include "DataSampleText.h"
#include "Dialogs.h"
#include "ReadingCodes.h"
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

    // What the page needs of the window around it.
    class Host
    {
    public:
        virtual ~Host() = default;
        // The current instrument's gas enable flags (channels 0 to 5).
        virtual bool instrumentGasEnabled(int channel) const = 0;
        // The window's layout pass.
        virtual void layOut() = 0;
        // The way back from the page (the main window's Data page).
        virtual void returnToData() = 0;
        // Redraws the graph completely.
        virtual void refreshGraph() = 0;
        // Gives the graph the keyboard focus.
        virtual void focusGraph() = 0;
        virtual void setCursorVisible(bool visible) = 0;
        virtual void setZoom(int16_t zoom) = 0;
        // The graph's image without cursor and readout.
        virtual QImage graphPicture() const = 0;
        // Runs a print job to its end.
        virtual void print(const PrintJob &job) = 0;
        // Paints the progress window once, now.
        virtual void paintProgress() = 0;
        // The data grid printed in table mode.
        virtual const GridModel *tableGrid() const = 0;
    };

    // The logs are reloaded from (and printed from) the database at `databasePath`.
    DataViewPage(DataViewBuilders &builders, Host &host, Dialogs &dialogs, ProgressWindow &progress,
                 uclVyxGraph &graph, QString databasePath);
    ~DataViewPage();
    DataViewPage(const DataViewPage &) = delete;
    DataViewPage &operator=(const DataViewPage &) = delete;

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
    // The graph's units: none until a graph build has chosen them.
    std::optional<modGasCommon::CombustibleUnit> GraphCatUnit;
    std::optional<modGasCommon::CombustibleUnit> GraphIrUnit;
    modGasCommon::CombustibleUnit TableCatUnit = modGasCommon::CombustibleUnit::Lel;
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
    // Makes the file an export writes; empty: the file itself (tests put in a failing one).
    std::function<std::unique_ptr<WholeFile>(const QString &path)> openExportFile;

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
    // kinds as one text and a CR LF. Throws when the log cannot be read, its samples were lost
    // (its value file is missing or cannot be read) or are not all there (the file was cut
    // short: what is left is never written as the whole log) or the device refuses.
    void writeExportText(QIODevice &device, int filterIndex);
    // The same into a file that is replaced only when the whole export was written: any
    // failure leaves a file of that name as it was, and throws (a trend whose samples were
    // lost before any file is opened).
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
    // The save dialog's file types of a kind's text export (Text::ExportFilterEvents,
    // ExportFilterAlarmTrend, ExportFilterIntervalTrend).
    static QString textFilter(int16_t kind);
    // The message of an export to `path` that failed for `why`: that a file of that name is as
    // it was before only when `earlierFile`, one was there before the export.
    static QString ExportFailedText(const QString &path, const QString &why, bool earlierFile);

private:
    // Why the shown trend was loaded without all of its samples (its value file is missing or
    // cannot be read, or was cut short); empty for every other log.
    QString valueFileFault() const;
    // Whether that fault is a value file cut short, the samples of its whole records loaded.
    bool valueFileCutShort() const;
    // Throws valueFileFault() when there is one.
    void requireSamples() const;
    // True, after saying why, when the shown log cannot be exported at all (a trend that lost
    // its samples, or some of them): said before a file is chosen.
    bool exportRefused();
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
    Host &m_host;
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
