/*
 * Range checks on one channel's alarm levels of a clsInstrument. A negative level disables a
 * check. OXY channels follow their own rules, which depend on the instrument's AlarmO2 setting.
 */
#include "AlarmLevelChecks.h"

#include "clsInstrument.h"

namespace AlarmLevelChecks {

namespace {
constexpr int16_t InertOxygenChannel = 9;
constexpr int16_t WarnAboveAlarmPattern = 1;
constexpr int16_t UncheckedSensorType = 5;

bool isOxygen(const clsInstrument &record, int16_t channel)
{
    return record.GasName(channel) == QLatin1String("OXY");
}
} // namespace

bool CheckAlarmOrder(const clsInstrument &record, int16_t channel)
{
    const float warning = record.Warning(channel);
    const float alarm = record.Alarm(channel);
    // A negative warning or alarm level skips the check.
    if (warning < 0 || alarm < 0)
        return true;
    // An OXY channel other than InertOxygenChannel, with AlarmO2 equal to WarnAboveAlarmPattern,
    // needs the warning level at or above the alarm level; for example, warning 19 and alarm 18
    // passes.
    if (isOxygen(record, channel) && channel != InertOxygenChannel
        && record.AlarmO2() == WarnAboveAlarmPattern)
        return warning >= alarm;
    return warning <= alarm;
}

bool CheckAutoCalRange(const clsInstrument &record, int16_t channel, float value)
{
    const float warning = record.Warning(channel);
    if (!isOxygen(record, channel))
        return record.GasType(channel) == UncheckedSensorType || warning < 0 || value >= warning;
    const float level = record.AlarmO2() == WarnAboveAlarmPattern ? record.Alarm(channel) : warning;
    // For OXY channels a value of 0 always passes.
    return value == 0 || level < 0 || value <= level;
}

} // namespace AlarmLevelChecks
