#pragma once

#include "PainterSurface.h"

#include <QImage>

// A screen picture: a 96 dpi image (15 twips per pixel) that the surface owns and that
// Resize reallocates. The image is cleared to the back colour when it is made.
class ImageSurface : public PainterSurface
{
public:
    static constexpr double ScreenTwipsPerPixel = 15;

    ImageSurface(int widthPixels, int heightPixels);
    ~ImageSurface() override;

    // Width and height in twips, rounded to whole pixels (at least one each).
    void Resize(double width, double height) override;
    // A copy of the picture as drawn so far.
    QImage image() const { return m_image.copy(); }
    // The picture itself, for showing it between drawings.
    const QImage &shown() const { return m_image; }

private:
    static QImage makeImage(int w, int h);
    QImage m_image;
};
