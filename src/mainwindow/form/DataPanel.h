/*
 * Holds pointers to the Data page's controls, each null until a visitor fills it. fields() hands
 * every pointer by reference, with its object name, to one function, so a single pass can look up
 * or check all of them. The three chkLog boxes go through PanelFields::items under the base name
 * "chkLog".
 */
#pragma once

#include "PanelFields.h"

#include <array>

class FrameBox;
class Grid;
class KeyedTree;
class QCheckBox;
class QPushButton;
class QWidget;
class ReportList;

// The Data page's controls (page frame fraMenu_2).
struct DataPanel
{
    KeyedTree *tvwLog = nullptr;
    FrameBox *fraLog = nullptr;
    QWidget *fraLogCenter = nullptr;
    std::array<QCheckBox *, 3> chkLog{}; // Serial No., Station ID, User ID
    ReportList *lvwLog = nullptr;
    Grid *vfgLog = nullptr;
    QPushButton *cmdDetail = nullptr;
    QPushButton *cmdLogInst = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        f(tvwLog, QStringLiteral("tvwLog"));
        f(fraLog, QStringLiteral("fraLog"));
        f(fraLogCenter, QStringLiteral("fraLogCenter"));
        PanelFields::items(f, chkLog, "chkLog");
        f(lvwLog, QStringLiteral("lvwLog"));
        f(vfgLog, QStringLiteral("vfgLog"));
        f(cmdDetail, QStringLiteral("cmdDetail"));
        f(cmdLogInst, QStringLiteral("cmdLogInst"));
    }
};
