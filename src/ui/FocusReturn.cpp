/*
 * An application-wide event filter: at the Hide of a top-level window that had the keyboard, it
 * waits one event-loop turn. Then, if no other window is active, it activates the visible active
 * modal widget, else the closed window's owner. It never consumes an event.
 */
#include "FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FocusReturn::FocusReturn(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

FocusReturn::~FocusReturn()
{
    qApp->removeEventFilter(this);
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto *closed = static_cast<QWidget *>(watched);
    // Popups and tooltips are left to the toolkit.
    if (!closed->isWindow() || closed->windowType() == Qt::Popup || closed->windowType() == Qt::ToolTip)
        return false;
    const bool hadKeyboard = QApplication::activeWindow() == closed
                             || (closed->windowHandle() != nullptr && QGuiApplication::focusWindow() == closed->windowHandle());
    if (!hadKeyboard || closed->parentWidget() == nullptr)
        return false;
    // Guarded pointers: either window may be deleted before the timer fires, and then reads as
    // null.
    QPointer<QWidget> owner = closed->parentWidget()->window();
    QPointer<QWidget> gone = closed;
    // Once the toolkit has taken the closed window off its list of modal windows.
    QTimer::singleShot(0, this, [owner, gone] {
        QWidget *active = QApplication::activeWindow();
        if (active != nullptr && active != gone)
            return; // someone has the keyboard already
        QWidget *next = QApplication::activeModalWidget();
        // The closed window itself may still be reported as modal; then the owner is taken.
        if (next == nullptr || next == gone || !next->isVisible())
            next = owner;
        if (next != nullptr && next->isVisible())
            next->activateWindow();
    });
    return false;
}
