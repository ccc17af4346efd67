#pragma once

#include <QIcon>

// The pictures of the navigation bar's buttons, drawn by the program: 0 Download (an arrow
// into a tray), 1 Instrument Information ("i"), 2 Data (a stack of records), 3 Last
// Calibration (a check mark on a sheet), 4 Set (a slider), 5 Exit (an arrow out of a door).
namespace NavIcons {
QIcon icon(int index);
}
