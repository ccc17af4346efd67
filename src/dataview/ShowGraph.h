#pragma once

#include "DataViewRecord.h"
#include "ReadingCodes.h"
#include "DrawSurface.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class uclVyxGraph;

// What a graph build takes besides the record: the page's unit choices and boxes as they are
// before the build, the gas colours, and the variant of the host window.
struct GraphViewOptions
{
    // Keep the unit the page holds (and, for the combustible channel, the gas boxes as the
    // user left them) instead of taking them from the log.
    bool keepCatUnit = false;
    bool keepIrUnit = false;
    // The units the page holds (infrared: %LEL or vol%).
    modGasCommon::CombustibleUnit catUnit = modGasCommon::CombustibleUnit::Lel;
    modGasCommon::CombustibleUnit irUnit = modGasCommon::CombustibleUnit::Lel;
    // The gas boxes 0 to 5, read only with keepCatUnit.
    std::array<bool, 6> gasTicked{};
    // The "Event" and "Cursor" boxes.
    bool eventTicked = false;
    bool cursorTicked = false;
    // Curve colours of gases 0 to 5.
    std::array<OleColor, 6> colours{};

    // ---- Variants of the trend search window ----
    // Off: every series takes its scale as stored, whatever unit the curves are shown in: the
    // combustible channel its Ratio (the ppm of 100 %LEL), any other gas its full scale.
    bool fullScaleInShownUnit = true;
    // On: every build makes the "Event" and "Cursor" boxes visible; their ticks stay as the
    // user left them (the window copies them from the Data View page when it opens).
    bool showEventAndCursor = false;
};

// The page state a graph build leaves, for the page to apply.
struct GraphViewState
{
    struct GasBox
    {
        QString caption;    // the gas title with its full scale, "---(---)" without a gas
        OleColor colour = 0; // the caption's colour
        bool ticked = false;
        bool visible = false;
        bool catMark = false; // the gas's colour mark in the combustible unit frame
        bool irMark = false;  // ... in the infrared unit frame
    };

    modGasCommon::CombustibleUnit catUnit = modGasCommon::CombustibleUnit::Lel;
    modGasCommon::CombustibleUnit irUnit = modGasCommon::CombustibleUnit::Lel;
    bool unitFrameShown = false; // the combustible unit frame; its Tag "True" or "False"
    bool irFrameShown = false;   // the infrared unit frame; likewise
    // The gas boxes; set for the trend kinds only (another kind leaves the boxes as they are).
    bool boxesSet = false;
    std::array<GasBox, 6> boxes;
    bool eventTicked = false;
    bool cursorTicked = false;
    bool cursorVisible = false;
    // The "Event" and "Cursor" boxes are to be made visible (the trend search window's build).
    bool eventAndCursorShown = false;
    // The zoom list, its first entry selected.
    QStringList zoomList;
    // The unit buttons to select: 0 %LEL, 1 ppm, 2 vol% (infrared: 0 %LEL, 1 vol%). The page
    // selects them under its unit choice lock, so that a selection made here rebuilds nothing.
    int catOption = 0;
    int irOption = 0;

    static QString tag(bool shown) { return shown ? QStringLiteral("True") : QStringLiteral("False"); }
};

// Rebuilds the graph of the loaded trend (kind 1 interval trend, kind 2 alarm trend): the
// units (from the log unless kept), one series per gas (series g is always gas g), the
// plotted points with runs of equal values drawn by their ends, the markers, the visibility
// of each series and the whole view. Any other kind only empties the graph and resets its
// view. The graph is not drawn: the page refreshes it after applying the state.
GraphViewState ShowGraph(uclVyxGraph &graph, const DataViewRecord &record, const GraphViewOptions &options);

// The zoom factors offered for a graph of that many points: "1", then "3" above 30, "5"
// above 50, "10" above 100, "20" above 200, "30" above 300 and "50" above 500.
QStringList zoomListFor(int32_t points);
