#include "IntervalTrendTable.h"

#include "DataViewFixtures.h"
#include "ProgramValues.h"

#include <gtest/gtest.h>

namespace {

using namespace DataViewFixtures;

constexpr int32_t Orange = 255 + 256 * 128; // the warning colour

struct Table
{
    GridModel browse;
    GridModel summary;
};

// Column 0 (numbers) of every data row, and the dates of the rows as seconds.
QStringList numbers(const GridModel &g)
{
    QStringList n;
    for (int r = 1; r < g.rows(); ++r)
        n << g.text(r, 0);
    return n;
}

std::vector<int> seconds(const GridModel &g)
{
    std::vector<int> s;
    for (int r = 1; r < g.rows(); ++r)
        s.push_back(int(at(0).secsTo(g.rowValue(r).toDateTime())));
    return s;
}

void build(Table &t, clsInterval &log, IntervalTrendTable::Options o = {})
{
    t.summary.setRows(19);
    t.summary.setCols(7);
    IntervalTrendTable::fill(t.browse, t.summary, log, o);
}

// Gas 0 hydrogen sulphide, gas 1 combustible; samples 10 s apart.
TEST(IntervalTrendTable, RowsOfTheCases)
{
    const struct
    {
        const char *what;
        std::vector<std::vector<float>> samples;
        std::vector<Event> events;
        IntervalTrendTable::Options options;
        std::vector<int> rowSeconds; // the rows shown, by their dates
        int dataCount;               // row 6 of the summary
    } cases[] = {
        {"no rows", {}, {}, {}, {}, 0},
        {"one sample", {{1, 0}}, {}, {}, {0}, 1},
        {"one sample condensed", {{1, 0}}, {}, {false, true}, {0}, 1},
        {"flat condensed", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, {}, {false, true}, {0, 30}, 2},
        {"flat in full", {{1, 0}, {1, 0}, {1, 0}}, {}, {}, {0, 10, 20}, 3},
        {"change at sample 10",
         {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {2}, {2}, {2}},
         {},
         {false, true},
         {0, 90, 100, 120},
         4},
        // The last sample before an event shows above it; the sample after differs from the
        // event row and shows too.
        {"sample kept before an event", {{1}, {1}, {1}, {1}, {1}}, {{25, {-103}}}, {false, true}, {0, 20, 25, 30, 40}, 5},
        // An event and a sample in one second: the event first.
        {"same second", {{1}, {2}}, {{10, {-104}}}, {}, {0, 10, 10}, 3},
        {"unit event only", {{1}, {1}}, {{5, {-101, -175}}}, {}, {0, 10}, 2},
        {"event only", {{1}, {2}, {3}}, {{5, {-103}}, {7, {-175}}, {15, {-104}}}, {true, false}, {5, 15}, 5},
    };
    for (const auto &c : cases) {
        clsInterval log;
        setGases(log, {Sulphide, Methane});
        setSamples(log, c.samples);
        setEvents(log, c.events);
        Table t;
        build(t, log, c.options);
        EXPECT_EQ(seconds(t.browse), c.rowSeconds) << c.what;
        QStringList expectedNumbers;
        for (size_t n = 1; n <= c.rowSeconds.size(); ++n)
            expectedNumbers << QString::number(n);
        EXPECT_EQ(numbers(t.browse), expectedNumbers) << c.what;
        EXPECT_EQ(t.summary.rowTexts(6),
                  QStringList({QStringLiteral("Data Count")}) + QStringList(6, QString::number(c.dataCount)))
            << c.what;
    }
}

TEST(IntervalTrendTable, CellTextsUnitsAndColours)
{
    clsInterval log;
    setGases(log, {Sulphide, Methane, Oxygen, Infrared});
    setSamples(log, {{1.2f, 2500, 20.9f, 50}, {150, 2500, 20.9f, 150}, {1, 2500, 20.9f, 101}});
    // A unit code beside a warning; then a unit-only event switching to vol%.
    setEvents(log, {{5, {-175, -103}}, {15, {-101, -174}}});
    Table t;
    build(t, log);

    ASSERT_EQ(t.browse.rows(), 5);
    EXPECT_EQ(t.browse.rowTexts(0).mid(0, 4),
              (QStringList{"No", "Date/Time", "H2S(100.0ppm)", "CH4(100%LEL)"}));
    EXPECT_EQ(gasTexts(t.browse, 1), (QStringList{"1.2 ppm", "5 %LEL", "20.9 vol%", "50 %LEL", "-----", "-----"}));
    // The event row: the unit code reads "-----" without colour, the warning on its colour.
    EXPECT_EQ(gasTexts(t.browse, 2), (QStringList{"-----", "WARNING", "-----", "-----", "-----", "-----"}));
    EXPECT_EQ(t.browse.backColor(2, 2), 0);
    EXPECT_EQ(t.browse.backColor(2, 3), Orange);
    EXPECT_EQ(t.browse.alignment(2, 3), GridModel::Align::Left);
    EXPECT_EQ(t.browse.alignment(2, 2), GridModel::Align::Centre);
    // After the first unit event the combustible channel reads in vol%; above its full scale a
    // plain channel reads "OVER" without unit, a two-range one in its high range.
    EXPECT_EQ(gasTexts(t.browse, 3), (QStringList{"OVER", "0.25 vol%", "20.9 vol%", "7.5 vol%", "-----", "-----"}));
    EXPECT_EQ(gasTexts(t.browse, 4), (QStringList{"1.0 ppm", "2500 ppm", "20.9 vol%", "5.0 vol%", "-----", "-----"}));
    EXPECT_EQ(t.browse.alignment(1, 1), GridModel::Align::Left);
    EXPECT_EQ(t.browse.alignment(1, 0), GridModel::Align::Centre);
    EXPECT_EQ(t.browse.alignment(0, 1), GridModel::Align::Centre);
}

TEST(IntervalTrendTable, HiddenFailureOnlyInDebugMode)
{
    const int16_t debug = modMain::DebugMode;
    for (int16_t mode : {0, -1}) {
        modMain::DebugMode = mode;
        clsInterval log;
        setGases(log, {Sulphide});
        setSamples(log, {{1}, {1}});
        setEvents(log, {{5, {-137}}});
        Table t;
        build(t, log);
        EXPECT_EQ(t.browse.rows(), mode ? 4 : 3) << mode;
        if (mode) {
            EXPECT_EQ(t.browse.text(2, 2), QStringLiteral("Fail(Fol.)"));
            EXPECT_EQ(t.browse.backColor(2, 2), 0);
        }
    }
    modMain::DebugMode = debug;
}

// Event cells are left-aligned up to 5,400 rows (heading included), beyond only condensed.
TEST(IntervalTrendTable, EventCellPassUpToTheLimit)
{
    for (int dataRows : {5398, 5399}) {
        for (bool condensed : {false, true}) {
            clsInterval log;
            setGases(log, {Sulphide});
            std::vector<std::vector<float>> samples;
            for (int i = 0; i < dataRows; ++i)
                samples.push_back({float(i % 2)}); // every sample differs from the one before
            setSamples(log, samples);
            setEvents(log, {{5, {-103}}});
            Table t;
            build(t, log, {false, condensed});
            ASSERT_EQ(t.browse.rows(), dataRows + 2);
            ASSERT_EQ(t.browse.text(2, 2), QStringLiteral("WARNING"));
            const bool passed = t.browse.rows() <= 5400 || condensed;
            EXPECT_EQ(t.browse.alignment(2, 2), passed ? GridModel::Align::Left : GridModel::Align::Centre)
                << dataRows << condensed;
        }
    }
}

} // namespace
