/*
 * Fills the first four gas channels of the default instrument from a built-in table, each channel
 * only while its full scale is still 0. A channel filled this way also copies its auto-calibration
 * value into the span gas value at the same index.
 */
#include "StartupDefaults.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "GasChannelValues.h"
#include "ProgramValues.h"
#include "clsInstrument.h"

namespace {

// A point of -1: the gas has no such point.
const GasChannelValues Channels[] = {
    {"CH4", "%LEL", 100, 0, 1, 10, 50, -1, -1, 50, true},
    {"OXY", "vol%", 40, 1, 0.1f, 19.5f, 23.5f, -1, -1, 12, true},
    {"H2S", "ppm", 100, 1, 0.5f, 10, 30, 15, 10, 10, true},
    {"CO ", "ppm", 500, 0, 1, 25, 50, 200, 25, 100, true},
};

} // namespace

void StartupDefaults::apply()
{
    modMain::SetSettingsDefaults();
    defaultChannels(modMain::AppDefaultInstrument, modMain::SpanGasValues);
}

void StartupDefaults::defaultChannels(clsInstrument &instrument, std::array<float, 8> &spanGasValues)
{
    for (int16_t ch = 0; ch < 4; ++ch) {
        // A non-zero full scale means the channel has already been filled, so it keeps its values
        // and its span gas value. Span entries 4 to 7 are never written here.
        if (instrument.GasFullScale(ch) != 0.0f)
            continue;
        Channels[ch].applyTo(instrument, ch);
        spanGasValues[static_cast<size_t>(ch)] = Channels[ch].autoCal;
    }
}
