#pragma once

#include "PanelFields.h"

#include <array>

class FrameBox;
class QToolButton;

// The main window's six page frames (fraMenu_0..5: Download, Instrument Information, Data,
// Data View, Last Calibration, Set) and the navigation bar's buttons cmdInst_0..5 beside them.
struct NavigationBar
{
    std::array<FrameBox *, 6> fraMenu{};
    std::array<QToolButton *, 6> cmdInst{};

    template <typename F>
    void fields(F &&f)
    {
        PanelFields::items(f, fraMenu, "fraMenu");
        PanelFields::items(f, cmdInst, "cmdInst");
    }
};
