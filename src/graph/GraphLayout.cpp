/*
 * Maps seconds and series values to twips: X grows rightward from PlotLeft, Y upward from the
 * plot's bottom.
 */
#include "GraphLayout.h"

float GraphLayout::xPos(float seconds) const
{
    return float((double(seconds) - MinX) * XScale + PlotLeft);
}

float GraphLayout::yPos(float value, int32_t s) const
{
    const Axis &a = Axes.at(size_t(s));
    return float(double(PlotTop) + PlotHeight - (double(value) - a.MinY) * a.YScale);
}
