#pragma once

#include "PanelFields.h"

#include <array>

class FrameBox;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The Set page's controls (page frame fraMenu_5).
struct SetPanel
{
    std::array<FrameBox *, 3> fraOption{}; // Font And Color, Status, Calibration
    QWidget *fraOptionCenter0 = nullptr;
    QWidget *fraOptionCenter1 = nullptr;
    // 0: Font, 1..6: the graph colour of each gas, 7: Detail Settings, 8: reserved.
    std::array<QPushButton *, 9> cmdOptionDisp{};
    // 0..4, 7, 8: captions; 5: the computer's date and time, 6: the instrument's.
    std::array<QLabel *, 9> lblOption{};
    std::array<QLineEdit *, 3> txtOption{}; // serial number, station, user
    QLabel *lblSpaceCount = nullptr;
    QComboBox *cmbStation = nullptr;
    QComboBox *cmbUser = nullptr;
    QComboBox *cmbInterval = nullptr;
    QComboBox *cmbIntermittence = nullptr;
    std::array<QPushButton *, 4> cmdOption{}; // Update, DateTime, Calibration, Default Set
    Grid *vfgCal = nullptr;
    std::array<QPushButton *, 3> cmdCal{}; // Zero, Span, Return
    Grid *vfgOption = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        PanelFields::items(f, fraOption, "fraOption");
        f(fraOptionCenter0, QStringLiteral("fraOptionCenter0"));
        f(fraOptionCenter1, QStringLiteral("fraOptionCenter1"));
        PanelFields::items(f, cmdOptionDisp, "cmdOptionDisp");
        PanelFields::items(f, lblOption, "lblOption");
        PanelFields::items(f, txtOption, "txtOption");
        f(lblSpaceCount, QStringLiteral("lblSpaceCount"));
        f(cmbStation, QStringLiteral("cmbStation"));
        f(cmbUser, QStringLiteral("cmbUser"));
        f(cmbInterval, QStringLiteral("cmbInterval"));
        f(cmbIntermittence, QStringLiteral("cmbIntermittence"));
        PanelFields::items(f, cmdOption, "cmdOption");
        f(vfgCal, QStringLiteral("vfgCal"));
        PanelFields::items(f, cmdCal, "cmdCal");
        f(vfgOption, QStringLiteral("vfgOption"));
    }
};
