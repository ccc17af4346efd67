/*
 * Draws a sheet moving between two folders. start() resets to frame 0 and starts an 80 ms timer.
 * Each tick advances the frame, wrapping after Frames frames, and repaints. paintEvent draws the
 * two folders and places the sheet by the current frame. stop() only halts the timer, so the last
 * frame drawn stays on screen.
 */
#include "ProgressAnimation.h"

#include <QPainter>

ProgressAnimation::ProgressAnimation(QWidget *parent) : QWidget(parent)
{
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // With Frames at 16, the frame runs 0 to 15 and then starts again at 0.
        m_frame = (m_frame + 1) % Frames;
        update();
    });
}

void ProgressAnimation::start()
{
    m_frame = 0;
    m_timer.start();
}

void ProgressAnimation::stop()
{
    m_timer.stop();
}

void ProgressAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = height();
    const int folderW = h * 3 / 4;
    const int folderH = h / 2;
    const int top = h / 3;
    const QColor folder(230, 190, 80);
    const QColor edge(150, 110, 30);
    const QRect from(8, top, folderW, folderH);
    const QRect to(width() - 8 - folderW, top, folderW, folderH);
    for (const QRect &r : {from, to}) {
        p.setPen(edge);
        p.setBrush(folder);
        p.drawRect(r);
        // Each folder's tab sits on its top edge; it is a third of the folder's width and a sixth
        // of its height.
        p.drawRect(QRect(r.left(), r.top() - folderH / 6, folderW / 3, folderH / 6));
    }
    // The sheet rises out of one folder, arcs over and drops into the other.
    const double t = static_cast<double>(m_frame) / (Frames - 1);
    const int sheetW = folderW / 2;
    const int sheetH = folderH * 2 / 3;
    // The sheet slides in a straight line from the left folder's centre (t = 0 at frame 0) to the
    // right one's (t = 1 at frame 15).
    const int x = from.center().x() + static_cast<int>(t * (to.center().x() - from.center().x())) - sheetW / 2;
    // The lift is a parabola: zero at both ends and largest at t = 0.5. With a height of 60, top
    // is 20, so the lift peaks near 18 and the sheet's top comes close to y = 2.
    const int lift = static_cast<int>(4 * t * (1 - t) * (top - 2));
    const QRect sheet(x, top - lift, sheetW, sheetH);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    for (int line = 1; line <= 3; ++line)
        p.drawLine(sheet.left() + 3, sheet.top() + line * sheetH / 4, sheet.right() - 3, sheet.top() + line * sheetH / 4);
}
