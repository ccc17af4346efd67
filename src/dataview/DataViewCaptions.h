#pragma once

#include <array>

class DataViewPanel;

// What the Data View panel's captions need at its font, for the layouts of the Data View page
// and the trend search window (DataViewTopRow, DataViewGasRow, DataViewUnitFrame): how much
// taller its line is than the form's font's (0 where it is not), and the least width in twips
// each caption needs (CaptionWidth::least; 0 for a control hidden or absent).
struct DataViewCaptions {
    double lineTaller = 0;
    std::array<double, 4> mode{};    // optBrowse_0, optBrowse_1, chkEvent, chkOutline
    std::array<double, 4> buttons{}; // cmdBrowse_0, 2, 3, 4
    std::array<double, 6> gas{};     // chkBrowse_0..5 shown
    std::array<double, 6> gasCondensed{};
    std::array<double, 2> events{};    // chkBrowse_6, 7 shown
    std::array<double, 3> unit{};      // optHC
    std::array<double, 3> alarmUnit{}; // optHCGrid
    std::array<double, 2> ir{};        // optIr

    static DataViewCaptions of(const DataViewPanel &panel);
};
