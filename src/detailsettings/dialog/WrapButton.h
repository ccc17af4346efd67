#pragma once

#include <QPushButton>

// A push button whose caption wraps onto several lines when it is wider than the button, as
// the dialog's narrow "Export    csv file" buttons need. text() keeps the caption as given.
class WrapButton : public QPushButton
{
    Q_OBJECT
public:
    WrapButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
