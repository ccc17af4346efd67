#pragma once

#include "PanelFields.h"

#include <array>

class FrameBox;
class Grid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class VyxGraphWidget;

// The Data View panel's controls: the main window's Data View page (page frame fraMenu_3)
// and the trend search window show the same panel under the same names. The trend search
// window has no Condensed box, no To clipboard command and none of the pictures; those
// members stay null there.
struct DataViewPanel
{
    std::array<QRadioButton *, 2> optBrowse{}; // Table, Graph
    QCheckBox *chkEvent = nullptr;             // Event Only
    QCheckBox *chkOutline = nullptr;           // Condensed
    Grid *vfgSummary = nullptr;
    Grid *vfgBrowse = nullptr;
    VyxGraphWidget *vyxGraph = nullptr;
    // 0..5: the gases shown in the graph, 6: Event, 7: Cursor.
    std::array<QCheckBox *, 8> chkBrowse{};
    QLabel *lblZoom = nullptr; // lblTitle_1
    QComboBox *cmbBrowse = nullptr;
    FrameBox *fraUnit = nullptr;     // the combustible gas unit of the graph
    FrameBox *fraIr = nullptr;       // the infrared gas unit of the graph
    FrameBox *fraAlarmCAT = nullptr; // the combustible gas unit of the alarm trend table
    std::array<QRadioButton *, 3> optHC{};
    std::array<QLabel *, 6> lblCatCh{};
    std::array<QRadioButton *, 2> optIr{};
    std::array<QLabel *, 6> lblIrCh{};
    std::array<QRadioButton *, 3> optHCGrid{};
    // Print, To clipboard, Export, Summary, Return.
    std::array<QPushButton *, 5> cmdBrowse{};
    // The pictures other windows take: interval and alarm trend, plain and for the graph.
    QLabel *Interval0 = nullptr;
    QLabel *IntervalG = nullptr;
    QLabel *Alarm0 = nullptr;
    QLabel *AlarmG = nullptr;

    // The option arrays' exclusive groups, each option under its index.
    QButtonGroup *optBrowseGroup = nullptr;
    QButtonGroup *optHCGroup = nullptr;
    QButtonGroup *optIrGroup = nullptr;
    QButtonGroup *optHCGridGroup = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        PanelFields::items(f, optBrowse, "optBrowse");
        f(chkEvent, QStringLiteral("chkEvent"));
        f(chkOutline, QStringLiteral("chkOutline"));
        f(vfgSummary, QStringLiteral("vfgSummary"));
        f(vfgBrowse, QStringLiteral("vfgBrowse"));
        f(vyxGraph, QStringLiteral("vyxGraph"));
        PanelFields::items(f, chkBrowse, "chkBrowse");
        f(lblZoom, QStringLiteral("lblTitle_1"));
        f(cmbBrowse, QStringLiteral("cmbBrowse"));
        f(fraUnit, QStringLiteral("fraUnit"));
        f(fraIr, QStringLiteral("fraIr"));
        f(fraAlarmCAT, QStringLiteral("fraAlarmCAT"));
        PanelFields::items(f, optHC, "optHC");
        PanelFields::items(f, lblCatCh, "lblCatCh");
        PanelFields::items(f, optIr, "optIr");
        PanelFields::items(f, lblIrCh, "lblIrCh");
        PanelFields::items(f, optHCGrid, "optHCGrid");
        PanelFields::items(f, cmdBrowse, "cmdBrowse");
        f(Interval0, QStringLiteral("Interval0"));
        f(IntervalG, QStringLiteral("IntervalG"));
        f(Alarm0, QStringLiteral("Alarm0"));
        f(AlarmG, QStringLiteral("AlarmG"));
    }
};
