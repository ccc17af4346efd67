#pragma once

#include <array>

class clsInstrument;

// The start values that need no window: the settings' start values and the default gas
// channels of the default instrument. Both run at start and again when the program
// re-initialises after the instrument switched itself off; the window's own part (colour
// buttons, lamps, commands) is applied by the main window.
class StartupDefaults
{
public:
    // modMain::SetSettingsDefaults, then the default channels of modMain::AppDefaultInstrument
    // with modMain::SpanGasValues.
    static void apply();

    // Channels 0 to 3 (methane, oxygen, hydrogen sulphide, carbon monoxide), each only while
    // its full scale is 0 (nothing has filled it yet); a filled channel keeps everything, its
    // span gas value included.
    static void defaultChannels(clsInstrument &instrument, std::array<float, 8> &spanGasValues);
};
