#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>

// The rightmost column of a widget's picture that holds ink (pixels darker than mid grey), or
// -1 for a picture without ink.
inline int inkRight(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                right = std::max(right, x);
    return right;
}
