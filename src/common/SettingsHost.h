#pragma once

#include "FontSettings.h"

#include <cstdint>

// The window members that the settings file reader and writer reach: the main window's
// state and size, the Set page's font and graph-colour buttons, the Data page's three
// grouping switches and the data view graph's colours. The main window implements it;
// without a window the program uses MemorySettingsHost.
class SettingsHost
{
public:
    virtual ~SettingsHost() = default;

    // Main window: state 0 normal, 1 minimised, 2 maximised; width and height in twips.
    virtual int16_t WindowState() const = 0;
    virtual float WindowWidth() const = 0;
    virtual float WindowHeight() const = 0;
    // Sets all three; returns false (and changes nothing) when the window refuses them.
    virtual bool setWindowSize(int16_t state, float width, float height) = 0;

    // Data page grouping switches chkLog(0..2) by serial number, station ID and user ID:
    // 1 ticked, 0 not ticked. A switch whose value changes acts as if it had been clicked.
    virtual int16_t LogGrouping(int index) const = 0;
    virtual void setLogGrouping(int index, int16_t value) = 0;

    // The data view graph's colours (red in the lowest byte, then green, then blue).
    virtual int32_t GraphScaleColor() const = 0;
    virtual void setGraphScaleColor(int32_t color) = 0;
    virtual int32_t GraphBackColor() const = 0;
    virtual void setGraphBackColor(int32_t color) = 0;
    virtual int32_t GraphCursorColor() const = 0;
    virtual void setGraphCursorColor(int32_t color) = 0;

    // The Set page's Font button font and the back colours of its six graph-colour buttons
    // (index 0 to 5), copied into the settings before they are written.
    virtual FontSettings SetPageFont() const = 0;
    virtual int32_t SetPageGraphColor(int index) const = 0;
};
