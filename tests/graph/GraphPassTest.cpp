/*
 * Tests GraphPass against a RecordingSurface, which records each drawing call as a SurfaceOp.
 * Layout, Y ranges, X labels, curves and event markers are checked as recorded coordinates in
 * twips. PictureGraph refreshes a 3840 by 1935 picture; text widths follow the metric in widthOf,
 * and the 9 point font gives a 216 twip line. Further cases draw on a page with DrawOn, and check
 * that the page gets its own layout and that the graph's model and picture stay as they were.
 * Others check when a refresh reports Skipped, Cleared or Drawn, and how MixColor blends grid
 * colours.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace graphtest;

namespace {

// Recording metrics: 8 twips a character per point, 24 twips a line per point.
double widthOf(const SurfaceOp &op)
{
    // n characters at f points are n × f × 8 twips wide: the 14 character X label at 9 points is
    // 1,008.
    return double(op.text.size()) * op.fontSize * 8;
}

int32_t rnd(double v)
{
    // Rounds to an int32 through RunTime::roundHalfEven; used for the expected device points of
    // marker triangles.
    return int32_t(RunTime::roundHalfEven(v));
}

// ---- Layout: plot rectangle and Y axis columns ----

struct LayoutCase
{
    const char *name;
    int series;
    bool formats;
    int hidden; // -1: none
    double plotLeft;
    double plotWidth;
    // Where each shown series' name ends, x1 plus its width; a hidden series prints no name and
    // has no entry.
    std::vector<double> nameRightEdges; // per shown series, in order
};

class GraphLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(GraphLayout, PlacesThePlotAndTheAxes)
{
    const LayoutCase &c = GetParam();
    PictureGraph p;
    for (int s = 0; s < c.series; ++s)
        p.g.AddSample(QString("S%1").arg(s), 0, c.formats ? "##0.0" : "");
    fillPoints(p.g, 10);
    for (int s = 0; s < c.series; ++s)
        fillValues(p.g, s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    if (c.hidden >= 0)
        p.g.setSampleVisible(c.hidden, false);
    ASSERT_EQ(p.refresh(), GraphPass::Result::Drawn);

    // Whatever the series, PlotTop is 120, and the height is 1935 less 120 and two 216 twip lines.
    EXPECT_EQ(p.g.view().PlotLeft, c.plotLeft);
    EXPECT_EQ(p.g.view().PlotTop, 120);
    EXPECT_EQ(p.g.view().PlotWidth, c.plotWidth);
    EXPECT_EQ(p.g.view().PlotHeight, 1935 - 216 - 216 - 120);
    // Names are collected in series order, so names in left columns come before those on the
    // right.
    std::vector<double> edges;
    for (int s = 0; s < c.series; ++s)
        if (const SurfaceOp *op = textOp(p.pic, QString("S%1").arg(s)))
            edges.push_back(op->x1 + widthOf(*op));
    EXPECT_EQ(edges, c.nameRightEdges);
}

// A formatted column is 690 wide and an unformatted one 160, and names end 630 into their column.
// With two series, a 650 column sits left of the plot, so the plot is 3840 − 1380 = 2460 wide and
// the second name ends at 650 + 2460 + 630. With three series and series 0 hidden, the plot still
// starts at 1300, but only S1 and S2 print names.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphLayout,
    ::testing::Values(LayoutCase{"OneSeriesAllOnTheRight", 1, true, -1, 0, 3840 - 690, {3150 + 630}},
                      LayoutCase{"UnformattedSeriesTakesLessRoom", 1, false, -1, 0, 3840 - 160, {3680 + 630}},
                      LayoutCase{"TwoSeriesOneEachSide", 2, true, -1, 650, 3840 - 1380, {630, 650 + 2460 + 630}},
                      LayoutCase{"FiveSeriesTwoOnTheLeft", 5, true, -1, 1300, 3840 - 3450, {630, 1260, 2320, 2950, 3580}},
                      LayoutCase{"HiddenSeriesKeepsItsRoomButNotItsColumn", 3, true, 0, 1300, 3840 - 2070, {630, 3070 + 630}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GraphTitles, AreCentredOnTheWholeTargetAboveAndBelowThePlot)
{
    PictureGraph p;
    p.g.AddSample("S", 0, "##0.0");
    fillPoints(p.g, 5);
    fillValues(p.g, 0, {1, 2, 3, 4, 5});
    p.g.setTitleTop("Top");
    p.g.setTitleBottom("Bottom line");
    p.refresh();
    const auto &v = p.g.view();
    // Each title costs one 216 twip line: the top one moves PlotTop down 216, and with both titles
    // the plot is 432 shorter.
    EXPECT_EQ(v.PlotTop, 120 + 216);
    EXPECT_EQ(v.PlotHeight, 1935 - 216 - 216 * 3 - 120);
    const SurfaceOp *top = textOp(p.pic, "Top");
    const SurfaceOp *bottom = textOp(p.pic, "Bottom line");
    ASSERT_TRUE(top && bottom);
    // "Top" is 3 × 72 twips at 9 points, so it starts half of the remaining width in. Both titles
    // sit 1.5 lines from the plot, above its top and below its bottom.
    EXPECT_EQ(top->x1, (3840 - 3 * 72) / 2.0);
    EXPECT_EQ(top->y1, v.PlotTop - 1.5 * 216);
    EXPECT_EQ(bottom->x1, (3840 - 11 * 72) / 2.0);
    EXPECT_EQ(bottom->y1, p.bottom() + 1.5 * 216);
}

// ---- Automatic Y ranges ----

struct RangeCase
{
    const char *name;
    std::vector<float> values;
    // Resolution that the range is rounded to; by the cases, 0 and −101 both round to whole units.
    float digit;
    float fullScale;
    // Limits set with setMinY and setMaxY before drawing; 0 and 0 leave the range to the data.
    float hostMinY;
    float hostMaxY;
    float minY;
    float maxY;
    // Y labels printed in the axis column, not counting the series name and unit.
    int labels;
};

class GraphAutoRange : public ::testing::TestWithParam<RangeCase>
{
};

std::vector<float> ramp(int n)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back(float(i));
    return v;
}

TEST_P(GraphAutoRange, RoundsTheLimitsFromTheData)
{
    const RangeCase &c = GetParam();
    PictureGraph p;
    p.g.AddSample("S", 0, "", c.fullScale, "u", c.digit);
    fillPoints(p.g, int(c.values.size()));
    fillValues(p.g, 0, c.values);
    p.g.setMinY(c.hostMinY);
    p.g.setMaxY(c.hostMaxY);
    ASSERT_EQ(p.refresh(), GraphPass::Result::Drawn);

    const auto &e = p.g.series(0);
    EXPECT_EQ(e.MinY, c.minY);
    EXPECT_EQ(e.MaxY, c.maxY);
    // PosYStp splits the range into ten label steps, and YScale gives plot twips per unit, 0 for
    // an empty range.
    EXPECT_EQ(e.PosYStp, (c.maxY - c.minY) / 10.0f);
    EXPECT_EQ(e.YScale, c.maxY != c.minY ? float(double(p.g.view().PlotHeight) / (c.maxY - c.minY)) : 0.0f);
    // Name, unit and the labels end on the axis column's right edge.
    const double edge = p.right() + 630;
    int printed = 0;
    for (const SurfaceOp &op : p.pic.opsOf(SurfaceOp::Text))
        if (op.x1 + widthOf(op) == edge)
            ++printed;
    // The name and the unit also end on the column edge, hence the 2 subtracted.
    EXPECT_EQ(printed - 2, c.labels);
}

// 0 to 57 gives a top of 69, so steps of 6.9, and all-missing data gives 0 to 0 with a single
// label. With a data maximum of 0, the top follows full scale: 20 gives 10 and 5 gives 1. Host
// limits 60 and 50 keep 60 as the minimum and take the maximum from the data; 5 and 40 are kept.
// Resolution 5 rounds 41 up to 50. Negative minimums go −5.5 to −6, −4.5 to −4 and −5.3 to −5.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphAutoRange,
    ::testing::Values(RangeCase{"ZeroTo57GivesTenSteps", ramp(58), 1, 100, 0, 0, 0, 69, 11},
                      RangeCase{"AllMissing", {-0.01f, -0.01f, -0.01f}, 1, 100, 0, 0, 0, 0, 1},
                      RangeCase{"MaximumZeroLargeFullScale", {0, 0, 0}, 1, 20, 0, 0, 0, 10, 11},
                      RangeCase{"MaximumZeroSmallFullScale", {0, 0, 0}, 1, 5, 0, 0, 0, 1, 11},
                      RangeCase{"HostMaximumBelowHostMinimum", ramp(58), 1, 100, 60, 50, 60, 69, 11},
                      RangeCase{"HostRangeKept", ramp(58), 1, 100, 5, 40, 5, 40, 11},
                      RangeCase{"ResolutionZeroRoundsToWholeUnits", {1, 5.3f}, 0, 100, 0, 0, 0, 7, 11},
                      RangeCase{"ResolutionOfANullRoundsToWholeUnits", {1, 5.3f}, -101, 100, 0, 0, 0, 7, 11},
                      RangeCase{"ResolutionStep", {1, 41}, 5, 100, 0, 0, 0, 50, 11},
                      RangeCase{"NegativeMinimumHalfUp", {-5.5f, 3}, 1, 100, 0, 0, -6, 4, 11},
                      RangeCase{"NegativeMinimumHalfEven", {-4.5f, 3}, 1, 100, 0, 0, -4, 4, 11},
                      RangeCase{"NegativeMinimumDown", {-5.3f, 3}, 1, 100, 0, 0, -5, 4, 11}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- X labels ----

// Two formatted series put 650 twips left of the plot, so the first label fits.
std::set<int> labelledPoints(int zoom, float minX = 0, float maxX = 0)
{
    PictureGraph p;
    // The picture is 20000 twips wide, so label overlap comes from the zoom, not from a narrow
    // plot.
    p.frame.InnerWidth = 20000;
    p.g.AddSample("A", 0, "##0.0");
    p.g.AddSample("B", 0, "##0.0");
    fillPoints(p.g, 100);
    fillValues(p.g, 0, ramp(100));
    // Zoom is written straight into the view, bypassing GraphCursor::Zoom and its checks, so that
    // 0 can be tried.
    p.g.view().Zoom = int16_t(zoom);
    p.g.setMinX(minX);
    // MinX and MaxX of 0 and 0 give the whole 0 to 99 s, as the zoom 1 expectation shows.
    p.g.setMaxX(maxX);
    EXPECT_EQ(p.refresh(), GraphPass::Result::Drawn);
    // A point counts as labelled when its formatted time is printed anywhere in the picture.
    std::set<int> out;
    for (int i = 0; i < 100; ++i)
        if (textOp(p.pic, RunTime::formatDate(at(i), "mm/dd hh:nn:ss")))
            out.insert(i);
    return out;
}

TEST(GraphXLabels, TenCandidatesPerViewAndOverlapsSkipped)
{
    EXPECT_EQ(labelledPoints(1), (std::set<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // Zoom 3: every third point is a candidate; a label 1,008 twips wide skips every other.
    std::set<int> sixth;
    for (int i = 0; i < 100; i += 6)
        sixth.insert(i);
    EXPECT_EQ(labelledPoints(3), sixth);
    // A zoom of 0 is taken as 1 instead of dividing by zero.
    EXPECT_EQ(labelledPoints(0), labelledPoints(1));
    // Only the visible range is labelled.
    EXPECT_EQ(labelledPoints(1, 20, 45), (std::set<int>{20, 30, 40}));
}

TEST(GraphXLabels, GridLinesAtLabelsButNotOnTheRangeEnds)
{
    PictureGraph p;
    p.frame.InnerWidth = 20000;
    p.g.AddSample("A", 0, "##0.0");
    p.g.AddSample("B", 0, "##0.0");
    fillPoints(p.g, 101);
    fillValues(p.g, 0, ramp(101));
    p.refresh();
    std::vector<double> gridX;
    int ticks = 0;
    for (const SurfaceOp &op : p.pic.opsOf(SurfaceOp::Line)) {
        if (op.x1 != op.x2)
            continue;
        // Vertical dash-dot-dot lines are grid lines. Other vertical lines ending 40 below the
        // plot are label ticks.
        if (op.drawStyle == DrawSurface::StyleDashDotDot) {
            gridX.push_back(op.x1);
            // On a white picture the grid is 0xCCCCCC, which equals MixColor of white and black at
            // 0.8.
            EXPECT_EQ(op.color, 0xCCCCCCu);
            EXPECT_EQ(op.y1, p.g.view().PlotTop);
            EXPECT_EQ(op.y2, p.bottom());
        } else if (op.y2 == p.bottom() + 40) {
            ++ticks;
        }
    }
    // Labels at 0 to 100 s; the ones on MinX (0) and MaxX (100) get no grid line.
    EXPECT_EQ(ticks, 11);
    ASSERT_EQ(gridX.size(), 9u);
    EXPECT_FLOAT_EQ(gridX.front(), p.g.xPos(10));
    EXPECT_FLOAT_EQ(gridX.back(), p.g.xPos(90));
}

// ---- Curves ----

TEST(GraphCurves, MissingValuesGiveDotsAndLevelLines)
{
    // OleColor keeps red in its low byte, so 0x0000FF is red.
    const OleColor red = 0x0000FF;
    struct Case
    {
        float minX, maxX;
        size_t lines;
    };
    // The full range gives three curve segments; the 1 to 2 s view gives one.
    for (const Case c : {Case{0, 0, 3}, Case{1, 2, 1}}) {
        PictureGraph p;
        p.g.AddSample("S", red, "##0.0", 100, "", 1);
        fillPoints(p.g, 4);
        fillValues(p.g, 0, {5, uclVyxGraph::MissingValue, 7, 8});
        p.g.setMinX(c.minX);
        p.g.setMaxX(c.maxX);
        p.g.setDrawLineWidth(2);
        p.refresh();
        std::vector<SurfaceOp> lines;
        for (const SurfaceOp &op : p.pic.opsOf(SurfaceOp::Line))
            if (op.color == red)
                lines.push_back(op);
        ASSERT_EQ(lines.size(), c.lines);
        const auto &g = p.g;
        auto expectLine = [&](const SurfaceOp &op, double x1, double y1, double x2, double y2) {
            EXPECT_FLOAT_EQ(op.x1, x1);
            EXPECT_FLOAT_EQ(op.y1, y1);
            EXPECT_FLOAT_EQ(op.x2, x2);
            EXPECT_FLOAT_EQ(op.y2, y2);
            EXPECT_EQ(op.drawWidth, 2);
        };
        if (c.lines == 3) {
            // Point 0's neighbour is missing, so it becomes a zero-length line, a dot. The missing
            // point 1 is drawn level at the next value, 7, up to point 2, and the last segment
            // joins 7 and 8.
            expectLine(lines[0], g.xPos(0), g.yPos(5), g.xPos(0), g.yPos(5));
            expectLine(lines[1], g.xPos(1), g.yPos(7), g.xPos(2), g.yPos(7));
            expectLine(lines[2], g.xPos(2), g.yPos(7), g.xPos(3), g.yPos(8));
        } else {
            // In the 1 to 2 s view only the level segment between points 1 and 2 remains.
            expectLine(lines[0], g.xPos(1), g.yPos(7), g.xPos(2), g.yPos(7));
        }
    }
}

// ---- Event markers ----

struct MarkerGraph
{
    PictureGraph p;
    MarkerGraph()
    {
        uclVyxGraph &g = p.g;
        // In OleColor byte order, A's 0x00FF00 is green and B's 0xFF0000 is blue.
        g.AddSample("A", 0x00FF00, "##0.0");
        g.AddSample("B", 0xFF0000, "##0.0");
        fillPoints(g, 30);
        fillValues(g, 0, ramp(30));
        fillValues(g, 1, ramp(30));
        g.setEventX(0, 0, at(10));
        g.setEventFlag(0, 0, "WARNING");
        g.setEventX(0, 1, at(12));          // no label: neither drawn nor found
        g.setEventX(0, 2, at(40));          // past the view
        g.setEventFlag(0, 2, "LATE");
        g.setEventX(1, 0, at(20));
        g.setEventFlag(1, 0, "ALARM");
        g.setEventCount(0, 3);
        g.setEventCount(1, 1);
        g.setEventVisible(0, true);
        g.setEventVisible(1, true);
        // Index 1000 is not one of the two series; its marker G is drawn in GlobalMarkerColor near
        // the plot bottom, by the marker test.
        g.setEventFlag(1000, 5, "G");
        g.setEventVisible(1000, true);
    }
};

// The marker triangle's device points: tip, then the two base corners.
QVector<QPoint> triangle(double x, double y, bool up, double d)
{
    // A triangle's base is 83 twips wide and 110 deep, and its tip is moved one device unit toward
    // the base. Twips are divided by d, twips per device unit (15 on screen, 1 on paper), then
    // rounded half to even.
    const double depth = up ? 110 : -110;
    return {QPoint(rnd(x / d), rnd(y / d) + (up ? 1 : -1)), QPoint(rnd((x - 41.5) / d), rnd((y + depth) / d)),
            QPoint(rnd((x + 41.5) / d), rnd((y + depth) / d))};
}

TEST(GraphMarkers, RowsLabelsAndTrianglesOnScreen)
{
    MarkerGraph m;
    ASSERT_EQ(m.p.refresh(), GraphPass::Result::Drawn);
    const uclVyxGraph &g = m.p.g;
    const double top = g.view().PlotTop;
    const double bottom = m.p.bottom();

    // Series 0's marker row is 300 below the plot top, and series 1's is 750 above the bottom.
    EXPECT_EQ(g.events(0).MarkerY, float(top + 300));
    EXPECT_EQ(g.events(1).MarkerY, float(bottom - 750));
    const SurfaceOp *warning = textOp(m.p.pic, "WARNING");
    const SurfaceOp *alarm = textOp(m.p.pic, "ALARM");
    const SurfaceOp *global = textOp(m.p.pic, "G");
    ASSERT_TRUE(warning && alarm && global);
    EXPECT_EQ(textOp(m.p.pic, "LATE"), nullptr);
    // WARNING is 7 characters at 5.5 points, 308 twips, centred on its x and printed 240 above its
    // row. ALARM is printed 120 below its row, and G 180 above the plot bottom.
    EXPECT_FLOAT_EQ(warning->x1, g.xPos(10) - 7 * 5.5 * 8 / 2);
    EXPECT_FLOAT_EQ(warning->y1, top + 300 - 240);
    EXPECT_EQ(warning->color, 0x00FF00u);
    EXPECT_EQ(warning->fontSize, 5.5);
    EXPECT_FALSE(warning->bold);
    EXPECT_FLOAT_EQ(alarm->y1, bottom - 750 + 120);
    EXPECT_FLOAT_EQ(global->y1, bottom - 180);
    EXPECT_EQ(global->color, GraphPass::GlobalMarkerColor);

    const auto polys = m.p.pic.opsOf(SurfaceOp::Polygon);
    // Three triangles, for WARNING, ALARM and G. The unlabelled marker at 12 s and LATE at 40 s,
    // past the 30 points, get none.
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_EQ(polys[0].points, triangle(g.xPos(10), top + 300, false, 15));
    EXPECT_EQ(polys[0].fillColor, 0x00FF00u);
    EXPECT_EQ(polys[0].fillStyle, DrawSurface::FillSolid);
    EXPECT_EQ(polys[1].points, triangle(g.xPos(20), bottom - 750, false, 15));
    EXPECT_EQ(polys[2].points, triangle(g.xPos(5), bottom - 300, true, 15));
    EXPECT_EQ(polys[2].fillColor, 1u);
    // The font is as before once the markers are drawn.
    EXPECT_EQ(m.p.pic.FontSize(), 9);
    EXPECT_EQ(m.p.pic.FillStyle(), DrawSurface::FillTransparent);
}

TEST(GraphMarkers, OnPaperTrianglesAreInTwipsAndTheGridBaseIsWhite)
{
    MarkerGraph m;
    // A page with one twip per device unit, so triangle points are not divided by 15.
    RecordingSurface paper(11000, 15000, true, 1);
    paper.setBackColor(0xFF0000);
    m.p.pic.setBackColor(0xFF0000);
    ::GraphLayout layout;
    // The target starts at left 220 and top 6000 and is 10450 wide, as the layout checks below
    // show.
    ASSERT_EQ(GraphPass::DrawOn(m.p.g, paper, {220, 6000, 10450, 6750}, &layout), GraphPass::Result::Drawn);

    // As on screen, two formatted series put one 650 column on the left and take 1380 from the
    // width.
    EXPECT_EQ(layout.PlotLeft, 650 + 220);
    EXPECT_EQ(layout.PlotTop, 6000 + 120);
    EXPECT_EQ(layout.PlotWidth, 10450 - 1380);
    // Nothing is drawn on the graph's own picture.
    EXPECT_TRUE(m.p.pic.ops().empty());

    const auto polys = paper.opsOf(SurfaceOp::Polygon);
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_EQ(polys[0].points, triangle(layout.xPos(10), layout.PlotTop + 300, false, 1));
    for (const SurfaceOp &op : paper.opsOf(SurfaceOp::Line)) {
        if (op.drawStyle == DrawSurface::StyleDashDotDot) {
            // On paper the grid stays 0xCCCCCC, although the page's back colour is 0xFF0000.
            EXPECT_EQ(op.color, 0xCCCCCCu);
        }
    }
}

TEST(GraphOnAPage, TheScreensGraphKeepsItsModelAndItsLayout)
{
    // The screen's graph, drawn on its picture and zoomed in, then drawn on a page as a print
    // would: the page's layout stays with the page.
    MarkerGraph m;
    uclVyxGraph &g = m.p.g;
    // Sets only series 1's maximum, which the page's layout is expected to carry over.
    g.setMaxY(40, 1);
    ASSERT_EQ(m.p.refresh(), GraphPass::Result::Drawn);
    g.view().Zoom = 2;
    g.setMinX(5);
    g.setMaxX(25);
    ASSERT_EQ(m.p.refresh(), GraphPass::Result::Drawn);
    // Snapshot of the model and of the picture's operation count, to show that the page pass
    // changed neither.
    const QStringList before = modelFields(g);
    const size_t pictureOps = m.p.pic.ops().size();

    RecordingSurface paper(11000, 15000, true, 1);
    ::GraphLayout layout;
    ASSERT_EQ(GraphPass::DrawOn(g, paper, {220, 6000, 10450, 6750}, &layout), GraphPass::Result::Drawn);
    EXPECT_EQ(modelFields(g), before);
    EXPECT_EQ(m.p.pic.ops().size(), pictureOps);
    // The page had a layout of its own, over the screen's X range and Y ranges.
    EXPECT_EQ(layout.PlotTop, 6000 + 120);
    EXPECT_NE(layout.PlotTop, g.view().PlotTop);
    EXPECT_EQ(layout.MinX, 5);
    EXPECT_EQ(layout.MaxX, 25);
    ASSERT_EQ(layout.Axes.size(), 2u);
    EXPECT_EQ(layout.Axes[1].MaxY, 40);
    EXPECT_EQ(layout.Axes[0].MaxY, g.MaxY(0));
    EXPECT_FALSE(paper.opsOf(SurfaceOp::Polygon).empty());

    // The next pass on the screen lays out as the last one did.
    const float x10 = g.xPos(10);
    ASSERT_EQ(m.p.refresh(), GraphPass::Result::Drawn);
    EXPECT_EQ(modelFields(g), before);
    // Point 10 still maps to the same x, so the page pass left the screen's X scale alone.
    EXPECT_EQ(g.xPos(10), x10);
}

TEST(GraphMarkers, OnScreenTheGridMixesWithThePictureBackColour)
{
    MarkerGraph m;
    m.p.pic.setBackColor(0xFF0000);
    m.p.refresh();
    int grid = 0;
    for (const SurfaceOp &op : m.p.pic.opsOf(SurfaceOp::Line)) {
        if (op.drawStyle == DrawSurface::StyleDashDotDot) {
            // 0xCC0000 equals MixColor(0xFF0000, black, 0.8): four fifths back colour, one fifth
            // black.
            EXPECT_EQ(op.color, 0xCC0000u);
            ++grid;
        }
    }
    EXPECT_GE(grid, 9);
}

TEST(GraphMixColor, BlendsEachByteSeparately)
{
    struct Case
    {
        OleColor c1, c2;
        double r;
        OleColor out;
    };
    // MixColor weights c1 by r and c2 by 1 − r, byte by byte. 0.8 of 0xFF is 0xCC, half of 0xFF
    // gives 0x80, and r = 1 returns c1 unchanged.
    for (const Case c : {Case{0xFFFFFF, 0x000000, 0.8, 0xCCCCCC}, Case{0xFFFFFF, 0xFF0000, 0.8, 0xFFCCCC},
                         Case{0x0000FF, 0x00FF00, 0.5, 0x008080}, Case{0x123456, 0x654321, 1.0, 0x123456}})
        EXPECT_EQ(GraphPass::MixColor(c.c1, c.c2, c.r), c.out) << std::hex << c.c1 << " " << c.c2;
}

// ---- When nothing is drawn ----

TEST(GraphRefresh, NoPointsKeepsThePictureAndOneSecondClearsIt)
{
    PictureGraph none;
    none.g.AddSample("S");
    // A series but no points: the pass is skipped and the picture records no call, not even a
    // clear.
    EXPECT_EQ(none.refresh(), GraphPass::Result::Skipped);
    EXPECT_TRUE(none.pic.ops().empty());

    PictureGraph flat;
    flat.g.AddSample("S");
    for (int i = 0; i < 3; ++i)
        flat.g.setValueX(i, at(0.2 * i));
    // Three points 0.2 s apart span only 0.4 s. The pass clears the picture once, sets XScale to 0
    // and draws no line or text.
    flat.g.setSampleCount(3);
    fillValues(flat.g, 0, {1, 2, 3});
    EXPECT_EQ(flat.refresh(), GraphPass::Result::Cleared);
    EXPECT_EQ(flat.g.view().XScale, 0);
    EXPECT_EQ(flat.pic.opsOf(SurfaceOp::Cls).size(), 1u);
    EXPECT_TRUE(flat.pic.opsOf(SurfaceOp::Line).empty());
    EXPECT_TRUE(flat.pic.opsOf(SurfaceOp::Text).empty());
}

TEST(GraphRefresh, PaintRequestsWaitForRefreshWhenAutoRedrawIsOff)
{
    PictureGraph p;
    p.g.AddSample("S");
    fillPoints(p.g, 3);
    p.g.setAutoRedraw(false);
    // Run does not draw while AutoRedraw is off. The refresh that follows draws and clears
    // RefreshPending.
    EXPECT_EQ(GraphPass::Run(p.g, &p.pic, p.frame), GraphPass::Result::Skipped);
    EXPECT_TRUE(p.pic.ops().empty());
    EXPECT_EQ(p.refresh(), GraphPass::Result::Drawn);
    EXPECT_FALSE(p.g.view().RefreshPending);
}

TEST(GraphRefresh, ZoomedPictureLeavesRoomForTheScrollBar)
{
    PictureGraph p;
    p.g.AddSample("S", 0, "##0.0");
    fillPoints(p.g, 30);
    p.g.view().Zoom = 3;
    p.refresh();
    // With zoom above 1 the picture loses 252 + 60 twips of height for the scroll bar, and the
    // plot shrinks by the same amount.
    EXPECT_EQ(p.pic.ScaleHeight(), 1935 - 252 - 60);
    EXPECT_EQ(p.g.view().PlotHeight, 1935 - 252 - 60 - 216 - 216 - 120);
}

} // namespace
