#pragma once

#include "TwipsRect.h"

#include <array>

// The rectangles that the main window's layout pass gives its six page frames (one common
// rectangle) and its navigation bar, from the client area SW x SH twips: the bar is
// B = 0.12 x SW wide, 120 twips from the right edge, its six buttons (SH - 840) / 6 high and
// 120 apart from 180 twips down; the frames reach from the left edge to 120 twips short of
// the bar, from 120 twips down to 60 above the bottom.
// Where the buttons' captions need a wider bar at the program font (`captionWidth` twips, a
// caption's widest line with the room the button keeps around it), the bar takes that width,
// at most a fifth of SW, and the frames give it up.
struct FrameGeometry
{
    TwipsRect frame;
    std::array<TwipsRect, 6> buttons;
};

FrameGeometry FrameLayout(double SW, double SH, double captionWidth = 0);
