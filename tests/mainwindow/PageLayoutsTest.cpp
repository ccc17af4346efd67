#include "DataLayout.h"
#include "DataViewLayout.h"
#include "DownloadLayout.h"
#include "FormControls.h"
#include "InstrumentInformationLayout.h"
#include "LastCalibrationLayout.h"
#include "PageLayoutChecks.h"
#include "SetLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

TEST(DownloadLayout, At10320By7680)
{
    DownloadLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    in.titleHeight = 225;
    const PageLayout L = DownloadLayout(in);
    expectRects(L, {{"fraDown_0", 120, 240, 6192, 612},
                    {"shpStatus_0", 120, 240, 200, 200},
                    {"shpStatus_1", 1548, 240, 200, 200},
                    {"shpStatus_2", 3096, 240, 200, 200},
                    {"shpStatus_3", 4644, 240, 200, 200},
                    {"lblStatus_0", 380, 240, 1092, 252},
                    {"lblStatus_1", 1808, 240, 852, 252},
                    {"lblStatus_8", 3356, 240, 852, 252},
                    {"lblStatus_9", 4904, 240, 852, 252},
                    {"lblTitle_0", 120, 912, 1500, 225},
                    {"rtbLog", 120, 1257, 6192, 4224},
                    {"fraDown_3", 120, 5601, 6192, 1959},
                    {"fraDown_1", 6372, 240, 3888, 852},
                    {"chkAutoLoad_0", 120, 240, 3648, 170.4},
                    {"chkAutoLoad_1", 120, 470.4, 3648, 170.4},
                    {"fraDown_2", 6372, 1092, 3888, 6468},
                    {"cmdDown_0", 120, 240, 3648, 618.67},
                    {"cmdDown_6", 120, 4672, 3648, 618.67},
                    {"CmdInportDat", 120, 5410.67, 3648, 618.67},
                    {"fraDown3Ceneter", 568.5, 252, 5055, 975}});
    for (const char *hidden : {"picOptionToHalvo", "cmdDown_5", "cmdDown_6"})
        EXPECT_EQ(L.visible.value(hidden, true), false) << hidden;
    EXPECT_FALSE(L.visible.contains("CmdInportDat")); // shown or not by the debug switch only
}

TEST(DownloadLayout, TallTitleMovesTheBoxAndShrinksTheIdentityGroupNeverBelowZero)
{
    DownloadLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    in.titleHeight = 525;
    const PageLayout L = DownloadLayout(in);
    EXPECT_DOUBLE_EQ(L.rects["rtbLog"].top, 1557);
    EXPECT_DOUBLE_EQ(L.rects["fraDown_3"].height, 1659);
    // A title font so large that the identity group would be negative: clamped, and its
    // centred labels chain on the clamped size.
    in.titleHeight = 3000;
    const PageLayout huge = DownloadLayout(in);
    EXPECT_EQ(huge.rects["fraDown_3"].height, 0);
    EXPECT_DOUBLE_EQ(huge.rects["fraDown3Ceneter"].top, -975.0 / 2 - 240);
}

// The form's place of each control named, in twips.
TwipsRect formPlace(const char *name)
{
    for (const FormControl &c : MainFormControls())
        if (QLatin1String(c.name) == QLatin1String(name))
            return c.form;
    ADD_FAILURE() << "no form control " << name;
    return {};
}

