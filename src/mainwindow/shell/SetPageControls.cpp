#include "SetPageControls.h"

#include "CalibrationTable.h"
#include "Grid.h"
#include "GridEdits.h"
#include "GridModel.h"
#include "InstrumentPages.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "FrameBox.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int Commands = 3;              // cmdOption_0..2 and cmdCal_0..2
constexpr size_t CalibrationCommand = 2; // cmdOption_2
constexpr int SetPageFrame = 5;

} // namespace

SetPageControls::SetPageControls(frmMain &window, uclPlif &link, InstrumentPages &pages, ProgressWindow &progress,
                                 Dialogs &dialogs, QTimer &tmrInter, QDateTime &clockShown)
    : m_window(window), m_link(link), m_pages(pages), m_progress(progress), m_dialogs(dialogs),
      m_upload(link, pages.infoBox(), progress, dialogs, SettingsUpload::Host{[this] { return present(); }, {}}),
      m_calibration(link, pages.infoBox(), progress, dialogs, *this,
                    CalibrationCommands::Host{[this] { return present(); }, {}}), m_clocks(clockShown)
{
    for (int k = 0; k < Commands; ++k) {
        connect(window.setPanel().cmdOption[size_t(k)], &QAbstractButton::clicked, this,
                [this, k] { cmdOption_Click(k); });
        connect(window.setPanel().cmdCal[size_t(k)], &QAbstractButton::clicked, this,
                [this, k] { cmdCal_Click(k); });
    }
    connect(&tmrInter, &QTimer::timeout, this, &SetPageControls::tmrInter_Timer);
}

void SetPageControls::setCalGrid()
{
    m_pages.setPage().SetCalGrid();
}

void SetPageControls::setCalibrationMode()
{
    m_pages.setPage().CalibrationMode = true;
}

void SetPageControls::showCalibrationMode(bool calibrating)
{
    // The change hides the button pressed (Calibration, or Exit Calibration with its frame),
    // whose keyboard the toolkit hands on to the next control of the page.
    const QPointer<QWidget> had = m_window.focusWidget();
    ShowCalibrationMode(m_window, calibrating);
    const bool lost = had.isNull() || !had->isVisible() || !had->isEnabled();
    placeKeyboard(SetPageKeyboard::After(
        calibrating ? SetPageKeyboard::Change::EnterCalibration : SetPageKeyboard::Change::LeaveCalibration, lost));
}

void SetPageControls::setCommandsEnabled(bool enabled)
{
    // A button that goes off hands the keyboard on to the next control of the page: the button
    // pressed gets it back once the command has ended (also while its result is still shown,
    // for after it).
    const auto &buttons = m_window.setPanel().cmdCal;
    if (!enabled) {
        QWidget *focus = m_window.focusWidget();
        m_pressedCommand = std::find(buttons.begin(), buttons.end(), focus) != buttons.end() ? focus : nullptr;
    }
    for (QPushButton *b : buttons)
        b->setEnabled(enabled);
    if (enabled) {
        placeKeyboard(SetPageKeyboard::After(SetPageKeyboard::Change::CommandEnded, !m_pressedCommand.isNull()));
        m_pressedCommand = nullptr;
    }
}

void SetPageControls::placeKeyboard(SetPageKeyboard::Place place)
{
    const SetPanel &panel = m_window.setPanel();
    QWidget *target = nullptr;
    switch (place) {
    case SetPageKeyboard::Place::Kept:
        return;
    case SetPageKeyboard::Place::CalibrationTable:
        // The grid puts it on the cell it shows selected (or into that cell's open editor).
        target = panel.vfgCal;
        break;
    case SetPageKeyboard::Place::CalibrationButton:
        target = panel.cmdOption[CalibrationCommand];
        break;
    case SetPageKeyboard::Place::PressedCommand:
        target = m_pressedCommand;
        break;
    }
    if (target != nullptr)
        target->setFocus(Qt::OtherFocusReason);
}

std::array<float, CalibrationTexts::Channels> SetPageControls::liveReadings() const
{
    return m_pages.setPage().LiveReadings;
}

QDateTime SetPageControls::present() const
{
    return now ? now() : RunTime::now();
}

bool SetPageControls::commandUnderWay() const
{
    // A second command started then would find the link refusing its exchanges and report a
    // failure, or run between the automatic sequence's steps; its end would close the first
    // command's progress window. Every command that lets events run holds the link or keeps
    // the progress window open meanwhile.
    return m_link.Busy() || m_progress.isOpen();
}

bool SetPageControls::settled(GridModel &grid)
{
    return GridEdits::Settle(m_dialogs, {&grid});
}

void SetPageControls::cmdOption_Click(int index)
{
    if (commandUnderWay())
        return;
    clsInstrument &record = m_window.currentInstrument();
    switch (index) {
    case 0:
        // An alarm point still in its editor goes into the record, or stops the upload.
        if (settled(m_pages.setPage().vfgOption()))
            m_upload.Update(record);
        break;
    case 1:
        m_upload.DateTimeSet(record);
        break;
    case 2:
        m_calibration.Enter();
        break;
    default:
        break;
    }
}

void SetPageControls::cmdCal_Click(int index)
{
    if (commandUnderWay())
        return;
    clsInstrument &record = m_window.currentInstrument();
    // Zero and Span start only from the table the user sees: a span gas value still in its
    // editor is checked first, and one the table refuses stops either command.
    switch (index) {
    case 0:
        if (settled(m_pages.setPage().vfgCal()))
            m_calibration.Zero(record);
        break;
    case 1:
        if (settled(m_pages.setPage().vfgCal()))
            m_calibration.Span(record);
        break;
    case 2:
        m_calibration.Exit();
        break;
    default:
        break;
    }
}

void SetPageControls::tmrInter_Timer()
{
    const QGroupBox *page = m_window.pageFrame(SetPageFrame);
    const bool shown = page != nullptr && !page->isHidden();
    const double offset = m_window.hasCurrentInstrument() ? m_window.currentInstrument().SysDateOffset() : 0.0;
    const auto labels = m_clocks.tick(shown, m_link.Status(), present(), offset);
    if (!labels)
        return;
    m_window.setPanel().lblOption[5]->setText(labels->computer);
    m_window.setPanel().lblOption[6]->setText(labels->instrument);
}

void SetPageControls::ShowCalibrationMode(frmMain &window, bool calibrating)
{
    const SetPanel &panel = window.setPanel();
    panel.fraOption[1]->setVisible(!calibrating);
    for (size_t k = 0; k < Commands; ++k)
        panel.cmdOption[k]->setVisible(!calibrating);
    for (QToolButton *b : window.navigation().cmdInst)
        b->setEnabled(!calibrating);
    panel.fraOption[2]->setVisible(calibrating);
    panel.fraOption[0]->setEnabled(!calibrating);
    window.Form_Resize();
}

CalibrationTexts::SpanSelection SetPageControls::spanSelection() const
{
    CalibrationTexts::SpanSelection selection;
    const GridModel &grid = m_pages.setPage().vfgCal();
    if (grid.rows() < CalibrationTable::Rows || grid.cols() < CalibrationTable::Cols)
        return selection;
    for (int r = 1; r < CalibrationTable::Rows; ++r) {
        const auto c = static_cast<size_t>(r - 1);
        selection.selected[c] = grid.check(r, CalibrationTable::SelectCol) == GridModel::Check::Checked;
        selection.calText[c] = grid.text(r, CalibrationTable::CalCol);
        selection.title[c] = grid.text(r, 0);
    }
    return selection;
}
