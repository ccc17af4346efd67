#pragma once

#include "PageLayout.h"

class frmMain;

// Runs the page layouts in the main window: reads each layout's inputs from the window (the
// page frame's size, the edition, the sizes of the labels sized to their text, the grids'
// column counts and the view state kept in the controls), and writes the rectangles,
// visibilities and column widths the layout decided into the widgets and grid models.
class PageLayoutApplier
{
public:
    // The layout of page frame `page` (0..5); nothing for another index.
    static void run(frmMain &window, int page);
    // The layout that run() would apply, without applying it.
    static PageLayout compute(const frmMain &window, int page);
    static void apply(frmMain &window, const PageLayout &layout);
};
