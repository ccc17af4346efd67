#pragma once

#include "LinkWaiter.h"

#include <QList>

class QEventLoop;

// Waits in a local event loop, so the window stays usable and the link's timer and port
// keep running. wake() makes the innermost wait look at its condition again; so does a
// short timer, so conditions on the wall clock are seen even when nothing else happens.
//
// Once the application has been told to quit, a local event loop returns at once without
// handling anything: the wait then ends, interrupted, instead of spinning.
class EventLoopWaiter : public LinkWaiter
{
public:
    // How often a wait looks at its condition when nothing wakes it.
    static constexpr int RecheckMs = 200;

    void waitUntil(const std::function<bool()> &done) override;
    void wake() override;
    bool interrupted() const override { return m_interrupted; }

private:
    QList<QEventLoop *> m_loops;
    bool m_interrupted = false;
};
