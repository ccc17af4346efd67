#pragma once

#include "DataPanel.h"
#include "DataViewPanel.h"
#include "DownloadPanel.h"
#include "InstrumentInfoPanel.h"
#include "LastCalibrationPanel.h"
#include "NavigationBar.h"
#include "SelectedLog.h"
#include "SetPanel.h"
#include "StoredLogsNotifier.h"
#include "TrendSearchOpener.h"
#include "TrendSearchTarget.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class Grid;
class QButtonGroup;
class QGroupBox;
class QToolButton;
struct LampColourPair;
struct StatusLamps;
class VyxGraphWidget;
class clsInstrument;

// The main window: six page frames (fraMenu_0..5: Download, Instrument Information, Data,
// Data View, Last Calibration, Set), all always present, one shown at a time, and the
// navigation bar cmdInst_0..5 on the right. Every control of the pages exists from the start
// under its name (FormControls.h). The page code reaches them typed, through each page's
// panel (download(), dataView() ...), bound once when the window is built; the names stay
// for the layout pass, the captions and the screenshots.
//
// The page code prepares its page when the window says it is about to be shown (the signals
// below, to which each page's controller connects) and answers what the window asks for (View
// Data, the trend search, the alarm-point popup) the same way: a page that is not there is
// simply not prepared, and nothing opens. Each page's layout in the layout pass is
// layOutPage.
class frmMain : public QMainWindow, public TrendSearchOpener
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- Controls ----
    // Each page's controls, typed; every member is set (FormControlsTest checks it against
    // the form table).
    const NavigationBar &navigation() const { return m_navigation; }
    const DownloadPanel &download() const { return m_download; }
    const InstrumentInfoPanel &instrumentInfo() const { return m_instrumentInfo; }
    const DataPanel &data() const { return m_dataPage; }
    const DataViewPanel &dataView() const { return *m_dataView; }
    const LastCalibrationPanel &lastCalibration() const { return m_lastCalibration; }
    const SetPanel &setPanel() const { return m_setPage; }
    // Every typed control of the panels above, for the checks that they are all bound.
    std::vector<QWidget *> typedControls() const;

    // By name, for the layout pass and the captions: the control of that name ("cmdDown_3",
    // "vfgInst", "frmMain" for the window), nullptr when there is none.
    QWidget *control(const QString &name) const;
    template <typename T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }
    Grid *grid(const QString &name) const;
    // The exclusive group of an option array ("optBrowse", "optHC", "optIr", "optHCGrid",
    // "optHistory"), nullptr for another name.
    QButtonGroup *optionGroup(const QString &array) const;
    // The Data View page's graph, vyxGraph.
    VyxGraphWidget *graph() const;
    // Page frame fraMenu_<index> and navigation button cmdInst_<index>, nullptr outside 0..5.
    QGroupBox *pageFrame(int index) const;
    QToolButton *navButton(int index) const;

    // ---- Shared page state ----
    // The edition code the layouts use: `editionOverride` when set (tests, screenshots), else
    // Text::Edition, read on every call.
    QString editionOverride;
    QString edition() const;
    // The stored log selected on the Data page (the one owner of it); its data kind (2: alarm
    // trend) shapes the Data View page's layout.
    SelectedLog selectedLog;
    // The Data page's View Data: asks for the Data View page of selectedLog (dataViewAsked).
    void showDataView();
    // The data view's condensed table (its box chkOutline): View Data sets it at every opening,
    // condensed when "Completely View" is off.
    bool CondensedView = false;
    // Told whenever stored logs were stored or deleted; the pages that show them listen.
    StoredLogsNotifier &storedLogs() { return m_storedLogs; }
    // The current instrument record, made empty on first use.
    clsInstrument &currentInstrument();
    bool hasCurrentInstrument() const { return m_instrument != nullptr; }

    // The window's start-up defaults were set, at its load and at every re-initialisation
    // (defaultsSet): the pages that keep state of their own go back to theirs.
    void setDefaults();

    // The trend search opener of the Data View page: selectedLog, trendSearchAsked and
    // catAlarmAsked.
    SelectedLog shownLog() const override { return selectedLog; }
    void openSearch(const TrendSearchTarget &target) override;
    void popUpCatAlarm(const SelectedLog &log) override;

    // ---- Navigation, layout, captions ----
    // A click on navigation button `index`: 0..4 prepare and show their page (button 3 shows
    // frame 4, button 4 frame 5) and lay the window out; 5 asks the window to close; any other
    // index does nothing.
    void cmdInst_Click(int index);
    // Hides every page frame, shows and raises frame `index` (no preparation, no pass).
    void showPageFrame(int index);
    // The Download page's lamp shpStatus_<index> in those colours; the Serial Port (0) and
    // Connect (1) lamps together.
    void setStatusLamp(int index, const LampColourPair &colours);
    void setStatusLamps(const StatusLamps &lamps);
    // The index of the first visible page frame, -1 when none is.
    int visiblePage() const;
    // One layout pass over the client area (nothing while minimised).
    void Form_Resize();
    // The starting captions from the string table, and the gas names of the default
    // instrument.
    void SetLanguageText();
    // The product's part number in the window caption.
    static QString PartNumber();

    // The client area in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

Q_SIGNALS:
    // What each navigation button prepares before its page is shown: the Download page,
    // the Instrument Information page (on the current record), the Data page (its tree
    // rebuilt when stale, then the page refreshed), the Last Calibration page, the Set page.
    void downloadPageShowing();
    void instrumentInfoShowing(clsInstrument &record);
    void dataPageShowing();
    void lastCalibrationShowing();
    void setPageShowing();
    // See setDefaults.
    void defaultsSet();
    // View Data: the Data View page is to be built for selectedLog.
    void dataViewAsked();
    // The combustible alarm-point popup for that log.
    void catAlarmAsked(const SelectedLog &log);
    // The trend search window, shown modally for the trend given; the emit returns when it
    // has closed.
    void trendSearchAsked(const TrendSearchTarget &target);

protected:
    // Step 5 of the layout pass: the layout of page frame `index`, run when it is the first
    // visible frame, after the frames got their rectangle and before the bar is placed
    // (PageLayoutApplier).
    virtual void layOutPage(int index);
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void bindPanels();
    void setCaption(const QString &name, const QString &text);
    static void fitNavCaption(QToolButton *button);
    // The width in twips the bar needs for `button`'s caption at its font: its widest line as
    // fitNavCaption breaks it, with the room the button keeps at its sides.
    static double navCaptionWidth(const QToolButton *button);

    QWidget *m_client = nullptr;
    std::unique_ptr<clsInstrument> m_instrument;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QButtonGroup *> m_groups;
    NavigationBar m_navigation;
    DownloadPanel m_download;
    InstrumentInfoPanel m_instrumentInfo;
    DataPanel m_dataPage;
    DataViewPanel *m_dataView = nullptr; // page frame fraMenu_3
    LastCalibrationPanel m_lastCalibration;
    SetPanel m_setPage;
    StoredLogsNotifier m_storedLogs;
};
