#pragma once

#include <QLabel>

// A caption label of a fixed size that holds one line: a text a little wider than the label
// is drawn narrower (the font condensed as FittedCellDelegate condenses a cell's text) so
// that it shows whole on its one line, where it would otherwise wrap onto a second line the
// label has no room for. A text that fits, a text that would need more condensing, and a
// label tall enough for two lines are drawn as QLabel draws them.
class FittedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Pixels a condensed caption keeps clear of its right edge, where the border of the box
    // beside it may lie (the Set page's clock boxes overlap their captions by a pixel).
    static constexpr int Clearance = 3;

    // The font stretch, in percent, the text is drawn with now.
    int stretch() const;
    // The width, in pixels with their fractions, of `text` on one line as a label lays it out
    // at `font`: a label breaks a line wider than its room, by a fraction of a pixel too.
    static double lineWidth(const QFont &font, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
