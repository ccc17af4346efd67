#pragma once

#include <QElapsedTimer>

// Milliseconds on a clock that never jumps (no midnight wrap, no clock changes); the link
// measures its guard delay with it. Tests replace it with a virtual clock.
class LinkClock
{
public:
    LinkClock();
    virtual ~LinkClock() = default;
    virtual qint64 nowMs() const;

private:
    QElapsedTimer m_timer;
};
