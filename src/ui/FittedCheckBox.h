#pragma once

#include <QCheckBox>

// A check box of a fixed size: in a box less tall than the style's check indicator, the
// indicator is drawn as a square of the box's height, so that it shows whole where it would be
// cut at its top and bottom, and the caption follows it. A caption a little wider than its
// room is drawn narrower (the font condensed as FittedCellDelegate condenses a cell's text);
// its room ends at the box's right edge or a little before a control beside it that overlaps
// the box begins (the Data View's gas boxes overlap the next one). A box tall enough with a caption
// that fits is drawn as QCheckBox draws it.
class FittedCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // The side of the indicator as it is drawn now, in pixels.
    int indicatorSide() const;
    // The font stretch, in percent, the caption is drawn with now.
    int stretch() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the indicator and the caption are drawn, in the box's pixels.
    QRect indicatorRect() const;
    QRect captionRect() const;
    // Pixels from the box's left edge to where its caption's room ends.
    int captionRoom() const;
};
