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

// Lines drawn one after another keep the painter's pen while nothing about it changes; the
// picture must be the one of a pen made anew for every line, also when a text, a new width, a
// dashed style, a box or a cleared picture comes between lines of one colour.
TEST(ImageSurfaceRender, PenKeptBetweenLinesDrawsAsAPenPerLine)
{
    const auto draw = [](ImageSurface &s, bool penPerLine) {
        const auto line = [&](double x1, double y1, double x2, double y2, OleColor c) {
            if (penPerLine) {
                // An empty text away from the picture makes the next line set its pen anew.
                s.setCurrentX(-3000);
                s.setCurrentY(-3000);
                s.Print(QString(), false);
            }
            s.Line(x1, y1, x2, y2, c);
        };
        s.setForeColor(0xFF0000);
        for (int pass = 0; pass < 2; ++pass) {
            s.Cls();
            s.setDrawWidth(1);
            s.setDrawStyle(DrawSurface::StyleSolid);
            for (int i = 0; i < 40; ++i)
                line(150 + 45 * i, 300 + 15 * (i % 7), 195 + 45 * i, 300 + 15 * ((i + 3) % 7), 0x0000FF);
            s.setCurrentX(300);
            s.setCurrentY(600);
            s.Print(QStringLiteral("text in the fore colour"), true);
            line(150, 1200, 1800, 1500, 0x0000FF);
            s.setDrawWidth(3);
            line(150, 1800, 1800, 1900, 0x0000FF);
            s.setDrawStyle(DrawSurface::StyleDashDotDot);
            line(150, 2100, 1800, 2100, 0x0000FF);
            s.setDrawWidth(1);
            line(150, 2400, 1800, 2400, 0x0000FF);
            s.Box(300, 2550, 900, 2850, 0x00FF00);
            line(150, 2700, 1800, 2700, 0x00FF00);
            s.setDrawStyle(DrawSurface::StyleSolid);
            line(150, 2750, 1800, 2800, 0x00FF00);
            line(150, 2850, 150, 2850, 0x00FF00);
        }
    };
    ImageSurface kept(140, 200);
    ImageSurface made(140, 200);
    draw(kept, false);
    draw(made, true);
    EXPECT_EQ(kept.image(), made.image());
}

} // namespace
