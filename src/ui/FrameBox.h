#pragma once

#include <QGroupBox>

// A frame around a group of controls whose caption stands on its top border line, so what a
// page places a little below the frame's top (240 twips) is inside the border, under the
// caption. Its contents are placed by the page layouts, never by a layout manager.
class FrameBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit FrameBox(const QString &caption = QString(), QWidget *parent = nullptr);

    // The border line's distance from the frame's top in pixels: half the caption's height.
    int borderTop() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
