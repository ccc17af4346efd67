#pragma once

#include <QRectF>
#include <QSizeF>

// The places of the start-up window's controls in twips, from its client size and the sizes
// of its labels (each label is as large as its text). Inside the frame, the title and its
// trade mark stand at the top left, a double line runs under them, and the right-aligned
// labels stand 120 twips from the frame's right edge: the platform line on the line, the
// part number under it, the notice at the bottom and the company name above the notice.
// While the stored logs are brought up to date, a line saying how far that is stands at the
// title's left edge, under the part number, as wide as the double line and down to the
// company name.
class StartupWindowLayout
{
public:
    struct Sizes {
        QSizeF title, trademark, platform, version, company, notice;
    };

    static constexpr double Width = 5370;
    static constexpr double Height = 3465;

    QRectF frame; // relative to the client area; every other rectangle relative to the frame
    QRectF title, trademark, platform, version, company, notice;
    QRectF progress;
    double lineLeft = 0, lineRight = 0, lineY = 0;

    static StartupWindowLayout compute(QSizeF client, const Sizes &sizes);
};
