#pragma once

#include "DataViewBuilders.h"
#include "DataViewPage.h"
#include "DataViewPanelControls.h"
#include "DriverPrintRunner.h"
#include "StoredLogQuery.h"
#include "TrendSearchTarget.h"

#include <functional>
#include <memory>

class DataViewPanel;
class Dialogs;
class ProgressWindow;
class QWidget;
class frmIntermittence;

// The trend search window as the main window opens it over itself (`window`, whose size it
// takes; `pictures` is the Data View panel whose trend pictures give the window its icon): the
// data view's page controller in
// the trend search variant (an alarm trend only, its own units, view flags and last export
// file kept for the program's run, the alarm text in the trend search layout, no Event Only
// or Condensed) on the window frmIntermittence, one instance of each for the run. The table
// and graph are the data view's builders, the graph with its two trend search flags (series
// full scales as stored, "Event" and "Cursor" made visible at every build, ticked as the Data View
// page's boxes were when the window opened); its print jobs run on the printer the user chooses.
class TrendSearchWindow : private DataViewBuilders, private DataViewPanelControls::Window
{
public:
    // The trends shown are read from `logs`.
    TrendSearchWindow(QWidget &window, const DataViewPanel &pictures, Dialogs &dialogs, const StoredLogQuery &logs,
                      ProgressWindow &progress);
    // On a window made elsewhere, which must outlive this (the screenshots show one).
    TrendSearchWindow(QWidget &window, const DataViewPanel &pictures, Dialogs &dialogs, const StoredLogQuery &logs,
                      ProgressWindow &progress, frmIntermittence &form);
    ~TrendSearchWindow() override;
    TrendSearchWindow(const TrendSearchWindow &) = delete;
    TrendSearchWindow &operator=(const TrendSearchWindow &) = delete;

    // Opens the target's alarm trend modally, starting from the Data View page's options
    // (copyDataView); returns when the window has closed, at once when the trend cannot be
    // read (the user is told why and the window stays shut).
    void open(const TrendSearchTarget &target, const DataViewPage::Controls &pageOptions);
    // The same up to the window's running: the target's trend loaded and shown in the window,
    // which is not run. False when the trend cannot be read (the user was told why).
    bool load(const TrendSearchTarget &target, const DataViewPage::Controls &pageOptions);

    // Called with the window once it is loaded, before it runs (tests script it here and
    // close it); nothing in the program, where the user does.
    std::function<void(frmIntermittence &)> shown;

    DataViewPage &page() { return m_page; }
    // The window's prints (tests answer the printer list through it).
    DriverPrintRunner &printRunner() { return m_printer; }
    frmIntermittence &form() { return *m_form; }

    // The Data View page's options the window starts from: the Table or Graph choice (and
    // which of the table, the graph and the zoom show), the summary's visibility and the eight
    // boxes, copied without running a handler.
    void copyDataView(const DataViewPage::Controls &pageOptions);
    // One handler run on the page between reading and applying the window's controls.
    void run(const std::function<void()> &handler);

private:
    TrendSearchWindow(QWidget &window, const DataViewPanel &pictures, Dialogs &dialogs, const StoredLogQuery &logs,
                      ProgressWindow &progress, std::unique_ptr<frmIntermittence> own, frmIntermittence *form = nullptr);
    void ShowTable() override;
    void ShowGraph(bool keepCat, bool keepIr) override;
    bool instrumentGasEnabled(int channel) const override;
    void layOut() override;
    void returnToData() override;
    void applied(const DataViewPage::Controls &controls) override;
    void setIcon();

    QWidget &m_window;
    const DataViewPanel &m_pictures;
    Dialogs &m_dialogs;
    StoredLogQuery m_logs;
    std::unique_ptr<frmIntermittence> m_ownForm;
    frmIntermittence *m_form;
    DriverPrintRunner m_printer;
    DataViewPanelControls m_controls;
    DataViewPage &m_page;
};
