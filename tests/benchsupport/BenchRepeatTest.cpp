#include "BenchRepeat.h"

#include <gtest/gtest.h>

namespace
{

TEST(BenchRepeat, ATimeLineReadsBackAndOtherLinesAreNone)
{
    const BenchRepeat::Run runs[] = {
        {"list of a folder of 14000 logs, first click", {0.0734512, 0.0712}},
        {"View Data", {0.35, 0.000001}},
    };
    for (const BenchRepeat::Run &run : runs) {
        SCOPED_TRACE(run.figure.toStdString());
        EXPECT_EQ(BenchRepeat::parse(BenchRepeat::line(run)), run);
    }
    EXPECT_EQ(BenchRepeat::parse(BenchRepeat::line({"a\tb\nc", {1, 2}}))->figure, "a b c");
    for (const char *line :
         {"tree of 300 instruments: 0.1 s", "", "bench-took\tfigure\t0.1",
          "bench-took\tfigure\t0.1\t0.1\t0.1", "bench-took\t\t0.1\t0.1", "bench-took\tfigure\tfast\t0.1",
          "bench-took\tfigure\t-0.1\t0.1", "bench-result\tfigure\t0.1\t0.2\ts\tmet"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(BenchRepeat::parse(QString::fromUtf8(line)));
    }
}

// The wall time is judged: the run the user would have waited least for counts, with its own
// processor time, not the least processor time of another run.
TEST(BenchRepeat, TheBestRunIsTheOneOfTheLeastWallTime)
{
    EXPECT_FALSE(BenchRepeat::best({}));
    const QList<BenchRepeat::Run> runs{
        {"first", {0.30, 0.10}}, {"second", {0.12, 0.11}}, {"third", {0.20, 0.05}}, {"fourth", {0.12, 0.02}}};
    EXPECT_EQ(BenchRepeat::best(runs), runs[1]);
    EXPECT_EQ(BenchRepeat::summary(runs), "0.120 s (processor 0.110 s; runs 0.300 0.120 0.200 0.120 s)");
    EXPECT_EQ(BenchRepeat::summary({}), "no run");
}

// Stand-in steps (shell scripts), each run a process of its own: the time line of each, also
// one without a line break at the end; a run that goes wrong stops the series and says how.
TEST(BenchRepeatProcesses, EachRunIsAProcessOfItsOwnAndABadOneStopsTheSeries)
{
    const QString step = "echo own output; printf 'bench-took\\tstep\\t0.25\\t0.01'";
    const BenchRepeat::Series good = BenchRepeat::run("/bin/sh", {"-c", step}, 3);
    EXPECT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    ASSERT_EQ(good.runs.size(), 3);
    for (const BenchRepeat::Run &run : good.runs) {
        EXPECT_EQ(run.figure, "step");
        EXPECT_EQ(run.took, (BenchClock::Took{0.25, 0.01}));
    }

    struct Case {
        const char *what;
        QString script;
        int runs;
        QString error;
    };
    const Case cases[] = {
        {"a bad exit after its line", "printf 'bench-took\\tstep\\t0.1\\t0.1\\n'; exit 1", 0,
         "run 1 ended with exit code 1"},
        {"no line", "echo nothing", 0, "run 1 printed 0 time lines, not one"},
        {"two lines", "printf 'bench-took\\tstep\\t0.1\\t0.1\\nbench-took\\tstep\\t0.1\\t0.1\\n'", 0,
         "run 1 printed 2 time lines, not one"},
        {"a crash", "kill -SEGV $$", 0, "run 1 crashed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BenchRepeat::Series series = BenchRepeat::run("/bin/sh", {"-c", c.script}, 3);
        EXPECT_EQ(series.runs.size(), c.runs);
        EXPECT_EQ(series.error, c.error);
    }
    const BenchRepeat::Series none = BenchRepeat::run("/nonexistent/step", {}, 2);
    EXPECT_TRUE(none.runs.isEmpty());
    EXPECT_TRUE(none.error.startsWith("run 1 did not start")) << none.error.toStdString();
}

} // namespace
