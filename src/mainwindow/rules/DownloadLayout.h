#pragma once

#include "PageLayout.h"

// The Download page in its frame of W x H twips: a left column 0.6 x W wide (status strip
// with four lamps, the information box's title and box, the instrument identity group) and a
// right column (automatic mode group over the download command buttons in eight equal slots).
struct DownloadLayoutInput
{
    double W = 0;
    double H = 0;
    double statusHeight = 612;           // fraDown_0
    double lampWidth = 200, lampHeight = 200;
    double statusLabelWidth[4] = {1092, 852, 852, 852}; // lblStatus_0, 1, 8, 9
    double statusLabelHeight = 252;
    double titleWidth = 1500, titleHeight = 225; // lblTitle_0, sized to its text
    double autoHeight = 852;                     // fraDown_1
    double centreWidth = 5055, centreHeight = 975; // fraDown3Ceneter
};

PageLayout DownloadLayout(const DownloadLayoutInput &in);
