#pragma once

#include "DataViewBuilders.h"
#include "DataViewPage.h"
#include "DataViewPanelControls.h"
#include "DataViewRecord.h"
#include "DriverPrintRunner.h"

#include <QObject>

#include <functional>

class Dialogs;
class ProgressWindow;
class StoredLogQuery;
class frmMain;

// The Data View page on the main window's controls: the panel's controls (DataViewPanelControls)
// with the window's layout pass, its current instrument's gases and its Data page as the way
// back; its print jobs run on the printer the user chooses. It answers the window's
// dataViewAsked (the Data page's "View Data") for the selected log. The page's table and graph
// are built by the data view's builders on the page's grids and graph; `showTable` and
// `showGraph`, when set, take their place (tests). A handler whose build fails shows the
// failure. It must go before the window.
class DataViewControls : public QObject, private DataViewBuilders, private DataViewPanelControls::Window
{
    Q_OBJECT
public:
    // The logs shown are read from `logs`.
    DataViewControls(frmMain &window, Dialogs &dialogs, const StoredLogQuery &logs, ProgressWindow &progress);
    ~DataViewControls() override;

    DataViewPage &page() { return m_controls.page(); }
    // The page's prints (tests answer the printer list through it).
    DriverPrintRunner &printRunner() { return m_printer; }
    std::function<void()> showTable;
    std::function<void(bool keepCat, bool keepIr)> showGraph;

    // The selected log opened on the page (the page is neither shown nor laid out).
    void ShowDataView();
    // One handler run on the page between reading and applying the controls.
    void run(const std::function<void()> &handler);

private:
    void ShowTable() override;
    void ShowGraph(bool keepCat, bool keepIr) override;
    bool instrumentGasEnabled(int channel) const override;
    void layOut() override;
    void returnToData() override;
    // The page's loaded log as the builders take it.
    DataViewRecord record();

    frmMain &m_window;
    DriverPrintRunner m_printer;
    DataViewPanelControls m_controls;
    DataViewPage &m_page;
};
