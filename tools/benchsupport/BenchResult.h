#pragma once

#include <QString>

#include <optional>

// One measured figure of a benchmark against its goal. A benchmark prints one line per
// figure, and `make bench` (quardo-benchrun) gathers the lines of every benchmark into its
// closing table:
//
//   bench-result<TAB>figure<TAB>measured<TAB>goal<TAB>unit<TAB>met|missed
//
// Every goal is an upper bound (a time, a size, a ratio): the figure meets it when it is at
// most the goal and the measurement itself went as it should (the page showed, no box was
// asked, ...). A figure reported for information only has the goal "-" and is met when it
// was measured.
class BenchResult
{
public:
    static constexpr char Tag[] = "bench-result";

    QString figure; // what was measured, in words ("list of 10,000 logs")
    double measured = 0;
    std::optional<double> goal; // none for a figure reported for information only
    QString unit;               // "s", "MB", "x", ...
    bool met = false;

    // A figure measured against its goal; `ranWell` false makes it a miss whatever it took.
    static BenchResult of(const QString &figure, double measured, std::optional<double> goal,
                          const QString &unit, bool ranWell = true);

    QString line() const;
    // The result a line reports, or nothing for any other line (a benchmark's own output).
    static std::optional<BenchResult> parse(const QString &line);

    // Prints the line on standard output at once and gives `met`.
    bool print() const;
    // of() and print() in one: the usual last step of a benchmark's measurement.
    static bool report(const QString &figure, double measured, std::optional<double> goal,
                       const QString &unit, bool ranWell = true);

    bool operator==(const BenchResult &) const = default;
};
