#pragma once

#include "DrawSurface.h"
#include "GraphLayout.h"

#include <vector>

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
// curves and event markers, drawn from the graph's tables onto the graph's own picture or into
// a rectangle of a page. Only what lies in the visible X range is drawn. The cursor is the
// host's to draw after a pass on the picture that answers Drawn.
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

    // Draws now on the picture, whatever AutoRedraw says. The graph keeps the layout in its
    // view (and the automatic ranges in its series) for the cursor and the next pass.
    static Result Refresh(uclVyxGraph &g, DrawSurface *picture, const PictureFrame &frame);
    // A paint request or a resize: draws only when AutoRedraw is on.
    static Result Run(uclVyxGraph &g, DrawSurface *picture, const PictureFrame &frame);
    // Draws the graph into `area` of a page, whatever AutoRedraw says, and leaves the graph as
    // it was. `layout`, when given, receives the layout the page was drawn with.
    static Result DrawOn(const uclVyxGraph &g, DrawSurface &page, const GraphLayout::Area &area,
                         GraphLayout *layout = nullptr);

    // Each of red, green and blue: r x c1 + (1 - r) x c2, rounded.
    static OleColor MixColor(OleColor c1, OleColor c2, double r);
    // The series on the left of the plot are 0 to LeftCount - 1, the others on the right.
    static int32_t LeftCount(const uclVyxGraph &g);

    // The steps of the pass, public for the hosts that need one of them alone.
    // The layout on the graph's own picture, which it sizes to the frame first.
    static GraphLayout CalcLayout(const uclVyxGraph &g, DrawSurface &picture, const PictureFrame &frame);
    // The layout in an area of a page.
    static GraphLayout CalcLayout(const uclVyxGraph &g, DrawSurface &page, const GraphLayout::Area &area);
    // The Y ranges the series leave to the pass (a MaxY of 0: from the values) and the scales.
    static void AutoScaleY(const uclVyxGraph &g, GraphLayout &layout);
    static void DrawScale(const uclVyxGraph &g, DrawSurface &target, const GraphLayout &layout);
    static void DrawLines(const uclVyxGraph &g, DrawSurface &target, const GraphLayout &layout);
    // Answers each series' marker row: the y of its markers when it drew one, else the
    // series' MarkerY as it was.
    static std::vector<float> DrawEvents(const uclVyxGraph &g, DrawSurface &target, const GraphLayout &layout);
    static void DrawMark(const uclVyxGraph &g, DrawSurface &target, double x, double y, bool up, double size, OleColor c);

private:
    // The layout's X range and the parts that do not depend on the target.
    static GraphLayout startLayout(const uclVyxGraph &g);
    static void finishLayout(const uclVyxGraph &g, GraphLayout &layout);
    // What the screen's graph keeps of a pass.
    static void keep(uclVyxGraph &g, const GraphLayout &layout);
};
