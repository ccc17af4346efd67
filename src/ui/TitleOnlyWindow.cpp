#include "TitleOnlyWindow.h"

#include <QWidget>

void TitleOnlyWindow::apply(QWidget *window)
{
    // Set on a window not yet made in the window system, the type is kept on the widget but
    // never sent, also when the window is made later.
    window->winId();
    window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}
