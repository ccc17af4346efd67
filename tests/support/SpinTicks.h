#pragma once

// The wait of the tests that show that the real link does nothing for a while: the event
// loop runs until the link clock has counted `count` ticks. Counted on the link's own clock,
// not on the wall clock, so a busy machine that holds the loop back cannot shrink the span
// the test looks at.
//
// Header only: the test programs that include it link the link.

#include "LinkEngine.h"
#include "SpinUntil.h"

inline void spinTicks(const LinkEngine &engine, int count)
{
    int counted = 0;
    int last = engine.TickCount();
    spinUntil([&] {
        const int now = engine.TickCount();
        counted += now >= last ? now - last : now; // a wait of the link counts from 0 again
        last = now;
        return counted >= count;
    });
}
