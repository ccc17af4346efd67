/*
 * Gives the application's default instrument factory gas channels. apply() first sets the settings
 * defaults, then fills each of the first four channels that has no full scale yet from the table
 * below, and copies its span gas into the matching span gas value.
 */
#include "StartupDefaults.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "ProgramValues.h"
#include "clsInstrument.h"

namespace {

struct DefaultChannel {
    const char *name;
    int16_t decimals;
    const char *unit;
    float warning, alarm, stel, twa; // -1: the gas has no such point
    float resolution;
    float fullScale;
    float spanGas;
};

// Row order is channel order: channel 0 takes the first row. The columns follow DefaultChannel's
// fields.
const DefaultChannel Channels[] = {
    {"CH4", 0, "%LEL", 10, 50, -1, -1, 1, 100, 50},
    {"OXY", 1, "vol%", 19.5f, 23.5f, -1, -1, 0.1f, 40, 12},
    {"H2S", 1, "ppm", 10, 30, 15, 10, 0.5f, 100, 10},
    {"CO ", 0, "ppm", 25, 50, 200, 25, 1, 500, 100},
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
        // A nonzero full scale marks a channel already set up: all its values and its span gas
        // entry stay as they are.
        if (instrument.GasFullScale(ch) != 0.0f)
            continue;
        const DefaultChannel &d = Channels[ch];
        instrument.setGasName(ch, QString::fromLatin1(d.name));
        instrument.setGasEnabled(ch, clsInstrument::kTrue);
        instrument.setGasPoint(ch, d.decimals);
        instrument.setGasUnit(ch, QString::fromLatin1(d.unit));
        instrument.setWarning(ch, d.warning);
        instrument.setAlarm(ch, d.alarm);
        instrument.setStel(ch, d.stel);
        instrument.setTwa(ch, d.twa);
        instrument.setGasDesit(ch, d.resolution);
        instrument.setGasFullScale(ch, d.fullScale);
        instrument.setAutoCalib(ch, d.spanGas);
        // Only entries 0 to 3 of the eight span gas values are ever written here.
        spanGasValues[static_cast<size_t>(ch)] = d.spanGas;
    }
}
