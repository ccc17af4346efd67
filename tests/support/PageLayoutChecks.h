#pragma once

// Checks of a page layout's result, shared by the tests of every window's layout: the
// rectangles it gives the controls and the column widths it gives a grid.

#include "PageLayout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// A control's expected rectangle in twips.
struct Rect
{
    const char *name;
    double left, top, width, height;
};

// Every rectangle of the list, to 0.01 twips (the layout's numbers carry two decimals).
inline void expectRects(const PageLayout &L, std::initializer_list<Rect> rects)
{
    for (const Rect &r : rects) {
        ASSERT_TRUE(L.rects.contains(r.name)) << r.name;
        const TwipsRect got = L.rects.value(r.name);
        EXPECT_NEAR(got.left, r.left, 0.01) << r.name << " left";
        EXPECT_NEAR(got.top, r.top, 0.01) << r.name << " top";
        EXPECT_NEAR(got.width, r.width, 0.01) << r.name << " width";
        EXPECT_NEAR(got.height, r.height, 0.01) << r.name << " height";
    }
}

// The widths the layout gives the first `cols` columns of `grid`, -1 for a column it leaves
// alone.
inline std::vector<int> widthsOf(const PageLayout &L, const QString &grid, int cols)
{
    std::vector<int> out;
    const auto it = L.widths.find(grid);
    for (int c = 0; c < cols; ++c)
        out.push_back(it == L.widths.end() || !it->count(c) ? -1 : it->at(c));
    return out;
}
