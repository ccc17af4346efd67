// quardo-dataviewbench: opens the largest interval trend a log can hold (54,001 value rows,
// 2,049 events, six gases), made by the image builder's interval log generator, decoded and
// stored as the import does, in the data view: reload, summary and complete table
// (ShowTable), graph fill (ShowGraph) and one drawing pass onto a 1,000 x 600 pixel picture.
// Reports each step and the condensed table, and whether the four steps together take at most
// 0.3 s (the goal, not yet met by the complete table: reported, while the exit code stays 0 so
// that the benchmarks after this one still run).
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
#include <functional>

namespace {

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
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
    const double reload = seconds([&] {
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
    const double tableTime = seconds([&] { ShowTable(summary, browse, record, table); });
    const int tableRows = browse.rows();
    uclVyxGraph graph;
    GraphViewOptions graphOptions;
    graphOptions.eventTicked = true;
    const double fill = seconds([&] { ShowGraph(graph, record, graphOptions); });
    ImageSurface picture(1000, 600);
    const PictureFrame frame{1000 * 15, 600 * 15, 252};
    const double draw = seconds([&] { GraphPass::Refresh(graph, &picture, frame); });
    table.condensed = true;
    const double condensed = seconds([&] { ShowTable(summary, browse, record, table); });

    const double total = reload + tableTime + fill + draw;
    std::printf("interval trend: %d value rows, %d event rows\n", loaded.DataCount(), loaded.EventCount());
    std::printf("%-34s %8.3f s\n", "reload", reload);
    std::printf("%-34s %8.3f s  %d rows\n", "summary and complete table", tableTime, tableRows);
    std::printf("%-34s %8.3f s  %d points\n", "graph fill", fill, graph.SampleCount());
    std::printf("%-34s %8.3f s\n", "drawing pass, 1000 x 600 px", draw);
    std::printf("%-34s %8.3f s  (goal <= 0.300 s: %s)\n", "together", total, total <= 0.3 ? "PASS" : "FAIL");
    std::printf("%-34s %8.3f s  %d rows\n", "summary and condensed table", condensed, browse.rows());
    return 0;
}
