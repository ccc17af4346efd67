/*
 * Checks uclVyxGraph's bounds and bookkeeping. Each MemberCase pairs a name with a lambda that
 * acts on a fresh graph and checks the result. The GraphMembers suite runs each case as its own
 * test, named after the case. The cases cover series numbering with a spare table entry, indices
 * that are ignored versus those that throw GraphRangeError, the global label row read as index
 * 1000, rounding of point seconds, what Clear keeps, and the 54000-index capacity.
 */
#include "GraphTestSupport.h"

#include "GraphRangeError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace graphtest;

namespace {

struct MemberCase
{
    const char *name;
    std::function<void(uclVyxGraph &)> run; // acts and checks
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const MemberCase &c, std::ostream *os)
{
    *os << c.name;
}

class GraphMembers : public ::testing::TestWithParam<MemberCase>
{
};

TEST_P(GraphMembers, BehaveAsTheHostsExpect)
{
    uclVyxGraph g;
    GetParam().run(g);
}

const MemberCase memberCases[] = {
    {"SeriesAreNumberedFromZeroAndTheTableKeepsASpare",
     [](uclVyxGraph &g) {
         g.AddSample("CH4");
         g.Clear();
         // After Clear one entry remains even with no series, which is the spare the later cases
         // write into.
         EXPECT_EQ(g.SampleDataCount(), 1);
         EXPECT_EQ(g.AddSample("O2"), 0);
         EXPECT_EQ(g.AddSample("CO"), 1);
         EXPECT_EQ(g.SampleDataCount(), 2);
         EXPECT_EQ(g.ValueName(1), "CO");
         EXPECT_TRUE(g.SampleVisible(1));
         EXPECT_FALSE(g.EventVisible(1));
     }},
    {"AnEmptyNameLeavesSeriesZeroToTheNextAdd",
     [](uclVyxGraph &g) {
         // An empty name returns 0 without taking the slot, so the next add gets 0 again.
         EXPECT_EQ(g.AddSample(""), 0);
         EXPECT_EQ(g.AddSample("CO", 0xFF, "", 10, "ppm", 1), 0);
         EXPECT_EQ(g.SampleDataCount(), 1);
         EXPECT_EQ(g.ValueName(0), "CO");
         EXPECT_EQ(g.FormatY(0), ""); // an empty format stays empty until the readout sets it
         EXPECT_EQ(g.series(0).Unit, "ppm");
     }},
    {"RangeMembersWithoutASeriesNumberMeanSeriesZero",
     [](uclVyxGraph &g) {
         g.AddSample("A");
         g.AddSample("B");
         g.setMinY(5);
         g.setMaxY(20);
         EXPECT_EQ(g.MinY(0), 5);
         EXPECT_EQ(g.MaxY(0), 20);
         EXPECT_EQ(g.MaxY(1), 0);
         // With two series, index 2 is the spare and the write is ignored; index 3 is past the
         // table and throws.
         g.setMaxY(30, 2); // the spare entry: ignored
         EXPECT_EQ(g.MaxY(2), 0);
         EXPECT_THROW(g.MaxY(3), GraphRangeError);
     }},
    {"ValuesPastTheLastSeriesAreIgnoredAndPastTheTableFail",
     [](uclVyxGraph &g) {
         g.AddSample("A");
         // Index 1 is past the only series, so the write is dropped and the value reads 0.
         g.setValueY(g.SampleDataCount(), 3, 1);
         EXPECT_EQ(g.valueY(1, 3), 0);
         // 54001 is one past the last point index the table holds.
         EXPECT_THROW(g.setValueY(0, 54001, 1), GraphRangeError);
         EXPECT_THROW(g.setValueY(0, -1, 1), GraphRangeError);
         EXPECT_THROW(g.valueY(-1, 0), GraphRangeError);
     }},
    {"LastIndexOnlyRises",
     [](uclVyxGraph &g) {
         g.AddSample("A");
         g.setValueY(0, 9, 2);
         g.setValueY(0, 7, 1);
         // The earlier write at 9 keeps LastIndex at 9, although index 7 was written after it.
         EXPECT_EQ(g.series(0).LastIndex, 9);
         EXPECT_EQ(g.valueY(0, 8), 0); // not written
     }},
    {"GlobalLabelsSitPastTheLastSeries",
     [](uclVyxGraph &g) {
         g.AddSample("A");
         // One past the last series is the global label row, which reads back through index 1000.
         g.setEventFlag(g.SampleDataCount(), 5, "Alarm");
         EXPECT_EQ(g.EventFlag(1000, 5), "Alarm");
         EXPECT_EQ(g.EventFlag(0, 5), "");
         // Index 2048 is accepted but not stored, and 2049 throws.
         g.setEventFlag(0, 2048, "x");
         EXPECT_EQ(g.EventFlag(0, 2048), "");
         EXPECT_THROW(g.EventFlag(0, 2049), GraphRangeError);
         g.setEventVisible(1000, true);
         EXPECT_TRUE(g.EventVisible(1));
         EXPECT_FALSE(g.EventVisible(0));
         EXPECT_THROW(g.EventVisible(-1), GraphRangeError);
     }},
    {"NamesAndColoursPastTheLastSeriesReadEmpty",
     [](uclVyxGraph &g) {
         g.AddSample("A", 1);
         g.AddSample("B", 2);
         g.AddSample("C", 3);
         EXPECT_EQ(g.ValueName(99), "");
         EXPECT_EQ(g.ValueColor(99), 0u);
         // Out of range, so the name is not stored and the colours are unchanged.
         g.setValueName(99, "Z");
         EXPECT_EQ(g.ValueColor(2), 3u);
         EXPECT_THROW(g.ValueName(-1), GraphRangeError);
     }},
    {"SecondsAreRoundedToTheNearest",
     [](uclVyxGraph &g) {
         g.setValueX(0, at(0));
         // 1.4 s rounds to 1 and 1.6 s rounds to 2, while valueX keeps the exact time.
         g.setValueX(1, at(1.4));
         g.setValueX(2, at(1.6));
         EXPECT_EQ(g.pointSeconds(1), 1);
         EXPECT_EQ(g.pointSeconds(2), 2);
         EXPECT_EQ(g.valueX(1), at(1.4));
     }},
    {"EventTimesBeforePointZeroCountNothing",
     [](uclVyxGraph &g) {
         g.AddSample("A");
         // With no time stored for point 0, the event counts as 0 seconds and EventCount stays 0.
         // Once point 0 is set, the same call stores 30 s and the count becomes index 4 + 1.
         g.setEventX(0, 4, at(30));
         EXPECT_EQ(g.events(0).Times[4].Seconds, 0);
         EXPECT_EQ(g.EventCount(0), 0);
         EXPECT_EQ(g.EventX(0, 4), at(30));
         g.setValueX(0, at(0));
         g.setEventX(0, 4, at(30));
         EXPECT_EQ(g.events(0).Times[4].Seconds, 30);
         EXPECT_EQ(g.EventCount(0), 5);
         g.setEventX(0, 2048, at(40)); // ignored
         EXPECT_EQ(g.EventX(0, 2048), RunTime::dateZero());
         EXPECT_THROW(g.setEventX(5, 1, at(1)), GraphRangeError);
     }},
    {"DataXCountsPointsAndStopsBeforeTheLastEntry",
     [](uclVyxGraph &g) {
         g.setValueX(0, at(0));
         g.setSampleCount(3);
         // setDataX raises SampleCount to 10. At 54000 setDataX writes nothing, while setValueX
         // writes the time without changing the count.
         g.setDataX(9, at(9));
         EXPECT_EQ(g.SampleCount(), 10);
         g.setDataX(54000, at(20));
         EXPECT_EQ(g.valueX(54000), RunTime::dateZero());
         g.setValueX(54000, at(20));
         EXPECT_EQ(g.valueX(54000), at(20));
         EXPECT_EQ(g.SampleCount(), 10);
     }},
    {"ClearEmptiesTheTablesButKeepsTheView",
     [](uclVyxGraph &g) {
         g.AddSample("A");
         g.AddSample("B");
         fillPoints(g, 5);
         g.setEventFlag(1000, 3, "M");
         g.setEventVisible(1000, true);
         g.setTitleTop("T");
         g.setMaxX(4);
         g.view().CursorIndex = 3;
         // Clear empties the series, the point count, the cursor and the labels, but keeps label
         // visibility, point times, the title and MaxX.
         g.Clear();
         EXPECT_EQ(g.SampleDataCount(), 1);
         EXPECT_EQ(g.SampleCount(), 0);
         EXPECT_EQ(g.view().CursorIndex, 0);
         EXPECT_EQ(g.EventFlag(1000, 3), "");
         EXPECT_TRUE(g.EventVisible(1000));
         EXPECT_EQ(g.valueX(4), at(4));
         EXPECT_EQ(g.TitleTop(), "T");
         EXPECT_EQ(g.MaxX(), 4);
     }},
    {"TestDispReadsFalse", [](uclVyxGraph &g) { EXPECT_FALSE(g.TestDisp()); }},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, GraphMembers, ::testing::ValuesIn(memberCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A format set by the host lasts only until refresh, which replaces it with the scale's format.
TEST(GraphMembersDrawn, FormatXLastsOnlyUntilTheNextDrawing)
{
    PictureGraph p;
    p.g.AddSample("A", 0, "##0.0");
    fillPoints(p.g, 10);
    fillValues(p.g, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    p.g.setFormatX("hh:nn:ss");
    EXPECT_EQ(p.g.FormatX(), "hh:nn:ss");
    p.refresh();
    EXPECT_EQ(p.g.FormatX(), "mm/dd hh:nn:ss");
    EXPECT_EQ(p.g.ScaleXFormat(), "mm/dd hh:nn:ss");
}

TEST(GraphCapacity, HoldsTheLongestStoredLog)
{
    uclVyxGraph g;
    g.AddSample("A");
    EXPECT_EQ(g.MaxSamples(), 54000);
    g.setValueX(0, at(0));
    // 54000 is the last valid index for both times and values; one more throws.
    g.setValueX(54000, at(54000));
    g.setValueY(0, 54000, 3.5f);
    EXPECT_EQ(g.pointSeconds(54000), 54000);
    EXPECT_EQ(g.valueY(0, 54000), 3.5f);
    EXPECT_EQ(g.series(0).LastIndex, 54000);
    EXPECT_THROW(g.setValueX(54001, at(1)), GraphRangeError);
    EXPECT_THROW(g.setValueY(0, 54001, 1), GraphRangeError);
    EXPECT_THROW(g.valueX(54001), GraphRangeError);
    // A failed write leaves what was written before it.
    EXPECT_EQ(g.valueY(0, 54000), 3.5f);
}

} // namespace
