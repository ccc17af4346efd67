/*
 * Each tick raises the count and then decides whether the Set page's clocks need new text. The
 * instrument clock is worked out from the computer's time and a day offset rather than read.
 * m_shown, a time the window owns, keeps the last second written, so with an instrument both
 * labels change at most once a second.
 */
#include "SetPageClocks.h"

#include "RunTime.h"

#include <cmath>

namespace {

// The offset is in days, so 0.5 days becomes 43,200,000 ms.
constexpr double MsPerDay = 86400000.0;

QDateTime toSecond(const QDateTime &t)
{
    // The milliseconds are dropped, so two times within the same second compare equal.
    QDateTime cut = t;
    cut.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return cut;
}

} // namespace

QDateTime SetPageClocks::instrumentClock(const QDateTime &now, double sysDateOffset)
{
    // A NaN or infinite offset cannot be rounded to milliseconds, so the computer's time is shown
    // instead.
    if (!std::isfinite(sysDateOffset))
        return now;
    return now.addMSecs(-std::llround(sysDateOffset * MsPerDay));
}

std::optional<SetPageClocks::Labels> SetPageClocks::tick(bool pageShown, int32_t linkStatus, const QDateTime &now,
                                                         double sysDateOffset)
{
    // Adding in unsigned keeps the wrap defined: 2147483647 plus one gives -2147483648.
    TickCount = static_cast<int32_t>(static_cast<uint32_t>(TickCount) + 1u);
    if (!pageShown)
        return std::nullopt;
    // With no instrument the labels are written on every tick, and m_shown is left as it is.
    if (linkStatus == 0)
        return Labels{RunTime::generalDate(now), QString()};
    const QDateTime second = toSecond(now);
    // An invalid m_shown, before the window has set it, always lets the labels through.
    if (m_shown.isValid() && toSecond(m_shown) == second)
        return std::nullopt;
    m_shown = second;
    return Labels{RunTime::generalDate(now), RunTime::generalDate(instrumentClock(now, sysDateOffset))};
}
