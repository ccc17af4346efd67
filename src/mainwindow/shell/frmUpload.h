#pragma once

#include "ProgressWindow.h"

#include <QDialog>
#include <QTimer>

class ProgressAnimation;
class QLabel;
class QProgressBar;
class QPushButton;
class uclPlif;

// The progress window: a small window in front of its owner (the main window) while a long
// operation runs, with a moving picture, one line of text, a bar once the operation reports
// its progress, and for the operations that can be cancelled a Cancel button (Esc presses it
// while it is shown and enabled). It has no close button and refuses to be closed by the
// window manager: only its opener closes it. Cancel ends the link's running operation and
// notes it in the serial log.
//
// While open it is the program's active window, so that the keyboard reaches its Cancel: it
// takes the focus when it opens and again every half second (unless a question of the program
// is up, or the user is in another program).
class frmUpload : public QDialog, public ProgressWindow
{
    Q_OBJECT
public:
    frmUpload(uclPlif *link, QWidget *owner);

    // Opening and closing are the progress window's (the dialog's own are not used).
    using ProgressWindow::close;
    using ProgressWindow::open;

    // The size and the controls' places for the button's present visibility.
    void layOut();
    // Half a second: how often the open window takes the focus back.
    static constexpr int KeepFocusMs = 500;
    // One tick of that timer: raises and activates the window when another window of the
    // program is active and no modal dialog is open.
    void keepFocus();

protected:
    void shown() override;
    void opened() override;
    void closed() override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The program font on the label and the button.
    void applyProgramFont();
    uclPlif *m_link;
    ProgressAnimation *m_animation;
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_button;
    QTimer m_keepFocus;
};
