#include "DatabaseHome.h"

#include "Grid.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "ScriptedDialogs.h"
#include "TrendSearchWindow.h"
#include "TwipsApplier.h"
#include "frmIntermittence.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// The window opened from a main window of 13500 x 9000 twips with the summary hidden, and
// the head row of the alarm trend found (SeqNo 5) with a combustible gas in slot 1.
class TrendSearchWindowTest : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        exec("Insert Into Log_head (SeqNo, Types, Names, Gas1Name, Gas1Ratio, LEL_lo) "
             "Values (5, 2, 'al30101500', 'CH4', 50000, 10);");
        modMain::TrendSearchTarget = {5, LogDataType::AlarmTrend, QDateTime()};
        TwipsApplier::setClientSize(&main, 13500, 9000);
        main.grid("vfgSummary")->hide();
    }
    void TearDown() override
    {
        modMain::TrendSearchTarget = {};
        DatabaseHome::TearDown();
    }

    // Opens the window, runs `script` on it while it is open and closes it with Return.
    void openAnd(const std::function<void(frmIntermittence &)> &script)
    {
        bool ran = false;
        window.shown = [&](frmIntermittence &w) {
            script(w);
            ran = true;
            w.control<QPushButton>("cmdBrowse_4")->click();
        };
        window.open();
        EXPECT_TRUE(ran);
    }

    frmMain main;
    ScriptedDialogs dialogs;
    TrendSearchWindow window{main, dialogs};
};

TEST_F(TrendSearchWindowTest, OpensAtTheMainWindowsSizeWithItsSummaryStateAndLaysOut)
{
    openAnd([](frmIntermittence &w) {
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(TwipsApplier::clientSize(&w), QSizeF(13500, 9000));
        EXPECT_TRUE(w.control("vfgSummary")->isHidden());
        const TwipsRect frame = *TwipsApplier::placed(w.control("fraMenu"));
        EXPECT_DOUBLE_EQ(frame.width, 13500 - 0.12 * 13500 - 240);
        EXPECT_DOUBLE_EQ(TwipsApplier::placed(w.control("vfgBrowse"))->top, 612);

        // Summary shows the summary and moves the table below it; again hides it.
        w.control<QPushButton>("cmdBrowse_3")->click();
        EXPECT_FALSE(w.control("vfgSummary")->isHidden());
        EXPECT_DOUBLE_EQ(TwipsApplier::placed(w.control("vfgBrowse"))->top, 612 + 0.3 * frame.height + 120);
        w.control<QPushButton>("cmdBrowse_3")->click();
        EXPECT_TRUE(w.control("vfgSummary")->isHidden());
    });
}

TEST_F(TrendSearchWindowTest, StartsFromTheDataViewsChoiceSummaryAndBoxes)
{
    struct Case {
        bool graph;
        bool summary;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.graph);
        main.control<QAbstractButton>(c.graph ? "optBrowse_1" : "optBrowse_0")->setChecked(true);
        main.grid("vfgSummary")->setHidden(!c.summary);
        for (int k = 0; k < 8; ++k)
            main.control<QAbstractButton>(QStringLiteral("chkBrowse_%1").arg(k))->setChecked((k % 3 == 0) == c.graph);
        openAnd([&](frmIntermittence &w) {
            EXPECT_EQ(w.control<QAbstractButton>("optBrowse_1")->isChecked(), c.graph);
            EXPECT_EQ(w.control<QAbstractButton>("optBrowse_0")->isChecked(), !c.graph);
            EXPECT_EQ(w.control("vfgSummary")->isHidden(), !c.summary);
            EXPECT_EQ(w.control("vyxGraph")->isHidden(), !c.graph);
            EXPECT_EQ(w.control("vfgBrowse")->isHidden(), c.graph);
            EXPECT_EQ(w.control("cmbBrowse")->isHidden(), !c.graph);
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(w.control<QAbstractButton>(QStringLiteral("chkBrowse_%1").arg(k))->isChecked(),
                          (k % 3 == 0) == c.graph)
                    << k;
            // The unit options start on %LEL.
            for (const char *name : {"optHC_0", "optIr_0", "optHCGrid_0"})
                EXPECT_TRUE(w.control<QAbstractButton>(name)->isChecked()) << name;
        });
    }
}

TEST_F(TrendSearchWindowTest, DraggedSmallerItSpringsBack)
{
    frmIntermittence w;
    w.resize(100, 100);
    EXPECT_GE(w.width(), Twips::toPixels(12555));
    EXPECT_GE(w.height(), Twips::toPixels(8250));
}

TEST_F(TrendSearchWindowTest, RightPressOnTheSummaryShowsTheAlarmPointsOfTheTrendShown)
{
    dialogs.answerMenu(QString());
    openAnd([](frmIntermittence &w) {
        w.grid("vfgSummary")->model().pressRight(-1, -1);
    });
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].menu.value(0).caption, ">>> CH4 <<<");
    EXPECT_EQ(dialogs.asked()[0].menu.value(2).caption, "LEL 1st         10");
}

} // namespace
