/*
 * Routes the settings file's two default-value lines into the program-wide default instrument. The
 * installed handler forwards each line to ApplyDefaultValues, which pairs value positions with a
 * fixed list of setters.
 */
#include "DefaultValueLines.h"

#include "AppDefaultInstrument.h"
#include "clsInstrument.h"

#include <array>

namespace modMain {

void ApplyDefaultValues(clsInstrument &record, int line, const DefaultValues &values)
{
    using Setter = void (clsInstrument::*)(int16_t);
    static const std::array<Setter, 8> line1 = {
        &clsInstrument::setCalLimit,  &clsInstrument::setLcdBackLight, &clsInstrument::setLcdContrast,
        &clsInstrument::setAlarmMode, &clsInstrument::setIntervals,    &clsInstrument::setDispID,
        &clsInstrument::setDispCalLimit, &clsInstrument::setCalCheck};
    static const std::array<Setter, 5> line2 = {&clsInstrument::setLunchBreak, &clsInstrument::setConfermation,
                                                &clsInstrument::setAlarmSilence, &clsInstrument::setLogOverWrite,
                                                &clsInstrument::setFlowValue};
    const auto apply = [&](const auto &setters) {
        // Stops at the shorter of the setter list and the values, so a short line sets only its
        // first settings.
        for (size_t i = 0; i < setters.size() && i < values.size(); ++i) {
            // An empty value skips its setter, which keeps the record's current setting and raises
            // no change flag.
            if (values[i])
                (record.*setters[i])(*values[i]);
        }
    };
    if (line == 1)
        apply(line1);
    else if (line == 2)
        apply(line2);
}

void InstallDefaultValuesHandler()
{
    SetDefaultValuesHandler(
        [](int line, const DefaultValues &values) { ApplyDefaultValues(AppDefaultInstrument, line, values); });
}

} // namespace modMain
