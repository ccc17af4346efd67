#pragma once

#include <QElapsedTimer>

#include <cstdint>

// Paces a long walk on the user-interface thread: due() answers true at most once per
// interval (50 ms by default), so the walk processes window events often enough to keep
// the windows painted and seldom enough to cost nothing. The clock is read only every few
// calls, so due() may be asked after every byte.
class EventPacer
{
public:
    explicit EventPacer(int intervalMs = 50);
    bool due();
    // Starts the interval again: the work between two due() answers is then counted from
    // the end of what the last one led to (a commit, window events), not from its start.
    void restart();

private:
    QElapsedTimer m_timer;
    int m_intervalMs;
    uint32_t m_calls = 0;
};
