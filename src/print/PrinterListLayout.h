#pragma once

#include "TwipsRect.h"

// The printer list's controls in twips of its client area (4200 x 870): the "Printer" label,
// the drop-down list of printers beside it, and the OK and Cancel buttons below.
struct PrinterListLayout
{
    static constexpr double Width = 4200;
    static constexpr double Height = 870;

    TwipsRect lblTitle, cmbList, cmdOk, cmdCan;

    static PrinterListLayout compute();
};
