#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// The main window's 100 ms tick as far as the Set page goes: it counts ticks and keeps the
// page's two clocks, the computer's and the instrument's, running. The instrument clock is
// not read on every tick: it is the computer's time less the offset measured when the
// instrument clock was last read (SysDateOffset, in days).
class SetPageClocks
{
public:
    struct Labels {
        QString computer;   // lblOption_5
        QString instrument; // lblOption_6
        bool operator==(const Labels &) const = default;
    };

    // shown: the time (to the second) the clocks last showed; the window sets it at load.
    explicit SetPageClocks(QDateTime &shown) : m_shown(shown) {}

    // One tick. The labels to write, or nothing when they stay as they are: nothing while
    // the Set page is hidden; the computer's time and an empty instrument clock on every
    // tick while the link's Status is 0 (no instrument); otherwise both clocks once a second.
    std::optional<Labels> tick(bool pageShown, int32_t linkStatus, const QDateTime &now, double sysDateOffset);

    // Ticks since the start (wraps like a signed 32-bit count).
    int32_t TickCount = 0;

    // The instrument's clock at `now`.
    static QDateTime instrumentClock(const QDateTime &now, double sysDateOffset);

private:
    QDateTime &m_shown;
};
