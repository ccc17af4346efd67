// quardo-dataviewbench: opens the largest interval trend a log can hold (54,001 value rows,
// 2,049 events, six gases), made by the image builder's interval log generator, decoded and
// stored as the import does, with View Data on the main window as the program builds it
// (ProgramWindows), offscreen: the log loaded and its table and graph built (the data view),
// the Data View page shown and laid out, painted, and the graph painted once. The goal is the
// whole opening within 0.3 s of wall time, what the user waits: the best of several runs,
// each in a fresh process of this program as a user meets View Data after the start
// (BenchRepeat), each step printed with its processor time beside it. The best is printed as
// a result line (BenchResult), exit code 0 when met.
//
//   quardo-dataviewbench [--folder DIR] [--repeats N]
//
// With --log SEQNO it times one opening of that log of the data folder DIR in this process
// and prints its time line: a run of the benchmark, or a profiler's.

#include "BenchClock.h"
#include "BenchRepeat.h"
#include "BenchResult.h"
#include "DataPage.h"
#include "Grid.h"
#include "LargestIntervalLog.h"
#include "LogDataType.h"
#include "ProgramWindows.h"
#include "ScriptedDialogs.h"
#include "SelectedLog.h"
#include "ToolCommandLine.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr double Goal = 0.3;
const QString Figure = QStringLiteral("View Data of a 54,001-sample interval trend");

using Took = BenchClock::Took;

void report(const char *step, const Took &took, const QString &note = QString())
{
    std::printf("%-40s %8.3f s  (processor %6.3f s)  %s\n", step, took.wall, took.cpu, qPrintable(note));
}

int fail(const QString &message)
{
    std::fprintf(stderr, "quardo-dataviewbench: %s\n", qPrintable(message));
    return 2;
}

// One opening of the log `key` of the data folder in this process: its steps and its time
// line; exit code 0 when the page showed the whole log and no box was asked.
int openOnce(int32_t key)
{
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
    BenchRepeat::print(Figure, total);
    return window.visiblePage() == 3 && rows > 54000 && asked.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ToolCommandLine parser("Times View Data of the largest interval trend on the main window.");
    const QCommandLineOption folderOption("folder", "Keep the data folder here.", "DIR");
    const QCommandLineOption repeatsOption("repeats", "Open the log in this many processes (5).", "N", "5");
    const QCommandLineOption logOption("log", "Open this log of the data folder once, in this process.",
                                       "SEQNO");
    parser.addOption(folderOption);
    parser.addOption(repeatsOption);
    parser.addOption(logOption);
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (parser.isSet(logOption)) {
        if (!parser.isSet(folderOption))
            return parser.fail(QStringLiteral("--log needs the data folder (--folder)"));
        qputenv("QUARDO_HOME", QDir(parser.value(folderOption)).absolutePath().toLocal8Bit());
        return openOnce(parser.value(logOption).toInt());
    }

    QTemporaryDir temp;
    const QString folder =
        QDir(parser.isSet(folderOption) ? parser.value(folderOption) : temp.path()).absolutePath();
    QString error;
    const int32_t key = LargestIntervalLog::store(folder, error);
    if (key < 0)
        return fail(error);
    const BenchRepeat::Series series =
        BenchRepeat::run(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--folder"), folder, QStringLiteral("--log"), QString::number(key)},
                         std::max(1, parser.value(repeatsOption).toInt()));
    if (!series.error.isEmpty())
        std::printf("%s\n", qPrintable(series.error));
    std::printf("-> %s: best %s\n", qPrintable(Figure), qPrintable(BenchRepeat::summary(series.runs)));
    const std::optional<BenchRepeat::Run> best = BenchRepeat::best(series.runs);
    return BenchResult::report(Figure, best ? best->took.wall : 0, Goal, QStringLiteral("s"),
                               series.error.isEmpty())
               ? 0
               : 1;
}
