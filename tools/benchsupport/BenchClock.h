#pragma once

#include <QElapsedTimer>

// The time a step takes on two clocks: the wall clock, which is what the user waits and what
// the goals are judged on, and the processor time of the whole process (every thread, in the
// program and in the system for it), printed beside it to tell work from waiting. The other
// work of a busy shared machine stretches both; a benchmark keeps it out by taking the best
// of several repeats (BenchRepeat).
class BenchClock
{
public:
    struct Took {
        double wall = 0;
        double cpu = 0;
        Took operator+(const Took &o) const { return {wall + o.wall, cpu + o.cpu}; }
        bool operator==(const Took &) const = default;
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
