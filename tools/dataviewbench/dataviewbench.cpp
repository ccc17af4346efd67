// quardo-dataviewbench: opens the largest interval trend a log can hold (54,001 value rows,
// 2,049 events, six gases), made by the image builder's interval log generator, decoded and
// stored as the import does, in the data view: reload, summary and complete table
// (ShowTable), graph fill (ShowGraph) and one drawing pass onto a 1,000 x 600 pixel picture.
// Reports each step (wall clock, and this thread's processor time, which other work on a busy
// machine does not stretch) and the condensed table, and whether the four steps together take
// at most 0.3 s on the wall clock (the goal: reported, while the exit code stays 0 so that the
// benchmarks after this one still run).
//
//   quardo-dataviewbench [--folder DIR]

#include "GraphPass.h"
#include "GridModel.h"
#include "ImageSurface.h"
#include "LargestIntervalLog.h"
#include "LogDataType.h"
#include "ShowGraph.h"
#include "ShowTable.h"
#include "clsInterval.h"
#include "uclVyxGraph.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The time a step took: on the wall clock, and on this thread's processor clock, which a
// machine busy with other work does not stretch.
struct Took
{
    double wall = 0;
    double cpu = 0;
    Took operator+(const Took &o) const { return {wall + o.wall, cpu + o.cpu}; }
};

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Took seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    const double cpuStart = threadSeconds();
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e9, threadSeconds() - cpuStart};
}

void report(const char *step, const Took &took, const QString &note = QString())
{
    std::printf("%-34s %8.3f s  (cpu %6.3f s)  %s\n", step, took.wall, took.cpu, qPrintable(note));
}

int fail(const char *message)
{
    std::fprintf(stderr, "quardo-dataviewbench: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times the data view on the largest interval trend.");
    parser.addHelpOption();
    const QCommandLineOption folderOption("folder", "Keep the data folder here.", "DIR");
    parser.addOption(folderOption);
    parser.process(app);
    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    QString error;
    const int32_t key = LargestIntervalLog::store(folder, error);
    if (key < 0)
        return fail(qPrintable(error));

    clsInterval loaded;
    const Took reload = seconds([&] {
        loaded.ClearDatas();
        loaded.setSeqNo(key);
        loaded.ReLoad();
    });
    DataViewRecord record;
    record.kind = LogDataType::IntervalTrend;
    record.seqNo = key;
    record.interval = &loaded;
    GridModel summary;
    GridModel browse;
    TableViewOptions table;
    const Took tableTime = seconds([&] { ShowTable(summary, browse, record, table); });
    const int tableRows = browse.rows();
    uclVyxGraph graph;
    GraphViewOptions graphOptions;
    graphOptions.eventTicked = true;
    const Took fill = seconds([&] { ShowGraph(graph, record, graphOptions); });
    ImageSurface picture(1000, 600);
    const PictureFrame frame{1000 * 15, 600 * 15, 252};
    const Took draw = seconds([&] { GraphPass::Refresh(graph, &picture, frame); });
    table.condensed = true;
    const Took condensed = seconds([&] { ShowTable(summary, browse, record, table); });

    const Took total = reload + tableTime + fill + draw;
    std::printf("interval trend: %d value rows, %d event rows\n", loaded.DataCount(), loaded.EventCount());
    report("reload", reload);
    report("summary and complete table", tableTime, QStringLiteral("%1 rows").arg(tableRows));
    report("graph fill", fill, QStringLiteral("%1 points").arg(graph.SampleCount()));
    report("drawing pass, 1000 x 600 px", draw);
    report("together", total, QStringLiteral("goal <= 0.300 s: %1").arg(total.wall <= 0.3 ? "PASS" : "FAIL"));
    report("summary and condensed table", condensed, QStringLiteral("%1 rows").arg(browse.rows()));
    return 0;
}
