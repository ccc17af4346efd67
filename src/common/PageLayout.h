#pragma once

#include "TwipsRect.h"

#include <QHash>
#include <QString>

#include <map>

// What one page layout decides: the rectangles of the controls it moves (in twips, relative
// to each control's container, never negative), the visibility it sets, and the grid column
// widths it sets (whole twips). Controls, visibilities and columns it does not name keep what
// they have.
struct PageLayout
{
    QHash<QString, TwipsRect> rects;
    QHash<QString, bool> visible;
    QHash<QString, std::map<int, int>> widths; // grid -> column -> twips

    // Records a rectangle with negative sizes made 0 and returns what was recorded, which is
    // what later steps chain on.
    TwipsRect place(const QString &name, const TwipsRect &rect)
    {
        const TwipsRect r = rect.clamped();
        rects.insert(name, r);
        return r;
    }
    // Records a column width: fraction x grid width (or a width in twips), whole twips with
    // halves to even, never negative.
    void width(const QString &grid, int col, double twips)
    {
        widths[grid][col] = Twips::roundHalfEven(Twips::atLeastZero(twips));
    }
};
