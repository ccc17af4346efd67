#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Where one drawing pass puts the graph on its target: the area it draws in, the plot
// rectangle inside it (what is left beside the Y axes and below the titles and above the X
// labels), the X range and scale, and each series' Y range and scale. GraphPass::CalcLayout
// works it out from the graph and the target, and the drawing steps read the places from it
// alone. The screen's graph keeps the last one in its view for the cursor; a page's layout
// goes with the page, so that printing leaves the graph as it was.
struct GraphLayout
{
    // A rectangle on the target, in twips.
    struct Area
    {
        float Left = 0;
        float Top = 0;
        float Width = 0;
        float Height = 0;
    };
    // The Y range and scale of one series.
    struct Axis
    {
        float MinY = 0;
        float MaxY = 0;
        float PosYStp = 0;
        float YScale = 0; // twips per unit
    };

    Area DrawArea;   // the page's rectangle, or the picture from its top left corner
    QString FormatX; // the X labels' date format
    float PlotLeft = 0, PlotTop = 0, PlotWidth = 0, PlotHeight = 0;
    float MinX = 0, MaxX = 0; // the X range in seconds after point 0
    float PosXStp = 0;
    float XScale = 0;       // twips per second; 0 means nothing can be drawn
    std::vector<Axis> Axes; // one per series

    // The place of an X value in seconds, and of a value of series s.
    float xPos(float seconds) const;
    float yPos(float value, int32_t s) const;
};
