#pragma once

#include "DrawSurface.h"

class uclVyxGraph;

// The frame that hosts the graph's own picture, in twips: the picture takes its inner size,
// less the scroll bar's height and a 60-twip gap while the view is zoomed.
struct PictureFrame
{
    double InnerWidth = 3840;
    double InnerHeight = 1935;
    double ScrollBarHeight = 252;
};

// The drawing pass of the graph: layout, automatic Y ranges, frame, titles, scales and grid,
// curves and event markers, drawn from the graph's tables onto its drawing target (the
// graph's own picture, or DrawObj with the rectangle SetDrawLeft/Top/Width/Height). Only what
// lies in the visible X range is drawn. The cursor is the host's to draw after a pass that
// answers Drawn.
class GraphPass
{
public:
    enum class Result {
        Skipped, // nothing done: not asked to draw, no target, or no points
        Cleared, // the picture was cleared but the X range is empty
        Drawn,
    };

    // The screen's twips per pixel, which ticks and pixel offsets use on every target.
    static constexpr double ScreenTwipsPerPixel = 15;
    static constexpr double MarkerSize = 50;
    // The near-black of the global markers.
    static constexpr OleColor GlobalMarkerColor = 1;

    // Draws now, whatever AutoRedraw says.
    static Result Refresh(uclVyxGraph &g, DrawSurface *picture, const PictureFrame &frame);
    // A paint request or a resize: draws only when AutoRedraw is on.
    static Result Run(uclVyxGraph &g, DrawSurface *picture, const PictureFrame &frame);

    // Each of red, green and blue: r x c1 + (1 - r) x c2, rounded.
    static OleColor MixColor(OleColor c1, OleColor c2, double r);
    // The series on the left of the plot are 0 to LeftCount - 1, the others on the right.
    static int32_t LeftCount(const uclVyxGraph &g);

    // The steps of the pass, public for the hosts that need one of them alone.
    static void CalcLayout(uclVyxGraph &g, DrawSurface &target, bool targetIsPicture, const PictureFrame &frame);
    static void AutoScaleY(uclVyxGraph &g);
    static void DrawScale(uclVyxGraph &g, DrawSurface &target);
    static void DrawLines(uclVyxGraph &g, DrawSurface &target);
    static void DrawEvents(uclVyxGraph &g, DrawSurface &target);
    static void DrawMark(const uclVyxGraph &g, DrawSurface &target, double x, double y, bool up, double size, OleColor c);
};
