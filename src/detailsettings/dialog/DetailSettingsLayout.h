#pragma once

#include "TwipsRect.h"

#include <QHash>
#include <QString>

// The places of the detail settings dialog's controls in twips, one table for the whole
// dialog. A control inside a tab control is placed relative to that tab control (its tab
// strip included), as are the tab controls nested in a tab.
struct DetailSettingsLayout
{
    // The dialog's client area.
    static constexpr double Width = 11790;
    static constexpr double Height = 8190;
    // The tab strip at the top of each tab control.
    static constexpr double TabStrip = 360;

    static QHash<QString, TwipsRect> rects();

    // The most the csv buttons grow for their captions at a larger program font, in twips:
    // as much as the room beside them leaves.
    static constexpr double MostTaller = 225;
    static constexpr double MostWider = 480;
    // The places of the csv buttons ("Export" over "csv file", "Import" over "csv file") made
    // `taller` and `wider` (each at most its Most), where a program font's two lines need more
    // room than the buttons have: each pair grows into the room beside it, keeping the edges
    // it lines up with. The Station and User pairs, one under the other, grow up and to the
    // right, the Import button's bottom staying on its list's; the Conversion Table's pair
    // grows down and to the right, below its list; the PID pairs, side by side in the corner
    // under their list, grow up and down about their middle and to the left, the Import
    // button's right edge staying.
    static QHash<QString, TwipsRect> csvButtons(double taller, double wider);
};
