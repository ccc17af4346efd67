/*
 * Tests the benchmark result line format and the table that collects results from benchmark runs.
 * BenchResult::of() builds a result whose line() parse() reads back, while other lines are
 * rejected. BenchTable takes each output line with addLine(), then finished() with how the process
 * ended; text() renders a heading, one row per figure or bad ending, and a summary line, and
 * allMet() tells whether any row missed or failed.
 */
#include "BenchTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{

TEST(BenchResult, ALineReadsBackAsTheResultItReports)
{
    // Each case gives figure, measured value, goal and unit; a missing goal and the fifth argument
    // both bear on the met flag checked below.
    const BenchResult cases[] = {
        BenchResult::of("list of a folder of 11,200 logs", 0.0734, 0.1, "s"),
        BenchResult::of("tree of 300 instruments", 0.4290183, 0.2, "s"),
        BenchResult::of("View Data", 0.12, 0.3, "s", false), // the page did not show
        BenchResult::of("memory a streamed export adds", 0.25, 1, "MiB"),
        BenchResult::of("drawing pass", 81.5, std::nullopt, "ms"),
        BenchResult::of("ratio", 1.1, 1.1, "x"), // at the goal is within it
    };
    // Parallel to cases: 0.429 above a goal of 0.2 misses, a false fifth argument misses even
    // within the goal, no goal counts as met, and a value equal to its goal is met.
    const bool met[] = {true, false, false, true, true, true};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].figure.toStdString());
        EXPECT_EQ(cases[i].met, met[i]);
        // The line must parse back into an equal result, met flag included.
        const std::optional<BenchResult> back = BenchResult::parse(cases[i].line());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, cases[i]);
    }
    // Words that would split the line's fields are joined by blanks.
    const auto split = BenchResult::parse(BenchResult::of("a\tb\nc", 1, 2, "s").line());
    ASSERT_TRUE(split);
    EXPECT_EQ(split->figure, "a b c");
}

