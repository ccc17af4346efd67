#pragma once

#include "PageLayout.h"

// The Instrument Information page in its frame of W x H twips: the identity group in the top
// left quarter with its labels centred, the settings grid right of it, the sensor grid across
// the page below both, and the two grids' column widths (the settings grid's only for the
// editions "EN" and "JP").
// The group's captions show whole at the program font: where one is wider than the room the
// form leaves it, the group and its centred panel widen, at most to a third of the page, the
// settings grid giving up the room (a caption still wider is drawn condensed by its label);
// where a caption's line is taller than its label, the label grows and the rows under it move
// down, the panel keeping its first caption under the group's caption and the group growing
// down to hold it (the sensor grid under it giving up the room).
struct InstrumentInformationLayoutInput
{
    double W = 0;
    double H = 0;
    QString edition;
    double centreWidth = 2415, centreHeight = 3015; // fraInstCeneter
    int instCols = 0;   // vfgInst
    int sensorCols = 0; // vfgInstSensor
    // The group's captions, top to bottom (InstrumentStatusRows): the width each needs on one
    // line at the program font and the height of its line.
    double captionWidth[5] = {0, 0, 0, 0, 0};
    double captionHeight[5] = {0, 0, 0, 0, 0};
    double titleHeight = 210; // fraInst's caption line
};

// Where the group's captions and value boxes stand in fraInstCeneter, as the form has them:
// each caption above its box, all at one left.
struct InstrumentStatusRows
{
    struct Row
    {
        const char *caption;
        double captionTop, captionWidth;
        const char *box;
        double boxTop;
    };
    static constexpr Row Rows[5] = {{"lblInst_0", 120, 2370, "lblInst_3", 360},
                                    {"lblInst_1", 660, 2370, "lblInst_4", 900},
                                    {"lblInst_2", 1260, 2370, "lblInst_5", 1500},
                                    {"lblInst_6", 1860, 2025, "lblInst_7", 2100},
                                    {"lblInst_8", 2460, 1905, "lblInst_9", 2700}};
    static constexpr double Left = 120, CaptionHeight = 225, BoxWidth = 2175, BoxHeight = 255;
    // The room a widened panel keeps right of its captions, and the group at each side of it
    // and under it.
    static constexpr double Side = 120, GroupSide = 120, Bottom = 60;
};

PageLayout InstrumentInformationLayout(const InstrumentInformationLayoutInput &in);
