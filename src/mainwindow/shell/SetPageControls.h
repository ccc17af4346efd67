#pragma once

#include "CalibrationCommands.h"
#include "SetPageClocks.h"
#include "SetPageKeyboard.h"
#include "SettingsUpload.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class GridModel;
class InstrumentPages;
class ProgressWindow;
class QTimer;
class frmMain;
class uclPlif;

// The Set page's commands on the main window: the Update, Date/Time Set and Calibration
// buttons (cmdOption_0..2), the Zero, Span and Exit Calibration buttons (cmdCal_0..2) and
// the two clocks on the main timer's tick. The work is SettingsUpload's,
// CalibrationCommands' and SetPageClocks'; this class shows their results on the controls.
class SetPageControls : public QObject, private CalibrationCommands::Page
{
    Q_OBJECT
public:
    // clockShown: the time the clocks last showed (set by the window's load).
    SetPageControls(frmMain &window, uclPlif &link, InstrumentPages &pages, ProgressWindow &progress,
                    Dialogs &dialogs, QTimer &tmrInter, QDateTime &clockShown);

    // A click while another command is under way does nothing (see commandUnderWay).
    void cmdOption_Click(int index);
    void cmdCal_Click(int index);
    void tmrInter_Timer();

    // The present moment of the clocks and log lines; the computer's clock unless set.
    std::function<QDateTime()> now;

    SetPageClocks &clocks() { return m_clocks; }

    // Calibration mode's look (true) or the settings view (false): the status or the
    // calibration frame, the command buttons, the navigation bar (while it is off the window
    // refuses to close), the display options, then the layout.
    static void ShowCalibrationMode(frmMain &window, bool calibrating);

private:
    // ---- CalibrationCommands::Page ----
    void setCalGrid() override;
    void showCalibrationMode(bool calibrating) override;
    void setCalibrationMode() override;
    void setCommandsEnabled(bool enabled) override;
    CalibrationTexts::SpanSelection spanSelection() const override;
    std::array<float, CalibrationTexts::Channels> liveReadings() const override;

    // The keyboard where SetPageKeyboard places it.
    void placeKeyboard(SetPageKeyboard::Place place);
    QDateTime present() const;
    // Another command is under way: a link call or the automatic sequence's pause is letting
    // window events run.
    bool commandUnderWay() const;
    // The open editor of the grid a command goes by is settled first; false: its entry was
    // refused, the user was told which cell holds it, and the command does nothing.
    bool settled(GridModel &grid);

    frmMain &m_window;
    uclPlif &m_link;
    InstrumentPages &m_pages;
    ProgressWindow &m_progress;
    Dialogs &m_dialogs;
    SettingsUpload m_upload;
    CalibrationCommands m_calibration;
    SetPageClocks m_clocks;
    // The command button that had the keyboard when the commands went off for a command.
    QPointer<QWidget> m_pressedCommand;
};
