#pragma once

// The pace of the real link in the tests that run it against the simulated instrument on a
// pseudo-terminal: the link clock ticks every TickMs of real time instead of 100 ms, so its
// pauses (erase wait, calibration polls, retries) pass ten times faster. Waits of a test are
// counted in ticks as well (ticks()).

#include <cstdint>

namespace ptyticks {

// Real milliseconds per tick of the link clock.
constexpr int TickMs = 10;
// Real milliseconds that `count` ticks last.
constexpr int ticks(int count)
{
    return count * TickMs;
}
// A reply time-out in link seconds that lasts 30 s of real time: a busy machine may keep a
// reply back for a while. A test that waits a time-out out sets a short one itself.
constexpr int16_t PatientTimeout = static_cast<int16_t>(30 * 100 / TickMs);

} // namespace ptyticks