// The instrument's captions take the width they need at the program font, their value boxes
// standing right of the widest with a gap between, in a panel that widens as far as the group
// allows and stays centred in it; a caption with less room than it needs is given the room
// there is, which its label fills condensed. Captions that fit keep the form's places.
TEST(DownloadLayout, TheInstrumentCaptionsTakeTheWidthTheyNeedAsFarAsTheGroupAllows)
{
    const struct
    {
        const char *what;
        double W;
        double needed[3];
        double boxLeft;   // of lblStatus_5..7
        double width;     // of fraDown3Ceneter
        double shown[3];  // the captions' widths
    } cases[] = {
        {"the form's font", 10320, {2040, 2100, 1920}, 2640, 5055, {2040, 2100, 1920}},
        {"a little wider, in the room the form leaves", 10320, {2200, 2280, 2100}, 2640, 5055, {2200, 2280, 2100}},
        {"wider: the boxes move right", 12000, {3225, 3330, 2985}, 3690, 6105, {3225, 3330, 2985}},
        {"wider than the group allows", 10320, {3225, 3330, 2985}, 3537, 5952, {3177, 3177, 2985}},
        {"a narrow page keeps the form's panel", 8000, {3225, 3330, 2985}, 2640, 5055, {2280, 2280, 2160}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DownloadLayoutInput in;
        in.W = c.W;
        in.H = 7680;
        std::copy(std::begin(c.needed), std::end(c.needed), in.identityCaptionWidth);
        const PageLayout L = DownloadLayout(in);
        const TwipsRect group = L.rects.value("fraDown_3");
        const TwipsRect panel = L.rects.value("fraDown3Ceneter");
        EXPECT_DOUBLE_EQ(panel.width, c.width);
        EXPECT_DOUBLE_EQ(panel.left, (group.width - panel.width) / 2);
        for (int k = 0; k < 3; ++k) {
            const char *captionName[] = {"lblStatus_2", "lblStatus_3", "lblStatus_4"};
            const char *boxName[] = {"lblStatus_5", "lblStatus_6", "lblStatus_7"};
            SCOPED_TRACE(captionName[k]);
            const TwipsRect caption = L.rects.value(captionName[k]);
            const TwipsRect box = L.rects.value(boxName[k]);
            const TwipsRect formCaption = formPlace(captionName[k]);
            const TwipsRect formBox = formPlace(boxName[k]);
            EXPECT_EQ(caption.left, formCaption.left);
            EXPECT_EQ(caption.top, formCaption.top);
            EXPECT_DOUBLE_EQ(caption.width, c.shown[k]);
            EXPECT_EQ(TwipsRect({c.boxLeft, formBox.top, formBox.width, formBox.height}), box);
            EXPECT_LE(caption.right() + DownloadIdentityRows::Gap, box.left);
            EXPECT_LE(box.right(), panel.width);
        }
    }
}

// At a program font whose line is taller than the form's, what stands under the page's and its
// frames' captions moves down by as much, their captions, check boxes and the instrument's
// rows grow by as much, and the frames grow to hold them; what stands under the frames follows
// them.
TEST(DownloadLayout, ATallerLineMovesTheFramesContentsClearOfTheirCaptions)
{
    DownloadLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    const PageLayout form = DownloadLayout(in);
    for (const double taller : {0.0, -60.0, 60.0, 120.0}) {
        SCOPED_TRACE(taller);
        in.lineTaller = taller;
        const PageLayout L = DownloadLayout(in);
        const double t = std::max(0.0, taller);
        expectRects(L, {{"fraDown_0", 120, 240 + t, 6192, 612 + 2 * t},
                        {"shpStatus_0", 120, 240 + t, 200, 200},
                        {"shpStatus_3", 4644, 240 + t, 200, 200},
                        {"lblStatus_0", 380, 240 + t, 1092, 252 + t},
                        {"lblStatus_9", 4904, 240 + t, 852, 252 + t},
                        {"lblTitle_0", 120, 912 + 3 * t, 1500, 225},
                        {"fraDown_1", 6372, 240 + t, 3888, 852 + 3 * t},
                        {"chkAutoLoad_0", 120, 240 + t, 3648, 170.4 + t},
                        {"chkAutoLoad_1", 120, 470.4 + 2 * t, 3648, 170.4 + t},
                        {"fraDown_2", 6372, 1092 + 4 * t, 3888, 6468 - 4 * t},
                        {"cmdDown_0", 120, 240 + t, 3648, (6468 - 4 * t - 900) / 9},
                        {"lblStatus_5", 2640, 180, 2175, 255 + t},
                        {"lblStatus_6", 2640, 420 + t, 2175, 255 + t},
                        {"lblStatus_7", 2640, 660 + 2 * t, 2175, 255 + t}});
        // The Instrument group under the log box gives up the room, as far as its panel, grown by
        // the three rows, stays under the group's caption; the log box gives up the rest.
        EXPECT_DOUBLE_EQ(L.rects["rtbLog"].top, form.rects["rtbLog"].top + 3 * t);
        EXPECT_GE(L.rects["fraDown_3"].height, L.rects["fraDown3Ceneter"].bottom() + 120 - 1e-6);
        EXPECT_DOUBLE_EQ(L.rects["fraDown3Ceneter"].height, 975 + 3 * t);
        EXPECT_GE(L.rects["fraDown3Ceneter"].top, 240 + t);
        EXPECT_DOUBLE_EQ(L.rects["fraDown_3"].bottom(), form.rects["fraDown_3"].bottom());
        // The check boxes stay inside their frame, a line's room apart.
        EXPECT_LE(L.rects["chkAutoLoad_1"].bottom(), L.rects["fraDown_1"].height - 120);
        EXPECT_DOUBLE_EQ(L.rects["chkAutoLoad_1"].top - L.rects["chkAutoLoad_0"].bottom(), 60);
    }
}

// The status captions take the width they need, the lamps after them moving right, as far as
// the strip holds them; the command buttons grow to hold two lines where the widest caption
// does not fit on one, the import button then taking the sixth slot; an instrument caption
// that does not fit even condensed gets the group's whole inside.
TEST(DownloadLayout, CaptionsWiderThanTheFormsRoomTakeTheRoomTheStripTheButtonsAndTheGroupHave)
{
    DownloadLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    in.lineTaller = 120;
    const PageLayout form = DownloadLayout(in);
    in.statusLabelNeeded[0] = 1710;
    in.statusLabelNeeded[1] = 1305;
    in.commandCaptionWidth = 3900;
    in.commandTwoLineHeight = 780;
    in.statusShown[2] = in.statusShown[3] = false;
    const double needed[] = {3225, 3330, 2985};
    std::copy(std::begin(needed), std::end(needed), in.identityCaptionWidth);
    const double condensed[] = {3300, 3300, 2500};
    std::copy(std::begin(condensed), std::end(condensed), in.identityCaptionCondensed);
    const PageLayout L = DownloadLayout(in);
    expectRects(L, {{"lblStatus_0", 380, 360, 1710, 372},
                    {"shpStatus_1", 2210, 360, 200, 200},
                    {"lblStatus_1", 2470, 360, 1305, 372},
                    {"shpStatus_2", 3096, 360, 200, 200},
                    {"cmdDown_0", 120, 360, 3648, 780},
                    {"cmdDown_4", 120, 360 + 4 * 900, 3648, 780},
                    {"CmdInportDat", 120, 360 + 5 * 900, 3648, 780}});
    EXPECT_LE(L.rects["CmdInportDat"].bottom(), L.rects["fraDown_2"].height - 120);
    EXPECT_DOUBLE_EQ(L.rects["fraDown3Ceneter"].width, 6192 - 120);
    EXPECT_DOUBLE_EQ(L.rects["lblStatus_5"].left, 6192 - 120 - 60 - 2175);
    // A strip too narrow for them all: the wider captions give up the excess.
    in.statusShown[2] = in.statusShown[3] = true;
    in.statusLabelNeeded[2] = 1500;
    in.statusLabelNeeded[3] = 1500;
    const PageLayout crowded = DownloadLayout(in);
    EXPECT_LE(crowded.rects["lblStatus_9"].right(), 6192 - 120 + 1e-6);
    for (const char *label : {"lblStatus_0", "lblStatus_1", "lblStatus_8", "lblStatus_9"})
        EXPECT_GE(crowded.rects[label].width, form.rects[label].width) << label;
    // Captions that fit: the form's slots and buttons.
    for (const char *name : {"shpStatus_1", "lblStatus_1", "cmdDown_0", "CmdInportDat"})
        EXPECT_EQ(DownloadLayout(DownloadLayoutInput{10320, 7680}).rects[name],
                  DownloadLayout(DownloadLayoutInput{.W = 10320, .H = 7680, .commandCaptionWidth = 3000}).rects[name])
            << name;
}

// The status group's captions take the width they need at the program font: where the widest
// is wider than the form's panel leaves it, the group widens by as much, at most to a third of
// the page, its panel widening and staying centred in it, the settings grid beside it giving
// up the room, and the value boxes under the captions take the panel's width as the form's do;
// a caption with less room than it needs gets the room there is, which its label fills
// condensed. A caption's line taller than its label makes it taller and moves the rows
// under it down, the panel growing by as much. Captions that fit keep the form's places.
TEST(InstrumentInformationLayout, TheStatusCaptionsTakeTheRoomTheyNeedAsFarAsAThirdOfThePage)
{
    const struct
    {
        const char *what;
        double needed[5];
        double height;   // of each caption's line
        double group;    // fraInst's width
        double panel;    // fraInstCeneter's width
        double shown[5]; // the captions' widths
    } cases[] = {
        {"the form's font", {2085, 2085, 1905, 1320, 600}, 210, 2580, 2415, {2370, 2370, 2370, 2025, 1905}},
        {"a little wider, in the room the form leaves", {2175, 2175, 1995, 1400, 700}, 240, 2580, 2415,
         {2370, 2370, 2370, 2025, 1905}},
        {"wider: the group widens", {2925, 2925, 2655, 1695, 750}, 255, 3405, 3165, {2925, 2925, 2655, 2025, 1905}},
        {"wider than a third of the page", {3285, 3315, 2985, 1920, 840}, 270, 3440, 3200,
         {3080, 3080, 2985, 2025, 1905}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        InstrumentInformationLayoutInput in;
        in.W = 10320;
        in.H = 7680;
        in.instCols = 6;
        in.edition = "EN";
        std::copy(std::begin(c.needed), std::end(c.needed), in.captionWidth);
        std::fill(std::begin(in.captionHeight), std::end(in.captionHeight), c.height);
        const PageLayout L = InstrumentInformationLayout(in);
        const TwipsRect group = L.rects.value("fraInst");
        const TwipsRect panel = L.rects.value("fraInstCeneter");
        const TwipsRect grid = L.rects.value("vfgInst");
        EXPECT_DOUBLE_EQ(group.width, c.group);
        EXPECT_DOUBLE_EQ(panel.width, c.panel);
        EXPECT_DOUBLE_EQ(panel.left, (group.width - panel.width) / 2);
        EXPECT_DOUBLE_EQ(grid.left, group.right() + 120);
        EXPECT_DOUBLE_EQ(grid.right(), 10320 - 120);
        EXPECT_EQ(widthsOf(L, "vfgInst", 6)[1], Twips::roundHalfEven(0.25 * grid.width));
        const double taller = std::max(0.0, c.height - 225);
        EXPECT_DOUBLE_EQ(panel.height, 3015 + 5 * taller);
        for (size_t k = 0; k < 5; ++k) {
            const InstrumentStatusRows::Row &row = InstrumentStatusRows::Rows[k];
            SCOPED_TRACE(row.caption);
            const TwipsRect caption = L.rects.value(row.caption);
            const TwipsRect box = L.rects.value(row.box);
            EXPECT_EQ(caption, (TwipsRect{120, row.captionTop + k * taller, c.shown[k], 225 + taller}));
            EXPECT_EQ(box, (TwipsRect{120, row.boxTop + (k + 1) * taller, std::max(2175.0, panel.width - 240), 255}));
            EXPECT_LE(caption.bottom(), box.top);
            EXPECT_LE(caption.right(), std::max(panel.width, 120 + row.captionWidth));
            if (taller == 0) {
                EXPECT_EQ(caption, formPlace(row.caption));
                EXPECT_EQ(box, formPlace(row.box));
            }
        }
    }

    // A group's caption taller than the centred panel leaves room for: the panel's first caption
    // stands under it, and the group grows down to hold the panel, the sensor grid giving up
    // the room.
    InstrumentInformationLayoutInput tall;
    tall.W = 10320;
    tall.H = 7680;
    std::fill(std::begin(tall.captionHeight), std::end(tall.captionHeight), 330);
    tall.titleHeight = 330;
    const PageLayout T = InstrumentInformationLayout(tall);
    const TwipsRect panel = T.rects.value("fraInstCeneter");
    EXPECT_DOUBLE_EQ(panel.height, 3015 + 5 * 105);
    EXPECT_DOUBLE_EQ(panel.top + T.rects.value("lblInst_0").top, 330);
    const TwipsRect group = T.rects.value("fraInst");
    EXPECT_DOUBLE_EQ(group.height, panel.bottom() + 60);
    EXPECT_DOUBLE_EQ(T.rects.value("vfgInst").height, group.height - 120);
    EXPECT_DOUBLE_EQ(T.rects.value("vfgInstSensor").top, group.bottom() + 120);
    EXPECT_DOUBLE_EQ(T.rects.value("vfgInstSensor").bottom(), 7680 - 240);
}

TEST(InstrumentInformationLayout, At10320By7680AndColumnsByEdition)
{
    InstrumentInformationLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    in.instCols = 6;
    in.sensorCols = 5;
    in.edition = "EN";
    const PageLayout L = InstrumentInformationLayout(in);
    expectRects(L, {{"fraInst", 120, 240, 2580, 3456},
                    {"fraInstCeneter", 82.5, 220.5, 2415, 3015},
                    {"vfgInst", 2820, 360, 7380, 3336},
                    {"vfgInstSensor", 120, 3816, 10080, 3624}});
    EXPECT_EQ(widthsOf(L, "vfgInst", 6), (std::vector<int>{1402, 1845, 886, 886, 886, 100}));
    EXPECT_EQ(widthsOf(L, "vfgInstSensor", 5), (std::vector<int>{2520, 1890, 1890, 1890, 100}));

    const struct
    {
        const char *edition;
        int cols;
        std::vector<int> widths;
    } editions[] = {{"JP", 6, {1402, 1845, 886, 886, 886, 100}},
                    {"EN", 5, {1402, 1845, 886, 886, 100}},
                    {"en", 6, {-1, -1, -1, -1, -1, -1}},
                    {"XX", 6, {-1, -1, -1, -1, -1, -1}},
                    {"EN", 7, {-1, -1, -1, -1, -1, -1, -1}}};
    for (const auto &e : editions) {
        in.edition = e.edition;
        in.instCols = e.cols;
        const PageLayout E = InstrumentInformationLayout(in);
        EXPECT_EQ(widthsOf(E, "vfgInst", e.cols), e.widths) << e.edition << " " << e.cols;
        EXPECT_EQ(widthsOf(E, "vfgInstSensor", 5)[4], 100) << e.edition;
    }
    in.sensorCols = 1;
    EXPECT_EQ(widthsOf(InstrumentInformationLayout(in), "vfgInstSensor", 1), std::vector<int>{100});
    in.sensorCols = 0;
    EXPECT_FALSE(InstrumentInformationLayout(in).widths.contains("vfgInstSensor"));
}

TEST(DataLayout, At10320By7680AndViewDataFollowsTheGrid)
{
    DataLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    in.edition = "EN";
    in.logCols = 2;
    const PageLayout L = DataLayout(in);
    expectRects(L, {{"tvwLog", 120, 240, 3096, 5760},
                    {"fraLog", 120, 6000, 3096, 1560},
                    {"fraLogCenter", 220.5, 292.5, 2655, 975},
                    {"lvwLog", 3336, 240, 6864, 3225.6},
                    {"vfgLog", 3336, 3585.6, 6864, 3225.6},
                    {"cmdDetail", 5043.36, 7051.2, 3294.72, 388.8}});
    // "View Data" starts 60 + 0.24 x G right of the grid's left edge at any size.
    for (double W : {9000.0, 10320.0, 15000.0}) {
        in.W = W;
        const PageLayout R = DataLayout(in);
        const TwipsRect grid = R.rects["vfgLog"];
        EXPECT_NEAR(R.rects["cmdDetail"].left - grid.left, 60 + 0.24 * grid.width, 1e-6) << W;
    }
}

TEST(DataLayout, DetailColumnsByCountAndEdition)
{
    DataLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    // G = 6864.
    const struct
    {
        const char *edition;
        int cols;
        std::vector<int> widths;
    } cases[] = {
        {"EN", 2, {2059, -1}},
        {"EN", 3, {2059, 2402, -1}},
        {"XX", 4, {2059, 1602, 1602, -1}},
        {"EN", 5, {1716, 1201, 1201, 1201, -1}},
        {"en", 5, {1373, 1373, 1373, 1373, -1}},
        // Seven columns: the gas columns share 0.8 x G / 6 in every edition, so the six named
        // columns leave room for the last one.
        {"EN", 7, {1373, 915, 915, 915, 915, 915, -1}},
        {"JP", 7, {1373, 915, 915, 915, 915, 915, -1}},
        {"EN", 6, {-1, -1, -1, -1, -1, -1}},
        {"EN", 1, {-1}},
        {"EN", 8, {-1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto &c : cases) {
        in.edition = c.edition;
        in.logCols = c.cols;
        EXPECT_EQ(widthsOf(DataLayout(in), "vfgLog", c.cols), c.widths) << c.edition << " " << c.cols;
    }
    in.edition = "EN";
    in.logCols = 7;
    const auto w = widthsOf(DataLayout(in), "vfgLog", 6);
    int sum = 0;
    for (int x : w)
        sum += x;
    EXPECT_LT(sum, 6864);
}

DataViewLayoutInput dataView(bool table, bool graph, bool summary)
{
    DataViewLayoutInput in;
    in.W = 10320;
    in.H = 7680;
    in.tableChosen = table;
    in.graphChosen = graph;
    in.summaryShown = summary;
    return in;
}

TEST(DataViewLayout, TableWithoutSummaryAt10320By7680)
{
    DataViewLayoutInput in = dataView(true, false, false);
    in.browseCols = 8;
    const PageLayout L = DataViewLayout(in);
    expectRects(L, {{"optBrowse_0", 120, 240, 855, 315},
                    {"optBrowse_1", 1095, 240, 975, 315},
                    {"chkEvent", 2190, 240, 1370, 315},
                    {"chkOutline", 3680, 240, 1455, 315},
                    {"vfgBrowse", 120, 675, 10080, 6300},
                    {"vyxGraph", 120, 675, 10080, 5925},
                    {"chkBrowse_0", 10320.0 / 7, 6720, 1635, 252},
                    {"chkBrowse_6", 3 * 10320.0 / 7, 6972, 1635, 252},
                    {"lblTitle_1", 120, 6720, 600, 225},
                    {"cmbBrowse", 120, 7065, 735, 315},
                    {"fraUnit", 975, 7065, 3495, 585},
                    {"fraIr", 5 * 10320.0 / 7, 7065, 2775, 585},
                    {"fraAlarmCAT", 120, 7065, 2655, 585},
                    {"cmdBrowse_4", 8990.4, 240, 1209.6, 315},
                    {"cmdBrowse_3", 7540.8, 240, 1209.6, 315},
                    {"cmdBrowse_2", 6331.2, 240, 1209.6, 315},
                    {"cmdBrowse_0", 5121.6, 240, 1209.6, 315}});
    // The table ends the alarm trend frame's height plus 120 above the frame's bottom.
    EXPECT_DOUBLE_EQ(L.rects["vfgBrowse"].bottom(), 7680 - 585 - 120);
    EXPECT_EQ(widthsOf(L, "vfgBrowse", 8), (std::vector<int>{706, 1915, 1243, 1243, 1243, 1243, 1243, 1243}));
    EXPECT_FALSE(L.rects.contains("vfgSummary")); // a hidden summary keeps its place
    EXPECT_FALSE(L.widths.contains("vfgSummary"));
}

TEST(DataViewLayout, VisibilityByViewKindAndTags)
{
    enum View { Table, Graph, SummaryOnly };
    const struct
    {
        View view;
        int kind;
        const char *tag;
        bool browse, graph, zoom, event, alarmUnit;
        int unit; // 1 shown, 0 hidden, -1 unchanged
        bool gasBoxesHidden;
    } cases[] = {
        {Table, 2, "", true, false, false, true, true, 0, true},
        {Table, 1, "TRUE", true, false, false, true, false, 0, true},
        {SummaryOnly, 2, "TRUE", false, false, false, false, true, 0, true},
        {SummaryOnly, 3, "", false, false, false, false, false, 0, true},
        {Graph, 2, "TRUE", false, true, true, false, false, 1, false},
        {Graph, 1, "True", false, true, true, false, false, 1, false},
        {Graph, 1, "false", false, true, true, false, false, 0, false},
        {Graph, 1, "", false, true, true, false, false, -1, false},
        {Graph, 1, "yes", false, true, true, false, false, -1, false},
    };
    for (const auto &c : cases) {
        DataViewLayoutInput in = dataView(c.view == Table, c.view == Graph, c.view == SummaryOnly);
        in.selectedKind = c.kind;
        in.unitTag = c.tag;
        in.irTag = c.tag;
        const PageLayout L = DataViewLayout(in);
        const std::string what = std::to_string(c.view) + "/" + std::to_string(c.kind) + "/" + c.tag;
        EXPECT_EQ(L.visible.value("vfgBrowse"), c.browse) << what;
        EXPECT_EQ(L.visible.value("vyxGraph"), c.graph) << what;
        EXPECT_EQ(L.visible.value("lblTitle_1"), c.zoom) << what;
        EXPECT_EQ(L.visible.value("cmbBrowse"), c.zoom) << what;
        EXPECT_EQ(L.visible.value("chkEvent"), c.event) << what;
        EXPECT_EQ(L.visible.value("chkOutline"), c.event) << what;
        EXPECT_EQ(L.visible.value("fraAlarmCAT"), c.alarmUnit) << what;
        for (const char *frame : {"fraUnit", "fraIr"}) {
            if (c.unit < 0)
                EXPECT_FALSE(L.visible.contains(frame)) << what << " " << frame;
            else
                EXPECT_EQ(L.visible.value(frame), c.unit == 1) << what << " " << frame;
        }
        for (int k = 0; k < 8; ++k) {
            const QString box = QString("chkBrowse_%1").arg(k);
            if (c.gasBoxesHidden)
                EXPECT_EQ(L.visible.value(box, true), false) << what << " " << k;
            else
                EXPECT_FALSE(L.visible.contains(box)) << what << " " << k;
        }
    }
}

TEST(DataViewLayout, SummaryShownSizesAndColumns)
{
    DataViewLayoutInput in = dataView(true, false, true);
    in.summaryCols = 7;
    in.browseCols = 9;
    const PageLayout L = DataViewLayout(in);
    expectRects(L, {{"vfgSummary", 120, 675, 10080, 2304},
                    {"vfgBrowse", 120, 3099, 10080, 3876},
                    {"vyxGraph", 120, 3099, 10080, 3501}});
    // Column 0 a quarter-ish, columns 1 to 5 share 0.74 / 6, the last keeps its width.
    EXPECT_EQ(widthsOf(L, "vfgSummary", 7), (std::vector<int>{2621, 1243, 1243, 1243, 1243, 1243, -1}));
    EXPECT_EQ(widthsOf(L, "vfgBrowse", 9), (std::vector<int>{504, 1613, 706, 1210, 1210, 1210, 1210, 1210, -1}));

    in.summaryCols = 1; // column 0 even when it is the only one
    EXPECT_EQ(widthsOf(DataViewLayout(in), "vfgSummary", 1), std::vector<int>{2621});
    in.summaryCols = 0;
    EXPECT_FALSE(DataViewLayout(in).widths.contains("vfgSummary"));
}

TEST(DataViewLayout, SummaryOnlyInASmallFrameGivesNoNegativeSizes)
{
    // 0.2 x H - 1500 is below zero under H = 7500.
    DataViewLayoutInput in = dataView(false, false, true);
    in.H = 7000;
    const PageLayout L = DataViewLayout(in);
    EXPECT_DOUBLE_EQ(L.rects["vfgSummary"].height, 5600);
    EXPECT_EQ(L.rects["vfgBrowse"].height, 0);
    for (auto it = L.rects.cbegin(); it != L.rects.cend(); ++it) {
        EXPECT_GE(it.value().width, 0) << it.key().toStdString();
        EXPECT_GE(it.value().height, 0) << it.key().toStdString();
    }
}

TEST(DataViewLayout, GraphMovesWithTheWindowAlsoUnderAShownSummary)
{
    // A table of an alarm trend under its summary: the alarm trend's unit frame shows in the
    // row under the (hidden) graph, which must follow the present size.
    for (double H : {7680.0, 9000.0}) {
        DataViewLayoutInput in = dataView(true, false, true);
        in.H = H;
        in.selectedKind = 2;
        const PageLayout L = DataViewLayout(in);
        ASSERT_TRUE(L.rects.contains("vyxGraph")) << H;
        const TwipsRect alarm = L.rects["fraAlarmCAT"];
        EXPECT_TRUE(L.visible.value("fraAlarmCAT"));
        // Below the table, inside the page.
        EXPECT_GE(alarm.top, L.rects["vfgBrowse"].bottom()) << H;
        EXPECT_LE(alarm.bottom(), H) << H;
    }
}

TEST(LastCalibrationLayout, At10320By7620)
{
    LastCalibrationLayoutInput in;
    in.W = 10320;
    in.H = 7620;
    in.historyCols = 12;
    const PageLayout L = LastCalibrationLayout(in);
    expectRects(L, {{"optHistory_0", 60, 240, 2580, 252},
                    {"optHistory_1", 2760, 240, 2580, 252},
                    {"optHistory_2", 5460, 240, 2580, 252},
                    {"vfgHistory", 60, 552, 10200, 7008},
                    {"cmdLastCal", 8811.6, 240, 1448.4, 252}});
    std::vector<int> twelve(12, 872);
    twelve[0] = 612;
    EXPECT_EQ(widthsOf(L, "vfgHistory", 12), twelve);
    in.historyCols = 9;
    std::vector<int> nine(9, 1198); // 1198.5, halves to even
    nine[0] = 612;
    EXPECT_EQ(widthsOf(LastCalibrationLayout(in), "vfgHistory", 9), nine);
    in.historyCols = 1;
    EXPECT_EQ(widthsOf(LastCalibrationLayout(in), "vfgHistory", 1), std::vector<int>{612});
}

SetLayoutInput setPage(bool settings, const char *edition = "EN")
{
    SetLayoutInput in;
    in.W = 10320;
    in.H = 7620;
    in.edition = edition;
    in.settingsView = settings;
    in.optionCols = 6;
    in.calCols = 4;
    in.calWidth = 6504;
    return in;
}

TEST(SetLayout, SettingsViewAt10320By7620)
{
    const PageLayout L = SetLayout(setPage(true));
    expectRects(L, {{"fraOption_0", 120, 240, 3096, 3810},
                    {"fraOptionCenter0", 520.5, 277.5, 2055, 3255},
                    {"fraOption_1", 3336, 240, 6744, 3318},
                    {"cmdOption_0", 3336, 3678, 1605.71, 372},
                    {"cmdOption_1", 5061.71, 3678, 1605.71, 372},
                    {"cmdOption_2", 6787.43, 3678, 1605.71, 372},
                    {"cmdOption_3", 8513.14, 3678, 1605.71, 372},
                    {"fraOptionCenter1", 304.5, 361.5, 6135, 2595},
                    {"vfgOption", 120, 4170, 10080, 3210}});
    EXPECT_NEAR(L.rects["cmdOption_3"].right(), 10118.86, 0.01);
    for (const char *other : {"fraOption_2", "vfgCal", "cmdCal_0"})
        EXPECT_FALSE(L.rects.contains(other)) << other;
    EXPECT_EQ(widthsOf(L, "vfgOption", 6), (std::vector<int>{1512, 1714, 1714, 1714, 1714, 100}));
    EXPECT_EQ(widthsOf(L, "vfgCal", 4), (std::vector<int>{1951, 650, 1951, -1}));
}

// At the form's font the display buttons and the status panel's controls keep the form's
// places.
TEST(SetLayout, AtTheFormsFontTheDisplayButtonsAndTheStatusPanelKeepTheFormsPlaces)
{
    SetLayoutInput in = setPage(true);
    in.displayButtonWidth = 1500;
    in.displayButtonHeight = 252;
    in.commandButtonWidth[1] = 1200;
    const double needed[7] = {2000, 2200, 1900, 2300, 0, 1500, 1780}; // "QUARDO  Date/Time" condensed
    std::copy(std::begin(needed), std::end(needed), in.statusCaptionWidth);
    in.clockWidth = 2400;
    const PageLayout L = SetLayout(in);
    for (int k = 0; k < 9; ++k) {
        const QString name = QStringLiteral("cmdOptionDisp_%1").arg(k);
        EXPECT_EQ(L.rects.value(name), formPlace(qPrintable(name))) << name.toStdString();
    }
    std::vector<SetStatusRows::Place> places(std::begin(SetStatusRows::Captions), std::end(SetStatusRows::Captions));
    places.insert(places.end(), std::begin(SetStatusRows::Fields), std::end(SetStatusRows::Fields));
    places.insert(places.end(), std::begin(SetStatusRows::Clocks), std::end(SetStatusRows::Clocks));
    for (const SetStatusRows::Place &place : places) {
        EXPECT_EQ(place.form, formPlace(place.name)) << place.name << ": the form's place";
        EXPECT_EQ(L.rects.value(place.name), place.form) << place.name;
    }
    expectRects(L, {{"fraOptionCenter0", 520.5, 277.5, 2055, 3255},
                    {"fraOptionCenter1", 304.5, 361.5, 6135, 2595},
                    {"cmdOption_1", 5061.71, 3678, 1605.71, 372}});
}

// Captions wider than their room at the program font: the display buttons widen and grow
// taller, the panel keeping its top and its centre; a command button widens, the ones after
// it moving right; where a status caption does not fit its room even condensed, the controls
// right of the captions move right by what the widest lacks, as far as the frame allows, and
// the captions widen by as much; the clocks' boxes take the width of the widest date.
TEST(SetLayout, CaptionsWiderThanTheirRoomWidenTheirControlsAsFarAsTheFramesAllow)
{
    SetLayoutInput in = setPage(true);
    in.W = 11000; // the status frame 7220 wide
    in.H = 9400;  // the display frame 4700 high
    in.displayButtonWidth = 2200;
    in.displayButtonHeight = 315;
    in.commandButtonWidth[0] = 1000;
    in.commandButtonWidth[1] = 2000;
    in.commandButtonWidth[2] = 1500;
    const double needed[7] = {3200, 3330, 2985, 3100, 0, 1900, 2300};
    std::copy(std::begin(needed), std::end(needed), in.statusCaptionWidth);
    in.clockWidth = 3400;
    const PageLayout L = SetLayout(in);

    const TwipsRect display = L.rects.value("fraOption_0");
    const TwipsRect centre0 = L.rects.value("fraOptionCenter0");
    EXPECT_DOUBLE_EQ(centre0.top, (display.height - 3255) / 2);
    EXPECT_DOUBLE_EQ(centre0.left + centre0.width / 2, display.width / 2);
    EXPECT_DOUBLE_EQ(centre0.height, 3255 + 9 * 63);
    for (int k = 0; k < 9; ++k)
        expectRects(L, {{qPrintable(QStringLiteral("cmdOptionDisp_%1").arg(k)), 0, k * 393.0, 2200, 315}});
    // In a lower frame the buttons grow only as far as its bottom.
    SetLayoutInput low = in;
    low.H = 7620;
    const PageLayout lowL = SetLayout(low);
    const TwipsRect lowDisplay = lowL.rects.value("fraOption_0");
    const TwipsRect lowCentre = lowL.rects.value("fraOptionCenter0");
    EXPECT_DOUBLE_EQ(lowCentre.top + lowCentre.height, lowDisplay.height - 120);
    const TwipsRect last = lowL.rects.value("cmdOptionDisp_8");
    EXPECT_GT(last.height, 252);
    EXPECT_LE(lowCentre.top + last.bottom(), lowDisplay.height - 120);

    const TwipsRect status = L.rects.value("fraOption_1");
    ASSERT_DOUBLE_EQ(status.width, 7220);
    const double form = status.width / 4.2;
    expectRects(L, {{"cmdOption_0", status.left, status.bottom() + 120, form, 372},
                    {"cmdOption_1", status.left + form + 120, status.bottom() + 120, 2000, 372},
                    {"cmdOption_2", status.left + form + 2120 + 120, status.bottom() + 120, form, 372}});

    // The shift the frame allows: the centred panel's controls reach no nearer than 120 twips
    // to its right side.
    const double shift = 2 * (7220 - 120 - (7220 - 6135) / 2.0 - SetStatusRows::Right);
    ASSERT_LT(shift, 3330 + 45 - 2475) << "less than the widest lacks";
    const TwipsRect centre1 = L.rects.value("fraOptionCenter1");
    EXPECT_DOUBLE_EQ(centre1.width, 6135 + shift);
    EXPECT_DOUBLE_EQ(centre1.left, (7220 - centre1.width) / 2);
    EXPECT_DOUBLE_EQ(centre1.left + SetStatusRows::Right + shift, 7220 - 120);
    for (const SetStatusRows::Place &caption : SetStatusRows::Captions)
        EXPECT_DOUBLE_EQ(L.rects.value(caption.name).width, caption.form.width + shift) << caption.name;
    for (const SetStatusRows::Place &field : SetStatusRows::Fields)
        EXPECT_DOUBLE_EQ(L.rects.value(field.name).left, field.form.left + shift) << field.name;
    for (const SetStatusRows::Place &clock : SetStatusRows::Clocks) {
        EXPECT_DOUBLE_EQ(L.rects.value(clock.name).left, clock.form.left + shift) << clock.name;
        EXPECT_DOUBLE_EQ(L.rects.value(clock.name).width, 3400) << clock.name;
    }

    // Command buttons wider than the frame holds keep the form's widths.
    in.commandButtonWidth[1] = 5000;
    const PageLayout crowded = SetLayout(in);
    EXPECT_DOUBLE_EQ(crowded.rects.value("cmdOption_1").width, form);
}

TEST(SetLayout, CalibrationViewAt10320By7620)
{
    const PageLayout L = SetLayout(setPage(false));
    expectRects(L, {{"fraOption_2", 3336, 240, 6744, 3810},
                    {"vfgCal", 120, 240, 6504, 2667},
                    {"cmdCal_0", 120, 3027, 2016.24, 663},
                    {"cmdCal_1", 2172.34, 3027, 2016.24, 663},
                    {"cmdCal_2", 4218.17, 3027, 2016.24, 663},
                    {"vfgOption", 120, 4170, 10080, 3210}});
    for (const char *other : {"fraOption_1", "cmdOption_0", "fraOptionCenter1"})
        EXPECT_FALSE(L.rects.contains(other)) << other;
    EXPECT_EQ(widthsOf(L, "vfgCal", 4), (std::vector<int>{1951, 650, 1951, -1}));
}

TEST(SetLayout, EditionsDecideTheAlarmGridColumns)
{
    const struct
    {
        const char *edition;
        std::vector<int> widths;
    } cases[] = {{"EN", {1512, 1714, 1714, 1714, 1714, 100}},
                 {"JP", {1310, 1754, 1754, 1754, 1754, 100}},
                 {"en", {-1, -1, -1, -1, -1, -1}},
                 {"XX", {-1, -1, -1, -1, -1, -1}}};
    for (const auto &c : cases) {
        const PageLayout L = SetLayout(setPage(true, c.edition));
        EXPECT_EQ(widthsOf(L, "vfgOption", 6), c.widths) << c.edition;
        EXPECT_EQ(widthsOf(L, "vfgCal", 4), (std::vector<int>{1951, 650, 1951, -1})) << c.edition;
    }
}

} // namespace
