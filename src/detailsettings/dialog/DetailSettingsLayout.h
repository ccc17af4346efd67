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
};
