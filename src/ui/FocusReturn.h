#pragma once

#include <QObject>

// Gives the keyboard back when a window of the program that had it closes: to the modal
// dialog still open, else to the closed window's owner. A window manager does so itself; on
// an X server without one the focus of a closed window goes to nobody, and after a message
// box, a dialog or the progress window the program would hear no key until the user clicks a
// window. While it lives it watches every window of the application.
class FocusReturn : public QObject
{
    Q_OBJECT
public:
    explicit FocusReturn(QObject *parent = nullptr);
    ~FocusReturn() override;
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
