#pragma once

#include "PageLayout.h"

#include <QString>

#include <array>

// The trend search window laid out from its inner size (SW x SH twips): the frame fraMenu in
// the window, leaving the strip on the right where the main window has its navigation bar,
// and everything else in the frame: the view options, the command buttons at the top right,
// the summary grid, the table grid and the graph in one place, the rows under the graph, the
// visibility of the view's controls and the column widths of both grids.
//
// The frame's own rectangle is relative to the window, the other rectangles to the frame.
// Controls the layout does not name keep their place and visibility (the gas boxes in the
// graph view, a unit frame whose tag is neither "True" nor "False", the summary grid while it
// is hidden).
// The rows that hold captions show them whole at the program font as the Data View page's do
// (DataViewTopRow, DataViewGasRow, DataViewUnitFrame); the unit frames growing taller, the
// graph gives up the room. The top row and what stands under it move down by as much as the
// line is taller, clear of the frame's caption.
struct IntermittenceLayoutInput
{
    double SW = 0;
    double SH = 0;
    bool graphChosen = false;  // optBrowse_1 set
    bool summaryShown = false; // vfgSummary visible
    QString unitTag;           // fraUnit's Tag
    QString irTag;             // fraIr's Tag
    // Sizes the layout keeps (as designed).
    double tableOptionWidth = 1092, graphOptionWidth = 972, optionHeight = 252; // optBrowse
    double eventWidth = 1575, eventHeight = 252;                               // chkEvent
    double gasBoxWidth = 1635, gasBoxHeight = 252;                              // chkBrowse
    double zoomWidth = 444, zoomHeight = 204;                                   // lblTitle_1, its text
    double zoomListWidth = 615, zoomListHeight = 300;                           // cmbBrowse
    double unitWidth = 3495, unitHeight = 585;                                  // fraUnit
    double irWidth = 2775;                                                      // fraIr
    double alarmUnitWidth = 2655, alarmUnitHeight = 585;                        // fraAlarmCAT
    // At the program font: how much taller its line is than the form's font's (0 where it is
    // not), the Zoom caption's width sized to its text (0: the form's), and the
    // least width each caption needs (CaptionWidth::least; 0: none).
    double lineTaller = 0;
    double zoomTextWidth = 0;
    double modeNeeded[2] = {0, 0};         // optBrowse_0, optBrowse_1
    std::array<double, 4> buttonNeeded{};  // cmdBrowse_0, 2, 3, 4
    std::array<double, 6> gasNeeded{};     // chkBrowse_0..5 shown (0: hidden)
    std::array<double, 6> gasCondensed{};  // the same, their captions condensed
    double eventNeeded[2] = {0, 0};        // chkBrowse_6, 7
    double unitNeeded[3] = {0, 0, 0};      // optHC
    double alarmUnitNeeded[3] = {0, 0, 0}; // optHCGrid
    double irNeeded[2] = {0, 0};           // optIr
    double zoomMinStretch = 0.75;          // the least a caption is condensed to
};

PageLayout IntermittenceLayout(const IntermittenceLayoutInput &in);

// The smallest outer size of the window; a window dragged smaller springs back to it.
namespace IntermittenceMinimum {
constexpr double Width = 12555;
constexpr double Height = 8250;
} // namespace IntermittenceMinimum
