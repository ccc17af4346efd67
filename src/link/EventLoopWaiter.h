#pragma once

#include "LinkWaiter.h"

#include <QList>

class QEventLoop;

// Waits in a local event loop, so the window stays usable and the link's timer and port
// keep running. wake() makes the innermost wait look at its condition again.
class EventLoopWaiter : public LinkWaiter
{
public:
    void waitUntil(const std::function<bool()> &done) override;
    void wake() override;

private:
    QList<QEventLoop *> m_loops;
};
