#pragma once

#include "PageLayout.h"

// The Set page in its frame of W x H twips: the display options frame on the left; right of
// it either the status frame with its row of buttons (settings view) or the calibration frame
// with its grid and buttons (calibration view); the alarm point grid across the page below;
// and the column widths of both grids. Captions show whole at the program font: the display
// buttons widen and grow taller to their captions, and the command buttons widen, where the
// frame has the room; where
// a caption of the status panel does not fit its room even condensed (as its label draws a
// caption a little too wide), the controls right of the captions move right and the centred
// panel widens, as far as the status frame allows, and the clocks' boxes widen to the widest
// date and time; the captions are then drawn as wide as their room lets them.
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
    // What the captions need at the program font, each on one line with the room its control
    // adds (0: nothing, or the control is hidden): the widest of the display buttons
    // (cmdOptionDisp), each command button (cmdOption), each caption of the status panel in
    // SetStatusRows' order, and a clock box for the widest date and time it shows.
    double displayButtonWidth = 0;
    double displayButtonHeight = 0; // a display button's for its caption's line
    double commandButtonWidth[4] = {0, 0, 0, 0};
    double statusCaptionWidth[7] = {0, 0, 0, 0, 0, 0, 0};
    double clockWidth = 0;
    // How a status caption label draws a caption wider than its room: condensed down to this
    // fraction of its width, keeping this many twips clear of its right edge.
    double captionMinStretch = 0.75;
    double captionClearance = 45;
};

// The status panel (fraOptionCenter1) as the form has it: the captions, each with the room
// it has up to the control on its right, and the controls right of the captions.
struct SetStatusRows
{
    struct Place
    {
        const char *name;
        TwipsRect form;
    };
    // lblOption_0, 1, 2 (serial number, station, user), 7, 8 (interval, intermittence), 3, 4
    // (the computer's and the instrument's clock).
    static constexpr Place Captions[7] = {
        {"lblOption_0", {0, 0, 2475, 255}},    {"lblOption_1", {0, 360, 2475, 255}},
        {"lblOption_2", {0, 720, 2475, 255}},  {"lblOption_7", {0, 1080, 2670, 225}},
        {"lblOption_8", {0, 1500, 2595, 255}}, {"lblOption_3", {0, 1920, 1695, 255}},
        {"lblOption_4", {0, 2280, 1695, 255}},
    };
    static constexpr Place Fields[8] = {
        {"txtOption_0", {2460, 0, 2235, 300}},      {"lblSpaceCount", {4800, 0, 1455, 255}},
        {"cmbStation", {2460, 360, 2235, 345}},     {"cmbUser", {2460, 720, 2235, 345}},
        {"txtOption_1", {2760, 360, 1452, 300}},    {"txtOption_2", {2760, 720, 1452, 300}},
        {"cmbInterval", {2760, 1080, 1935, 345}},   {"cmbIntermittence", {2760, 1455, 1935, 345}},
    };
    static constexpr Place Clocks[2] = {{"lblOption_5", {1680, 1920, 3015, 255}},
                                        {"lblOption_6", {1680, 2280, 3015, 255}}};
    // The right edge of the panel's controls (the leading blanks' counter reaches past the
    // panel's own width).
    static constexpr double Right = 6255;
    // The display buttons in fraOptionCenter0: nine, one under the other.
    static constexpr double DisplayButtonWidth = 2052, DisplayButtonHeight = 252, DisplayButtonPitch = 330;
};

PageLayout SetLayout(const SetLayoutInput &in);
