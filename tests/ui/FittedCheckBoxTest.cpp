#include "FittedCheckBox.h"

#include "InkRight.h"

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

// A caption that runs into the box beside it, which overlaps this one, is condensed to end a
// few pixels before that box; with the box beside it hidden, or far enough, the caption is
// drawn as it is.
// Boxes of both heights: less tall and as tall as the style's indicator.
TEST(FittedCheckBox, ACaptionRunningIntoTheNextBoxIsCondensed)
{
    const QString caption = QStringLiteral("CH4(100%LEL)");
    const QFont font(QStringLiteral("Liberation Sans"), 9);
    QWidget page;
    page.resize(400, 40);
    auto *box = new FittedCheckBox(caption, &page);
    auto *next = new FittedCheckBox(QStringLiteral("OXY(25.0vol%)"), &page);
    box->setFont(font);
    const int full = box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box);
    for (const int height : {full - 2, full + 4}) {
        SCOPED_TRACE(height);
        box->setGeometry(0, 0, 200, height);
        next->show();
        const int natural = inkRight(*box);
        ASSERT_GT(natural, 40);
        // The next box begins a tenth of the caption before its end.
        next->setGeometry(natural - natural / 10, 0, 200, height);
        EXPECT_LT(box->stretch(), 100);
        EXPECT_LE(inkRight(*box), next->x() - 5);
        EXPECT_GT(inkRight(*box), next->x() - 12);

        next->hide();
        EXPECT_EQ(box->stretch(), 100);
        next->show();
        next->setGeometry(natural + 10, 0, 200, height);
        EXPECT_EQ(box->stretch(), 100);
        EXPECT_EQ(inkRight(*box), natural);
    }
}

} // namespace
