#include "ScriptedProgressWindow.h"

#include "InterfaceTexts.h"
#include "ProgramValues.h"

#include <gtest/gtest.h>

namespace {

struct ModeGuard
{
    explicit ModeGuard(int32_t mode) { modMain::ProgressMode = mode; }
    ~ModeGuard() { modMain::ProgressMode = 0; }
};

TEST(ProgressWindow, ModeChoosesTextsAndCancelButtonOnceAtOpen)
{
    struct Case
    {
        int32_t mode;
        int16_t text;
        bool cancel;
    };
    const Case cases[] = {{0, 6004, false}, {1, 6001, true},  {2, 6001, false},
                          {3, 6002, false}, {4, 6003, false}, {5, 6004, true},
                          {6, 6004, true},  {7, 6004, true},  {8, 6058, false}};
    for (const Case &c : cases) {
        ModeGuard mode(c.mode);
        ScriptedProgressWindow w;
        w.open();
        EXPECT_EQ(w.caption(), modMain::LoadText(c.text)) << c.mode;
        EXPECT_EQ(w.label(), modMain::LoadText(c.text)) << c.mode;
        EXPECT_EQ(w.cancelShown(), c.cancel) << c.mode;
        if (c.cancel) {
            EXPECT_EQ(w.cancelCaption(), modMain::LoadText(6005));
        }
        modMain::ProgressMode = 3; // read only at open
        w.setLabel("x");
        EXPECT_EQ(w.caption(), modMain::LoadText(c.text));
    }
    ModeGuard other(42);
    ScriptedProgressWindow w;
    w.open();
    EXPECT_EQ(w.caption(), "Now Upload");
    EXPECT_EQ(w.label(), "Now Uploading.");
    EXPECT_TRUE(w.cancelShown());
}

TEST(ProgressWindow, CancelRunsHandlerOnceAndStaysUntilNextOpen)
{
    ModeGuard mode(5);
    ScriptedProgressWindow w;
    int handled = 0;
    w.setCancelHandler([&] { ++handled; });
    w.cancelAt("Get Image");
    w.open();
    w.setLabel("Reading settings");
    EXPECT_FALSE(w.canceled());
    w.setLabel("Get Image 000400");
    EXPECT_TRUE(w.canceled());
    EXPECT_EQ(w.label(), modMain::LoadText(6006));
    EXPECT_FALSE(w.cancelEnabled());
    w.pressCancel();
    EXPECT_EQ(handled, 1);

    w.close();
    EXPECT_TRUE(w.canceled());
    w.open();
    EXPECT_FALSE(w.canceled());
    EXPECT_TRUE(w.cancelEnabled());
}

TEST(ProgressWindow, HiddenCancelCannotBePressedAndBarClamps)
{
    ModeGuard mode(3);
    ScriptedProgressWindow w;
    w.open();
    w.pressCancel();
    EXPECT_FALSE(w.canceled());
    w.setProgress(50, 200);
    EXPECT_EQ(w.percent(), 25);
    w.setProgress(300, 200);
    EXPECT_EQ(w.percent(), 100);
    w.setProgress(5, 0);
    EXPECT_EQ(w.percent(), 0);
}

TEST(ProgressWindow, OpeningAgainWhileOpenKeepsTheFirstOpening)
{
    ModeGuard mode(5);
    ScriptedProgressWindow w;
    w.open();
    w.setCaption("Download");
    w.setProgress(1, 4);
    w.pressCancel();
    modMain::ProgressMode = 1;
    w.open();
    EXPECT_EQ(w.caption(), "Download");
    EXPECT_EQ(w.label(), modMain::LoadText(6006));
    EXPECT_TRUE(w.canceled());
    EXPECT_FALSE(w.cancelEnabled());
    EXPECT_EQ(w.total(), 4);
    EXPECT_EQ(w.openCount(), 1);
}

} // namespace
