#pragma once

#include <QElapsedTimer>

// The time a step takes on two clocks: the wall clock, and the processor time of the whole
// process (every thread, in the program and in the system for it), which other work on a busy
// shared machine does not stretch the way it stretches the wall clock. The goals of the
// window benchmarks are judged on the processor time; both are printed.
class BenchClock
{
public:
    struct Took {
        double wall = 0;
        double cpu = 0;
        Took operator+(const Took &o) const { return {wall + o.wall, cpu + o.cpu}; }
    };

    BenchClock() { restart(); }
    void restart();
    Took elapsed() const;

    // The processor time of the process so far, in seconds.
    static double processSeconds();

    // Runs `work` and gives the time it took.
    template <typename Work> static Took time(Work &&work)
    {
        BenchClock clock;
        work();
        return clock.elapsed();
    }

private:
    QElapsedTimer m_wall;
    double m_cpuStart = 0;
};
