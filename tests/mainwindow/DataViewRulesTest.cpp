/*
 * Checks two data view rules: GetDataColor over a table of codes paired with current colours, and
 * GetValidDataCount over one log whose gases are switched on and off.
 */
#include "DataColor.h"
#include "ValidDataCount.h"

#include "clsInterval.h"

#include <gtest/gtest.h>

namespace {

// Packs red into the low byte, green into the next and blue into the third, e.g. rgb(255,128,0) =
// 255 + 32768 = 33023.
constexpr int32_t rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

TEST(GetDataColor, ColoursByCode)
{
    // A nonzero current colour shows where the result depends on it: codes -101 and 0 give 0 over
    // 0 but rgb(192,192,192) over someColour.
    const int32_t someColour = rgb(1, 2, 3);
    const struct
    {
        int32_t code;
        int32_t current;
        int32_t colour;
    } cases[] = {
        {-101, 0, 0},
        {0, 0, 0},
        {-101, someColour, rgb(192, 192, 192)},
        {0, someColour, rgb(192, 192, 192)},
        {-102, 0, rgb(64, 192, 128)},
        {-103, 0, rgb(255, 128, 0)},
        {-104, someColour, rgb(255, 0, 0)},
        {-105, 0, rgb(255, 192, 192)},
        {-106, 0, rgb(192, 128, 192)},
        {-107, 0, rgb(255, 64, 64)},
        {-130, 0, rgb(128, 128, 128)},
        {-136, someColour, rgb(128, 128, 128)},
        {-137, someColour, 0},
        {-150, 0, rgb(128, 128, 128)},
        {-157, 0, rgb(128, 128, 128)},
        {-158, 0, 0},
        {-173, 0, 0},
        {-192, someColour, 0},
        {-193, 0, rgb(160, 160, 0)},
        {-197, 0, rgb(160, 160, 0)},
        {-198, 0, 0},
        {25, someColour, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetDataColor(c.code, c.current), c.colour) << c.code << " over " << c.current;
}

// Readings of at least 0 and "OVER" count; codes and gaps do not; disabled gases never.
TEST(GetValidDataCount, LargestCountOfTheEnabledGases)
{
    clsInterval log;
    // Gas 2 counts its three readings of at least 0 plus its two -107 entries, 5 in all, while gas
    // 4 counts 3, so the expected 5 is the larger count.
    const float enabled[] = {0, -107, 5, -101, -107, -101, 2.5f, -101, -101, -104};
    const float disabled[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    log.setDataCount(10);
    // All six gases start disabled, so only the two enabled below take part.
    for (int16_t g = 0; g < 6; ++g)
        log.setGasListInfo(g, 10, false);
    log.setGasListInfo(2, 10, true);
    log.setGasListInfo(4, 10, true);
    for (int32_t i = 0; i < 10; ++i) {
        log.setGasValue(2, i, enabled[i]);
        log.setGasValue(4, i, i < 3 ? 1.0f : -101.0f);
        log.setGasValue(5, i, disabled[i]);
    }
    EXPECT_EQ(GetValidDataCount(log), 5);

    // With none enabled the count is 0, although gas 5 still holds ten positive readings.
    log.setGasListInfo(2, 10, false);
    log.setGasListInfo(4, 10, false);
    EXPECT_EQ(GetValidDataCount(log), 0);
}

} // namespace
