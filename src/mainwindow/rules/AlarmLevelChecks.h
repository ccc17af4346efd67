#pragma once

#include <cstdint>

class clsInstrument;

// Whether a channel's levels in an instrument record are consistent. They drive the red
// marks of the Set page, its cell checks, the Update command's refusals and the calibration
// table's cell check. Names are compared exactly: only "OXY" is the oxygen channel.
namespace AlarmLevelChecks {

// Warning and alarm in the right order, or one of them negative (no value or cleared).
// An oxygen channel (not the inert-mode channel 9) with AlarmO2 1 warns above its alarm,
// since a falling oxygen level reaches the warning first; every other channel the reverse.
bool CheckAlarmOrder(const clsInstrument &record, int16_t channel);

// Whether value may stand as the channel's auto-calibration (span gas) value: for oxygen 0
// or at most its lower level (the alarm with AlarmO2 1, else the warning); for any other
// gas at least its warning, unless the warning is unset or the sensor type is 5.
bool CheckAutoCalRange(const clsInstrument &record, int16_t channel, float value);

} // namespace AlarmLevelChecks
