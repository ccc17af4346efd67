/*
 * Checks the calibration-due rules against a fixed moment, noon on 15 June 2026. A parameterised
 * table passes each case's date, interval, limit and enabled flag to the status, colour,
 * date-format and due-text functions, and compares all four results. Two plain tests then fix how
 * a fraction of a day is rounded. Dates before 2000, and invalid ones, all expect status 2 with no
 * colour and empty texts, so they read as an unset calibration.
 */
#include "CalDueRules.h"

#include "InstrumentFields.h"
#include "PageColours.h"
#include "RunTime.h"

#include <gtest/gtest.h>

namespace {

const QDateTime DueNow = RunTime::makeDate(2026, 6, 15, 12, 0, 0);

// A calibration date whose due date (date + interval) lies `daysAhead` days after Now.
QDateTime dueIn(double daysAhead, int16_t interval)
{
    // Moves Now by daysAhead in milliseconds, then back by the interval in whole days, so that
    // date plus interval lands exactly daysAhead after Now. The fractional part lets cases fall
    // between whole days; the cast drops any fraction of a millisecond.
    return DueNow.addMSecs(static_cast<qint64>(daysAhead * 86'400'000.0)).addDays(-interval);
}

// One input with all four expected results. In the cases, status 2 goes with overdue or unset
// dates, 1 with dates inside limitDays, and 0 otherwise.
struct DueCase {
    const char *name;
    QDateTime date;
    int16_t interval;
    int16_t limitDays;
    // Cases use -1 (On), 0 and 1 here, and only -1 gives a colour.
    int16_t enabled;
    int16_t status;
    int32_t colour;
    QString dateText;
    QString dueText;
};

class CalDueRulesTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(CalDueRulesTest, StatusColourAndTexts)
{
    const DueCase &c = GetParam();
    EXPECT_EQ(CalDueRules::CalDueStatus(c.date, c.interval, c.limitDays, DueNow), c.status);
    EXPECT_EQ(CalDueRules::CalDueColor(c.date, c.interval, c.enabled, c.limitDays, DueNow), c.colour);
    EXPECT_EQ(CalDueRules::FormatCalDate(c.date), c.dateText);
    EXPECT_EQ(CalDueRules::CalDueText(c.date, c.interval, DueNow), c.dueText);
}

constexpr int16_t On = -1;
constexpr int32_t Red = PageColours::Overdue;
constexpr int32_t Orange = PageColours::DueSoon;

// The rounding cases show where the limit falls. 28.5 days rounds to 28, which is below the limit
// of 30, so it is due soon. 29.5 rounds to 30, which equals the limit, so the status is 0 and
// there is no colour. 0.25 days rounds to 0 and is still due soon. With limitDays 0, even 0 days
// left is not due soon.
INSTANTIATE_TEST_SUITE_P(
    Dates, CalDueRulesTest,
    ::testing::Values(
        DueCase{"FirstSetDateIsLongOverdue", RunTime::makeDate(2000, 1, 1), 90, 30, On, 2, Red,
                "1/1/2000", "Now"},
        DueCase{"LastSecondOf1999IsUnset", RunTime::makeDate(1999, 12, 31, 23, 59, 59), 90, 30, On, 2, 0,
                "", ""},
        DueCase{"MissingDateOfStoredLogs", RunTime::makeDate(1900, 1, 1), 90, 30, On, 2, 0, "", ""},
        DueCase{"DateZero", RunTime::dateZero(), 90, 30, On, 2, 0, "", ""},
        DueCase{"ClearedRecordDate", InstrumentDefaults::DateMissing(), 90, 30, On, 2, 0, "", ""},
        DueCase{"InvalidDate", QDateTime(), 90, 30, On, 2, 0, "", ""},
        DueCase{"HalfDayBelowLimitRoundsDown", dueIn(28.5, 90), 90, 30, On, 1, Orange,
                RunTime::generalDate(dueIn(28.5, 90)), "Remaining 28 Day"},
        DueCase{"HalfDayRoundsUpToLimit", dueIn(29.5, 90), 90, 30, On, 0, 0,
                RunTime::generalDate(dueIn(29.5, 90)), "Remaining 30 Day"},
        DueCase{"LessThanHalfADayAhead", dueIn(0.25, 180), 180, 30, On, 1, Orange,
                RunTime::generalDate(dueIn(0.25, 180)), "Remaining 0 Day"},
        DueCase{"OneMinutePast", dueIn(-1.0 / 1440.0, 30), 30, 30, On, 2, Red,
                RunTime::generalDate(dueIn(-1.0 / 1440.0, 30)), "Now"},
        DueCase{"LimitDaysZeroNeverDueSoon", dueIn(0.25, 90), 90, 0, On, 0, 0,
                RunTime::generalDate(dueIn(0.25, 90)), "Remaining 0 Day"},
        DueCase{"DisabledChannelHasNoColour", dueIn(-3, 90), 90, 30, 0, 2, 0,
                RunTime::generalDate(dueIn(-3, 90)), "Now"},
        DueCase{"OnlyTrueCountsAsEnabled", dueIn(-3, 90), 90, 30, 1, 2, 0,
                RunTime::generalDate(dueIn(-3, 90)), "Now"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalDueRules, DueDateKeepsTheTimeOfDayAcrossWholeDays)
{
    // Calibrated at 18:00, 10 days' interval: due 10 days later at 18:00, so at noon of the
    // due day a quarter day is left (0 days) and the calibration is not yet overdue.
    const QDateTime calibrated = RunTime::makeDate(2026, 6, 5, 18, 0, 0);
    // Calibrated 5 June at 18:00 with a 10-day interval, so it is due 15 June at 18:00. At noon,
    // 0.25 day is left, which rounds to 0. With 11 days, 1.25 days are left, which rounds to 1.
    EXPECT_EQ(CalDueRules::DaysLeft(calibrated, 10, DueNow), 0);
    EXPECT_EQ(CalDueRules::CalDueStatus(calibrated, 10, 30, DueNow), CalDueRules::DueSoon);
    EXPECT_EQ(CalDueRules::DaysLeft(calibrated, 11, DueNow), 1);
}

TEST(CalDueRules, HalvesGoToTheEvenNeighbour)
{
    // 12.5 goes down to 12 but 13.5 goes up to 14: halves round to the even neighbour, so a half
    // day does not always round the same way.
    EXPECT_EQ(CalDueRules::DaysLeft(dueIn(12.5, 90), 90, DueNow), 12);
    EXPECT_EQ(CalDueRules::DaysLeft(dueIn(13.5, 90), 90, DueNow), 14);
}

} // namespace
