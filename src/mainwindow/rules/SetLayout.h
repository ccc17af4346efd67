#pragma once

#include "PageLayout.h"

// The Set page in its frame of W x H twips: the display options frame on the left; right of
// it either the status frame with its row of buttons (settings view) or the calibration frame
// with its grid and buttons (calibration view); the alarm point grid across the page below;
// and the column widths of both grids.
struct SetLayoutInput
{
    double W = 0;
    double H = 0;
    QString edition;
    bool settingsView = true;                       // fraOption_1 shown
    double centre0Width = 2055, centre0Height = 3255; // fraOptionCenter0
    double centre1Width = 6135, centre1Height = 2595; // fraOptionCenter1
    double buttonHeight = 372;                      // cmdOption
    int optionCols = 0;                             // vfgOption
    int calCols = 0;                                // vfgCal
    double calWidth = 0; // vfgCal's width as it stands (the settings view does not move it)
};

PageLayout SetLayout(const SetLayoutInput &in);
