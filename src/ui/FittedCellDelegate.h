#pragma once

#include <QStyledItemDelegate>

// Draws a grid cell as the standard delegate does, but a text a little wider than its cell is
// drawn narrower (the font condensed, down to MinStretch percent of its width) so that it
// fits whole; a text that would need more is cut off with an ellipsis as before. The
// columns keep the widths the page layouts give them; the texts in them stay readable.
class FittedCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int MinStretch = 75;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The font stretch, in percent, that makes a text of `natural` pixels fit into
    // `available` pixels: the largest stretch that fits when that is MinStretch or more, else
    // (it fits already, it cannot be made to fit, nothing is known) 100.
    static int stretchToFit(int natural, int available);
    // The stretch that makes every line of `text` in `font` fit into `available` pixels,
    // checked in the condensed font itself; 100 when it fits already or cannot be made to.
    static int fittingStretch(const QFont &font, const QString &text, int available);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
