#include "DataViewTopRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{

// The page's top row at a grid 10080 twips wide: Table, Graph, Event Only, Condensed.
DataViewTopRow pageRow(const double needed[4], bool table)
{
    DataViewTopRow row;
    row.controls = {{"optBrowse_0", 855, needed[0], 315, true, false},
                    {"optBrowse_1", 975, needed[1], 315, true, false},
                    {"chkEvent", 1370, needed[2], 315, table, true},
                    {"chkOutline", 1455, needed[3], 315, table, true}};
    row.right = 10200;
    row.buttonWidth = 0.12 * 10080;
    row.buttonHeight = 315;
    return row;
}

// The top row keeps the form's places while its captions fit them; a caption wider than its
// control widens it, the controls after it moving right; where the captions shown come closer
// than 120 twips to the buttons, the buttons give up room down to what their captions need,
// then the check boxes, the last first, down to the form's widths; a caption wider than a
// button widens all four alike.
TEST(DataViewTopRow, TheRowGivesEachCaptionItsRoomAsFarAsTheButtonsLeaveIt)
{
    const struct {
        const char *what;
        double needed[4];
        bool table;
        std::array<double, 4> buttonNeeded; // Print, Export, Summary, Return
        std::vector<double> lefts;          // of the four controls
        std::vector<double> widths;
        std::array<double, 4> buttons; // the buttons' widths
    } cases[] = {
        {"the form's font",
         {810, 885, 1260, 1305},
         true,
         {645, 735, 840, 720},
         {120, 1095, 2190, 3680},
         {855, 975, 1370, 1455},
         {1209.6, 1209.6, 1209.6, 1209.6}},
        {"wider options in the graph view",
         {1050, 1155, 1755, 1785},
         false,
         {900, 975, 1170, 975},
         {120, 1290, 2565, 4055},
         {1050, 1155, 1370, 1455},
         {1209.6, 1209.6, 1209.6, 1209.6}},
        {"a caption wider than the buttons widens them all",
         {810, 885, 1260, 1305},
         false,
         {900, 975, 1320, 975},
         {120, 1095, 2190, 3680},
         {855, 975, 1370, 1455},
         {1320, 1320, 1320, 1320}},
        // Event Only's and Condensed's captions end at 4440 + 1785 = 6225, the buttons' left
        // 10200 - 240 - 4 x 1209.6 = 5121.6: the buttons give up all their 998.4 beyond their
        // captions, then Condensed the 225 still missing.
        {"a crowded row: the buttons give up room",
         {1050, 1155, 1755, 1785},
         true,
         {780, 930, 1170, 960},
         {120, 1290, 2565, 4440},
         {1050, 1155, 1755, 1560},
         {780, 930, 1170, 960}},
        // Beyond what the buttons can give, Condensed gives up down to its form's width (750),
        // then Event Only the 225 still missing.
        {"a crowded row: then the check boxes",
         {1050, 1155, 1905, 2205},
         true,
         {900, 975, 1170, 975},
         {120, 1290, 2565, 4365},
         {1050, 1155, 1680, 1455},
         {900, 975, 1170, 975}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DataViewTopRow row = pageRow(c.needed, c.table);
        row.buttonNeeded = c.buttonNeeded;
        PageLayout L;
        row.place(L);
        const char *names[] = {"optBrowse_0", "optBrowse_1", "chkEvent", "chkOutline"};
        for (size_t k = 0; k < 4; ++k) {
            const TwipsRect r = L.rects.value(names[k]);
            if (c.lefts[k] > 0) {
                EXPECT_DOUBLE_EQ(r.left, c.lefts[k]) << names[k];
            }
            if (c.widths[k] > 0) {
                EXPECT_DOUBLE_EQ(r.width, c.widths[k]) << names[k];
            }
            EXPECT_DOUBLE_EQ(r.top, 240) << names[k];
            if (k > 0) {
                EXPECT_DOUBLE_EQ(r.left, L.rects.value(names[k - 1]).right() + 120) << names[k];
            }
        }
        const TwipsRect print = L.rects.value("cmdBrowse_0");
        const TwipsRect exportButton = L.rects.value("cmdBrowse_2");
        const TwipsRect summary = L.rects.value("cmdBrowse_3");
        const TwipsRect back = L.rects.value("cmdBrowse_4");
        EXPECT_DOUBLE_EQ(back.right(), 10200);
        EXPECT_DOUBLE_EQ(summary.right() + 240, back.left);
        EXPECT_DOUBLE_EQ(exportButton.right(), summary.left);
        EXPECT_DOUBLE_EQ(print.right(), exportButton.left);
        const TwipsRect buttons[] = {print, exportButton, summary, back};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_GE(buttons[k].width, c.buttonNeeded[k]) << k;
            if (c.buttons[k] > 0) {
                EXPECT_NEAR(buttons[k].width, c.buttons[k], 1e-9) << k;
            }
        }
        // The last caption shown ends 120 twips or more before the buttons.
        const TwipsRect last = L.rects.value(c.table ? "chkOutline" : "optBrowse_1");
        EXPECT_LE(last.left + std::min(last.width, c.needed[c.table ? 3 : 1]) + 120, print.left + 1e-9);
    }
}

// Where the captions reach the buttons even with the buttons and check boxes given up as far as
// they go (DejaVu Sans 14 pt bold showed "Event (" and "C" under the Print button), the check
// boxes stand on a second line under the options, each as wide as its caption needs, and the
// row grows by that line; the buttons keep their widths where the options leave them room. A
// row without a check box shown, or one whose captions fit, stays on one line.
TEST(DataViewTopRow, TheCheckBoxesMoveToASecondLineWhereTheRowCannotHoldThem)
{
    const double needed[4] = {1305, 1455, 2100, 2205};
    DataViewTopRow row = pageRow(needed, true);
    row.buttonNeeded = {900, 1275, 1650, 1275};
    ASSERT_TRUE(row.wraps());
    EXPECT_DOUBLE_EQ(row.grows(), 615 + 315 - (240 + 315));
    PageLayout L;
    row.place(L);
    EXPECT_EQ(L.rects.value("optBrowse_0"), (TwipsRect{120, 240, 1305, 315}));
    EXPECT_EQ(L.rects.value("optBrowse_1"), (TwipsRect{1545, 240, 1455, 315}));
    EXPECT_EQ(L.rects.value("chkEvent"), (TwipsRect{120, 615, 2100, 315}));
    EXPECT_EQ(L.rects.value("chkOutline"), (TwipsRect{2340, 615, 2205, 315}));
    EXPECT_EQ(L.rects.value("cmdBrowse_4"), (TwipsRect{8550, 240, 1650, 315}));
    EXPECT_EQ(L.rects.value("cmdBrowse_3"), (TwipsRect{6660, 240, 1650, 315}));
    EXPECT_EQ(L.rects.value("cmdBrowse_2"), (TwipsRect{5010, 240, 1650, 315}));
    EXPECT_EQ(L.rects.value("cmdBrowse_0"), (TwipsRect{3360, 240, 1650, 315}));

    // The graph view hides the check boxes: nothing to wrap.
    DataViewTopRow graph = pageRow(needed, false);
    graph.buttonNeeded = row.buttonNeeded;
    EXPECT_FALSE(graph.wraps());
    EXPECT_DOUBLE_EQ(graph.grows(), 0);
    // The form's font.
    const double form[4] = {810, 885, 1260, 1305};
    EXPECT_DOUBLE_EQ(pageRow(form, true).grows(), 0);
}

} // namespace
