// databench: times the Data page of the program, on the main window as the program builds it
// (ProgramWindows), offscreen, on two fleets of instruments (tools/benchsupport/FleetFolder):
//
// - 300 instruments bought over the years, each with its logs in months of its own: the Data
//   button with the tree to rebuild, until the page is painted (goal 0.2 s), then a click on
//   every node of the tree, each until its list and detail are painted (the slowest: goal
//   0.1 s);
// - 200 instruments with their logs in the same months: a click on every node, the slowest
//   being the month's interval trend folder of more than 10,000 logs (goal 0.1 s);
// - View Data of the longest interval trend of the first fleet's database, a log of 54,001
//   samples, until the Data View page with its table is painted and the graph painted once
//   (goal 0.3 s).
//
// The page reads the database the program's database path names: the fleets are two data
// folders, and the benchmark points the path from one to the other between its steps.
//
//   databench [--folder DIR] [--instruments N] [--same-months N]
//
// The fleets are built once under DIR (default "databench-home" in the working folder) and
// used again by later runs of the same sizes. Each figure is printed as a result line
// (BenchResult); exit code 0 when every goal is met.

#include "BenchResult.h"
#include "DataPage.h"
#include "Database.h"
#include "FleetFolder.h"
#include "KeyedTree.h"
#include "LargestIntervalLog.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "Recordset.h"
#include "ReportList.h"
#include "ScriptedDialogs.h"
#include "SelectedLog.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <exception>

