#pragma once

#include "SerialNumberBox.h"

#include <QObject>

#include <array>
#include <cstdint>

class GridModel;
class clsInstrument;
class frmMain;
class uclPlif;

// The Set page on the main window's controls: the fill of the status frame, the warning and
// alarm point grid vfgOption and the calibration table vfgCal from the current record, the
// user's choices in the station, user and interval lists, and the edit events of both grids.
// The rules are the plain functions of SetPageView, AlarmPointEdit, CalibrationTable and
// SetPageSelections; this class copies their results into the widgets.
class SetPage : public QObject
{
    Q_OBJECT
public:
    // The page reads the link's Status (0: nothing done since the start or a reset).
    SetPage(frmMain &window, const uclPlif &link);

    // Fills the whole page from the current record; writes nothing into the record.
    void SetOptionPage();
    // Fills the calibration table (also when calibration mode is entered).
    void SetCalGrid();
    // Writes LiveReadings into the calibration table's reading column.
    void SetCalReading();
    // Re-colours the warning, alarm and auto-calibration cells from the level checks.
    void MarkOptionCells();

    // The user's choices in the lists (position: the chosen entry).
    void cmbStation_Click(int position);
    void cmbUser_Click(int position);
    void cmbInterval_Click(int position);

    // True while the page is filled and while a grid entry is checked: the alarm point grid
    // then starts no edit and checks nothing.
    bool SetPageBusy = false;
    // The latest live readings of channels 0 to 6, -101 for none.
    std::array<float, 7> LiveReadings{-101.0f, -101.0f, -101.0f, -101.0f, -101.0f, -101.0f, -101.0f};
    // True while the calibration table is shown for a calibration: live readings go into it.
    bool CalibrationMode = false;

    // The serial number box and the station and user fields.
    SerialNumberBox &serialBox() { return m_serialBox; }

    GridModel &vfgOption() const;
    GridModel &vfgCal() const;

private:
    void vfgOption_BeforeEdit(int row, int col, bool &cancel);
    void vfgOption_ValidateEdit(int row, int col, QString &editText, bool &cancel);
    void vfgOption_AfterEdit(int row, int col);
    void vfgCal_BeforeEdit(int row, int col, bool &cancel);
    void vfgCal_ValidateEdit(int row, int col, QString &editText, bool &cancel);
    void vfgCal_AfterEdit(int row, int col);
    clsInstrument &record() const;

    frmMain &m_window;
    const uclPlif &m_link;
    SerialNumberBox m_serialBox;
};
