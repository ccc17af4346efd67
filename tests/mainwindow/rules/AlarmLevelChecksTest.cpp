/*
 * Checks two rules on a channel's alarm levels over a table of cases: whether the warning and
 * alarm levels lie in the right order for the channel's gas, and whether an auto-calibration value
 * is allowed. Each case builds an instrument record with a gas name, gas type, oxygen alarm
 * pattern and levels on one channel. It then compares both checks' answers with the table.
 */
#include "AlarmLevelChecks.h"

#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the table; name becomes the instantiated test's name, so it must be unique and made
// only of letters, digits and underscores.
struct LevelCase {
    const char *name;
    QString gasName;
    int16_t channel;
    // Oxygen alarm pattern: in pattern 1 the in-order warning is above the alarm, in pattern 2
    // below it, as the cases show.
    int16_t alarmO2;
    int16_t gasType;
    // -101 in a level means no value and -121 a cleared level, as in the edit tests; the cases
    // show either one passing the order check.
    float warning;
    float alarm;
    // Expected answer of CheckAlarmOrder.
    bool inOrder;
    // Auto-calibration values with the check's answer for each.
    std::vector<std::pair<float, bool>> autoCal;
};

class AlarmLevelChecksTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AlarmLevelChecksTest, OrderAndAutoCalibrationRange)
{
    const LevelCase &c = GetParam();
    clsInstrument record;
    record.setGasName(c.channel, c.gasName);
    record.setGasType(c.channel, c.gasType);
    record.setAlarmO2(c.alarmO2);
    record.setWarning(c.channel, c.warning);
    record.setAlarm(c.channel, c.alarm);

    EXPECT_EQ(AlarmLevelChecks::CheckAlarmOrder(record, c.channel), c.inOrder);
    // An empty list checks only the order.
    for (const auto &[value, ok] : c.autoCal)
        EXPECT_EQ(AlarmLevelChecks::CheckAutoCalRange(record, c.channel, value), ok) << "value " << value;
}

// Traced from the rows: oxygen in pattern 1 with warning 19.5 and alarm 18.0 takes
// auto-calibration values up to 18.0 and refuses 20.9; methane with warning 10 takes 10 and 50 but
// refuses 5; a cleared warning or sensor type 5 lets 5 pass. The lambda names each instantiation
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Channels, AlarmLevelChecksTest,
    ::testing::Values(
        // Oxygen with the warning above the alarm: a falling level warns first.
        LevelCase{"OxygenPattern1InOrder", "OXY", 1, 1, 16, 19.5f, 18.0f, true,
                  {{0.0f, true}, {17.9f, true}, {18.0f, true}, {20.9f, false}}},
        LevelCase{"OxygenPattern1Reversed", "OXY", 1, 1, 16, 18.0f, 19.5f, false, {}},
        // Pattern 2: the warning is the lower level, and the auto-calibration bound.
        LevelCase{"OxygenPattern2WarningAbove", "OXY", 1, 2, 16, 19.5f, 18.0f, false,
                  {{19.5f, true}, {20.9f, false}}},
        LevelCase{"OxygenPattern2InOrder", "OXY", 1, 2, 16, 18.0f, 19.5f, true, {{18.5f, false}}},
        LevelCase{"InertOxygenChannelAlwaysRises", "OXY", 9, 1, 16, 19.5f, 18.0f, false, {}},
        LevelCase{"OxygenWithoutLevelTakesAnyValue", "OXY", 1, 1, 16, 19.5f, -101.0f, true,
                  {{20.9f, true}}},
        LevelCase{"NoWarningValue", "H2S", 2, 1, 16, -101.0f, 5.0f, true, {{1.0f, true}}},
        LevelCase{"ClearedAlarm", "H2S", 2, 1, 16, 30.0f, -121.0f, true, {}},
        LevelCase{"ToxicInOrder", "CO", 3, 1, 16, 25.0f, 50.0f, true, {}},
        LevelCase{"ToxicWarningAboveAlarm", "CO", 3, 1, 16, 25.0f, 20.0f, false, {}},
        LevelCase{"CombustibleWarning10", "CH4", 0, 1, 16, 10.0f, 50.0f, true,
                  {{50.0f, true}, {10.0f, true}, {5.0f, false}}},
        LevelCase{"ClearedWarningTakesAnyValue", "CH4", 0, 1, 16, -121.0f, 50.0f, true, {{5.0f, true}}},
        LevelCase{"SensorType5TakesAnyValue", "CH4", 0, 1, 5, 10.0f, 50.0f, true, {{5.0f, true}}},
        // The name is compared exactly: these are not oxygen channels.
        LevelCase{"LowerCaseNameIsNotOxygen", "oxy", 1, 1, 16, 19.5f, 18.0f, false,
                  {{0.0f, false}, {20.9f, true}}},
        LevelCase{"TrailingBlankIsNotOxygen", "OXY ", 1, 1, 16, 19.5f, 18.0f, false,
                  {{0.0f, false}, {20.9f, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
