/*
 * Tests the twips-to-pixel geometry at 15 twips a pixel, the centring and rounding helpers, the
 * applier that places widgets by name, and the colour and font conversions of KitValues.
 */
#include "KitValues.h"
#include "TwipsApplier.h"
#include "TwipsRect.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(TwipsRect, EachEdgeRoundsOnItsOwnSoTouchingStaysTouching)
{
    struct Case
    {
        TwipsRect twips;
        QRect px;
    };
    // Each edge is converted and rounded on its own, and the pixel size is the difference. In the
    // third case, left 120 gives 8 and right 6312/15 = 420.8 gives 421, so the width is 413; top
    // 240 gives 16 and bottom 852/15 = 56.8 gives 57, so the height is 41.
    const Case cases[] = {
        {{0, 0, 22.5, 7.4}, QRect(0, 0, 2, 0)},        // 1.5 px rounds up, 0.49 down
        {{22.5, 0, 22.5, 15}, QRect(2, 0, 1, 1)},      // starts where the first ends
        {{120, 240, 6192, 612}, QRect(8, 16, 413, 41)}, // 420.8 and 40.8 px
        {{7.4, 7.6, 15, 15}, QRect(0, 1, 1, 1)},
        {{100, 100, -50, -1}, QRect(7, 7, 0, 0)},       // negative sizes are 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.twips.toPixels(), c.px) << c.twips.left << "," << c.twips.top;
    // Neighbours that share an edge in twips share it in pixels whatever the fractions.
    for (double edge = 0; edge < 300; edge += 0.7) {
        // Stepping by 0.7 twips puts the shared edge at many different fractions of a pixel,
        // including exact halves such as 52.5/15 = 3.5.
        const TwipsRect a{0, 0, edge, 10};
        const TwipsRect b{edge, 0, 40, 10};
        EXPECT_EQ(a.toPixels().right() + 1, b.toPixels().left()) << edge;
    }
}

TEST(TwipsRect, CentringAndHalfToEven)
{
    // The left edge is (10320 − 4000) / 2 = 3160.
    EXPECT_EQ(Twips::centredIn(10320, 1200, 4000, 600, 60), (TwipsRect{3160, 240, 4000, 600}));
    // Exact halves go to the even neighbour, so 1198.5 falls and 1199.5 rises.
    EXPECT_EQ(Twips::roundHalfEven(1198.5), 1198);
    EXPECT_EQ(Twips::roundHalfEven(1199.5), 1200);
    EXPECT_EQ(Twips::roundHalfEven(872.4999), 872);
    EXPECT_EQ(Twips::roundHalfEven(-0.5), 0);
}

TEST(TwipsApplier, PlacesNamedControlsAndRemembersTheTwips)
{
    QWidget root;
    auto *a = new QWidget(&root);
    a->setObjectName("fraDown_0");
    // The second name has no widget, so it comes back in the list and nothing is placed for it.
    const QStringList missing =
        TwipsApplier::placeNamed({{"fraDown_0", a}}, {{"fraDown_0", {120, 240, 6192, 612}}, {"nothere", {}}});
    EXPECT_EQ(missing, QStringList{"nothere"});
    EXPECT_EQ(a->geometry(), QRect(8, 16, 413, 41));
    EXPECT_EQ(TwipsApplier::placed(a), (TwipsRect{120, 240, 6192, 612}));
    // A widget that placeNamed never handled has no stored twips.
    EXPECT_FALSE(TwipsApplier::placed(&root).has_value());
}

TEST(KitValues, ColoursPackRedFirstAndFontsCarryTheirSettings)
{
    EXPECT_EQ(KitValues::color(KitValues::rgb(255, 128, 0)), QColor(255, 128, 0));
    // Red sits in the lowest byte, so pure blue packs to 0xFF0000.
    EXPECT_EQ(KitValues::rgb(QColor(0, 0, 255)), 0xFF0000);

    FontSettings s;
    s.name = "Liberation Sans";
    s.size = 9;
    s.setBold(true);
    s.italic = true;
    const QFont f = KitValues::font(s);
    EXPECT_EQ(f.family(), "Liberation Sans");
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.0);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.underline());
    // An empty name and no size keep the base font.
    const QFont base("Liberation Serif", 12);
    EXPECT_EQ(KitValues::font(FontSettings{}, base).family(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(KitValues::font(FontSettings{}, base).pointSizeF(), 12.0);
}

} // namespace
