#include "EventLoopWaiter.h"

#include <QEventLoop>

void EventLoopWaiter::waitUntil(const std::function<bool()> &done)
{
    while (!done()) {
        QEventLoop loop;
        m_loops.append(&loop);
        loop.exec();
        m_loops.removeOne(&loop);
    }
}

void EventLoopWaiter::wake()
{
    if (!m_loops.isEmpty())
        m_loops.last()->quit();
}
