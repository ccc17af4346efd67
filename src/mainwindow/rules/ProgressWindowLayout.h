#pragma once

#include "TwipsRect.h"

// The progress window's size and the places of its controls, in twips of its client area:
// the animation strip 64 pixels high at the top, the text below it, the cancel button filling
// the rest but 60 twips at the bottom. The window is 288 pixels and 240 twips wide; its
// height holds the strip and 2.6 text heights with the button, 2 without it.
class ProgressWindowLayout
{
public:
    double width = 0;
    double height = 0;
    TwipsRect animation;
    TwipsRect label;
    // The bar takes the lower part of the text's place, once progress is reported.
    TwipsRect bar;
    TwipsRect button; // empty when the button is hidden

    static constexpr double LabelHeight = 612;
    static constexpr double BarHeight = 180;

    // twipsPerPixelX/Y: the screen's twips per pixel across and down.
    static ProgressWindowLayout compute(double twipsPerPixelX, double twipsPerPixelY, bool buttonShown,
                                        double labelHeight = LabelHeight);

    // Where the window goes on a screen of the given size: centred with the height it has
    // with the button, also when its mode then hides the button.
    static TwipsRect placeOnScreen(double screenWidth, double screenHeight, double twipsPerPixelX,
                               double twipsPerPixelY, bool buttonShown);
};
