#pragma once

class QWidget;

// A window whose frame has a title but neither minimise nor maximise button: the windows of
// fixed size (the progress window, the access password dialog, the message boxes, the Printer
// List, the Detail Settings dialog) and the file, font and colour choosers, which minimised
// would take the window they belong to along. Its window flags say so, and most window managers follow them;
// some draw minimise and maximise on every window with a title whatever the flags ask, and
// leave them off only a window of the toolbar type. So the window is typed a toolbar as well: on the X window system the type goes
// first in the window's list of types, before the dialog or utility type of its flags, which a
// window manager that knows no toolbar type takes instead. The title, the keyboard focus and
// the close button (where the flags ask for one) stay as they were.
class TitleOnlyWindow
{
public:
    // Call it when the window is about to be shown: the type reaches the window system only on
    // a window made there, so the window (and its owner's, if not made yet) is made at once.
    static void apply(QWidget *window);
};
