#pragma once

#include "BenchResult.h"

#include <QList>
#include <QString>

// The closing table of `make bench`: for each benchmark run, the figures it reported (its
// result lines, see BenchResult) against their goals, and how the benchmark ended. A
// benchmark that ends badly (an exit code other than 0, a crash, no start) fails even when
// every figure it reported met its goal; one that reports no figure and ends well is listed
// as run.
class BenchTable
{
public:
    enum class Ending { Exited, Crashed, NotStarted };

    // One line of a benchmark's output; only result lines are kept.
    void addLine(const QString &bench, const QString &line);
    void addResult(const QString &bench, const BenchResult &result);
    // How the benchmark ended, after its lines.
    void finished(const QString &bench, Ending ending, int exitCode = 0);

    // Every figure met its goal and every benchmark ended well.
    bool allMet() const;
    // The table, one row per figure (and per benchmark that ended badly or reported nothing),
    // its columns aligned, then a line counting the misses.
    QString text() const;

private:
    struct Row {
        QString bench;
        QString figure;
        QString goal;
        QString measured;
        QString result;
        bool ok = true;
    };
    struct Bench {
        QString name;
        QList<BenchResult> results;
        bool ended = false;
        Ending ending = Ending::Exited;
        int exitCode = 0;
    };
    Bench &bench(const QString &name);
    QList<Row> rows() const;

    QList<Bench> m_benches; // in the order they ran
};
