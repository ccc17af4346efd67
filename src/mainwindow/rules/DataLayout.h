#pragma once

#include "PageLayout.h"

// The Data page in its frame of W x H twips: the tree in the left 30 %, the grouping switches'
// frame under it, the list and the detail grid sharing the right column, "View Data" under
// the grid, and the detail grid's column widths by its column count and the edition.
struct DataLayoutInput
{
    double W = 0;
    double H = 0;
    QString edition;
    double centreWidth = 2655, centreHeight = 975; // fraLogCenter
    int logCols = 0;                               // vfgLog
};

PageLayout DataLayout(const DataLayoutInput &in);
