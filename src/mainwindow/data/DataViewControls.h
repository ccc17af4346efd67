#pragma once

#include "DataViewBuilders.h"
#include "DataViewPage.h"
#include "DataViewRecord.h"

#include <QObject>

#include <functional>

class Dialogs;
class PrintDriver;
class ProgressWindow;
class StoredLogQuery;
class frmMain;

// The Data View page on the main window's controls. Every click of the page's options and
// commands is passed on to DataViewPage: the window's present control values go into the
// page's control state first and the changed ones come back after, with no handler run by
// them. It installs the window's showDataView (the Data page's "View Data") for the
// selected log. The page's table and graph are built by the data view's builders on the
// page's grids and graph; `showTable` and `showGraph`, when set, take their place (tests).
// A handler whose build fails shows the failure. It must go before the window.
class DataViewControls : public QObject, private DataViewBuilders
{
    Q_OBJECT
public:
    // The logs shown are read from `logs`.
    DataViewControls(frmMain &window, Dialogs &dialogs, const StoredLogQuery &logs, ProgressWindow &progress);
    ~DataViewControls() override;

    DataViewPage &page() { return m_page; }
    std::function<void()> showTable;
    std::function<void(bool keepCat, bool keepIr)> showGraph;
    // Called on each print's driver before it runs (tests answer the printer list).
    std::function<void(PrintDriver &)> preparePrint;

    // The selected log opened on the page (the page is neither shown nor laid out).
    void ShowDataView();
    // One handler run on the page between reading and applying the controls.
    void run(const std::function<void()> &handler);

private:
    void ShowTable() override;
    void ShowGraph(bool keepCat, bool keepIr) override;
    // The page's loaded log as the builders take it.
    DataViewRecord record();
    void connectControls();
    DataViewPage::Controls read() const;
    void apply(const DataViewPage::Controls &before);
    // The page's control changes since the last flush onto the controls.
    void flush();

    frmMain &m_window;
    Dialogs &m_dialogs;
    ProgressWindow &m_progress;
    DataViewPage m_page;
    DataViewPage::Controls m_applied;
    bool m_installedKind = false;
};
