#pragma once

#include "BenchClock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A step of a benchmark timed several times, each time in a fresh process of the benchmark
// (the step as a user meets it first after the program's start: nothing of it read, drawn or
// allocated before, which a repeat in the same process would find done), and judged on the
// best of those times: the least wall time. The wall time is what the user waits; the other
// work of a shared machine only ever adds to it, so the best of a few repeats keeps that out.
// The processor time of the best run is printed beside it.
//
// The process that times the step prints its time in one line for the process that started
// it (any other output is its own):
//
//   bench-took<TAB>figure<TAB>wall seconds<TAB>processor seconds
class BenchRepeat
{
public:
    static constexpr char Tag[] = "bench-took";

    struct Run {
        QString figure; // what was timed, in words, as the result line will name it
        BenchClock::Took took;
        bool operator==(const Run &) const = default;
    };

    static QString line(const Run &run);
    // The run a line reports, or nothing for any other line.
    static std::optional<Run> parse(const QString &line);
    // Prints the line on standard output at once.
    static void print(const QString &figure, const BenchClock::Took &took);

    // The run of the least wall time (the first of equal ones); nothing for no runs.
    static std::optional<Run> best(const QList<Run> &runs);

    struct Series {
        QList<Run> runs;
        QString error; // why the series stopped short; empty when every run went well
    };
    // Runs `program` with `arguments` `times` times, one process after the other. Each must
    // print one time line and end with exit code 0; a run that does not stops the series,
    // which then says how it ended. The runs' other output is passed on as it comes.
    static Series run(const QString &program, const QStringList &arguments, int times);

    // The best run's wall time, the processor time beside it and every run's wall time, for
    // the benchmark's own output: "0.081 s (processor 0.079 s; runs 0.090 0.081 0.085 s)".
    static QString summary(const QList<Run> &runs);
};
