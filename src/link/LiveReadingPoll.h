#pragma once

#include <functional>

class LinkEngine;

// The live-reading poll of the calibration screen: while it runs, a 1 s timer asks the
// instrument for its readings ("DN,R,") whenever the link is idle; the reply decoder stores
// them in the settings object and raises Densty with the seven readings.
//
// Each timer tick, by the state of the link:
//   - an operation runs (the link is busy): nothing, so no request interleaves with the
//     frames of a calibration or a download;
//   - the previous live request is still unanswered, or the link gave it up as failed
//     (Status 7): "--- Current reading download time out..." goes to the serial log and
//     the link returns to Status 2, so the next tick asks again;
//   - idle after an exchange that ended (Status 2, 6, 7 or 8): Status 4 and a new "DN,R,"
//     request (no wait);
//   - anything else (connecting, a transfer): nothing.
//
// The timer itself belongs to the owner: setTimerSwitch() receives on/off and the owner
// calls timerTick() every IntervalMs while it is on.
class LiveReadingPoll
{
public:
    static constexpr int IntervalMs = 1000;

    explicit LiveReadingPoll(LinkEngine &engine);

    void setTimerSwitch(std::function<void(bool on)> timerSwitch) { m_switch = std::move(timerSwitch); }

    bool RunDensty() const { return m_running; }
    // On: starts the timer and sets the link's TickCount to 0. Off: waits until a live
    // request still open has ended, then stops the timer. Setting the state it already has
    // does nothing.
    void setRunDensty(bool on);

    void timerTick();

    // True while a live request sent by this poll waits for its reply.
    bool requestOpen() const;
    // Waits until a live request still open has ended (answered, or failed by the link's
    // retries), so that its late reply cannot be taken for the reply to the next command.
    void settle();

private:
    LinkEngine &m_engine;
    std::function<void(bool)> m_switch;
    bool m_running = false;
    bool m_open = false;
};
