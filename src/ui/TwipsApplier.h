#pragma once

#include "TwipsRect.h"

#include <QHash>
#include <QSizeF>
#include <QString>

#include <optional>

class QWidget;

// Writes rectangles in twips into widgets. Every placed widget remembers the rectangle it was
// given (as the layout computed it, before rounding to pixels), which the screenshot tool and
// the tests read back with placed().
class TwipsApplier
{
public:
    // Moves and sizes `widget` to `rect` (negative sizes are taken as 0).
    static void place(QWidget *widget, const TwipsRect &rect);

    // Places each control of a window's table of its controls at the rectangle of its name;
    // returns the names of rectangles that no control of the table has.
    static QStringList placeNamed(const QHash<QString, QWidget *> &controls, const QHash<QString, TwipsRect> &rects);

    // The rectangle last given to `widget` by place(), if any.
    static std::optional<TwipsRect> placed(const QWidget *widget);

    // A window's client area size in twips: the size set by setClientSize() when there is one
    // (the screenshot tool asks for sizes that are not whole pixels), else its pixel size x 15.
    static QSizeF clientSize(const QWidget *window);
    // Resizes `window` to the nearest pixels and remembers the exact size in twips. The size
    // is forgotten when the window is resized otherwise.
    static void setClientSize(QWidget *window, double width, double height);
};