TEST(BenchResult, OtherLinesAreNoResults)
{
    // Rejected in turn: free text, an empty line, a line one field short, a word for the number, a
    // verdict other than met or missed, an empty figure, and the wrong leading tag.
    for (const char *line :
         {"tree of 300 instruments, 1507 nodes: 0.429 s", "",
          "bench-result\tfigure\t0.1\t0.2\ts", // a field short
          "bench-result\tfigure\tfast\t0.2\ts\tmet", "bench-result\tfigure\t0.1\t0.2\ts\tpassed",
          "bench-result\t\t0.1\t0.2\ts\tmet", "result\tfigure\t0.1\t0.2\ts\tmet"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(BenchResult::parse(QString::fromUtf8(line)));
    }
}

// What the table says of each benchmark, and whether `make bench` then fails.
TEST(BenchTable, EveryFigureAndEveryBadEndingIsARow)
{
    struct Case {
        const char *what;
        QStringList lines;
        BenchTable::Ending ending;
        int exitCode;
        QStringList rows; // "figure | goal | measured | result" of this benchmark's rows
        bool allMet;
    };
    // Three result lines reused by the cases: one within its goal, one above it, and one without a
    // goal.
    const QString met = BenchResult::of("list", 0.05, 0.1, "s").line();
    const QString missed = BenchResult::of("tree", 0.43, 0.2, "s").line();
    const QString info = BenchResult::of("pass", 81.5, std::nullopt, "ms").line();
    // A nonzero exit adds an ending row even when every goal was met, and a clean exit without
    // result lines still gives one "ran" row.
    const Case cases[] = {
        {"a goal met",
         {"progress", met},
         BenchTable::Ending::Exited,
         0,
         {"list | <= 0.100 s | 0.050 s | met"},
         true},
        {"a goal missed",
         {met, missed},
         BenchTable::Ending::Exited,
         1,
         {"list | <= 0.100 s | 0.050 s | met", "tree | <= 0.200 s | 0.430 s | MISSED",
          "(how it ended) | - | - | FAILED: exit code 1"},
         false},
        {"every goal met, yet a bad exit",
         {met},
         BenchTable::Ending::Exited,
         2,
         {"list | <= 0.100 s | 0.050 s | met", "(how it ended) | - | - | FAILED: exit code 2"},
         false},
        {"a figure without a goal",
         {info},
         BenchTable::Ending::Exited,
         0,
         {"pass | - | 81.5 ms | no goal"},
         true},
        {"nothing reported",
         {"some output"},
         BenchTable::Ending::Exited,
         0,
         {"(no goal reported) | - | - | ran"},
         true},
        {"a crash after a met goal",
         {met},
         BenchTable::Ending::Crashed,
         0,
         {"list | <= 0.100 s | 0.050 s | met", "(how it ended) | - | - | FAILED: crashed"},
         false},
        {"no start",
         {},
         BenchTable::Ending::NotStarted,
         0,
         {"(how it ended) | - | - | FAILED: did not start"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BenchTable table;
        for (const QString &line : c.lines)
            table.addLine("bench", line);
        // finished() closes this benchmark's rows; a nonzero exit code, a crash or a failed start
        // adds the "(how it ended)" FAILED row.
        table.finished("bench", c.ending, c.exitCode);
        EXPECT_EQ(table.allMet(), c.allMet);
        QStringList rows;
        // Empty parts are dropped, so the lines are the heading, the rows, and then the summary.
        const QStringList lines = table.text().split(u'\n', Qt::SkipEmptyParts);
        // Skips the heading and the summary line.
        for (const QString &line : lines.mid(1, lines.size() - 2)) {
            // Splitting on two blanks keeps a single blank inside a figure such as "tree of 300"
            // in one cell; five cells are expected: benchmark, figure, goal, measured and result.
            QStringList cells = line.split(QStringLiteral("  "), Qt::SkipEmptyParts);
            for (QString &cell : cells)
                cell = cell.trimmed();
            ASSERT_EQ(cells.size(), 5) << line.toStdString();
            EXPECT_EQ(cells.takeFirst(), "bench");
            rows << cells.join(QStringLiteral(" | "));
        }
        EXPECT_EQ(rows, c.rows);
        // The summary counts MISSED and FAILED rows over all rows; "a goal missed" gives "2 of 3
        // missed or failed".
        EXPECT_EQ(lines.back(), c.allMet ? QStringLiteral("every goal met")
                                         : QStringLiteral("%1 of %2 missed or failed")
                                               .arg(std::count_if(rows.cbegin(), rows.cend(),
                                                                  [](const QString &r) {
                                                                      return r.contains("MISSED") ||
                                                                             r.contains("FAILED");
                                                                  }))
                                               .arg(rows.size()));
    }
}

// Rows stay in the order the benchmarks ran, their columns aligned; a benchmark that runs
// twice is listed twice.
TEST(BenchTable, BenchmarksInTheOrderTheyRanColumnsAligned)
{
    BenchTable table;
    table.addLine("databench",
                  BenchResult::of("tree of 300 instruments (1507 nodes)", 0.12, 0.2, "s").line());
    table.addLine("databench", BenchResult::of("list", 0.05, 0.1, "s").line());
    // No exit code is given here, and no FAILED row is expected after these rows.
    table.finished("databench", BenchTable::Ending::Exited);
    table.addLine("graphbench", BenchResult::of("pass", 234.5, std::nullopt, "ms").line());
    table.finished("graphbench", BenchTable::Ending::Exited);
    table.addLine("databench", BenchResult::of("list", 0.2, 0.1, "s").line());
    table.finished("databench", BenchTable::Ending::Exited, 1);
    const QStringList lines = table.text().split(u'\n', Qt::SkipEmptyParts);
    // Heading, two databench rows, one graphbench row, the second databench run's MISSED row and
    // its FAILED ending row, then the summary: 7 lines.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("benchmark "));
    EXPECT_TRUE(lines[1].startsWith("databench ") && lines[1].contains("tree of 300"));
    EXPECT_TRUE(lines[3].startsWith("graphbench ") && lines[3].contains("234.5 ms"));
    EXPECT_TRUE(lines[4].startsWith("databench ") && lines[4].contains("MISSED"));
    EXPECT_TRUE(lines[5].contains("FAILED: exit code 1"));
    // The figures end where the heading "measured" ends, on every row.
    const qsizetype measuredEnd = lines[0].indexOf("measured") + qsizetype(std::strlen("measured"));
    // Rows 1 to 5 only, leaving out the heading and the summary.
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        ASSERT_GT(lines[i].size(), measuredEnd);
        // The character before is the unit's last letter (the s of "s" or "ms") or the dash of the
        // ending row, and a blank must follow it.
        EXPECT_TRUE(lines[i][measuredEnd - 1] == u's' || lines[i][measuredEnd - 1] == u'-');
        EXPECT_EQ(lines[i][measuredEnd], u' ');
    }
    EXPECT_FALSE(table.allMet());
}

} // namespace
