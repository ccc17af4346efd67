#pragma once

#include <QtGlobal>

// When a piece of work that may be long says how far it is: nothing while it has taken less
// than a moment (most runs are that short, and a line that flashes by says nothing), then at
// once, then at most once a step, and its end once anything was said.
class ProgressPace
{
public:
    static constexpr qint64 MomentMs = 500;
    static constexpr qint64 StepMs = 100;

    // Whether to say how far the work is now, `elapsedMs` after it began, `done` of `total`.
    bool due(qint64 elapsedMs, int done, int total);

private:
    qint64 m_lastSaid = -1;
};
