#pragma once

class QAbstractButton;
class QLabel;
class QString;
class QWidget;

// A caption control (a label, a button) given the room its window's layout has for it, at the
// program's font: the layouts were made at the windows' own font, and a larger or bolder
// program font makes some captions wider than that room, where a label would lose its first
// or last letters and a button wrap its caption onto a line it has no height for.
class CaptionWidth
{
public:
    // The width in twips `widget` takes to show its caption whole on one line at its font: its
    // text with the indent, margins and frame (and, for a button, the bevel) its style adds. A
    // label that wraps its text is measured with its text on one line.
    static double needed(const QWidget *widget);
    // The width in twips `label` takes to show `text` whole on one line at its font, with its
    // margins and frame: for a box whose text changes (a clock), measured with the widest.
    static double needed(const QLabel *label, const QString &text);
    // The least width in twips at which `button` (a push button, a check box, an option) shows
    // its caption whole on one line at its font: the caption with the bevel's margins, or with
    // the indicator and the room after it, without the least width a style gives a button.
    static double least(const QAbstractButton *button);
    // The same with the caption condensed as far as a fitted caption is (FittedCellDelegate).
    static double leastCondensed(const QAbstractButton *button);
    // Widens a placed `widget` to needed() where its placed width is less, keeping the edge its
    // caption is aligned to: a right-aligned label grows to the left, anything else to the
    // right. A caption that fits keeps its place, to the pixel. Returns the twips it grew by.
    static double widen(QWidget *widget);
};
