#pragma once

#include "TwipsRect.h"

// The printer list's controls in twips of its client area (4200 x 870): the "Printer" label,
// the drop-down list of printers beside it, and the OK and Cancel buttons below.
struct PrinterListLayout
{
    static constexpr double Width = 4200;
    static constexpr double Height = 870;

    TwipsRect lblTitle, cmbList, cmdOk, cmdCan;
    // The label stands at the dialog's left edge; its text keeps the margin the program's
    // dialogs keep from their edges, inside the label.
    double lblTitleIndent = 0;

    // `titleWidth` is the width the label takes to show its text whole at the program's font
    // (indent included): a wider label moves the list's left edge right by as much, its
    // right edge staying.
    static PrinterListLayout compute(double titleWidth = 0);
};
