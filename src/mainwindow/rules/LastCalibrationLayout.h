#pragma once

#include "PageLayout.h"

// The Last Calibration page in its frame of W x H twips: three view options along the top,
// the print button at the top right flush with the grid, the grid below, and its column
// widths (column 0 six per cent, the others sharing the rest).
struct LastCalibrationLayoutInput
{
    double W = 0;
    double H = 0;
    double optionHeight = 252; // optHistory
    int historyCols = 0;       // vfgHistory
};

PageLayout LastCalibrationLayout(const LastCalibrationLayoutInput &in);
