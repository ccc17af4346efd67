/*
 * Tests of the progress window, run through ScriptedProgressWindow so that labels, percentages and
 * cancel presses can be driven and read back without a screen. Opening with a mode fixes the
 * caption, label and cancel button once. A cancel runs its handler once and lasts until the next
 * open. The Opening that open returns closes the window when it ends, unless an opening after it
 * owns the window.
 */
#include "ScriptedProgressWindow.h"

#include "InterfaceTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Lets the table give modes as plain numbers, including one that no case lists.
ProgressMode code(int32_t mode)
{
    return static_cast<ProgressMode>(mode);
}

TEST(ProgressWindow, ModeChoosesTextsAndCancelButtonOnceAtOpen)
{
    struct Case
    {
        int32_t mode;
        Text text;
        bool cancel;
    };
    const Case cases[] = {{0, Text::ProgressDownloading, false},   {1, Text::ProgressUploading, true},
                          {2, Text::ProgressUploading, false},     {3, Text::ProgressAdjustingZero, false},
                          {4, Text::ProgressAdjustingSpan, false}, {5, Text::ProgressDownloading, true},
                          {6, Text::ProgressDownloading, true},    {7, Text::ProgressDownloading, true},
                          {8, Text::ProgressWriting, false}};
    for (const Case &c : cases) {
        ScriptedProgressWindow w;
        const ProgressWindow::Opening opening = w.open(code(c.mode));
        EXPECT_EQ(w.caption(), modMain::LoadText(c.text)) << c.mode;
        EXPECT_EQ(w.label(), modMain::LoadText(c.text)) << c.mode;
        EXPECT_EQ(w.cancelShown(), c.cancel) << c.mode;
        if (c.cancel) {
            EXPECT_EQ(w.cancelCaption(), modMain::LoadText(Text::ProgressCancel));
        }
        EXPECT_EQ(w.mode(), code(c.mode));
        // A later label leaves the caption that open chose unchanged.
        w.setLabel("x");
        EXPECT_EQ(w.caption(), modMain::LoadText(c.text));
    }
    ScriptedProgressWindow w;
    // A number outside the table still opens, with these fixed texts and a cancel button.
    const ProgressWindow::Opening opening = w.open(code(42));
    EXPECT_EQ(w.caption(), "Now Upload");
    EXPECT_EQ(w.label(), "Now Uploading.");
    EXPECT_TRUE(w.cancelShown());
}

TEST(ProgressWindow, CancelRunsHandlerOnceAndStaysUntilNextOpen)
{
    ScriptedProgressWindow w;
    int handled = 0;
    w.setCancelHandler([&] { ++handled; });
    // A later label holding this text acts as a cancel press, as the "Get Image 000400" label
    // below shows.
    w.cancelAt("Get Image");
    // The window stays open past this statement until close is called below.
    w.open(ProgressMode::CompleteDownload).leaveOpen();
    w.setLabel("Reading settings");
    EXPECT_FALSE(w.canceled());
    w.setLabel("Get Image 000400");
    EXPECT_TRUE(w.canceled());
    EXPECT_EQ(w.label(), modMain::LoadText(Text::ProgressCancelling));
    EXPECT_FALSE(w.cancelEnabled());
    // Pressing again after the scripted cancel does not run the handler a second time.
    w.pressCancel();
    EXPECT_EQ(handled, 1);

    // The cancel outlives close; only the next open clears it and enables the button again.
    w.close();
    EXPECT_TRUE(w.canceled());
    const ProgressWindow::Opening again = w.open(ProgressMode::CompleteDownload);
    EXPECT_FALSE(w.canceled());
    EXPECT_TRUE(w.cancelEnabled());
}

TEST(ProgressWindow, HiddenCancelCannotBePressedAndBarClamps)
{
    ScriptedProgressWindow w;
    const ProgressWindow::Opening opening = w.open(ProgressMode::ZeroCalibration);
    // A hidden cancel button ignores presses.
    w.pressCancel();
    EXPECT_FALSE(w.canceled());
    // Percent is value over total: 50 of 200 gives 25, 300 of 200 clamps to 100, and a zero total
    // gives 0.
    w.setProgress(50, 200);
    EXPECT_EQ(w.percent(), 25);
    w.setProgress(300, 200);
    EXPECT_EQ(w.percent(), 100);
    w.setProgress(5, 0);
    EXPECT_EQ(w.percent(), 0);
}

TEST(ProgressWindow, OpeningAgainWhileOpenKeepsTheFirstOpening)
{
    ScriptedProgressWindow w;
    const ProgressWindow::Opening opening = w.open(ProgressMode::CompleteDownload);
    w.setCaption("Download");
    w.setProgress(1, 4);
    w.pressCancel();
    {
        // An open while open changes nothing, and this opening's end does not close the window.
        const ProgressWindow::Opening inner = w.open(ProgressMode::LogCopy);
        EXPECT_EQ(w.mode(), ProgressMode::CompleteDownload);
    }
    EXPECT_TRUE(w.isOpen()) << "the second opening leaves the window to the first";
    EXPECT_EQ(w.caption(), "Download");
    EXPECT_EQ(w.label(), modMain::LoadText(Text::ProgressCancelling));
    EXPECT_TRUE(w.canceled());
    EXPECT_FALSE(w.cancelEnabled());
    EXPECT_EQ(w.total(), 4);
    EXPECT_EQ(w.openCount(), 1);
}

// The opening closes the window however the operation ends, and leaves no mode behind; a
// window closed and opened again in between is the later opening's to close.
TEST(ProgressWindow, TheOpeningClosesTheWindowItOpenedAndLeavesNoMode)
{
    ScriptedProgressWindow w;
    try {
        const ProgressWindow::Opening opening = w.open(ProgressMode::Export);
        EXPECT_EQ(w.mode(), ProgressMode::Export);
        throw std::runtime_error("disk full");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.mode(), std::nullopt);
    // Counts so far: one close, made as the thrown error left the opening's scope.
    EXPECT_EQ(w.closeCount(), 1);

    {
        ProgressWindow::Opening first = w.open(ProgressMode::CompleteDownload);
        w.close();
        const ProgressWindow::Opening second = w.open(ProgressMode::Download);
        {
            // Ending the first opening after the window was reopened leaves the window to the
            // second.
            const ProgressWindow::Opening ended(std::move(first));
        }
        EXPECT_TRUE(w.isOpen()) << "an earlier opening does not close a later one";
        EXPECT_EQ(w.mode(), ProgressMode::Download);
    }
    EXPECT_FALSE(w.isOpen());
    // Three closes in all: the thrown error, close(), and the second opening's end.
    EXPECT_EQ(w.closeCount(), 3);
}

} // namespace