namespace {

constexpr double TreeGoal = 0.2;
constexpr double ListGoal = 0.1;
constexpr double ViewGoal = 0.3;
// The longest interval trend an instrument can hold.
constexpr int LongestSamples = 54001;
// The serial number of the instrument of the longest log (none of the fleet has it).
const QString LongestSerial = QStringLiteral("QD-9999");

double seconds(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// The interval trend with the most samples: its SeqNo and sample count.
std::pair<int32_t, int> longestIntervalTrend()
{
    Database db;
    db.open(modMain::DatabasePath);
    Recordset rs = db.openRecordset(
        QStringLiteral("Select SeqNo, Dcount From Log_head Where Types = ? Order By Dcount Desc Limit 1;"),
        {int(LogDataType::IntervalTrend)});
    if (rs.isEmpty())
        return {0, 0};
    return {rs.field(0).toInt(), rs.field(1).toInt()};
}

struct Slowest {
    double seconds = 0;
    int items = 0;
    QString key;
};

// A click on every node of the tree, each until the page is painted.
Slowest clickEveryNode(ProgramWindows &program)
{
    frmMain &window = program.window();
    auto &tree = *window.control<KeyedTree>(QStringLiteral("tvwLog"));
    auto &list = *window.control<ReportList>(QStringLiteral("lvwLog"));
    Slowest slowest;
    QElapsedTimer clock;
    for (const QString &key : tree.keysInTreeOrder()) {
        clock.start();
        program.dataPage().tvwLog_NodeClick(key);
        QCoreApplication::processEvents();
        const double s = seconds(clock);
        if (s > slowest.seconds)
            slowest = {s, list.itemCount(), key};
    }
    return slowest;
}

// The Data button with the tree to rebuild, until the page is painted.
double rebuildTree(frmMain &window)
{
    window.LogTreeDirty = true;
    QElapsedTimer clock;
    clock.start();
    window.cmdInst_Click(2);
    QCoreApplication::processEvents();
    return seconds(clock);
}

QString readable(const QString &key)
{
    QString shown = key;
    return shown.replace(QChar(0x1f), u'/');
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder = QStringLiteral("databench-home");
    FleetFolder::Recipe years{300, true, false};
    FleetFolder::Recipe sameMonths{200, false, false};
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--folder"))
            folder = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--instruments"))
            years.instruments = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--same-months"))
            sameMonths.instruments = args.at(i + 1).toInt();
    }
    const QString yearsFolder = QDir(folder).absoluteFilePath(QStringLiteral("years"));
    const QString monthFolder = QDir(folder).absoluteFilePath(QStringLiteral("same-months"));

    // The month fleet first: the data folder stays the other one's.
    QString error;
    if (!FleetFolder::prepare(monthFolder, sameMonths, error)) {
        std::fprintf(stderr, "databench: %s\n", qPrintable(error));
        return 2;
    }
    const QString monthDatabase = modMain::DatabasePath;
    if (!FleetFolder::prepare(yearsFolder, years, error)) {
        std::fprintf(stderr, "databench: %s\n", qPrintable(error));
        return 2;
    }
    const QString yearsDatabase = modMain::DatabasePath;
    try {
        if (longestIntervalTrend().second < LongestSamples && LargestIntervalLog::add(LongestSerial, error) < 0) {
            std::fprintf(stderr, "databench: the longest interval trend: %s\n", qPrintable(error));
            return 2;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "databench: %s\n", e.what());
        return 2;
    }

    ProgramWindows program;
    ProgramWindows::Outside outside;
    outside.dialogs = std::make_unique<ScriptedDialogs>();
    outside.screen = QSizeF(1280 * 15, 1024 * 15);
    program.start(std::move(outside));
    QCoreApplication::processEvents();
    frmMain &window = program.window();
    auto &tree = *window.control<KeyedTree>(QStringLiteral("tvwLog"));

    // The fleet of the years: the tree, then every node's list.
    const double treeSeconds = rebuildTree(window);
    const int treeNodes = tree.nodeCount();
    const Slowest yearsList = clickEveryNode(program);

    // The fleet of the same months: every node's list.
    modMain::DatabasePath = monthDatabase;
    rebuildTree(window);
    const Slowest monthList = clickEveryNode(program);

    // View Data of the longest interval trend, until the Data View page is painted and the
    // graph once.
    modMain::DatabasePath = yearsDatabase;
    rebuildTree(window);
    const auto [seqNo, samples] = longestIntervalTrend();
    window.selectedLog = SelectedLog{int16_t(LogDataType::IntervalTrend), seqNo};
    QElapsedTimer clock;
    clock.start();
    program.dataPage().cmdDetail_Click();
    QCoreApplication::processEvents();
    window.graph()->grab();
    const double viewSeconds = seconds(clock);
    const bool viewShown = window.visiblePage() == 3;

    const auto &asked = static_cast<ScriptedDialogs &>(program.dialogs()).asked();
    for (const ScriptedDialogs::Question &question : asked)
        std::fprintf(stderr, "box asked: %s\n", qPrintable(question.text));
    const bool quiet = asked.isEmpty();

    std::printf("tree of %d instruments, %d nodes: %.3f s\n", years.instruments, treeNodes, treeSeconds);
    std::printf("slowest list of that tree: node %s, %d items: %.3f s\n", qPrintable(readable(yearsList.key)),
                yearsList.items, yearsList.seconds);
    std::printf("slowest list of %d instruments in the same months: node %s, %d items: %.3f s\n",
                sameMonths.instruments, qPrintable(readable(monthList.key)), monthList.items, monthList.seconds);
    std::printf("View Data of the longest interval trend (%d samples): %.3f s%s\n", samples, viewSeconds,
                viewShown ? "" : ", the page did not show");
    const bool treeMet = BenchResult::report(
        QStringLiteral("tree of %1 instruments (%2 nodes)").arg(years.instruments).arg(treeNodes), treeSeconds,
        TreeGoal, QStringLiteral("s"), quiet);
    const bool yearsMet = BenchResult::report(
        QStringLiteral("slowest list of that tree (%1 items)").arg(yearsList.items), yearsList.seconds, ListGoal,
        QStringLiteral("s"), quiet);
    // The fleet of the same months is there for its folder of more than 10,000 logs.
    const bool monthMet = BenchResult::report(QStringLiteral("list of a folder of %1 logs").arg(monthList.items),
                                              monthList.seconds, ListGoal, QStringLiteral("s"),
                                              quiet && monthList.items > 10000);
    const bool viewMet = BenchResult::report(
        QStringLiteral("View Data of the longest interval trend (%1 samples)").arg(samples), viewSeconds, ViewGoal,
        QStringLiteral("s"), quiet && viewShown && samples >= LongestSamples);
    return treeMet && yearsMet && monthMet && viewMet ? 0 : 1;
}
