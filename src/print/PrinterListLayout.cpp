#include "PrinterListLayout.h"

PrinterListLayout PrinterListLayout::compute()
{
    PrinterListLayout l;
    l.lblTitle = TwipsRect{0, 120, 972, 252};
    l.lblTitleIndent = 120;
    l.cmbList = TwipsRect{1080, 120, 3012, 276};
    l.cmdOk = TwipsRect{360, 480, 1452, 372};
    l.cmdCan = TwipsRect{1920, 480, 1452, 372};
    return l;
}
