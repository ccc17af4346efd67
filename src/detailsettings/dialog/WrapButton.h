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

protected:
    void paintEvent(QPaintEvent *event) override;
};
