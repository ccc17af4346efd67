#pragma once

#include "PageLayout.h"

// The Instrument Information page in its frame of W x H twips: the identity group in the top
// left quarter with its labels centred, the settings grid right of it, the sensor grid across
// the page below both, and the two grids' column widths (the settings grid's only for the
// editions "EN" and "JP").
struct InstrumentInformationLayoutInput
{
    double W = 0;
    double H = 0;
    QString edition;
    double centreWidth = 2415, centreHeight = 3015; // fraInstCeneter
    int instCols = 0;   // vfgInst
    int sensorCols = 0; // vfgInstSensor
};

PageLayout InstrumentInformationLayout(const InstrumentInformationLayoutInput &in);
