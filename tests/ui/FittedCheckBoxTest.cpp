#include "FittedCheckBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyle>

namespace {

// The pixels of the topmost row of a box's picture that holds the indicator's frame (pixels
// clearly darker than the white it is drawn on), within the indicator's columns.
int topFrameRun(QCheckBox &box, int columns)
{
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    box.render(&image);
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < std::min(columns, image.width()); ++x)
            run += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
        if (run > 0)
            return run;
    }
    return 0;
}

// A box less tall than the style's indicator draws the indicator as a square of its height,
// whole: its frame's top edge is drawn as a line, where the plain box shows only the two
// sides of a frame cut off at the top. A box tall enough keeps the style's indicator.
TEST(FittedCheckBox, TheIndicatorFitsABoxLessTallThanIt)
{
    FittedCheckBox fitted(QStringLiteral("Automatic Download"));
    QCheckBox plain(QStringLiteral("Automatic Download"));
    const int full = fitted.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &fitted);
    ASSERT_GT(full, 8);
    const int low = full - 2;
    for (QCheckBox *box : {static_cast<QCheckBox *>(&fitted), &plain})
        box->setFixedSize(200, low);
    EXPECT_EQ(fitted.indicatorSide(), low);
    EXPECT_GE(topFrameRun(fitted, full), low / 2);
    EXPECT_LT(topFrameRun(plain, full), low / 2) << "the plain box no longer cuts its indicator";

    fitted.setFixedSize(200, full + 6);
    EXPECT_EQ(fitted.indicatorSide(), full);
}

} // namespace
