#pragma once

#include "DataViewBuilders.h"
#include "DataViewPage.h"

#include <QObject>

#include <functional>

class Dialogs;
class PrintDriver;
class ProgressWindow;
class frmMain;

// The Data View page on the main window's controls. Every click of the page's options and
// commands is passed on to DataViewPage: the window's present control values go into the
// page's control state first and the changed ones come back after, with no handler run by
// them. It installs the window's showDataView (the Data page's "View Data") for the
// selected log. The table and graph builders are plugged in through `showTable` and
// `showGraph`; until then the page opens its logs without filling them. It must go before
// the window.
class DataViewControls : public QObject, private DataViewBuilders
{
    Q_OBJECT
public:
    DataViewControls(frmMain &window, Dialogs &dialogs, ProgressWindow &progress);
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
