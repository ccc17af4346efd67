#include "DataViewGasRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{

// The gas boxes keep the form's places while every caption shown fits the form's pitch
// condensed; else the pitch widens to the widest caption with 120 twips after it, each box
// as wide as its caption needs, as far as the last box shown ends at the row's right.
TEST(DataViewGasRow, TheBoxesSpreadOutWhereACaptionDoesNotFitCondensed)
{
    const double W = 10080;
    const struct {
        const char *what;
        std::array<double, 6> needed;
        std::array<double, 6> condensed;
        double pitch;
    } cases[] = {
        {"the form's font", {1635, 1620, 1650, 0, 0, 0}, {1260, 1245, 1275, 0, 0, 0}, W / 7},
        {"no box shown", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, W / 7},
        {"three wide captions", {2235, 2265, 2355, 0, 0, 0}, {1725, 1755, 1815, 0, 0, 0}, 2355 + 120},
        {"four wide captions, the last ending at the right",
         {2235, 2265, 2355, 2100, 0, 0},
         {1725, 1755, 1815, 1605, 0, 0},
         (W - 120 - 2100) / 4},
        {"a hidden box between keeps its slot",
         {2235, 0, 2355, 0, 0, 0},
         {1725, 0, 1815, 0, 0, 0},
         2355 + 120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DataViewGasRow row;
        row.W = W;
        row.top = 6600;
        row.right = W - 120;
        row.height = 312;
        row.needed = c.needed;
        row.condensed = c.condensed;
        PageLayout L;
        row.place(L);
        const bool form = c.pitch == W / 7;
        for (int k = 0; k < 6; ++k) {
            const TwipsRect box = L.rects.value(QStringLiteral("chkBrowse_%1").arg(k));
            SCOPED_TRACE(k);
            EXPECT_NEAR(box.left, (k + 1) * c.pitch, 1e-9);
            EXPECT_DOUBLE_EQ(box.top, 6600);
            EXPECT_DOUBLE_EQ(box.height, 312);
            EXPECT_DOUBLE_EQ(box.width, form ? 1635 : std::max(1635.0, c.needed[size_t(k)]));
            if (!form && c.needed[size_t(k)] > 0) {
                EXPECT_LE(box.left + c.needed[size_t(k)], W - 120 + 1e-9);
            }
        }
    }
}

// Where a caption does not fit even condensed in the pitch that ends the last box at the right
// (DejaVu Sans 14 pt bold: "CH4(100%LEL)" under the next box's indicator), the row begins after
// the Zoom caption instead, the boxes sharing the room up to the right; without that start, or
// with captions that fit condensed, the row stays as before.
TEST(DataViewGasRow, ACrowdedRowBeginsAfterTheZoomCaption)
{
    const double W = 10080;
    DataViewGasRow row;
    row.W = W;
    row.top = 6600;
    row.right = W - 120;
    row.needed = {2550, 2520, 2490, 2100, 0, 0};
    row.condensed = {1995, 1965, 1950, 1650, 0, 0};
    PageLayout L;
    row.place(L);
    // (9960 - 2100) / 4 = 1965 leaves 1875 for a caption, less than 1995: not yet begun at start.
    EXPECT_DOUBLE_EQ(L.rects.value("chkBrowse_0").left, 1965);

    row.start = 1080;
    PageLayout crowded;
    row.place(crowded);
    const double pitch = (9960 - 2100 - 1080) / 3.0; // 2260
    for (int k = 0; k < 4; ++k) {
        const TwipsRect box = crowded.rects.value(QStringLiteral("chkBrowse_%1").arg(k));
        EXPECT_DOUBLE_EQ(box.left, 1080 + k * pitch) << k;
        EXPECT_DOUBLE_EQ(box.width, row.needed[size_t(k)]) << k;
        if (k < 3) {
            EXPECT_LE(row.condensed[size_t(k)], pitch - row.neighbourGap) << k;
        }
    }
    EXPECT_DOUBLE_EQ(crowded.rects.value("chkBrowse_3").right(), 9960);

    // Captions that fit the pitch condensed keep the row one pitch in.
    row.condensed = {1800, 1800, 1800, 1650, 0, 0};
    PageLayout fits;
    row.place(fits);
    EXPECT_DOUBLE_EQ(fits.rects.value("chkBrowse_0").left, 1965);
}

} // namespace
