#pragma once

#include "PageLayout.h"

// The Download page in its frame of W x H twips: a left column 0.6 x W wide (status strip
// with four lamps, the information box's title and box, the instrument identity group) and a
// right column (automatic mode group over the download command buttons in eight equal slots).
// The instrument's captions show whole at the program font: where one is wider than the room
// the form leaves it, the value boxes move right and the centred panel widens, as far as the
// group's width allows; a caption still wider is drawn condensed by its label. At a program
// font whose line is taller than the form's, the status strip and the automatic mode frame
// grow: what stands under a frame's caption (the page's too) moves down by as much as the line
// is taller, and its captions and the instrument's rows grow by as much. The status captions
// take the width they need, the lamps after them moving right, as far as the strip allows (a
// caption with less room is drawn condensed). The command buttons grow taller to hold their
// captions on two lines where the widest does not fit on one.
struct DownloadLayoutInput
{
    double W = 0;
    double H = 0;
    double statusHeight = 612;           // fraDown_0
    double lampWidth = 200, lampHeight = 200;
    double statusLabelWidth[4] = {1092, 852, 852, 852}; // lblStatus_0, 1, 8, 9
    double statusLabelHeight = 252;
    // The width each status caption needs on one line at the program font (0: the form's).
    double statusLabelNeeded[4] = {0, 0, 0, 0};
    // Which lamps and captions show: a hidden one keeps the form's place and takes no room.
    bool statusShown[4] = {true, true, true, true};
    double titleWidth = 1500, titleHeight = 225; // lblTitle_0, sized to its text
    double autoHeight = 852;                     // fraDown_1
    double centreWidth = 5055, centreHeight = 975; // fraDown3Ceneter
    // The instrument's captions in fraDown3Ceneter (lblStatus_2..4), each on one line at the
    // program font: the width it needs and its height, sized to its text.
    double identityCaptionWidth[3] = {2040, 2100, 1920};
    double identityCaptionHeight[3] = {210, 210, 210};
    // The least width each instrument caption shows whole in drawn condensed (0: as needed).
    double identityCaptionCondensed[3] = {0, 0, 0};
    // The width the widest command caption needs on one line with its button's bevel, and the
    // height a button needs for a caption on two lines (0: the form's buttons hold them).
    double commandCaptionWidth = 0;
    double commandTwoLineHeight = 0;
    // How much taller the program font's line is than the form's font's (0 where it is not).
    double lineTaller = 0;
};

// Where the instrument's captions and value boxes stand in fraDown3Ceneter, as the form has
// them: the captions at these lefts and tops, the boxes to their right.
struct DownloadIdentityRows
{
    static constexpr double CaptionLeft[3] = {240, 240, 360};
    static constexpr double Top[3] = {180, 420, 660};
    static constexpr double BoxLeft = 2640, BoxWidth = 2175, BoxHeight = 255;
    // The least room between a caption and its box, the room the panel keeps at its sides,
    // and the least room a crowded panel keeps from the group's sides and the boxes from its.
    static constexpr double Gap = 120, Side = 240, Edge = 60;
};

PageLayout DownloadLayout(const DownloadLayoutInput &in);
