// quardo-dataviewbench: opens the largest interval trend a log can hold (54,001 value rows,
// 2,049 events, six gases), made by the image builder's interval log generator, decoded and
// stored as the import does, with View Data on the main window as the program builds it
// (ProgramWindows), offscreen: the log loaded and its table and graph built (the data view),
// the Data View page shown and laid out, painted, and the graph painted once. Each step is
// reported on the process's processor time and the wall clock (BenchClock); the goal is the
// whole opening within 0.3 s of processor time, printed as a result line (BenchResult), exit
// code 0 when met.
//
//   quardo-dataviewbench [--folder DIR]

#include "BenchClock.h"
#include "BenchResult.h"
#include "DataPage.h"
#include "Grid.h"
#include "LargestIntervalLog.h"
#include "LogDataType.h"
#include "ProgramWindows.h"
#include "ScriptedDialogs.h"
#include "SelectedLog.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double Goal = 0.3;

using Took = BenchClock::Took;

void report(const char *step, const Took &took, const QString &note = QString())
{
    std::printf("%-40s %8.3f s  (wall %6.3f s)  %s\n", step, took.cpu, took.wall, qPrintable(note));
}

int fail(const char *message)
{
    std::fprintf(stderr, "quardo-dataviewbench: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times View Data of the largest interval trend on the main window.");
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

    ProgramWindows program;
    ProgramWindows::Outside outside;
    outside.dialogs = std::make_unique<ScriptedDialogs>();
    outside.screen = QSizeF(1280 * 15, 1024 * 15);
    program.start(std::move(outside));
    frmMain &window = program.window();
    window.cmdInst_Click(2);
    QCoreApplication::processEvents();

    // The log selected on the Data page, then View Data: the log loaded, its table and graph
    // built and the page shown and laid out; then the page painted, and the graph (behind
    // the table) painted once.
    window.selectedLog = SelectedLog{int16_t(LogDataType::IntervalTrend), key};
    const Took open = BenchClock::time([&] { program.dataPage().cmdDetail_Click(); });
    const Took paint = BenchClock::time([&] { QCoreApplication::processEvents(); });
    const Took graph = BenchClock::time([&] { window.graph()->grab(); });
    const Took total = open + paint + graph;

    const int rows = window.grid(QStringLiteral("vfgBrowse"))->model().rows();
    const auto &asked = static_cast<ScriptedDialogs &>(program.dialogs()).asked();
    for (const ScriptedDialogs::Question &question : asked)
        std::fprintf(stderr, "box asked: %s\n", qPrintable(question.text));
    report("View Data: load, table, graph, page", open, QStringLiteral("%1 table rows").arg(rows));
    report("painted", paint);
    report("the graph painted", graph);
    report("together", total);
    const bool shown = window.visiblePage() == 3 && rows > 54000 && asked.isEmpty();
    return BenchResult::report(QStringLiteral("View Data of a 54,001-sample interval trend"), total.cpu, Goal,
                               QStringLiteral("s"), shown)
               ? 0
               : 1;
}
