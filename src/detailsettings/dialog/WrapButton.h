#pragma once

#include <QPushButton>

// A push button whose caption wraps onto several lines when it is wider than the button, as
// the dialog's narrow "Export    csv file" buttons need. text() keeps the caption as given.
class WrapButton : public QPushButton
{
    Q_OBJECT
public:
    WrapButton(const QString &caption, QWidget *parent);

    // The caption as the button draws it: a run of several blanks is where the caption was
    // made to wrap ("Export    csv file" shows "Export" over "csv file", whatever the font's
    // widths), so it starts a new line; a longer line still wraps at its blanks.
    static QString shownCaption(const QString &caption);

    // Where the caption is drawn: the button's contents, inside its bevel.
    QRect captionArea() const;
    // The font stretch, in percent, the caption is drawn with: 100, or less where a line of
    // the shown caption is wider than captionArea() at the button's font (a larger or bolder
    // program font), down to the condensing a grid's cell allows (FittedCellDelegate); a line
    // still wider then wraps at its blanks as before.
    int stretch() const;
    // What the button lacks, in pixels, to show every line of its shown caption at its font
    // without condensing: its width, its height (0 where it has the room).
    QSize lacking() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
