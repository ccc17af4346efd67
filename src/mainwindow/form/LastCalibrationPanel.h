#pragma once

#include "PanelFields.h"

#include <array>

class Grid;
class QButtonGroup;
class QPushButton;
class QRadioButton;

// The Last Calibration page's controls (page frame fraMenu_4).
struct LastCalibrationPanel
{
    std::array<QRadioButton *, 3> optHistory{}; // Time Limit, Calibration Date, Full Option
    QButtonGroup *optHistoryGroup = nullptr;    // the three views, by index
    Grid *vfgHistory = nullptr;
    QPushButton *cmdLastCal = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        PanelFields::items(f, optHistory, "optHistory");
        f(vfgHistory, QStringLiteral("vfgHistory"));
        f(cmdLastCal, QStringLiteral("cmdLastCal"));
    }
};
