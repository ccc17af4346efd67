/*
 * Tests the startup helpers. StartupRules reads the debug switch, picks the first window size and
 * centres it. StartupWait counts timer ticks before handing over to the main window and holds
 * while a pause box is open. StartupWindowLayout places the splash labels from their measured
 * sizes.
 */
#include "StartupRules.h"
#include "StartupWait.h"
#include "StartupWindowLayout.h"

#include <QPointF>

#include <gtest/gtest.h>

TEST(StartupRules, DebugSwitchAnywhereInTheCommandLine)
{
    struct Case {
        QStringList arguments;
        bool debug;
    };
    // "-debug" counts in any letter case, inside any argument. A bare "DEBUG", or a dash and
    // "DEBUG" in separate arguments, does not count.
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("-DEBUG")}, true},
        {{QStringLiteral("-debug")}, true},
        {{QStringLiteral("x"), QStringLiteral("--DeBuGger")}, true},
        {{QStringLiteral("DEBUG")}, false},
        {{QStringLiteral("-"), QStringLiteral("DEBUG")}, false},
        {{QStringLiteral("a-debugb")}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StartupRules::debugMode(c.arguments), c.debug) << c.arguments.join(QLatin1Char('|')).toStdString();
}

TEST(StartupRules, FirstRunTakesAShareOfTheScreenOthersKeepTheirSize)
{
    struct Case {
        int32_t count;
        QSizeF screen;
        QSizeF expected;
    };
    // Only a count of exactly 1 changes the size; 0 and 2 keep the designed size. On 19200 by
    // 14400, 15360 is 0.8 of the width and 8640 is 0.6 of the height. The two smaller screens give
    // no less than 11640 by 8250.
    const QSizeF designed(11505, 7425);
    const Case cases[] = {
        {1, {19200, 14400}, {15360, 8640}},
        {1, {15360, 11520}, {12288, 8250}},
        {1, {9600, 7200}, {11640, 8250}},
        {0, {19200, 14400}, designed},
        {2, {19200, 14400}, designed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(StartupRules::startSize(c.count, c.screen, designed), c.expected);
    }
    // (19200 - 15360) / 2 = 1920 and (14400 - 8640) / 2 = 2880.
    EXPECT_EQ(StartupRules::centred(QSizeF(19200, 14400), QSizeF(15360, 8640)), QPointF(1920, 2880));
}

TEST(StartupWait, HandsOverAtTheFifthTickUnlessPaused)
{
    StartupWait wait;
    wait.start();
    // Ticks 1 to Ticks - 1 return false; tick number Ticks returns true.
    for (int i = 1; i < StartupWait::Ticks; ++i)
        EXPECT_FALSE(wait.tick()) << i;
    EXPECT_TRUE(wait.tick());
    EXPECT_FALSE(wait.tick()) << "the main window starts once";

    // The pause box holds the hand-over past the fifth tick; closing it ends the wait at once.
    StartupWait paused;
    paused.start();
    paused.tick();
    // Opened after one tick, before the hand-over is due.
    paused.pauseOpened();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(paused.tick());
    // Ten ticks have passed the fifth while paused, so closing the box hands over at once and
    // returns true.
    EXPECT_TRUE(paused.pauseClosed());
    EXPECT_TRUE(paused.handedOver());

    // Closed before the fifth tick: the wait goes on to it.
    StartupWait early;
    early.start();
    early.pauseOpened();
    // No hand-over is due yet, so closing returns false and the count goes on from where it was.
    EXPECT_FALSE(early.pauseClosed());
    for (int i = 1; i < StartupWait::Ticks; ++i)
        EXPECT_FALSE(early.tick());
    EXPECT_TRUE(early.tick());
}

TEST(StartupWindowLayout, LabelsFollowTheTitleAndTheFrameEdges)
{
    StartupWindowLayout::Sizes sizes;
    sizes.title = {3000, 420};
    sizes.trademark = {300, 240};
    sizes.platform = {1500, 330};
    sizes.version = {1200, 330};
    sizes.company = {2000, 330};
    sizes.notice = {2500, 225};
    // The frame is inset 60 on each side, so 5370 - 120 = 5250 and 3465 - 120 = 3345. Platform,
    // version, notice, company and progress all end at x = 5130, which is also lineRight. The
    // progress box runs from 1620 (version bottom 1500 + 120) to 2430 (company top 2550 - 120).
    const StartupWindowLayout l = StartupWindowLayout::compute({5370, 3465}, sizes);
    EXPECT_EQ(l.frame, QRectF(60, 0, 5250, 3345));
    EXPECT_EQ(l.trademark.topLeft(), QPointF(3360, 240));
    EXPECT_DOUBLE_EQ(l.lineY, 720);
    EXPECT_DOUBLE_EQ(l.lineRight, 5130);
    EXPECT_EQ(l.platform, QRectF(3630, 720, 1500, 330));
    EXPECT_EQ(l.version, QRectF(3930, 1170, 1200, 330));
    EXPECT_EQ(l.notice, QRectF(2630, 3000, 2500, 225));
    EXPECT_EQ(l.company, QRectF(3130, 2550, 2000, 330));
    // Under the part number, from the title's left edge to the double line's end, down to the
    // company name.
    EXPECT_EQ(l.progress, QRectF(240, 1620, 4890, 810));
}
