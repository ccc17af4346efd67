/*
 * Checks the trend search window's page layout, a function from client size, view, summary flag
 * and unit tags to a PageLayout of named rectangles, column widths and visibility flags. The first
 * tests feed inputs through IntermittenceLayout and compare the maps it returns. The shot tests
 * then build the registered trend search screens and require each named child to sit exactly where
 * that same function puts it. They also require the graph's gas captions to stop short of the
 * neighbouring box, as on the main window.
 */
#include "IntermittenceLayout.h"
#include "PageLayoutChecks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Builds an input from only the client size and the two view flags, so unitTag and irTag keep
// their defaults.
IntermittenceLayoutInput input(double sw, double sh, bool graph, bool summary)
{
    IntermittenceLayoutInput in;
    in.SW = sw;
    in.SH = sh;
    in.graphChosen = graph;
    in.summaryShown = summary;
    return in;
}

TEST(IntermittenceLayout, At12000By8000)
{
    struct Case
    {
        bool summary;
        std::initializer_list<Rect> rects;
    };
    // W is the frame width, and the gas boxes' left edges fall on sevenths of it.
    const double W = 10320;
    // The summary case lists only what moves. The summary takes 0.3 × 7820 = 2346 twips, and the
    // table then starts at 612 + 2346 + 120 = 3078. Its height shrinks by 2466 (6503 to 4037), so
    // its bottom stays at 7115.
    const Case cases[] = {
        {false,
         {{"fraMenu", 0, 120, 10320, 7820},
          {"optBrowse_0", 120, 240, 1092, 252},
          {"optBrowse_1", 1332, 240, 972, 252},
          {"chkEvent", 2424, 240, 1575, 252},
          {"vfgBrowse", 120, 612, 10080, 6503},
          {"vyxGraph", 120, 612, 10080, 6128},
          {"chkBrowse_0", W / 7, 6860, 1635, 252},
          {"chkBrowse_5", 6 * W / 7, 6860, 1635, 252},
          {"lblTitle_1", 120, 6860, 444, 204},
          {"cmbBrowse", 120, 7184, 615, 300},
          {"fraUnit", 855, 7184, 3495, 585},
          {"fraIr", 5 * W / 7, 7184, 2775, 585},
          {"chkBrowse_6", 3 * W / 7, 7112, 1635, 252},
          {"chkBrowse_7", 4 * W / 7, 7112, 1635, 252},
          {"fraAlarmCAT", 120, 7184, 2655, 585},
          {"cmdBrowse_0", 5121.6, 240, 1209.6, 252},
          {"cmdBrowse_2", 6331.2, 240, 1209.6, 252},
          {"cmdBrowse_3", 7540.8, 240, 1209.6, 252},
          {"cmdBrowse_4", 8990.4, 240, 1209.6, 252}}},
        {true,
         {{"vfgSummary", 120, 612, 10080, 2346},
          {"vfgBrowse", 120, 3078, 10080, 4037},
          {"vyxGraph", 120, 3078, 10080, 3662},
          {"chkBrowse_0", W / 7, 6860, 1635, 252},
          {"cmdBrowse_0", 5121.6, 240, 1209.6, 252},
          {"cmdBrowse_4", 8990.4, 240, 1209.6, 252}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.summary ? "summary shown" : "summary hidden");
        // Both views must give the same rectangles, because the table and the graph are placed
        // whichever is chosen.
        for (const bool graph : {false, true}) {
            const PageLayout L = IntermittenceLayout(input(12000, 8000, graph, c.summary));
            expectRects(L, c.rects);
            // The eight column widths add up to 706 + 1915 + 6 × 1243 = 10079, one twip short of
            // the table's 10080 width.
            EXPECT_EQ(widthsOf(L, "vfgBrowse", 8), (std::vector<int>{706, 1915, 1243, 1243, 1243, 1243, 1243, 1243}));
            if (c.summary)
                EXPECT_EQ(widthsOf(L, "vfgSummary", 7),
                          (std::vector<int>{2621, 1243, 1243, 1243, 1243, 1243, -1})); // the last one kept
            else
                EXPECT_FALSE(L.rects.contains("vfgSummary") || L.widths.contains("vfgSummary"));
        }
    }
}

TEST(IntermittenceLayout, HidingTheSummaryGivesItsPlaceToTheTableAndTheGraph)
{
    const PageLayout shown = IntermittenceLayout(input(14000, 9000, false, true));
    const PageLayout hidden = IntermittenceLayout(input(14000, 9000, false, false));
    // The summary's share is 30% of the frame height plus its 120-twip gap. Hiding it raises the
    // top of the table and graph by that much.
    const double freed = 0.3 * shown.rects["fraMenu"].height + 120;
    for (const char *name : {"vfgBrowse", "vyxGraph"}) {
        SCOPED_TRACE(name);
        EXPECT_DOUBLE_EQ(shown.rects[name].top - hidden.rects[name].top, freed);
        EXPECT_DOUBLE_EQ(hidden.rects[name].height - shown.rects[name].height, freed);
        // Only the top moves: the bottom edge is the same with or without the summary.
        EXPECT_DOUBLE_EQ(hidden.rects[name].bottom(), shown.rects[name].bottom());
    }
}

TEST(IntermittenceLayout, AtTheSmallestWindowEverySizeIsPositiveAndTheColumnsFillTheTable)
{
    for (const bool summary : {false, true}) {
        // The window is shrunk to its minimum and the graph view is used, with and without the
        // summary.
        SCOPED_TRACE(summary);
        // The inner size of the smallest outer window, borders and title taken off.
        const PageLayout L = IntermittenceLayout(input(IntermittenceMinimum::Width - 120,
                                                       IntermittenceMinimum::Height - 420, true, summary));
        for (auto it = L.rects.begin(); it != L.rects.end(); ++it) {
            EXPECT_GT(it.value().width, 0) << it.key().toStdString();
            EXPECT_GT(it.value().height, 0) << it.key().toStdString();
        }
        const std::vector<int> cols = widthsOf(L, "vfgBrowse", 8);
        // Column widths are whole twips, so their sum may differ from the table width by a few
        // twips of rounding.
        EXPECT_NEAR(std::accumulate(cols.begin(), cols.end(), 0), L.rects["vfgBrowse"].width, 4);
        // The buttons end at the table's right edge, the gap only before "Return".
        EXPECT_DOUBLE_EQ(L.rects["cmdBrowse_4"].right(), L.rects["vfgBrowse"].right());
        // Only "Return" is set 240 twips apart; the other buttons touch their neighbours.
        EXPECT_DOUBLE_EQ(L.rects["cmdBrowse_3"].right() + 240, L.rects["cmdBrowse_4"].left);
        EXPECT_DOUBLE_EQ(L.rects["cmdBrowse_2"].right(), L.rects["cmdBrowse_3"].left);
        EXPECT_DOUBLE_EQ(L.rects["cmdBrowse_0"].right(), L.rects["cmdBrowse_2"].left);
    }
}

TEST(IntermittenceLayout, ViewDecidesWhatShowsAndTheUnitFramesFollowTheirTags)
{
    struct Case
    {
        bool graph;
        const char *unitTag;
        const char *irTag;
        // -1: not named by the layout (keeps its visibility)
        int gasBoxes, zoom, unit, ir, alarmUnit;
    };
    // In the Table view every gas box, the zoom controls and both unit frames are hidden, and only
    // the alarm unit frame shows. In the Graph view the gas boxes are left alone. A tag reading
    // true or false in any letter case shows or hides its frame; other text such as "" or "yes"
    // leaves that frame's visibility alone.
    const Case cases[] = {
        {false, "True", "True", 0, 0, 0, 0, 1},
        {true, "True", "false", -1, 1, 1, 0, 0},
        {true, "FALSE", "TRUE", -1, 1, 0, 1, 0},
        {true, "", "yes", -1, 1, -1, -1, 0},
    };
    // Gives 1 or 0 for a name the layout sets, and -1 for a name it leaves out of the visible map.
    auto state = [](const PageLayout &L, const QString &name) {
        return L.visible.contains(name) ? int(L.visible.value(name)) : -1;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.graph << " " << c.unitTag << " " << c.irTag);
        IntermittenceLayoutInput in = input(12000, 8000, c.graph, false);
        in.unitTag = QString::fromLatin1(c.unitTag);
        in.irTag = QString::fromLatin1(c.irTag);
        const PageLayout L = IntermittenceLayout(in);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(state(L, QStringLiteral("chkBrowse_%1").arg(i)), c.gasBoxes) << i;
        EXPECT_EQ(state(L, "lblTitle_1"), c.zoom);
        EXPECT_EQ(state(L, "cmbBrowse"), c.zoom);
        EXPECT_EQ(state(L, "fraUnit"), c.unit);
        EXPECT_EQ(state(L, "fraIr"), c.ir);
        EXPECT_EQ(state(L, "fraAlarmCAT"), c.alarmUnit);
    }
}

} // namespace

