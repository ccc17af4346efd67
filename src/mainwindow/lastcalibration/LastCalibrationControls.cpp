/*
 * Wires the Last Calibration panel's widgets to a LastCalibrationPage built on the panel's history
 * grid. The window's showing signal, the view option group, the Print button and the grid's right
 * press each run a handler that forwards to the page. After that, applyView sets Print's enabled
 * state and the grid's selection mode from the page's chosen view. The grid's rightPress callback
 * captures this object, so it is set in the constructor and cleared in the destructor.
 */
#include "LastCalibrationControls.h"

#include "Dialogs.h"
#include "Grid.h"
#include "PrintDriver.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

namespace {

const QString MenuDelete = QStringLiteral("mnuHistDel");

GridModel &historyGrid(frmMain &window)
{
    return window.lastCalibration().vfgHistory->model();
}

} // namespace

LastCalibrationControls::LastCalibrationControls(frmMain &window, Dialogs &dialogs, StoredLogQuery store)
    : m_window(window), m_dialogs(dialogs), m_page(historyGrid(window), dialogs, std::move(store))
{
    connect(&m_window, &frmMain::lastCalibrationShowing, this, &LastCalibrationControls::SetCalHistory);
    const LastCalibrationPanel &panel = m_window.lastCalibration();
    connect(panel.optHistoryGroup, &QButtonGroup::idClicked, this,
            &LastCalibrationControls::optHistory_Click);
    connect(panel.cmdLastCal, &QAbstractButton::clicked, this, &LastCalibrationControls::cmdLastCal_Click);
    // The lambda holds a raw this; the destructor resets the callback to nullptr so the grid keeps
    // no pointer to this object.
    historyGrid(m_window).rightPress = [this](int, int) { vfgHistory_RightPress(); };
}

LastCalibrationControls::~LastCalibrationControls()
{
    historyGrid(m_window).rightPress = nullptr;
}

void LastCalibrationControls::SetCalHistory()
{
    // The checked id is read at each preparation, so a view checked by code is taken here;
    // checkedId gives -1 when no option is checked, and Fill leaves the grid alone for that value.
    m_page.view = m_window.lastCalibration().optHistoryGroup->checkedId();
    m_page.SetCalHistory();
    applyView();
}

void LastCalibrationControls::optHistory_Click(int index)
{
    m_page.optHistory_Click(index);
    applyView();
    // The bar lays the window out after SetCalHistory itself; a click has to do it here.
    m_window.Form_Resize();
}

void LastCalibrationControls::cmdLastCal_Click()
{
    PrintDriver driver(m_dialogs);
    // The hook is optional; an empty one leaves the driver as built.
    if (preparePrint)
        preparePrint(driver);
    m_page.cmdLastCal_Click(driver);
}

void LastCalibrationControls::vfgHistory_RightPress()
{
    if (!m_page.popupOffered())
        return;
    const QString chosen = m_dialogs.popupMenu({Dialogs::MenuItem{MenuDelete, QStringLiteral("Delete")}});
    // A dismissed menu, a refused password, a No or a failed deletion all stop here with the grid
    // and Print unchanged.
    if (chosen != MenuDelete || !m_page.mnuHistDel_Click())
        return;
    applyView();
    m_window.Form_Resize();
}

void LastCalibrationControls::applyView()
{
    const LastCalibrationPanel &panel = m_window.lastCalibration();
    // Follows the chosen view, not the one shown, so Print stays enabled even after a failed fill
    // in a two-row view.
    panel.cmdLastCal->setEnabled(m_page.printEnabled());
    // A click picks a whole entry line in the two-row views, a single cell in the record view.
    panel.vfgHistory->setSelectionBehavior(m_page.printEnabled() ? QAbstractItemView::SelectRows
                                                                 : QAbstractItemView::SelectItems);
}
