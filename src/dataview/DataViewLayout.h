#pragma once

#include "PageLayout.h"

#include <array>

// The Data View page in its frame of W x H twips: which controls show for the view (table,
// graph, or neither: the summary-only view), the mode row, the summary and data grids or the
// graph, the rows under the graph (gas boxes, zoom, unit frames), the button row at the top
// right, and the column widths of the data grid and, while it shows, the summary grid.
// The rows that hold captions show them whole at the program font (DataViewTopRow,
// DataViewGasRow, DataViewUnitFrame); the unit frames growing taller, the graph gives up the
// room. The mode row and what stands under it move down by as much as the line is taller, clear
// of the panel's caption.
struct DataViewLayoutInput
{
    double W = 0;
    double H = 0;
    bool tableChosen = false;  // optBrowse_0 set
    bool graphChosen = false;  // optBrowse_1 set
    bool summaryShown = false; // vfgSummary visible
    QString unitTag;           // fraUnit's Tag
    QString irTag;             // fraIr's Tag
    int selectedKind = 0;      // the selected log's data kind; 2 is an alarm trend
    // Sizes the layout keeps.
    double tableOptionWidth = 855, graphOptionWidth = 975, optionHeight = 315; // optBrowse
    double eventWidth = 1370, outlineWidth = 1455, checkHeight = 315;       // chkEvent, chkOutline
    double gasBoxWidth = 1635, gasBoxHeight = 252;                           // chkBrowse
    double zoomWidth = 600, zoomHeight = 225;                                // lblTitle_1, its text
    double zoomListWidth = 735, zoomListHeight = 315;                        // cmbBrowse
    double unitWidth = 3495, unitHeight = 585;                               // fraUnit
    double irWidth = 2775;                                                   // fraIr
    double alarmUnitWidth = 2655, alarmUnitHeight = 585;                     // fraAlarmCAT
    int browseCols = 0;  // vfgBrowse
    int summaryCols = 0; // vfgSummary
    // At the program font: how much taller its line is than the form's font's (0 where it is
    // not), and the least width each caption needs (CaptionWidth::least; 0: none).
    double lineTaller = 0;
    double modeNeeded[4] = {0, 0, 0, 0};   // optBrowse_0, optBrowse_1, chkEvent, chkOutline
    std::array<double, 4> buttonNeeded{};  // cmdBrowse_0, 2, 3, 4
    std::array<double, 6> gasNeeded{};     // chkBrowse_0..5 shown (0: hidden)
    std::array<double, 6> gasCondensed{};  // the same, their captions condensed
    double unitNeeded[3] = {0, 0, 0};      // optHC
    double alarmUnitNeeded[3] = {0, 0, 0}; // optHCGrid
    double irNeeded[2] = {0, 0};           // optIr
};

PageLayout DataViewLayout(const DataViewLayoutInput &in);
