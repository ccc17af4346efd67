#include "RunTime.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Every record class hands out its fields through the same index tables; they differ only
// in their number of gas slots, whether the high-range fields 16 to 19 exist, the error a
// value that does not convert raises, and head field 17 (interval trends only).
struct FieldsKindCase
{
    const char *name;
    std::function<std::unique_ptr<LogHeadFields>()> make;
    int16_t slots;
    int32_t lastGasField;
    bool invalidArgument; // else std::runtime_error
    bool hasLast;
};

template <class Record>
std::function<std::unique_ptr<LogHeadFields>()> maker()
{
    return [] { return std::make_unique<Record>(); };
}

class RecordTables : public ::testing::TestWithParam<FieldsKindCase>
{
};

TEST_P(RecordTables, BoundsOfTheTables)
{
    const FieldsKindCase &c = GetParam();
    const auto r = c.make();
    EXPECT_TRUE(RunTime::isEmpty(r->GasListInfo(c.slots, 0))) << "gas past the last slot";
    EXPECT_TRUE(RunTime::isEmpty(r->GasListInfo(-1, 0)));
    EXPECT_EQ(r->GasListInfo(c.slots - 1, 0).toString(), QString()) << "the last slot exists";
    EXPECT_FALSE(RunTime::isNull(r->GasListInfo(0, c.lastGasField)));
    EXPECT_TRUE(RunTime::isNull(r->GasListInfo(0, c.lastGasField + 1)));
    EXPECT_TRUE(RunTime::isNull(r->GasListInfo(0, -1))) << "a negative field index";
    EXPECT_TRUE(RunTime::isNull(r->GasListInfo(0, INT32_MIN)));
    EXPECT_TRUE(RunTime::isEmpty(r->GasListInfo(-1, -1))) << "a gas outside the slots wins";
    EXPECT_TRUE(RunTime::isNull(r->GasBaseInfo(-1)));
    EXPECT_EQ(RunTime::isNull(r->GasBaseInfo(17)), !c.hasLast);
    EXPECT_TRUE(RunTime::isNull(r->GasBaseInfo(18)));

    // A field past the tables is not stored anywhere.
    r->setGasListInfo(0, c.lastGasField + 1, 5);
    r->setGasListInfo(c.slots, 1, 5);
    r->setGasListInfo(0, -1, 5);
    r->setGasListInfo(-1, 1, 5);
    r->setGasBaseInfo(-1, 5);
    EXPECT_TRUE(RunTime::isNull(r->GasListInfo(0, c.lastGasField + 1)));
    // Whole-number fields read as 16-bit numbers.
    r->setGasListInfo(0, 3, 2.5);
    EXPECT_EQ(r->GasListInfo(0, 3).metaType().id(), QMetaType::Short);
    EXPECT_EQ(r->GasListInfo(0, 3).toInt(), 2);
}

TEST_P(RecordTables, ConversionRulesAreShared)
{
    const FieldsKindCase &c = GetParam();
    const auto r = c.make();
    const QDateTime date = RunTime::makeDate(2021, 3, 4, 5, 6, 7);

    // A date is no number: the numeric fields ignore it, the date fields take it.
    r->setGasBaseInfo(7, 30);
    r->setGasBaseInfo(7, date);
    EXPECT_EQ(r->GasBaseInfo(7).toInt(), 30);
    r->setGasListInfo(0, 1, date);
    EXPECT_FLOAT_EQ(r->GasListInfo(0, 1).toFloat(), -101.0f);
    r->setGasListInfo(0, 8, date);
    EXPECT_EQ(r->GasListInfo(0, 8).toDateTime(), date);

    // A number beyond a single is refused, not stored as infinity.
    EXPECT_THROW(r->setGasListInfo(0, 1, 1e300), std::overflow_error);
    EXPECT_FLOAT_EQ(r->GasListInfo(0, 1).toFloat(), -101.0f);

    // Values that do not convert raise the kind's error and change nothing.
    const auto mismatch = [&](const std::function<void()> &set) {
        if (c.invalidArgument)
            EXPECT_THROW(set(), std::invalid_argument);
        else
            EXPECT_THROW(set(), std::runtime_error);
    };
    mismatch([&] { r->setGasBaseInfo(0, RunTime::Null()); });
    mismatch([&] { r->setGasBaseInfo(1, QStringLiteral("x")); });
    mismatch([&] { r->setGasListInfo(0, 10, QStringLiteral("maybe")); });
    mismatch([&] { r->setGasListInfo(0, 15, QStringLiteral("x")); });
    EXPECT_EQ(r->GasBaseInfo(0).toString(), QString());
    EXPECT_FALSE(r->GasListInfo(0, 10).toBool());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RecordTables,
    ::testing::Values(FieldsKindCase{"IntervalTrend", maker<clsInterval>(), 7, 19, false, true},
                      FieldsKindCase{"AlarmTrend", maker<clsAlarm>(), 7, 19, false, false},
                      FieldsKindCase{"CalibrationHistory", maker<clsHistory>(), 7, 19, true, false},
                      FieldsKindCase{"AlarmEvents", maker<clsAlarmEvent>(), 6, 15, true, false},
                      FieldsKindCase{"TroubleEvents", maker<clsTroubleEvent>(), 7, 15, true, false},
                      FieldsKindCase{"PowerEvents", maker<clsPowerEvent>(), 7, 15, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IntervalTrendTables, LastTakesOnlyADate)
{
    clsInterval r;
    const QDateTime date = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    r.setGasBaseInfo(17, QStringLiteral("2016-05-30"));
    EXPECT_EQ(r.GasBaseInfo(17).toDateTime(), RunTime::missingDate());
    r.setGasBaseInfo(17, date);
    EXPECT_EQ(r.GasBaseInfo(17).toDateTime(), date);
    r.ClearDatas();
    EXPECT_EQ(r.GasBaseInfo(17).toDateTime(), RunTime::missingDate());
}

} // namespace
