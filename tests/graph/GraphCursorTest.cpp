/*
 * Tests GraphCursor against uclVyxGraph models. Clicks and key codes move the cursor index and the
 * readout offset. Zoom and ScrollTo set the visible X range and report a scroll range to a
 * handler. DrawCursor places the cursor line and builds the readout text, and SearchEvent finds a
 * labelled event marker near a position. Cases that only touch the model use a bare graph filled
 * by fillPoints; cases that need plot coordinates first draw the graph on a PictureGraph.
 */
#include "GraphTestSupport.h"

#include "GraphCursor.h"

#include <gtest/gtest.h>

using namespace graphtest;

namespace {

// Every readout measures 600 by 300 whatever its text, so placement cases can use these numbers
// directly: a readout going left starts at x − 600 − 30, and its top sits 300 above its anchor.
const GraphCursor::Measure fixedReadout = [](const QString &) { return QSizeF(600, 300); };

// A drawn graph of one or more series with points stepSeconds apart.
void drawnGraph(PictureGraph &p, int points, int stepSeconds = 1, int series = 1)
{
    // Each series gets format ##0.0, full scale 100 and resolution 1, as the sixth AddSample
    // argument is the resolution in the range tests.
    for (int s = 0; s < series; ++s)
        p.g.AddSample(QString("S%1").arg(s), 0, "##0.0", 100, "", 1);
    fillPoints(p.g, points, stepSeconds);
    // Values cycle 0 to 6, so every series has a curve that is not flat and a Y range that is not
    // empty.
    for (int s = 0; s < series; ++s)
        for (int i = 0; i < points; ++i)
            p.g.setValueY(s, i, float(i % 7));
    // An ASSERT in a void helper only returns from the helper; the failure is still recorded, but
    // the calling test goes on.
    ASSERT_EQ(p.refresh(), GraphPass::Result::Drawn);
}

TEST(GraphCursorMouse, PutsTheCursorOnThePointRightOfTheClick)
{
    PictureGraph p;
    // Four points at 0, 10, 20 and 30 s.
    drawnGraph(p, 4, 10);
    struct Case
    {
        double seconds;
        int32_t point;
    };
    // A time between points, or on point 1's own 10 s, selects the next point. 0 s and anything
    // earlier select point 0, and anything past the last point stays on point 3.
    for (const Case c : {Case{14, 2}, Case{10, 2}, Case{0, 0}, Case{-5, 0}, Case{35, 3}, Case{29.9, 3}})
        EXPECT_EQ(GraphCursor::SearchIndex(p.g, c.seconds), c.point) << c.seconds;

    // Click turns a plot x back into a time. The x of 14 s lands on point 2 as SearchIndex did,
    // and an x 100 left of the plot clamps to point 0.
    GraphCursor::Click(p.g, p.g.xPos(14));
    EXPECT_EQ(p.g.view().CursorIndex, 2);
    GraphCursor::Click(p.g, p.g.view().PlotLeft - 100);
    EXPECT_EQ(p.g.view().CursorIndex, 0);
}

// One key press: the starting cursor index and readout offset, the key code (the case names mark
// 37 to 40 as the arrows), the shift state, whether Key reports acting, and the cursor and offset
// expected afterwards.
struct KeyCase
{
    const char *name;
    double cursor;
    double offset;
    int key;
    int shift;
    bool acted;
    double cursorAfter;
    double offsetAfter;
};

class GraphCursorKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(GraphCursorKeys, MoveWithinTheirLimits)
{
    const KeyCase &c = GetParam();
    uclVyxGraph g;
    g.AddSample("S");
    fillPoints(g, 30);
    g.view().CursorIndex = c.cursor;
    g.view().ReadoutOffset = c.offset;
    // A picture 100 pixels high.
    EXPECT_EQ(GraphCursor::Key(g, c.key, c.shift, 1500), c.acted);
    EXPECT_EQ(g.view().CursorIndex, c.cursorAfter);
    EXPECT_EQ(g.view().ReadoutOffset, c.offsetAfter);
}

// With 30 points, 29 is the last index. Left and right move one point. Shift moves ten, but only
// if the result stays short of the last point going right (18 to 28, but not 19 to 29) and at or
// above 0 going left. Up lowers the offset by 1 and shift-up by 10. A press is refused once the
// offset already sits at ±100, yet from −99 shift-up still reaches −109. Shift value 2 moves like
// 0, and other codes, including 0, do nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphCursorKeys,
    ::testing::Values(KeyCase{"RightOnTheLastPoint", 29, 0, 39, 0, false, 29, 0},
                      KeyCase{"Right", 28, 0, 39, 0, true, 29, 0},
                      KeyCase{"ShiftRightElevenFromTheEnd", 19, 0, 39, 1, false, 19, 0},
                      KeyCase{"ShiftRightTwelveFromTheEnd", 18, 0, 39, 1, true, 28, 0},
                      KeyCase{"ShiftLeftAtNine", 9, 0, 37, 1, false, 9, 0},
                      KeyCase{"ShiftLeftAtTen", 10, 0, 37, 1, true, 0, 0},
                      KeyCase{"LeftOnTheFirstPoint", 0, 0, 37, 0, false, 0, 0},
                      KeyCase{"CtrlIsNotLookedAt", 5, 0, 39, 2, true, 6, 0},
                      KeyCase{"Up", 0, 0, 38, 0, true, 0, -1},
                      KeyCase{"ShiftUp", 0, 0, 38, 1, true, 0, -10},
                      KeyCase{"UpAtThePictureHeight", 0, -100, 38, 0, false, 0, -100},
                      KeyCase{"UpJustBelowIt", 0, -99, 38, 1, true, 0, -109},
                      KeyCase{"DownAtThePictureHeight", 0, 100, 40, 0, false, 0, 100},
                      KeyCase{"Down", 0, 5, 40, 0, true, 0, 6},
                      KeyCase{"AnotherKey", 5, 0, 65, 0, false, 5, 0},
                      KeyCase{"KeyCodeZeroedByTheHost", 5, 0, 0, 0, false, 5, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GraphZoom, SetsTheScrollBarAndTheFirstView)
{
    struct Case
    {
        int points;
        int zoom;
        bool accepted;
        GraphCursor::ScrollRange range;
        float maxX;
    };
    // 100 points 1 s apart. Zoom 10 shows points 0 to 9 (MaxX 9), with scroll maximum 89 and large
    // change 9. Zoom 1 shows all 100 points, hides the bar and gives maximum −1. Zoom 60 still
    // leaves two points in view (MaxX 1).
    const Case cases[] = {
        {100, 10, true, {true, 0, 89, 9, 1, 0}, 9},
        {100, 1, true, {false, 0, -1, 99, 1, 0}, 99},
        {100, 60, true, {true, 0, 97, 1, 1, 0}, 1},
        {100, 70, false, {}, 0},   // fewer than two points in view
        {100, 0, false, {}, 0},    // would divide by zero
        {1, 3, false, {}, 0},      // one point
    };
    for (const Case &c : cases) {
        uclVyxGraph g;
        g.AddSample("S");
        fillPoints(g, c.points);
        bool applied = false;
        GraphCursor::ScrollRange got;
        // The handler runs only for an accepted zoom, since applied is compared with accepted; it
        // records the range it was given.
        const bool accepted = GraphCursor::Zoom(g, c.zoom, [&](const GraphCursor::ScrollRange &r) {
            applied = true;
            got = r;
            // A change handler moving the view is overruled by the fresh zoom's view.
            GraphCursor::ScrollTo(g, 3);
        });
        SCOPED_TRACE(testing::Message() << c.points << " points, zoom " << c.zoom);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(applied, c.accepted);
        if (!c.accepted) {
            // A refused zoom leaves the graph at zoom 1, the value of a fresh graph.
            EXPECT_EQ(g.Zoom(), 1);
            continue;
        }
        EXPECT_EQ(g.Zoom(), c.zoom);
        EXPECT_EQ(got.visible, c.range.visible);
        EXPECT_EQ(got.max, c.range.max);
        EXPECT_EQ(got.largeChange, c.range.largeChange);
        // Each accepted zoom here starts both the scroll value and the view at the first point.
        EXPECT_EQ(got.value, 0);
        EXPECT_EQ(g.MinX(), 0);
        EXPECT_EQ(g.MaxX(), c.maxX);
    }
}

TEST(GraphZoom, ScrollingShowsOnePointMoreThanTheFreshZoom)
{
    uclVyxGraph g;
    g.AddSample("S");
    // 100 points 2 s apart, so point i lies at 2i seconds.
    fillPoints(g, 100, 2);
    ASSERT_TRUE(GraphCursor::Zoom(g, 10, nullptr));
    // ScrollTo(5) shows points 5 to 15, that is 10 to 30 s: eleven points, where the fresh zoom 10
    // showed ten.
    GraphCursor::ScrollTo(g, 5);
    EXPECT_EQ(g.MinX(), 10);
    EXPECT_EQ(g.MaxX(), 30);
    // Scroll position 89, the scroll maximum for zoom 10, shows points 89 to 99, ending on the
    // last point at 198 s.
    GraphCursor::ScrollTo(g, 89);
    EXPECT_EQ(g.MinX(), 178);
    EXPECT_EQ(g.MaxX(), 198);
}

TEST(GraphCursorView, TheCursorStaysInTheScrolledView)
{
    struct Case
    {
        double cursor;
        float minX, maxX;
        double after;
    };
    // 100 points 1 s apart; the last one reaches past a view starting beyond the points.
    for (const Case c : {Case{10, 50, 60, 50}, Case{80, 50, 60, 60}, Case{55, 50, 60, 55}, Case{80, 50.5f, 60.5f, 60}, Case{10, 50.5f, 60.5f, 50},
                         Case{10, 200, 300, 99}}) {
        uclVyxGraph g;
        g.AddSample("S");
        fillPoints(g, 100);
        g.setMinX(c.minX);
        g.setMaxX(c.maxX);
        g.view().CursorIndex = c.cursor;
        // A cursor outside the view is pulled to an edge point. In the 50 to 60 view, 10 becomes
        // 50 and 80 becomes 60, and with the view shifted by 0.5 s the same points 50 and 60 are
        // chosen. The clamped index is written back to the model and also returned in place.index.
        const GraphCursor::Place place = GraphCursor::DrawCursor(g, fixedReadout);
        EXPECT_EQ(g.view().CursorIndex, c.after) << c.cursor << " in " << c.minX << " to " << c.maxX;
        EXPECT_EQ(place.index, int32_t(c.after));
    }
}

TEST(GraphReadout, NamesEveryShownSeriesWithItsValue)
{
    PictureGraph p;
    p.g.AddSample("CO", 0, "##0.0");
    p.g.AddSample("O2", 0, "");
    p.g.AddSample("H2S", 0, "#0");
    fillPoints(p.g, 11);
    for (int i = 0; i < 11; ++i) {
        p.g.setValueY(0, i, 12.34f);
        p.g.setValueY(1, i, i == 5 ? uclVyxGraph::MissingValue : 20.9f);
        p.g.setValueY(2, i, 3);
    }
    p.g.setSampleVisible(2, false);
    p.refresh();
    p.g.view().CursorIndex = 5;
    const GraphCursor::Place place = GraphCursor::DrawCursor(p.g, fixedReadout);
    // Hidden series 2 gets no line. O2's empty format prints as ##0.0, which is also what FormatY
    // reports for it, and its missing value at point 5 prints as dashes. Each line, the time stamp
    // first, ends in CR LF.
    EXPECT_EQ(place.text, "[03/14 12:00:05]\r\nCO : 12.3\r\nO2 : -----\r\n");
    EXPECT_EQ(p.g.FormatY(1), "##0.0");
    EXPECT_EQ(p.g.FormatY(2), "#0");
    p.g.view().CursorIndex = 6;
    EXPECT_EQ(GraphCursor::DrawCursor(p.g, fixedReadout).text, "[03/14 12:00:06]\r\nCO : 12.3\r\nO2 : 20.9\r\n");
}

TEST(GraphReadout, SitsOnTheLowestCurveBesideTheCursor)
{
    PictureGraph p;
    p.g.AddSample("A", 0, "##0.0", 100, "", 1);
    p.g.AddSample("B", 0, "##0.0", 100, "", 1);
    fillPoints(p.g, 11);
    for (int i = 0; i < 11; ++i) {
        p.g.setValueY(0, i, float(40 + i));
        p.g.setValueY(1, i, float(10 + i));
    }
    p.refresh();
    const auto &v = p.g.view();
    struct Case
    {
        int cursor;
        double offset;
        bool right;
    };
    // The middle of 0 to 10 s is point 5: the readout is right of it there, left one further.
    for (const Case c : {Case{5, 0, true}, Case{6, 0, false}, Case{0, -3, true}, Case{10, 4, false}}) {
        // Series B (10 + i) is the lower curve at every point, so the readout top is B's y at the
        // cursor less the 300 high readout. Each ReadoutOffset step moves it 15: offset −3 lifts
        // it by 45 and offset 4 lowers it by 60.
        p.g.view().CursorIndex = c.cursor;
        p.g.view().ReadoutOffset = c.offset;
        const GraphCursor::Place place = GraphCursor::DrawCursor(p.g, fixedReadout);
        const double x = p.g.xPos(float(c.cursor));
        EXPECT_FLOAT_EQ(place.lineX, x);
        // The cursor line stops 15 short of the plot's top and bottom.
        EXPECT_EQ(place.lineTop, v.PlotTop + 15);
        EXPECT_EQ(place.lineBottom, double(v.PlotTop) + v.PlotHeight - 15);
        EXPECT_FLOAT_EQ(place.readoutLeft, c.right ? x + 30 : x - 600 - 30) << c.cursor;
        EXPECT_FLOAT_EQ(place.readoutTop, c.offset * 15 + p.g.yPos(float(10 + c.cursor), 1) - 300) << c.cursor;
    }
    // A curve below the plot holds the readout at the plot's bottom.
    p.g.setValueY(0, 3, -50);
    // At point 3, A's −50 is now below B's 13 and below the plot's Y range.
    p.g.view().CursorIndex = 3;
    p.g.view().ReadoutOffset = 0;
    EXPECT_FLOAT_EQ(GraphCursor::DrawCursor(p.g, fixedReadout).readoutTop, double(v.PlotTop) + v.PlotHeight - 300);
}

TEST(GraphSearchEvent, FindsTheNearestLabelledMarker)
{
    uclVyxGraph g;
    g.AddSample("A");
    g.AddSample("B");
    fillPoints(g, 61, 60); // 0 to 3600 s
    g.setMaxX(3600);
    g.setEventX(0, 0, at(1000));
    g.setEventFlag(0, 0, "ALARM");
    g.setEventX(0, 1, at(1020)); // no label
    g.setEventX(0, 2, at(2000));
    g.setEventFlag(0, 2, "A");
    g.setEventX(1, 0, at(2000));
    g.setEventFlag(1, 0, "B");
    g.setEventCount(0, 3);
    g.setEventCount(1, 1);
    // Marker rows are set directly, 300 for series 0 and 400 for series 1, with no drawing pass.
    g.events(0).MarkerY = 300;
    g.events(1).MarkerY = 400;

    struct Case
    {
        double x;
        int32_t y;
        QString name;
        double seconds;
    };
    // A marker is found up to 89 left or right of its x but not at 90, and down to 179 below its
    // row but not at 180. The unlabelled marker at 1020 is passed over for ALARM, 20 away. Where
    // both series have a marker at 2000, x 2010 finds series 1's B, while 2010.5 finds series 0's
    // A. A miss gives an empty name and RunTime::dateZero().
    const Case cases[] = {
        {1089, 300, "ALARM", 1000}, {1090, 300, "", 0},   {911, 479, "ALARM", 1000}, {1000, 480, "", 0},
        {1020, 300, "ALARM", 1000}, {3700, 300, "", 0},   {2010, 390, "B", 2000},    {2010.5, 390, "A", 2000},
    };
    for (const Case &c : cases) {
        const GraphCursor::FoundEvent f = GraphCursor::SearchEvent(g, c.x, c.y);
        EXPECT_EQ(f.name, c.name) << c.x << ", " << c.y;
        EXPECT_EQ(f.date, c.name.isEmpty() ? RunTime::dateZero() : at(c.seconds)) << c.x << ", " << c.y;
    }
}

TEST(GraphCoordinates, ZeroScalesGiveTheMinimum)
{
    uclVyxGraph g;
    g.AddSample("S");
    g.setMinX(7);
    g.setMinY(3);
    // Without a drawing pass the scales are zero, so any position converts to MinX or MinY.
    EXPECT_EQ(g.xData(500), 7);
    EXPECT_EQ(g.yData(500), 3);

    PictureGraph p;
    drawnGraph(p, 11);
    // After a drawing pass, xData and yData invert xPos and yPos.
    EXPECT_FLOAT_EQ(p.g.xData(p.g.xPos(4)), 4);
    EXPECT_FLOAT_EQ(p.g.yData(p.g.yPos(2.5f)), 2.5f);
}

} // namespace
