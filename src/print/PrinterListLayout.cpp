/*
 * Places the printer list's controls at fixed twips positions, widening the label to the text it
 * needs.
 */
#include "PrinterListLayout.h"

#include <algorithm>

PrinterListLayout PrinterListLayout::compute(double titleWidth)
{
    PrinterListLayout l;
    l.lblTitle = TwipsRect{0, 120, 972, 252};
    l.lblTitleIndent = 120;
    l.cmbList = TwipsRect{1080, 120, 3012, 276};
    // A title width of 1200 gives a grow of 228, moving the list's left edge to 1308 and its width
    // to 2784; a width of 972 or less changes nothing.
    const double grow = std::max(0.0, titleWidth - l.lblTitle.width);
    l.lblTitle.width += grow;
    l.cmbList.left += grow;
    l.cmbList.width -= grow;
    l.cmdOk = TwipsRect{360, 480, 1452, 372};
    l.cmdCan = TwipsRect{1920, 480, 1452, 372};
    return l;
}
