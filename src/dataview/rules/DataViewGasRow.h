#pragma once

#include "PageLayout.h"

#include <array>

// The gas boxes under the Data View panel's graph, chkBrowse_0..5, on the Data View page and in
// the trend search window: box k stands at (k + 1) x pitch from the frame's left. The pitch is
// the form's, W / 7, the boxes as wide as the form has them (each overlapping the next, its
// caption drawn condensed to end a little before it), while every caption shown fits that room
// condensed; else it is as wide as the widest caption shown needs with 120 twips after it, each
// box as wide as its caption needs, as far as the last box shown still ends at `right`. Where
// a caption does not fit even condensed in a pitch that short, the row begins at `start` (after
// the Zoom caption) rather than one pitch from the frame's left, the boxes sharing the room up
// to `right`.
struct DataViewGasRow {
    double W = 0;
    double top = 0, right = 0;
    double formWidth = 1635, height = 252;
    double neighbourGap = 90;          // a caption's room ends this far before the next box
    double start = 0;                  // where the row may begin at the least (0: one pitch in)
    std::array<double, 6> needed{};    // each box's, its caption whole (0: not shown)
    std::array<double, 6> condensed{}; // each box's, its caption condensed as far as it goes

    void place(PageLayout &L) const;
};
