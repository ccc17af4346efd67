#include "GraphTestSupport.h"

#include "ImageSurface.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace graphtest;

namespace {

bool colourNear(const QImage &img, double xTwips, double yTwips, QRgb colour)
{
    const int cx = int(xTwips / 15);
    const int cy = int(yTwips / 15);
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (img.valid(x, y) && (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

TEST(ImageSurfaceRender, GridAndCurveLandOnTheirPixels)
{
    uclVyxGraph g;
    ImageSurface picture(1, 1);
    const PictureFrame frame{400 * 15, 200 * 15, 252};
    g.AddSample("CO", 0x0000FF, "##0.0", 100, "ppm", 1);
    fillPoints(g, 20, 10);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i)
        values.push_back(float((i * 7) % 20));
    fillValues(g, 0, values);
    ASSERT_EQ(GraphPass::Refresh(g, &picture, frame), GraphPass::Result::Drawn);

    QTemporaryDir dir;
    const QString file = dir.filePath("graph.png");
    ASSERT_TRUE(picture.image().save(file));
    const QImage img(file);
    ASSERT_EQ(img.size(), QSize(400, 200));

    // The grid: four fifths of the way from black to the white picture.
    const auto &v = g.view();
    const double gridY = double(v.PlotHeight) / 10 * 5 + v.PlotTop;
    int gridPixels = 0;
    for (int x = int(v.PlotLeft / 15) + 2; x < int((v.PlotLeft + v.PlotWidth) / 15) - 2; ++x)
        if ((img.pixel(x, int(gridY / 15)) & 0xFFFFFF) == 0xCCCCCC)
            ++gridPixels;
    EXPECT_GT(gridPixels, 20);

    for (int j : {2, 5, 11, 17})
        EXPECT_TRUE(colourNear(img, g.xPos(float(g.pointSeconds(j))), g.yPos(values[size_t(j)]), qRgb(255, 0, 0))) << j;
    // Halfway between two points the curve is not at either end's height.
    EXPECT_FALSE(colourNear(img, g.xPos(55), g.yPos(values[5]), qRgb(255, 0, 0)));
}

TEST(ImageSurfaceRender, TextIsMeasuredOnTheImageInTwips)
{
    ImageSurface s(100, 100);
    EXPECT_EQ(s.TwipsPerPixelX(), 15);
    EXPECT_EQ(s.ScaleWidth(), 1500);
    const double one = s.TextHeight("8");
    EXPECT_GT(one, 0);
    EXPECT_EQ(s.TextHeight(""), one);
    EXPECT_EQ(s.TextHeight("a\nb"), 2 * one);
    s.setFontSize(18);
    EXPECT_GT(s.TextHeight("8"), one * 1.5);
    s.setCurrentX(100);
    s.setCurrentY(200);
    s.Print("ab", false);
    EXPECT_EQ(s.CurrentX(), 100 + s.TextWidth("ab"));
    EXPECT_EQ(s.CurrentY(), 200);
    s.Print("ab", true);
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_EQ(s.CurrentY(), 200 + s.TextHeight("ab"));
    s.Line(10, 20, 300, 400);
    EXPECT_EQ(s.CurrentX(), 300);
    EXPECT_EQ(s.CurrentY(), 400);
}

} // namespace
