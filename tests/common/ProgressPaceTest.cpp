#include "ProgressPace.h"

#include <gtest/gtest.h>

#include <vector>

// Work that ends within a moment says nothing; longer work says how far it is as soon as the
// moment is past, then once a step at the most, and always its end.
TEST(ProgressPace, SaysNothingWithinAMomentThenOnceAStepAndTheEnd)
{
    struct Call {
        qint64 elapsedMs;
        int done;
        bool due;
    };
    const int total = 100;
    const std::vector<Call> calls = {
        {0, 1, false},
        {ProgressPace::MomentMs - 1, 10, false},
        {ProgressPace::MomentMs, 11, true},
        {ProgressPace::MomentMs + 1, 12, false},
        {ProgressPace::MomentMs + ProgressPace::StepMs - 1, 13, false},
        {ProgressPace::MomentMs + ProgressPace::StepMs, 14, true},
        {ProgressPace::MomentMs + ProgressPace::StepMs + 1, total, true},
    };
    ProgressPace pace;
    for (const Call &c : calls)
        EXPECT_EQ(pace.due(c.elapsedMs, c.done, total), c.due) << c.elapsedMs << " ms, " << c.done;

    ProgressPace quick;
    EXPECT_FALSE(quick.due(ProgressPace::MomentMs - 1, total, total)) << "an end within the moment";
}
