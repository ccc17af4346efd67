#pragma once

#include <QString>

// The window steps of the main window's start-up, in the order MainWindowLoad calls them.
// The main window implements them; a test records them.
class StartupHost
{
public:
    virtual ~StartupHost() = default;

    // The database cannot be used for this run (the text says why).
    virtual void storageUnavailable(const QString &message) = 0;
    // The window's part of the start-up defaults (colour buttons, timer, lamps, commands).
    virtual void setWindowDefaults() = 0;
    // The automatic-mode boxes from the settings just read.
    virtual void applyAutoBoxes() = 0;
    // The display options of the Set page and the program font on every control.
    virtual void applyDisplaySettings() = 0;
    virtual void setLanguageText() = 0;
    // The link's retry count and time-out, then the instrument port.
    virtual void openCommPort() = 0;
    // The window's size at start (first run: a share of the screen), then centred.
    virtual void sizeAndCentre() = 0;
    // The Set page's clock and frames.
    virtual void prepareSetPage() = 0;
    // The link's serial traffic log on.
    virtual void startSerialLog() = 0;
    // The Download page's suffix box, the memory image path and the data view's unit.
    virtual void finishLoad() = 0;
};
