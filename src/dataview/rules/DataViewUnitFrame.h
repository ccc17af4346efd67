#pragma once

#include "PageLayout.h"

// A unit frame of the Data View panel (fraUnit, fraAlarmCAT, fraIr), on the Data View page and
// in the trend search window: its options side by side as the form has them; from the first
// whose caption is wider than the form's room, each as wide as its caption needs with a blank's
// room (90 twips) after it, and the next as far right of it as on the form; the colour marks
// after the last option and the frame widening by as much as the options reach further. What
// stands under the frame's caption moves down by `taller`, the options grow as tall, and the
// frame grows by both.
struct DataViewUnitFrame {
    const char *frame;
    TwipsRect frameRect; // the frame's place, as the form has its size
    const char *options;
    int optionCount;   // 3, or 2 for the infrared frame
    const char *marks; // nullptr: none
    double optionNeeded[3] = {0, 0, 0};
    double taller = 0;

    // Places the frame and its contents; returns the frame's rectangle.
    TwipsRect place(PageLayout &L) const;

    // Places `frame` with its options' needed widths (as many as it has options) and grown by
    // `taller`, as both windows that show the panel do.
    static TwipsRect placeWith(PageLayout &L, DataViewUnitFrame frame, const double *needed, double taller);

    // The form's places in the frames.
    static constexpr double Lefts[3] = {120, 960, 1800}; // optHC, optHCGrid
    static constexpr double Widths[3] = {855, 855, 820};
    static constexpr double IrLefts[2] = {120, 1080}; // optIr
    static constexpr double IrWidths[2] = {855, 735};
    static constexpr double IrHeights[2] = {255, 225};
    static constexpr double Top = 240, Height = 225;
    static constexpr double MarkLeft = 2640, IrMarkLeft = 1920, MarkPitch = 120;
    static constexpr double MarkWidth = 135, MarkHeight = 255;
    static constexpr int Marks = 6;
};
