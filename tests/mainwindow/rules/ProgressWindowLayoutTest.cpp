/*
 * Checks ProgressWindowLayout::compute and placeOnScreen at 15 twips per pixel on both axes, with
 * the button shown and hidden.
 */
#include "ProgressWindowLayout.h"

#include <gtest/gtest.h>

// Vertical chain with the button: the animation runs from 60 to 1020, the label starts at 1020 +
// 60 = 1080 and ends at 1692, and the button starts at 1692 + 60 = 1752. The width is 60 + 4440 +
// 60 = 4560.
TEST(ProgressWindowLayout, SizesAtFifteenTwipsPerPixel)
{
    const ProgressWindowLayout with = ProgressWindowLayout::compute(15, 15, true);
    EXPECT_DOUBLE_EQ(with.width, 4560);
    EXPECT_DOUBLE_EQ(with.height, static_cast<float>(2551.2));
    EXPECT_EQ(with.animation, (TwipsRect{60, 60, 4440, 960}));
    EXPECT_EQ(with.label, (TwipsRect{60, 1080, 4440, 612}));
    EXPECT_DOUBLE_EQ(with.button.top, 1752);
    EXPECT_NEAR(with.button.height, 739.2, 1e-3);
    // The bar must lie within the label's vertical span.
    EXPECT_LE(with.bar.bottom(), with.label.bottom());
    EXPECT_GE(with.bar.top, with.label.top);

    const ProgressWindowLayout without = ProgressWindowLayout::compute(15, 15, false);
    EXPECT_DOUBLE_EQ(without.height, 2184);
    EXPECT_TRUE(without.button.height == 0);

    // Centred with the height it has with the button, also when the button is hidden.
    const TwipsRect placed = ProgressWindowLayout::placeOnScreen(19200, 14400, 15, 15, false);
    // (19200 − 4560) / 2 = 7320. The top uses the height with the button even though the button is
    // hidden here.
    EXPECT_DOUBLE_EQ(placed.left, (19200 - 4560) / 2.0);
    EXPECT_DOUBLE_EQ(placed.top, (14400 - with.height) / 2);
    EXPECT_DOUBLE_EQ(placed.height, 2184);
}
