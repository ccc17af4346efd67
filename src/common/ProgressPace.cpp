/*
 * Reports progress only after MomentMs, then at most once per StepMs, plus the end.
 */
#include "ProgressPace.h"

bool ProgressPace::due(qint64 elapsedMs, int done, int total)
{
    if (elapsedMs < MomentMs)
        return false;
    if (m_lastSaid >= 0 && done < total && elapsedMs - m_lastSaid < StepMs)
        return false;
    m_lastSaid = elapsedMs;
    return true;
}
