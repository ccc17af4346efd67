/*
 * Tests ProgressWindowState and ProgressWindowLayout. ProgressWindowState turns an operation code
 * into the window's caption, label and cancel button, and keeps one cancel per opening.
 * ProgressWindowLayout gives the window's size and parts in twips. Each test drives one state
 * object through open, cancel, setProgress and close, and reads back what the window would show.
 */
#include "ProgressWindowLayout.h"
#include "ProgressWindowState.h"

#include <gtest/gtest.h>

TEST(ProgressWindowState, OperationCodeChoosesTextsAndButton)
{
    struct Case {
        int32_t mode;
        const char *text;
        bool cancellable;
    };
    // Codes 0 to 8, each with its expected caption and label (the same text) and whether a Cancel
    // button shows. Codes 5 to 7 share code 0's text but add the button.
    const Case cases[] = {
        {0, "Now Downloading", false},       {1, "Now Uploading", true},   {2, "Now Uploading", false},
        {3, "Adjusting Zero", false},        {4, "Adjusting Span Settings.", false},
        {5, "Now Downloading", true},        {6, "Now Downloading", true}, {7, "Now Downloading", true},
        {8, "Now Writing", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        ProgressWindowState w;
        w.open(c.mode);
        EXPECT_EQ(w.caption(), QLatin1String(c.text));
        EXPECT_EQ(w.label(), QLatin1String(c.text));
        EXPECT_EQ(w.buttonShown(), c.cancellable);
        if (c.cancellable) {
            EXPECT_EQ(w.buttonCaption(), QStringLiteral("Cancel"));
        }
    }
    // A code outside 0 to 8, on either side, gets its own fallback texts and a shown button.
    for (int32_t unknown : {-1, 9, 1000}) {
        SCOPED_TRACE(unknown);
        ProgressWindowState w;
        w.open(unknown);
        EXPECT_EQ(w.caption(), QStringLiteral("Now Upload"));
        EXPECT_EQ(w.label(), QStringLiteral("Now Uploading."));
        EXPECT_EQ(w.buttonCaption(), QStringLiteral("Now Download"));
        EXPECT_TRUE(w.buttonShown());
    }
}

TEST(ProgressWindowState, OpeningAgainKeepsTheFirstTextsAndCancel)
{
    ProgressWindowState w;
    w.open(5);
    w.setCaption(QStringLiteral("Download"));
    // Opening again while a cancel is pending changes nothing: the caption set after the first
    // opening stays, and so do the cancelled label and the disabled button.
    ASSERT_TRUE(w.cancel());
    w.open(1);
    EXPECT_EQ(w.caption(), QStringLiteral("Download"));
    EXPECT_EQ(w.label(), QStringLiteral("Now Cancel Processing"));
    EXPECT_TRUE(w.canceled());
    EXPECT_FALSE(w.buttonEnabled());
}

TEST(ProgressWindowState, OneCancelPerOpeningKeptAfterClose)
{
    ProgressWindowState w;
    w.open(6);
    EXPECT_FALSE(w.canceled());
    EXPECT_TRUE(w.cancel());
    EXPECT_EQ(w.label(), QStringLiteral("Now Cancel Processing"));
    EXPECT_TRUE(w.canceled());
    EXPECT_FALSE(w.buttonEnabled());
    // Only the first press reports a cancel, so the caller acts once.
    EXPECT_FALSE(w.cancel()) << "a second press must not act";

    w.close();
    EXPECT_TRUE(w.canceled()) << "the sequence reads it after the window closed";
    EXPECT_FALSE(w.cancel());

    // A new opening clears the cancel and enables the button again.
    w.open(6);
    EXPECT_FALSE(w.canceled());
    EXPECT_TRUE(w.buttonEnabled());

    // No button, no cancel: Esc does nothing either.
    ProgressWindowState calibration;
    calibration.open(3);
    EXPECT_FALSE(calibration.cancel());
    EXPECT_FALSE(calibration.canceled());
    EXPECT_EQ(calibration.label(), QStringLiteral("Adjusting Zero"));
}

TEST(ProgressWindowState, BarHiddenUntilTheFirstProgress)
{
    ProgressWindowState w;
    w.open(1);
    EXPECT_FALSE(w.barShown());
    // Any progress call shows the bar, even 0 of 0, which reads as 0 permille.
    w.setProgress(0, 0);
    EXPECT_TRUE(w.barShown());
    EXPECT_EQ(w.barPermille(), 0);
    w.setProgress(3, 4);
    EXPECT_EQ(w.barPermille(), 750);
    // The permille value is capped: 3 of 4 gives 750, but 9 of 4 gives 1000, not 2250.
    w.setProgress(9, 4);
    EXPECT_EQ(w.barPermille(), 1000);
    w.close();
    w.open(1);
    EXPECT_FALSE(w.barShown()) << "a new opening starts without the bar";
}

TEST(ProgressWindowLayout, SizesAtFifteenTwipsPerPixel)
{
    // At 15 twips per pixel the parts sit 60 twips apart. The label starts at 60 + 960 + 60 =
    // 1080, and the button at 1080 + 612 + 60 = 1752.
    const ProgressWindowLayout with = ProgressWindowLayout::compute(15, 15, true);
    EXPECT_DOUBLE_EQ(with.width, 4560);
    EXPECT_DOUBLE_EQ(with.height, static_cast<float>(2551.2));
    EXPECT_EQ(with.animation, QRectF(60, 60, 4440, 960));
    EXPECT_EQ(with.label, QRectF(60, 1080, 4440, 612));
    EXPECT_DOUBLE_EQ(with.button.top(), 1752);
    EXPECT_NEAR(with.button.height(), 739.2, 1e-3);
    EXPECT_LE(with.bar.bottom(), with.label.bottom());
    EXPECT_GE(with.bar.top(), with.label.top());

    const ProgressWindowLayout without = ProgressWindowLayout::compute(15, 15, false);
    EXPECT_DOUBLE_EQ(without.height, 2184);
    EXPECT_TRUE(without.button.isEmpty());

    // Centred with the height it has with the button, also when the button is hidden.
    const QRectF placed = ProgressWindowLayout::placeOnScreen(19200, 14400, 15, 15, false);
    // The window is centred horizontally: (19200 - 4560) / 2 = 7320.
    EXPECT_DOUBLE_EQ(placed.left(), (19200 - 4560) / 2.0);
    EXPECT_DOUBLE_EQ(placed.top(), (14400 - with.height) / 2);
    EXPECT_DOUBLE_EQ(placed.height(), 2184);
}
