#pragma once

// The one wait of the tests that run the event loop: until `condition` holds, or until
// `limitMs` of real time passed. The limit is a safety limit for a busy machine, never a
// measurement; the answer is whether the condition holds.

#include <QCoreApplication>
#include <QDeadlineTimer>

template <class Condition> bool spinUntil(Condition condition, int limitMs = 30000)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return condition();
}