#include "FittedCheckBox.h"
#include "InkRight.h"
#include "MainWindowShots.h"
#include "ShotRegistry.h"
#include "TrendSearchShots.h"
#include "TwipsApplier.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>

namespace {

// Each registered trend search shot at 13500 × 9000 twips must place every control the layout
// names exactly at the computed rectangle.
TEST(TrendSearchShots, EachShotIsTheLayoutOfItsViewAndSummary)
{
    ShotRegistry registry;
    registerTrendSearchShots(registry);
    struct Case
    {
        const char *name;
        bool graph;
        bool summary;
    };
    const Case cases[] = {{"trend-search", false, false},
                          {"trend-search-graph", true, false},
                          {"trend-search-summary", false, true},
                          {"trend-search-graph-summary", true, true}};
    ShotContext context;
    context.width = 13500;
    context.height = 9000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> shot = registry.make(c.name, context);
        ASSERT_TRUE(shot);
        const PageLayout L = IntermittenceLayout(input(13500, 9000, c.graph, c.summary));
        for (auto it = L.rects.cbegin(); it != L.rects.cend(); ++it) {
            const QWidget *w = shot->findChild<QWidget *>(it.key());
            // Every name in the layout has to exist as a child widget of the shot, or the
            // comparison stops.
            ASSERT_TRUE(w) << it.key().toStdString();
            EXPECT_EQ(TwipsApplier::placed(w), it.value()) << it.key().toStdString();
        }
    }
}

} // namespace

