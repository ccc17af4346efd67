/*
 * Drives ShowGraph with small logs built by the fixture helpers, then reads back the uclVyxGraph
 * and the returned GraphViewState. The tests cover which samples become points, the value plotted
 * for each unit and code, and whether units come from the log or from the options. They also cover
 * event and alarm markers, zoom lists and how series map to gas slots. Each test fills a
 * clsInterval or clsAlarm, wraps it in a DataViewRecord whose kind picks the log, calls ShowGraph
 * with GraphViewOptions and checks the graph through its accessors. A fresh graph is used per case
 * except where rebuilding the same graph is itself under test.
 */
#include "ShowGraph.h"

#include "DataViewFixtures.h"
#include "ProgramValues.h"
#include "uclVyxGraph.h"

#include <gtest/gtest.h>

namespace {

using modGasCommon::CombustibleUnit;

using namespace DataViewFixtures;

// The value the graph holds for a point with nothing to plot; the negative-code cases below expect
// it in place of a reading.
constexpr float Gap = uclVyxGraph::MissingValue;

// The dates of the graph's points as sample numbers (10 s apart from second 0).
std::vector<int> pointSamples(const uclVyxGraph &g)
{
    std::vector<int> samples;
    // Dividing the seconds since at(0) by 10 turns each point's date back into its sample index,
    // so a point dated 30 s after the start reads as 3; samples left out of the graph simply do
    // not appear in the result.
    for (int32_t n = 0; n < g.SampleCount(); ++n)
        samples.push_back(int(at(0).secsTo(g.valueX(n)) / 10));
    return samples;
}

// Kind 1 makes ShowGraph read the record's interval pointer, which points at the caller's log, so
// the log must stay alive through the call.
GraphViewState showInterval(uclVyxGraph &g, clsInterval &log, GraphViewOptions o = {})
{
    DataViewRecord r;
    r.kind = 1;
    r.interval = &log;
    return ShowGraph(g, r, o);
}

// Only the first and last sample of a run whose plotted values stay equal become points. In "5 5 5
// 7 7" the run 0–2 keeps 0 and 2 and the run 3–4 keeps both, giving {0, 2, 3, 4}; a single sample
// still gives one point.
TEST(ShowGraph, RunsOfEqualPlottedValuesAreDrawnByTheirEnds)
{
    const struct
    {
        const char *what;
        std::vector<std::vector<float>> samples;
        std::vector<int> points;
    } cases[] = {
        {"flat", {{5, 20.9f}, {5, 20.9f}, {5, 20.9f}, {5, 20.9f}}, {0, 3}},
        {"5 5 5 7 7", {{5, 20.9f}, {5, 20.9f}, {5, 20.9f}, {7, 20.9f}, {7, 20.9f}}, {0, 2, 3, 4}},
        {"one sample", {{5, 20.9f}}, {0}},
        // 5.04 and 5.01 show as 5.0 with one decimal: equal once plotted.
        {"below the decimals", {{5, 20.9f}, {5, 20.94f}, {5, 20.91f}, {5, 21}}, {0, 2, 3}},
        {"change then flat", {{5, 20.9f}, {6, 20.9f}, {6, 20.9f}, {6, 20.9f}, {5, 20.9f}}, {0, 1, 3, 4}},
    };
    // A fresh log and graph per case, so no points carry over between cases.
    for (const auto &c : cases) {
        clsInterval log;
        setGases(log, {Sulphide, Oxygen});
        setSamples(log, c.samples);
        uclVyxGraph g;
        showInterval(g, log);
        // In "below the decimals" the oxygen column plots as 20.9, 20.9, 20.9, 21.0, so samples 1
        // and 2 lie inside one run and drop out.
        EXPECT_EQ(pointSamples(g), c.points) << c.what;
    }
}

// With a Ratio of 50000 ppm, 2500 ppm is 2500 / 50000 * 100 = 5 %LEL, or 0.25 vol%. A reading of
// 60000 ppm is capped at the Ratio: 100 %LEL, 50000 ppm or 5 vol%. Sulphide is capped at its full
// scale of 100 and kept to one decimal, so 12.34 plots as 12.3. The negative codes of the last
// three cases all plot as Gap.
TEST(ShowGraph, PlottedValuesByUnitAndCode)
{
    // Gas 0 combustible (Ratio 50000 ppm), gas 1 hydrogen sulphide (full scale 100).
    const struct
    {
        const char *what;
        CombustibleUnit unit;
        float methane;
        float sulphide;
        float plottedMethane;
        float plottedSulphide;
    } cases[] = {
        {"above Ratio, %LEL", CombustibleUnit::Lel, 60000, 150, 100, 100},
        {"above Ratio, ppm", CombustibleUnit::Ppm, 60000, 150, 50000, 100},
        {"above Ratio, vol%", CombustibleUnit::Vol, 60000, 150, 5, 100},
        {"2500 ppm in %LEL", CombustibleUnit::Lel, 2500, 12.34f, 5, 12.3f},
        {"2500 ppm in vol%", CombustibleUnit::Vol, 2500, 0, 0.25f, 0},
        {"no value", CombustibleUnit::Lel, -101, -101, Gap, Gap},
        {"warning code", CombustibleUnit::Lel, -103, -118, Gap, Gap},
        {"not used", CombustibleUnit::Ppm, -121, -107, Gap, Gap},
    };
    for (const auto &c : cases) {
        clsInterval log;
        setGases(log, {Methane, Sulphide});
        setSamples(log, {{c.methane, c.sulphide}, {c.methane, c.sulphide}});
        uclVyxGraph g;
        GraphViewOptions o;
        // keepCatUnit makes the build use catUnit rather than a unit read from the log; only the
        // first two of the six gas boxes are ticked.
        o.keepCatUnit = true;
        o.catUnit = c.unit;
        o.gasTicked = {true, true, false, false, false, false};
        showInterval(g, log, o);
        EXPECT_FLOAT_EQ(g.valueY(0, 0), c.plottedMethane) << c.what;
        EXPECT_FLOAT_EQ(g.valueY(1, 0), c.plottedSulphide) << c.what;
    }
}

TEST(ShowGraph, UnitsFromTheLogUnlessKept)
{
    clsInterval log;
    setGases(log, {Sulphide, Methane, Infrared});
    setSamples(log, {{1, 2500, 150}, {1, 2500, 150}});
    // One code per gas at each event index: at 5 gas 0 has -101 and gas 1 has -174, at 7 gas 0 has
    // -175.
    setEvents(log, {{5, {-101, -174}}, {7, {-175}}});
    uclVyxGraph g;

    // The first unit event of gas 0 and on, gas by gas: gas 0's -175 before gas 1's -174.
    GraphViewState s = showInterval(g, log);
    // Vol comes with option 2. The methane reading of 2500 ppm then plots as 0.25, and the series'
    // full scale is the 50000 ppm Ratio expressed in vol%, 5.
    EXPECT_EQ(s.catUnit, CombustibleUnit::Vol);
    EXPECT_EQ(s.catOption, 2);
    // The infrared channel starts above its low range: vol%.
    EXPECT_EQ(s.irUnit, CombustibleUnit::Vol);
    EXPECT_EQ(s.irOption, 1);
    EXPECT_FLOAT_EQ(g.valueY(1, 0), 0.25f);
    EXPECT_EQ(g.series(1).Unit, QStringLiteral(" vol%"));
    EXPECT_FLOAT_EQ(g.series(1).FullScale, 5);
    EXPECT_TRUE(s.unitFrameShown);
    EXPECT_TRUE(s.irFrameShown);
    // The combustible mark sits on box 1, the methane gas, and the infrared mark on box 2.
    EXPECT_TRUE(s.boxes[1].catMark);
    EXPECT_FALSE(s.boxes[0].catMark);
    EXPECT_TRUE(s.boxes[2].irMark);

    // A second build on the same graph with both units kept; Ppm comes with option 1, and the
    // methane point shows its raw 2500.
    GraphViewOptions kept;
    kept.keepCatUnit = kept.keepIrUnit = true;
    kept.catUnit = CombustibleUnit::Ppm;
    kept.irUnit = CombustibleUnit::Lel;
    kept.gasTicked = {false, true, true, false, false, false};
    s = showInterval(g, log, kept);
    EXPECT_EQ(s.catUnit, CombustibleUnit::Ppm);
    EXPECT_EQ(s.catOption, 1);
    EXPECT_EQ(s.irUnit, CombustibleUnit::Lel);
    EXPECT_FLOAT_EQ(g.valueY(1, 0), 2500);
    // The boxes as the user left them, and the series with them.
    EXPECT_FALSE(s.boxes[0].ticked);
    EXPECT_TRUE(s.boxes[0].visible);
    EXPECT_FALSE(g.SampleVisible(0));
    EXPECT_TRUE(g.SampleVisible(1));

    // The trend search's variant hands the combustible channel its Ratio and the others
    // their full scale, whatever the unit.
    kept.fullScaleInShownUnit = false;
    // The same graph is rebuilt for each unit, so each pass must overwrite the full scale left by
    // the pass before.
    for (const CombustibleUnit unit : {CombustibleUnit::Lel, CombustibleUnit::Ppm, CombustibleUnit::Vol}) {
        kept.catUnit = unit;
        showInterval(g, log, kept);
        EXPECT_FLOAT_EQ(g.series(1).FullScale, 50000) << int(unit);
        EXPECT_FLOAT_EQ(g.series(0).FullScale, 100) << int(unit);
    }

    // Without a unit event the log opens in %LEL.
    setEvents(log, {});
    // Default options keep no unit, so the unit here comes from the log alone.
    EXPECT_EQ(showInterval(g, log).catUnit, CombustibleUnit::Lel);
}

TEST(ShowGraph, EventMarkers)
{
    clsInterval log;
    setGases(log, {Sulphide, Oxygen, Monoxide});
    setSamples(log, {{1, 20.9f, 0}, {2, 20.9f, 0}, {3, 20.9f, 0}});
    setEvents(log, {{5, {-103, -175}}, {6, {-137, -101, -104}}, {15, {-101, -193}}});
    // DebugMode is a global; it is saved here and put back after both passes.
    const bool debug = modMain::DebugMode;
    for (int16_t mode : {0, -1}) {
        modMain::DebugMode = mode;
        uclVyxGraph g;
        GraphViewOptions o;
        o.eventTicked = true;
        showInterval(g, log, o);
        // Gas 0 gets its second marker, "Fail(Fol.)", only with debug mode on (-1); with 0 only
        // the WARNING at 5 remains.
        ASSERT_EQ(g.EventCount(0), mode ? 2 : 1) << mode;
        EXPECT_EQ(g.EventFlag(0, 0), QStringLiteral("WARNING"));
        EXPECT_EQ(g.EventX(0, 0), at(5));
        if (mode) {
            EXPECT_EQ(g.EventFlag(0, 1), QStringLiteral("Fail(Fol.)"));
        }
        // A unit change is marked with an empty label.
        ASSERT_EQ(g.EventCount(1), 2);
        EXPECT_EQ(g.EventFlag(1, 0), QString());
        EXPECT_EQ(g.EventFlag(1, 1), QStringLiteral("-WARNING"));
        // Gas 2 has a single code, at event 6, and gets exactly one marker from it.
        EXPECT_EQ(g.EventCount(2), 1);
        EXPECT_TRUE(g.EventVisible(0));
        // A gas not enabled: no curve and no markers shown.
        EXPECT_FALSE(g.SampleVisible(3));
        EXPECT_FALSE(g.EventVisible(3));
    }
    modMain::DebugMode = debug;
}

// The alarm moment is point 360. Its "Alarm" label and the global event show only when at least
// one sample follows it, so 361 samples (points 0–360) give none while 362 and 720 do. All samples
// are equal here, yet every one becomes a point.
TEST(ShowGraph, AlarmMarkerPastTheAlarmMoment)
{
    for (int count : {361, 362, 720}) {
        clsAlarm log;
        setGases(log, {Sulphide, Oxygen});
        setAlarmSamples(log, count, {1, 20.9f});
        DataViewRecord r;
        r.kind = 2;
        r.alarm = &log;
        uclVyxGraph g;
        GraphViewOptions o;
        o.showEventAndCursor = true;
        o.eventTicked = true;
        o.cursorTicked = true;
        const GraphViewState s = ShowGraph(g, r, o);
        EXPECT_EQ(g.SampleCount(), count);
        EXPECT_EQ(g.globalLabel(360), count > 361 ? QStringLiteral("Alarm") : QString()) << count;
        EXPECT_EQ(g.globalEventVisible(), count > 361) << count;
        EXPECT_TRUE(s.eventTicked);
        EXPECT_TRUE(s.cursorVisible);
        // The title carries the base info of gas 0.
        EXPECT_EQ(g.TitleTop(), QStringLiteral("Data Browse (%1) - Alarm Trend").arg(log.GasBaseInfo(0).toString()));
    }
}

// The trend search window's build makes the "Event" and "Cursor" boxes visible and leaves
// their ticks as they were: the alarm mark and the cursor show exactly while their box is
// ticked. The Data View page's own build leaves the boxes' visibility to its layout.
TEST(ShowGraph, TrendSearchBuildShowsTheEventAndCursorBoxesAsTheyAreTicked)
{
    // 362 samples, one past the alarm moment, so the alarm mark can show at all.
    clsAlarm log;
    setGases(log, {Sulphide, Oxygen});
    setAlarmSamples(log, 362, {1, 20.9f});
    DataViewRecord r;
    r.kind = 2;
    r.alarm = &log;
    // All eight combinations of build variant and ticks; SCOPED_TRACE names the failing one.
    for (const bool trendSearch : {true, false})
        for (const bool event : {false, true})
            for (const bool cursor : {false, true}) {
                SCOPED_TRACE(testing::Message() << "trend search " << trendSearch << ", Event " << event
                                                << ", Cursor " << cursor);
                uclVyxGraph g;
                GraphViewOptions o;
                o.showEventAndCursor = trendSearch;
                o.eventTicked = event;
                o.cursorTicked = cursor;
                const GraphViewState s = ShowGraph(g, r, o);
                EXPECT_EQ(s.eventTicked, event);
                EXPECT_EQ(s.cursorTicked, cursor);
                EXPECT_EQ(s.cursorVisible, cursor);
                EXPECT_EQ(g.globalEventVisible(), event);
                // Only the boxes' visibility follows the build variant; the ticks, the cursor and
                // the alarm mark follow the ticks in both variants.
                EXPECT_EQ(s.eventAndCursorShown, trendSearch);
            }
}

TEST(ShowGraph, ZoomListsByPointCount)
{
    const struct
    {
        int points;
        QStringList list;
    } cases[] = {
        {0, {"1"}},
        {30, {"1"}},
        {31, {"1", "3"}},
        {101, {"1", "3", "5", "10"}},
        {501, {"1", "3", "5", "10", "20", "30", "50"}},
    };
    // The list grows with the point count: 30 points give only "1" and 31 add "3"; 101 and 501
    // show the longer lists.
    for (const auto &c : cases)
        EXPECT_EQ(zoomListFor(c.points), c.list) << c.points;

    clsAlarm log;
    setGases(log, {Sulphide});
    setAlarmSamples(log, 31, {1});
    DataViewRecord r;
    r.kind = 2;
    r.alarm = &log;
    uclVyxGraph g;
    // A 31-sample alarm log gives the same list as zoomListFor(31).
    EXPECT_EQ(ShowGraph(g, r, {}).zoomList, (QStringList{"1", "3"}));
}

TEST(ShowGraph, UnnamedGasZeroKeepsEachGasOnItsOwnSeries)
{
    clsInterval log;
    setGases(log, {Unused, Sulphide, Oxygen});
    setSamples(log, {{-101, 1, 20.9f}, {-101, 2, 20.9f}});
    uclVyxGraph g;
    const GraphViewState s = showInterval(g, log);
    // Gas 0 is unused and reads -101, yet series 1 still holds H2S and series 2 oxygen, so series
    // indexes follow gas slots instead of packing the named gases together.
    ASSERT_EQ(g.SampleDataCount(), 6);
    EXPECT_EQ(g.series(0).Name, QStringLiteral("---"));
    EXPECT_EQ(g.series(1).Name, QStringLiteral("H2S"));
    EXPECT_FLOAT_EQ(g.valueY(1, 1), 2);
    EXPECT_FLOAT_EQ(g.valueY(2, 1), 20.9f);
    // The unused gas keeps a "---(---)" box, which is hidden, while the H2S box shows ticked.
    EXPECT_EQ(s.boxes[0].caption, QStringLiteral("---(---)"));
    EXPECT_FALSE(s.boxes[0].visible);
    EXPECT_TRUE(s.boxes[1].visible);
    EXPECT_TRUE(s.boxes[1].ticked);
}

// Every sample of the longest log is drawn; the fill does not stop at 16,361 points.
TEST(ShowGraph, EveryChangingSampleOfALongLogIsDrawn)
{
    clsInterval log;
    setGases(log, {Sulphide});
    // Values alternate 0, 1, 0, … so each sample differs from both neighbours and none can drop
    // out as the inside of a run; the point count must therefore equal the sample count.
    const int32_t count = 20000;
    log.setDataCount(count);
    for (int32_t i = 0; i < count; ++i) {
        log.setDateTimes(i, at(i));
        log.setGasValue(0, i, float(i % 2));
    }
    uclVyxGraph g;
    showInterval(g, log);
    EXPECT_EQ(g.SampleCount(), count);
    // The last point's date shows that the fill reached the final sample.
    EXPECT_EQ(g.valueX(count - 1), at(count - 1));
}

TEST(ShowGraph, OtherKindsOnlyEmptyTheGraph)
{
    clsAlarm log;
    setGases(log, {Sulphide});
    setAlarmSamples(log, 40, {1});
    DataViewRecord r;
    r.kind = 2;
    r.alarm = &log;
    uclVyxGraph g;
    // A kind 2 build fills the graph first, so the kind 3 build must clear it rather than merely
    // find it empty.
    ShowGraph(g, r, {});
    r.kind = 3;
    const GraphViewState s = ShowGraph(g, r, {});
    EXPECT_EQ(g.SampleCount(), 0);
    EXPECT_TRUE(g.series(0).Name.isEmpty());
    EXPECT_FALSE(s.boxesSet);
    EXPECT_FALSE(s.unitFrameShown);
    EXPECT_EQ(s.zoomList, QStringList{"1"});
}

} // namespace
