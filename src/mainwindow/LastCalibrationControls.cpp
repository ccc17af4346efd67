/*
 * Connects the Last Calibration page to the main window. The wiring covers the vfgHistory grid
 * model, the optHistory options, the cmdLastCal print button, the grid's right press and the
 * window's setCalHistory hook. Each event calls the page, then applyView copies the page's print
 * state onto the print button and the grid's selection mode. A change of view or a done deletion
 * also lays the window out again. The hook and the right-press callback capture this and are
 * cleared in the destructor.
 */
#include "LastCalibrationControls.h"

#include "Dialogs.h"
#include "Grid.h"
#include "PrintDriver.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

const QString MenuDelete = QStringLiteral("mnuHistDel");

GridModel &historyGrid(frmMain &window)
{
    // The grid is asserted to exist, and its model is returned by reference with no fallback.
    Grid *grid = window.grid(QStringLiteral("vfgHistory"));
    Q_ASSERT(grid);
    return grid->model();
}

} // namespace

LastCalibrationControls::LastCalibrationControls(frmMain &window, Dialogs &dialogs, StoredLogQuery store)
    : m_window(window), m_dialogs(dialogs), m_page(historyGrid(window), dialogs, std::move(store))
{
    m_window.hooks.setCalHistory = [this] { SetCalHistory(); };
    if (QButtonGroup *group = m_window.optionGroup(QStringLiteral("optHistory")))
        connect(group, &QButtonGroup::idClicked, this, &LastCalibrationControls::optHistory_Click);
    if (auto *print = m_window.control<QAbstractButton>(QStringLiteral("cmdLastCal")))
        connect(print, &QAbstractButton::clicked, this, &LastCalibrationControls::cmdLastCal_Click);
    historyGrid(m_window).rightPress = [this](int, int) { vfgHistory_RightPress(); };
}

LastCalibrationControls::~LastCalibrationControls()
{
    m_window.hooks.setCalHistory = nullptr;
    historyGrid(m_window).rightPress = nullptr;
}

void LastCalibrationControls::SetCalHistory()
{
    const QButtonGroup *group = m_window.optionGroup(QStringLiteral("optHistory"));
    // With no group, or no option checked (checkedId then returns -1), the page gets view -1.
    m_page.view = group ? group->checkedId() : -1;
    m_page.SetCalHistory();
    applyView();
}

void LastCalibrationControls::optHistory_Click(int index)
{
    m_page.optHistory_Click(index);
    applyView();
    m_window.Form_Resize();
}

void LastCalibrationControls::cmdLastCal_Click()
{
    PrintDriver driver(m_dialogs);
    if (preparePrint)
        preparePrint(driver);
    m_page.cmdLastCal_Click(driver);
}

void LastCalibrationControls::vfgHistory_RightPress()
{
    if (!m_page.popupOffered())
        return;
    // A one-entry menu. Any choice other than Delete, or a delete the page reports as not done,
    // returns without relayout.
    const QString chosen = m_dialogs.popupMenu({Dialogs::MenuItem{MenuDelete, QStringLiteral("Delete")}});
    if (chosen != MenuDelete || !m_page.mnuHistDel_Click())
        return;
    applyView();
    m_window.Form_Resize();
}

void LastCalibrationControls::applyView()
{
    if (auto *print = m_window.control<QWidget>(QStringLiteral("cmdLastCal")))
        print->setEnabled(m_page.printEnabled());
    // A click picks a whole entry line in the two-row views, a single cell in the record view.
    if (Grid *grid = m_window.grid(QStringLiteral("vfgHistory")))
        grid->setSelectionBehavior(m_page.printEnabled() ? QAbstractItemView::SelectRows
                                                         : QAbstractItemView::SelectItems);
}
