// The main timer's tick on the Set page: the tick count and the two clocks.

#include "SetPageClocks.h"

#include "RunTime.h"

#include <gtest/gtest.h>

namespace {

// The extra 100 ms lets the tests tick more than once inside the same second.
const QDateTime At = RunTime::makeDate(2026, 6, 15, 9, 30, 0).addMSecs(100);
// The text the computer clock label is expected to show for At.
const QString AtText = RunTime::generalDate(At);

// With the page hidden, tick returns no labels and leaves the shown time alone. TickCount still
// counts both calls.
TEST(SetPageClocks, HiddenPageOnlyCountsTicks)
{
    QDateTime shown;
    SetPageClocks clocks(shown);
    EXPECT_FALSE(clocks.tick(false, 2, At, 0.0));
    EXPECT_FALSE(clocks.tick(false, 0, At, 0.0));
    EXPECT_EQ(clocks.TickCount, 2);
    EXPECT_FALSE(shown.isValid());
}

// A second argument of 0 means no instrument. The computer label is then written on every tick,
// even within one second, the instrument label stays empty, and shown is not moved.
TEST(SetPageClocks, WithoutAnInstrumentTheComputerClockIsRewrittenOnEveryTick)
{
    QDateTime shown = At; // the window's load showed this second
    SetPageClocks clocks(shown);
    const SetPageClocks::Labels expected{AtText, QString()};
    EXPECT_EQ(clocks.tick(true, 0, At, 1.5), expected);
    EXPECT_EQ(clocks.tick(true, 0, At.addMSecs(100), 1.5), (SetPageClocks::Labels{RunTime::generalDate(At.addMSecs(100)), QString()}));
    EXPECT_EQ(shown, At) << "the second last shown is kept for the instrument's clocks";
}

// shown lies one second earlier, so the first tick falls in a new second and returns both labels.
// The +800 ms tick is still in that second and returns none; the +900 ms tick reaches the next
// second, so three ticks counted in all.
TEST(SetPageClocks, WithAnInstrumentBothClocksChangeOncePerSecond)
{
    QDateTime shown = At.addSecs(-1);
    SetPageClocks clocks(shown);
    // The instrument clock runs 1.5 days behind the computer's.
    const auto first = clocks.tick(true, 2, At, 1.5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->computer, AtText);
    // 1.5 days is 36 hours, so the instrument label shows the computer time 36 hours earlier, with
    // the same 100 ms.
    EXPECT_EQ(first->instrument, RunTime::generalDate(RunTime::makeDate(2026, 6, 13, 21, 30, 0).addMSecs(100)));

    EXPECT_FALSE(clocks.tick(true, 2, At.addMSecs(800), 1.5)) << "same second";
    const auto next = clocks.tick(true, 2, At.addMSecs(900), 0.0);
    ASSERT_TRUE(next);
    // An offset of 0.0 makes the two clocks show the same text.
    EXPECT_EQ(next->instrument, next->computer) << "after the clock was set";
    EXPECT_EQ(clocks.TickCount, 3);
}

} // namespace
