/*
 * Holds pointers to the Instrument Information page's controls, each null until filled. fields()
 * passes each pointer by reference, with its object name, to a visitor. The ten labels go through
 * PanelFields::items under the base name "lblInst".
 */
#pragma once

#include "PanelFields.h"

#include <array>

class FrameBox;
class Grid;
class QLabel;
class QWidget;

// The Instrument Information page's controls (page frame fraMenu_1).
struct InstrumentInfoPanel
{
    FrameBox *fraInst = nullptr;
    QWidget *fraInstCeneter = nullptr;
    // 0, 1, 2, 6, 8: captions; 3, 4, 5, 7, 9: the values under them.
    std::array<QLabel *, 10> lblInst{};
    Grid *vfgInst = nullptr;
    Grid *vfgInstSensor = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        f(fraInst, QStringLiteral("fraInst"));
        f(fraInstCeneter, QStringLiteral("fraInstCeneter"));
        PanelFields::items(f, lblInst, "lblInst");
        f(vfgInst, QStringLiteral("vfgInst"));
        f(vfgInstSensor, QStringLiteral("vfgInstSensor"));
    }
};