namespace {

// On the trend search window's graph, as on the main window's Data View page, a gas caption
// that would run into the next gas box, which overlaps its own, is drawn condensed to end a
// few pixels before that box: at the windows' first size "CH4(100%LEL)" and "OXY(25.0vol%)"
// are wider than the room up to the next box.
TEST(TrendSearchShots, TheGasCaptionsEndBeforeTheNextBoxAsOnTheMainWindow)
{
    ShotRegistry registry;
    registerMainWindowShots(registry);
    registerTrendSearchShots(registry);
    const ShotContext context;
    // The main window's Data View shot is checked beside the two trend search graph shots, so the
    // three must fit captions the same way.
    for (const char *name : {"data-view-alarm-trend-graph", "trend-search-graph", "trend-search-graph-summary"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> shot = registry.make(QLatin1String(name), context);
        ASSERT_TRUE(shot);
        shot->show();
        // The client size is set after show() and events are processed, so the captions are
        // measured and fitted at the real size before they are checked.
        TwipsApplier::setClientSize(shot.get(), context.width, context.height);
        QApplication::processEvents();
        int condensed = 0;
        // Only boxes 0 to 4 are checked, each one against the box after it.
        for (int k = 0; k < 5; ++k) {
            auto *box = shot->findChild<QCheckBox *>(QStringLiteral("chkBrowse_%1").arg(k));
            auto *next = shot->findChild<QCheckBox *>(QStringLiteral("chkBrowse_%1").arg(k + 1));
            ASSERT_TRUE(box != nullptr && next != nullptr);
            // A pair with a hidden box is skipped, because a hidden neighbour cannot be run into.
            if (box->isHidden() || next->isHidden())
                continue;
            SCOPED_TRACE(box->text().toStdString());
            // The inked right edge of each caption must end at least 5 pixels left of the next
            // box.
            EXPECT_LE(box->x() + inkRight(*box), next->x() - 5)
                << "the caption runs into " << next->text().toStdString();
            const auto *fitted = qobject_cast<const FittedCheckBox *>(box);
            ASSERT_NE(fitted, nullptr);
            // A stretch below 100 means the caption was drawn condensed; at least two such
            // captions are required.
            condensed += fitted->stretch() < 100 ? 1 : 0;
        }
        EXPECT_GE(condensed, 2);
    }
}

} // namespace
