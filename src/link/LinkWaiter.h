#pragma once

#include <functional>

// The one way an operation of the link waits for the instrument. waitUntil returns once
// done() answers true, or early when the waits can no longer run (the program is quitting);
// interrupted() then tells the caller so. Meanwhile the link clock ticks and received bytes
// are handled.
// The program waits in a local event loop (EventLoopWaiter); tests advance a fake
// instrument and the ticks of a virtual clock.
class LinkWaiter
{
public:
    virtual ~LinkWaiter() = default;
    virtual void waitUntil(const std::function<bool()> &done) = 0;
    // Called by the engine whenever its state may have changed, so the wait can look again.
    virtual void wake() {}
    // True when the last wait returned before done() held because waiting cannot go on.
    virtual bool interrupted() const { return false; }
};
