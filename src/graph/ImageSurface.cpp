/*
 * Owns the QImage that a screen graph is painted into. The image is made at 96 dpi, so
 * PainterSurface's twips per pixel come to 15. It is filled with the back colour and is painted on
 * only between beginPainting and endPainting.
 */
#include "ImageSurface.h"

#include "RunTime.h"

#include <algorithm>

namespace {
// 96 dots per inch: 3779.5 dots per metre, which Qt reads back as 96.
constexpr int DotsPerMetre96 = 3780;
} // namespace

QImage ImageSurface::makeImage(int w, int h)
{
    // Each side is at least one pixel, since a QImage of zero size is null.
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.setDotsPerMeterX(DotsPerMetre96);
    img.setDotsPerMeterY(DotsPerMetre96);
    return img;
}

ImageSurface::ImageSurface(int widthPixels, int heightPixels)
    : PainterSurface(nullptr), m_image(makeImage(widthPixels, heightPixels))
{
    m_image.fill(toQColor(BackColor()));
    beginPainting(&m_image);
}

ImageSurface::~ImageSurface()
{
    endPainting();
}

void ImageSurface::Resize(double width, double height)
{
    const int w = std::max(1, int(RunTime::roundHalfEven(width / ScreenTwipsPerPixel)));
    const int h = std::max(1, int(RunTime::roundHalfEven(height / ScreenTwipsPerPixel)));
    // An unchanged pixel size keeps the image, and what is drawn on it, as it is.
    if (w == m_image.width() && h == m_image.height())
        return;
    endPainting();
    m_image = makeImage(w, h);
    m_image.fill(toQColor(BackColor()));
    beginPainting(&m_image);
}
