#include "DataViewUnitFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace
{

// A unit frame keeps the form's places while its captions fit them. From the first caption
// wider than its option, each option takes its caption's width with 90 twips after it, the next
// standing as far right of it as on the form; the colour marks follow the last option and the
// frame widens by as much. A taller line moves the options and marks down, the options growing
// as tall, and the frame grows by both.
TEST(DataViewUnitFrame, AFrameWidensAndGrowsForItsCaptions)
{
    const struct {
        const char *what;
        double needed[3];
        double taller;
        double lefts[3];
        double widths[3];
        double frameWidth;
    } cases[] = {
        {"the form's font", {810, 735, 765}, 0, {120, 960, 1800}, {855, 855, 820}, 3495},
        {"a wider first caption",
         {1050, 735, 765},
         60,
         {120, 1245, 2085},
         {1140, 855, 855},
         3495 + 2940 - 2620},
        {"a wider last caption", {810, 735, 990}, 45, {120, 960, 1800}, {855, 855, 1080}, 3495 + 2880 - 2620},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DataViewUnitFrame frame{"fraUnit", {975, 6945, 3495, 585}, "optHC", 3, "lblCatCh"};
        std::copy(std::begin(c.needed), std::end(c.needed), frame.optionNeeded);
        frame.taller = c.taller;
        PageLayout L;
        const TwipsRect placed = frame.place(L);
        EXPECT_EQ(placed, (TwipsRect{975, 6945, c.frameWidth, 585 + 2 * c.taller}));
        EXPECT_EQ(L.rects.value("fraUnit"), placed);
        double right = 0;
        for (int k = 0; k < 3; ++k) {
            const TwipsRect option = L.rects.value(QStringLiteral("optHC_%1").arg(k));
            EXPECT_EQ(option, (TwipsRect{c.lefts[k], 240 + c.taller, c.widths[k], 225 + c.taller})) << k;
            right = option.right();
        }
        const double wider = c.frameWidth - 3495;
        EXPECT_DOUBLE_EQ(right, 2620 + wider);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(L.rects.value(QStringLiteral("lblCatCh_%1").arg(k)),
                      (TwipsRect{2640 + wider + 120 * k, 240 + c.taller, 135, 255}))
                << k;
    }
    // The infrared frame's two options, the form's room between them kept.
    DataViewUnitFrame ir{"fraIr", {7371.4, 6945, 2775, 585}, "optIr", 2, "lblIrCh"};
    ir.optionNeeded[0] = 1050;
    ir.optionNeeded[1] = 765;
    PageLayout L;
    const TwipsRect placed = ir.place(L);
    EXPECT_EQ(L.rects.value("optIr_0"), (TwipsRect{120, 240, 1140, 255}));
    EXPECT_EQ(L.rects.value("optIr_1"), (TwipsRect{120 + 1140 + 105, 240, 855, 225}));
    EXPECT_DOUBLE_EQ(placed.width, 2775 + (1365 + 855) - 1815);
    EXPECT_EQ(L.rects.value("lblIrCh_0").left, 1920 + (1365 + 855) - 1815);
}

} // namespace
