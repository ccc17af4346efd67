#pragma once

// The start-up window's wait: five ticks of its 500 ms timer, held while the pause box is
// open. The main window is started once the wait is over, and only once.
class StartupWait
{
public:
    static constexpr int Ticks = 5;

    void start() { m_ticks = 0; }
    // One timer tick; true when the hand-over is due now.
    bool tick();
    void pauseOpened() { m_paused = true; }
    // True when the hand-over is due now that the pause box closed.
    bool pauseClosed();

    int ticks() const { return m_ticks; }
    bool paused() const { return m_paused; }
    bool handedOver() const { return m_handedOver; }

private:
    bool due();

    int m_ticks = 0;
    bool m_paused = false;
    bool m_handedOver = false;
};
