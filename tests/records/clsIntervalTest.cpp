// The interval trend record's lists and index tables.
#include "TempHome.h"

#include "RunTime.h"
#include "clsInterval.h"

#include <vector>

namespace {

// All the helper's times fall on one fixed day, so the cases differ only in clock time.
QDateTime timeAt(int h, int m, int s)
{
    return RunTime::makeDate(2016, 5, 30, h, m, s);
}

struct OrderCase {
    const char *name;
    std::vector<QDateTime> values;
    std::vector<QDateTime> events;
    // The cases show the coding: n > 0 is value row n and -n is event row n, both counted from 1,
    // and 0 ends the walk. For example, EventsBetweenValues (values at 10:00:00 and 10:00:10,
    // events at 10:00:05) gives 1, -1, -2, 2, 0.
    std::vector<int32_t> order;
};

// Within one second the event row comes first. OnlyEvents expects -1 then -2 even though the
// second event is an hour earlier, so events keep their row order.
const OrderCase OrderCases[] = {
    {"Empty", {}, {}, {0}},
    {"EventOfTheSameSecondFirst", {timeAt(10, 0, 0)}, {timeAt(10, 0, 0)}, {-1, 1, 0}},
    {"EventOneSecondLaterAfter", {timeAt(10, 0, 0)}, {timeAt(10, 0, 1)}, {1, -1, 0}},
    {"EventsBetweenValues", {timeAt(10, 0, 0), timeAt(10, 0, 10)}, {timeAt(10, 0, 5), timeAt(10, 0, 5)}, {1, -1, -2, 2, 0}},
    {"OnlyEvents", {}, {timeAt(9, 0, 0), timeAt(8, 0, 0)}, {-1, -2, 0}},
};

class GetOrder : public TempHome, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(GetOrder, MergesValueAndEventRowsInTimeOrder)
{
    clsInterval record;
    for (const QDateTime &v : GetParam().values)
        record.AddValue(0, v, 1.0f);
    // Every event goes to gas 2, so two events in one second take two rows, because a repeated gas
    // opens a new row, as the next test shows.
    for (size_t i = 0; i < GetParam().events.size(); ++i)
        record.AddEvents(2, GetParam().events[i], -104, timeAt(0, 0, 0));
    // The cursor is reset first, and exactly as many calls are made as the case lists, so the
    // trailing 0 checks where the walk ends.
    record.setgetOrder(0);
    std::vector<int32_t> order;
    for (size_t i = 0; i < GetParam().order.size(); ++i)
        order.push_back(record.getOrder());
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetOrder, ::testing::ValuesIn(OrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

class IntervalRecord : public TempHome
{
protected:
    clsInterval record;
};

TEST_F(IntervalRecord, EventsOfOneMomentShareARowUntilAGasRepeats)
{
    // Gas 2 and then gas 0 at one moment share row 0, so the event count stays 1.
    EXPECT_EQ(record.AddEvents(2, timeAt(10, 0, 0), -104, timeAt(9, 0, 0)), 0);
    EXPECT_EQ(record.AddEvents(0, timeAt(10, 0, 0), -103, timeAt(9, 0, 0)), 0);
    EXPECT_EQ(record.EventCount(), 1);
    // Slots without an event keep -101, and slot 2 keeps -104 after slot 0 takes -103.
    const float expected[] = {-103, -101, -104, -101, -101, -101};
    for (int16_t g = 0; g < 6; ++g)
        EXPECT_FLOAT_EQ(record.GasEvent(g, 0).toFloat(), expected[g]) << g;
    EXPECT_EQ(record.AddEvents(2, timeAt(10, 0, 0), -102, timeAt(9, 0, 0)), 1);
    EXPECT_EQ(record.EventCount(), 2);
    EXPECT_THROW(record.AddEvents(7, timeAt(10, 0, 0), -102, timeAt(9, 0, 0)), std::out_of_range);
}

TEST_F(IntervalRecord, IndexTablesAnswerOutsideTheirRange)
{
    // A slot that exists but was never filled reads as an empty string, while slots 7 and -1 read
    // as an invalid QVariant.
    EXPECT_EQ(record.GasListInfo(6, 0), QVariant(QString())) << "slot 6 exists, never filled";
    EXPECT_EQ(record.GasListInfo(6, 8).toDateTime(), RunTime::dateZero());
    EXPECT_EQ(record.GasListInfo(7, 0), QVariant());
    EXPECT_EQ(record.GasListInfo(-1, 0), QVariant());
    EXPECT_TRUE(RunTime::isNull(record.GasListInfo(0, 20)));
    EXPECT_EQ(record.GasBaseInfo(17).toDateTime(), RunTime::missingDate());
    EXPECT_TRUE(RunTime::isNull(record.GasBaseInfo(18)));
    EXPECT_TRUE(RunTime::isNull(record.GasBaseInfo(-1)));
    // Rows outside the lists.
    EXPECT_EQ(record.GasValue(0, 0), QVariant());
    EXPECT_EQ(record.GasEvent(0, -1), QVariant());
    EXPECT_EQ(record.DateTimes(0), RunTime::dateZero());
    EXPECT_EQ(record.EventDateTimes(5), RunTime::dateZero());
    // An unknown gas throws here, whereas GasListInfo answers slot 7 with an invalid QVariant.
    EXPECT_THROW(record.GasValue(7, 0), std::out_of_range);
    EXPECT_THROW(record.GasEvent(-1, 0), std::out_of_range);
    // The reading itself reads as the value does: 0 outside the rows.
    EXPECT_EQ(record.GasReading(0, 0), 0.0f);
    EXPECT_THROW(record.GasReading(7, 0), std::out_of_range);
    // With two rows counted, row 1 lies inside and rows 2 and -1 lie outside, where GasReading
    // gives 0.
    record.setDataCount(2);
    record.setGasValue(3, 1, -107.0f);
    EXPECT_EQ(record.GasReading(3, 1), record.GasValue(3, 1).toFloat());
    EXPECT_EQ(record.GasReading(3, 1), -107.0f);
    EXPECT_EQ(record.GasReading(3, 2), 0.0f);
    EXPECT_EQ(record.GasReading(3, -1), 0.0f);
}

TEST_F(IntervalRecord, CountsRefuseWhatTheRowsCannotHold)
{
    // Counts past the limit and negative counts are ignored rather than clamped, so 53999 stays.
    record.setDataCount(53999);
    EXPECT_EQ(record.DataCount(), 53999);
    record.setDataCount(54000);
    EXPECT_EQ(record.DataCount(), 53999);
    record.setDataCount(-1);
    EXPECT_EQ(record.DataCount(), 53999);
    record.setEventCount(2049);
    EXPECT_EQ(record.EventCount(), 2049);
    record.setEventCount(5000);
    EXPECT_EQ(record.EventCount(), 2049);
    // The event limit of 2049 allows rows 0 to 2048, and the last row, never filled, reads 0.
    EXPECT_EQ(record.GasEvent(0, 2048), QVariant(0.0f)) << "the last row is readable";
}

TEST_F(IntervalRecord, SettersConvertOrIgnore)
{
    record.setGasBaseInfo(7, QStringLiteral("30"));
    EXPECT_EQ(record.GasBaseInfo(7).toInt(), 30);
    record.setGasBaseInfo(7, QStringLiteral("abc"));
    EXPECT_EQ(record.GasBaseInfo(7).toInt(), 30) << "not numeric: nothing stored";
    record.setGasBaseInfo(2, QStringLiteral("2016-05-30"));
    EXPECT_EQ(record.GasBaseInfo(2).toDateTime(), RunTime::missingDate()) << "only a date is stored";
    record.setGasBaseInfo(3, QString());
    EXPECT_EQ(record.GasBaseInfo(3).toString(), QString(16, QLatin1Char(' ')));
    // Whole-number fields round half to even, so 2.5 becomes 2; a value too large for field 10
    // throws instead.
    record.setGasBaseInfo(11, 2.5);
    EXPECT_EQ(record.GasBaseInfo(11).toInt(), 2) << "rounded half to even";
    EXPECT_THROW(record.setGasBaseInfo(10, 1e9), std::overflow_error);
    // Gas field 15 throws on text that is not a number, while field 1 keeps its cleared -101
    // without complaint and an unknown gas 9 is ignored.
    EXPECT_THROW(record.setGasListInfo(0, 15, QStringLiteral("x")), std::runtime_error);
    record.setGasListInfo(0, 1, QStringLiteral("x"));
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 1).toFloat(), -101.0f);
    record.setGasListInfo(9, 1, 5.0);
    EXPECT_EQ(record.GasListInfo(9, 1), QVariant());
}

struct PriorityCase {
    int32_t code;
    float current;
    bool replaces;
};

TEST_F(IntervalRecord, PriorityOfEventCodes)
{
    // Each row gives a new code, the value already held, and whether the code replaces it. No
    // plain numeric order fits: -104 replaces -101, 0 and -118 but not -103, -106, -107 or -140.
    const PriorityCase cases[] = {
        {-104, -101, true}, {-104, 0, true},    {-110, -105, true},  {-104, -140, false},
        {-102, -103, true}, {-104, -103, false}, {-105, -104, true},  {-103, -104, false},
        {-106, -105, false}, {-105, -106, true}, {-104, -106, false}, {-106, -107, true},
        {-104, -107, false}, {-104, -118, true},
    };
    for (const PriorityCase &c : cases)
        EXPECT_EQ(record.priorityEvent(c.code, c.current), c.replaces) << c.code << " over " << c.current;
}

TEST_F(IntervalRecord, SearchForTheNextRowAfterADate)
{
    record.AddValue(0, timeAt(10, 0, 0), 1.0f);
    record.AddValue(0, timeAt(10, 0, 10), 2.0f);
    record.AddEvents(0, timeAt(10, 0, 10), -104, timeAt(9, 0, 0));
    record.AddEvents(1, timeAt(10, 0, 4), -103, timeAt(9, 0, 0));
    // Rows count from 0, so after 10:00:00 the next value row is 1; after the last value nothing
    // follows, which reads as -1.
    EXPECT_EQ(record.SerchDatas(timeAt(10, 0, 0), 0), 1);
    EXPECT_EQ(record.SerchDatas(timeAt(10, 0, 10), 0), -1);
    EXPECT_EQ(record.SerchEvent(timeAt(10, 0, 0), 0), 1);
    // As in getOrder, a negative answer names an event row: -1 is row 0 and -2 is row 1.
    EXPECT_EQ(record.SerchValue(timeAt(10, 0, 0)), -2) << "the event at 10:00:04 comes first";
    EXPECT_EQ(record.SerchValue(timeAt(10, 0, 5)), -1) << "event and value at 10:00:10: the event";
    EXPECT_EQ(record.SerchValue(timeAt(10, 0, 10)), 0);
    // The answer is 0 both when nothing follows the date and when the date lies outside the
    // searched years.
    EXPECT_EQ(record.SerchValue(RunTime::makeDate(1997, 1, 1)), 0) << "outside the searched years";
}

} // namespace
