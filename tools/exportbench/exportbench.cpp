// quardo-exportbench: times the text export of the largest interval trend a log can hold
// (54,001 value rows, 2,049 events, six gases), made by the image builder's interval log
// generator, decoded, stored and reloaded as the data view loads it. Three runs: written row
// by row into a file, not condensed and condensed, then made whole in memory. Each run
// reports its wall time, rows per second, bytes and the peak memory it adds to what the
// process held before it. Exit code 0 when each streamed run adds less than 1 MiB.
//
//   quardo-exportbench [--folder DIR]

#include "BenchResult.h"
#include "DataFolder.h"
#include "DataSampleText.h"
#include "LargestIntervalLog.h"
#include "RunTime.h"
#include "ToolCommandLine.h"
#include "clsInterval.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// A field of /proc/self/status in KiB (VmRSS, VmHWM); 0 when it cannot be read.
double statusKib(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Starts a new peak: the kernel sets the peak resident size back to the present one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Run {
    double seconds = 0;
    qint64 bytes = 0;
    double addedMib = 0;
};

Run measure(const std::function<qint64()> &work)
{
    resetPeak();
    const double before = statusKib("VmRSS");
    QElapsedTimer timer;
    timer.start();
    Run run;
    run.bytes = work();
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.addedMib = std::max(0.0, statusKib("VmHWM") - before) / 1024.0;
    return run;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "quardo-exportbench: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser("Times the text export of the largest interval trend.");
    const QCommandLineOption folderOption("folder", "Keep the data folder here.", "DIR");
    parser.addOption(folderOption);
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;

    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    QString error;
    const int32_t key = LargestIntervalLog::store(folder, error);
    if (key < 0)
        return fail(qPrintable(error));
    clsInterval loaded(DataFolder::databasePath());
    loaded.ClearDatas();
    loaded.setSeqNo(key);
    loaded.ReLoad();
    const qint64 rows = qint64(loaded.DataCount()) + loaded.EventCount();
    std::printf("interval trend: %d value rows, %d event rows, data folder %s\n", loaded.DataCount(),
                loaded.EventCount(), qPrintable(folder));

    auto streamedRun = [&](bool condensed) {
        return measure([&] {
            QFile file(QDir(folder).filePath(condensed ? "condensed.csv" : "complete.csv"));
            if (!file.open(QIODevice::WriteOnly))
                return qint64(-1);
            DataSampleText::Options options;
            options.condensed = condensed;
            DataSampleText::writeIntervalTrend(loaded, false, options, file);
            return file.size();
        });
    };
    const Run complete = streamedRun(false);
    const Run condensed = streamedRun(true);
    const Run inMemory = measure([&] {
        return qint64(RunTime::toLatin1(DataSampleText::intervalTrendText(loaded, false, {})).size());
    });

    constexpr double StreamGoalMib = 1.0;
    auto report = [&](const char *what, const Run &r, bool goal) {
        const bool met = !goal || (r.bytes > 0 && r.addedMib < StreamGoalMib);
        std::printf("%-30s %8.3f s %10.0f rows/s %11lld bytes  adds %7.2f MiB%s\n", what, r.seconds,
                    r.seconds > 0 ? double(rows) / r.seconds : 0.0, static_cast<long long>(r.bytes), r.addedMib,
                    goal ? (met ? "  (goal < 1 MiB: PASS)" : "  (goal < 1 MiB: FAIL)") : "");
        return met;
    };
    report("streamed, complete table", complete, true);
    report("streamed, condensed table", condensed, true);
    report("in memory, complete table", inMemory, false);
    // The streamed runs' goal: less than 1 MiB added, whatever the length of the log.
    const bool ok1 = BenchResult::report(QStringLiteral("memory a streamed complete export adds"), complete.addedMib,
                                         StreamGoalMib, QStringLiteral("MiB"), complete.bytes > 0);
    const bool ok2 = BenchResult::report(QStringLiteral("memory a streamed condensed export adds"),
                                         condensed.addedMib, StreamGoalMib, QStringLiteral("MiB"),
                                         condensed.bytes > 0);
    BenchResult::report(QStringLiteral("streamed complete export of 54,001 rows"), complete.seconds, std::nullopt,
                        QStringLiteral("s"), complete.bytes > 0);
    return ok1 && ok2 ? 0 : 1;
}
