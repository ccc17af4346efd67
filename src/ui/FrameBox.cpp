/*
 * Draws a group box frame by hand: an etched rectangle starting half a caption height below the
 * top, with the caption painted over the line on a strip of the window's colour.
 */
#include "FrameBox.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

FrameBox::FrameBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

int FrameBox::borderTop() const
{
    return fontMetrics().height() / 2;
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int top = borderTop();
    // An etched line: dark, with a light one inside it.
    const QRect outer(0, top, width() - 2, height() - top - 2);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(outer);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(outer.translated(1, 1));
    if (title().isEmpty())
        return;
    const int gap = 2;
    // The caption is cut to the width less 12 and both gaps: a frame 100 wide gives at most 84
    // pixels, starting at 8.
    const QRect text(6 + gap, 0,
                     std::min(fontMetrics().horizontalAdvance(title()), std::max(0, width() - 12 - 2 * gap)),
                     fontMetrics().height());
    // The strip, wider by a gap on each side, hides the border line behind the caption.
    p.fillRect(text.adjusted(-gap, 0, gap, 0), palette().color(QPalette::Window));
    style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}
