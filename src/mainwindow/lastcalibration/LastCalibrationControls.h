#pragma once

#include "LastCalibrationPage.h"

#include <QObject>

#include <functional>

class Dialogs;
class PrintDriver;
class frmMain;

// The Last Calibration page on the main window's controls: the navigation bar's preparation
// of the page, the view options, Print and the grid's Delete menu, each passed on to
// LastCalibrationPage. Only clicks of the user fill the grid; a view option checked by code
// (the window's defaults) is taken at the next fill. Print is enabled exactly while a
// two-row view is chosen, set at every fill. It must go before the window.
class LastCalibrationControls : public QObject
{
    Q_OBJECT
public:
    LastCalibrationControls(frmMain &window, Dialogs &dialogs, StoredLogQuery store);
    ~LastCalibrationControls() override;

    LastCalibrationPage &page() { return m_page; }
    // Called on each print's driver before it runs (tests answer the printer list).
    std::function<void(PrintDriver &)> preparePrint;

    // The navigation bar's preparation: the chosen view filled (the bar lays the window out).
    void SetCalHistory();
    // A click on view option `index`: filled, Print set, the page laid out.
    void optHistory_Click(int index);
    void cmdLastCal_Click();
    // A right press on the grid: the Delete menu on an entry's first row in a two-row view.
    void vfgHistory_RightPress();

private:
    void applyView();

    frmMain &m_window;
    Dialogs &m_dialogs;
    LastCalibrationPage m_page;
};
