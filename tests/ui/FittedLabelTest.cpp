#include "FittedLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>

namespace {

// The rows and columns of a label's picture that hold ink (pixels darker than mid grey).
struct Ink
{
    int bottom = -1;
    int right = -1;
};

Ink inkOf(QLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ink.bottom = std::max(ink.bottom, y);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

TEST(FittedLabel, AOneLineCaptionALittleTooWideIsCondensedOntoItsLine)
{
    const QString caption = QStringLiteral("QUARDO  Date/Time");
    QFont font(QStringLiteral("Liberation Sans"), 9);
    const QFontMetrics metrics(font);
    const int natural = metrics.horizontalAdvance(caption);
    const int oneLine = metrics.height() + 3;
    struct Case {
        const char *name;
        int width;
        int height;
        bool condensed;
    };
    const Case cases[] = {
        {"room to spare", natural + 10, oneLine, false},
        {"a tenth too narrow", natural * 9 / 10, oneLine, true},
        {"half as wide: wraps as before", natural / 2, oneLine, false},
        {"two lines tall: wraps as before", natural * 9 / 10, 2 * metrics.lineSpacing() + 2, false},
    };
    for (const Case &c : cases) {
        FittedLabel label(caption);
        label.setFont(font);
        label.setWordWrap(true);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.resize(c.width, c.height);
        SCOPED_TRACE(c.name);
        if (!c.condensed) {
            EXPECT_EQ(label.stretch(), 100);
            continue;
        }
        ASSERT_LT(label.stretch(), 100);
        QFont drawn = font;
        drawn.setStretch(label.stretch());
        // Clear of the right edge, where a neighbouring box's border may lie.
        EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(caption), c.width - 2);
        // Drawn on the first line only, its end reaching the label's right part.
        const Ink ink = inkOf(label);
        EXPECT_LT(ink.bottom, metrics.lineSpacing());
        EXPECT_GT(ink.right, c.width * 8 / 10);
        EXPECT_LT(ink.right, c.width - 2);
    }
}

// A caption as wide as its label to the whole pixel, but a fraction of a pixel wider in the
// positions the label lays its text out in, shows on its one line: "ROM Number" at DejaVu Sans
// 14 pt bold showed as "ROM", its label breaking it onto a second line it has no room for.
TEST(FittedLabel, ACaptionAFractionOfAPixelWiderThanItsLabelStaysOnItsLine)
{
    const QString caption = QStringLiteral("ROM Number");
    int fractionWider = 0;
    for (const char *face : {"Liberation Sans", "DejaVu Sans"})
        for (int size = 8; size <= 20; ++size) {
            QFont font(QString::fromLatin1(face), size);
            font.setBold(true);
            const QFontMetrics metrics(font);
            const int width = metrics.horizontalAdvance(caption);
            if (QFontMetricsF(font).horizontalAdvance(caption) > width)
                ++fractionWider;
            FittedLabel label(caption);
            label.setFont(font);
            label.setWordWrap(true);
            label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label.resize(width, metrics.height());
            SCOPED_TRACE(testing::Message() << face << " " << size);
            const Ink ink = inkOf(label);
            EXPECT_LT(ink.bottom, metrics.lineSpacing());
            EXPECT_GT(ink.right, width * 9 / 10);
        }
    EXPECT_GT(fractionWider, 0) << "no case where the positions are wider than the whole pixels";
}

TEST(FittedLabel, FollowsItsTextAndEmptyOrRichTextIsLeftAlone)
{
    QFont font(QStringLiteral("Liberation Sans"), 9);
    const QFontMetrics metrics(font);
    const QString caption = QStringLiteral("Interval Trend Time (Sec)");
    FittedLabel label;
    label.setFont(font);
    label.setWordWrap(true);
    label.resize(metrics.horizontalAdvance(caption) * 9 / 10, metrics.height() + 3);
    EXPECT_EQ(label.stretch(), 100);
    label.setText(caption);
    EXPECT_LT(label.stretch(), 100);
    label.setText(QStringLiteral("<b>") + caption + QStringLiteral("</b>"));
    EXPECT_EQ(label.stretch(), 100);
    label.setText(QStringLiteral("Short"));
    EXPECT_EQ(label.stretch(), 100);
}

} // namespace
