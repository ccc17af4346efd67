#pragma once

#include <algorithm>
#include <array>
#include <iterator>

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

    // Hands the widths to a layout's input, the Data View page's or the trend search window's:
    // as many modes as its row has, and the Event and Cursor boxes' where it places them.
    template <class Input> void handTo(Input &in) const
    {
        in.lineTaller = lineTaller;
        std::copy_n(mode.begin(), std::size(in.modeNeeded), in.modeNeeded);
        in.buttonNeeded = buttons;
        in.gasNeeded = gas;
        in.gasCondensed = gasCondensed;
        std::copy(unit.begin(), unit.end(), in.unitNeeded);
        std::copy(alarmUnit.begin(), alarmUnit.end(), in.alarmUnitNeeded);
        std::copy(ir.begin(), ir.end(), in.irNeeded);
        if constexpr (requires { in.eventNeeded; })
            std::copy(events.begin(), events.end(), in.eventNeeded);
    }
};
