#include "IntervalTrendTable.h"

#include "DataViewFixtures.h"
#include "ProgramValues.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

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

// A long log of six gases: readings wandering in steps (often repeating, at times over the
// scale or missing), events of every sort among them (unit switches, hidden failures, warnings
// and alarms beside a unit code), over 16 hours so the dates pass noon and midnight.
clsInterval &longLog()
{
    static clsInterval log;
    static bool made = false;
    if (made)
        return log;
    made = true;
    setGases(log, {Sulphide, Methane, Oxygen, Infrared, Monoxide, Unused});
    std::vector<std::vector<float>> samples;
    uint32_t seed = 7;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    std::array<float, 5> level{1.0f, 5000.0f, 20.9f, 40.0f, 10.0f};
    const std::array<float, 5> step{0.1f, 250.0f, 0.1f, 9.0f, 1.0f};
    for (int i = 0; i < 6000; ++i) {
        std::vector<float> row;
        for (size_t g = 0; g < level.size(); ++g) {
            if (next(6) == 0)
                level[g] += step[g] * (float(next(3)) - 1.0f);
            level[g] = std::max(0.0f, level[g]);
            row.push_back(next(97) == 0 ? -101.0f : next(89) == 0 ? level[g] * 40 : level[g]);
        }
        samples.push_back(row);
    }
    setSamples(log, samples);
    const float codes[] = {-103, -104, -105, -106, -107, -110, -118, -121, -137, -170, -172, -173, -174, -175};
    std::vector<Event> events;
    for (int e = 0; e < 400; ++e) {
        std::vector<float> row(6, -101.0f);
        const int cells = 1 + int(next(3));
        for (int c = 0; c < cells; ++c)
            row[next(6)] = codes[next(std::size(codes))];
        // Events come in second order; some share a sample's second, some lie between.
        events.push_back({150 * e + int(next(2)) * 5, row});
    }
    setEvents(log, events);
    return log;
}

// Everything the table shows and keeps: the shape, every cell's text, colour and alignment, the
// rows' dates and the summary's data count, as one digest.
std::string digest(const Table &t)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QString &text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    add(QString::number(t.browse.rows()));
    for (int r = 0; r < t.browse.rows(); ++r) {
        for (int c = 0; c < t.browse.cols(); ++c) {
            add(t.browse.text(r, c));
            add(QString::number(t.browse.backColor(r, c)));
            add(QString::number(int(t.browse.alignment(r, c))));
        }
        add(t.browse.rowValue(r).toDateTime().toString(Qt::ISODateWithMs));
    }
    for (const QString &text : t.summary.rowTexts(6))
        add(text);
    return hash.result().toHex().toStdString();
}

// The table of a long log, complete, condensed and of events only, cell for cell as the
// program has always shown it (digests of the grids it filled before the table was made fast).
TEST(IntervalTrendTable, LongLogShownAsBefore)
{
    const struct
    {
        const char *what;
        IntervalTrendTable::Options options;
        int rows;
        const char *digest;
    } cases[] = {
        {"complete", {}, 6347, "935bd4a88b23bef2bf7af272f30fe7dde0bdd31d"},
        {"condensed", {false, true}, 5030, "c2abc53522c2531d62abd38aa35b45ab20e540f9"},
        {"event only", {true, false}, 347, "d8ad86beff70b0590071bc5c6bbadd1147e6bf9a"},
    };
    for (const auto &c : cases) {
        Table t;
        build(t, longLog(), c.options);
        EXPECT_EQ(t.browse.rows(), c.rows) << c.what;
        EXPECT_EQ(digest(t), c.digest) << c.what;
    }
    // The same grids filled again, as the page does when an option is ticked: each fill shows
    // what it shows alone, whatever the grid held before.
    Table t;
    clsInterval &log = longLog();
    for (const auto &c : {cases[0], cases[2], cases[1], cases[0]}) {
        build(t, log, c.options);
        EXPECT_EQ(digest(t), c.digest) << c.what << " filled again";
    }
}

} // namespace
