/*
 * Lays out the start-up window from both ends. The title, trade mark and double line are placed
 * from the top, and the notice and company name from the bottom. The progress line fills the space
 * between the part number and the company name.
 */
#include "StartupWindowLayout.h"

#include <algorithm>

namespace {

QRectF rightAligned(double frameWidth, double top, QSizeF size)
{
    // Labels end 120 twips inside the frame's right edge. For example, a label 2000 wide in a
    // frame 5250 wide starts at 3130.
    return QRectF(frameWidth - 120 - size.width(), top, size.width(), size.height());
}

} // namespace

StartupWindowLayout StartupWindowLayout::compute(QSizeF client, const Sizes &s)
{
    StartupWindowLayout l;
    // The frame has a 60-twip margin on each side and 120 twips off the bottom, so a 5370 x 3465
    // client gives a 5250 x 3345 frame.
    l.frame = QRectF(60, 0, client.width() - 120, client.height() - 120);
    const double fw = l.frame.width();
    const double fh = l.frame.height();
    l.title = QRectF(QPointF(240, 240), s.title);
    l.trademark = QRectF(QPointF(l.title.left() + l.title.width() + 120, 240), s.trademark);
    l.lineLeft = 120;
    l.lineRight = fw - 120;
    l.lineY = l.title.top() + l.title.height() + 60;
    l.platform = rightAligned(fw, l.lineY, s.platform);
    l.version = rightAligned(fw, l.platform.top() + l.platform.height() + 120, s.version);
    l.notice = rightAligned(fw, fh - 120 - s.notice.height(), s.notice);
    // The company name is placed from the notice's top, so the notice has to be worked out first.
    l.company = rightAligned(fw, l.notice.top() - 120 - s.company.height(), s.company);
    const double progressTop = l.version.top() + l.version.height() + 120;
    l.progress = QRectF(l.title.left(), progressTop, l.lineRight - l.title.left(),
                        std::max(0.0, l.company.top() - 120 - progressTop));
    return l;
}
