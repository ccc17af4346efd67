#include "EventLoopWaiter.h"

#include <QEventLoop>
#include <QTimer>

void EventLoopWaiter::waitUntil(const std::function<bool()> &done)
{
    m_interrupted = false;
    while (!done()) {
        QEventLoop loop;
        QTimer recheck;
        recheck.setInterval(RecheckMs);
        QObject::connect(&recheck, &QTimer::timeout, &loop, &QEventLoop::quit);
        recheck.start();
        m_loops.append(&loop);
        // -1: the thread's event loops were told to exit (the application quits); every
        // further local loop would return at once.
        const int result = loop.exec();
        m_loops.removeOne(&loop);
        if (result == -1) {
            m_interrupted = true;
            return;
        }
    }
}

void EventLoopWaiter::wake()
{
    if (!m_loops.isEmpty())
        m_loops.last()->quit();
}
