#pragma once

#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <cstdint>

// The decisions of the program's start that need no window: the debug switch of the command
// line, the main window's size at start, and when the start-up window hands over.
class StartupRules
{
public:
    // True when the command line (the arguments after the program's name, joined by blanks),
    // turned to upper case, holds "-DEBUG" anywhere.
    static bool debugMode(const QStringList &arguments);

    // The main window's client size at start, in twips. On the very first run (execute count
    // exactly 1) it takes 0.8 x 0.6 of the screen, at least 11640 x 8250; otherwise it keeps
    // the size it has (its designed size, or the size the settings file restored).
    static QSizeF startSize(int32_t executeCount, QSizeF screen, QSizeF current);

    // Left and top that centre a size on the screen.
    static QPointF centred(QSizeF screen, QSizeF size);
};
