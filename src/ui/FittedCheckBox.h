#pragma once

#include <QCheckBox>

// A check box of a fixed size: in a box less tall than the style's check indicator, the
// indicator is drawn as a square of the box's height, so that it shows whole where it would be
// cut at its top and bottom, and the caption follows it. A box tall enough is drawn as
// QCheckBox draws it.
class FittedCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // The side of the indicator as it is drawn now, in pixels.
    int indicatorSide() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
