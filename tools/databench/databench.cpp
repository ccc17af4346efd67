// databench: times the Data page of the program, on the main window as the program builds it
// (ProgramWindows), offscreen, on two fleets of instruments (tools/benchsupport/FleetFolder):
//
// - 300 instruments bought over the years, each with its logs in months of its own: the Data
//   button with the tree to rebuild, until the page is painted (goal 0.2 s);
// - 200 instruments with their logs in the same months: the first click after the tree is
//   built goes to the largest folder, a month's interval trends, more than 10,000 logs, until
//   its list and the detail of its first log are painted (goal 0.1 s); then a click on every
//   node of that tree (the slowest: goal 0.1 s), and on every node of the first fleet's tree
//   (the slowest: goal 0.1 s);
// - View Data of the longest interval trend of the first fleet's database, a log of 54,001
//   samples, until the Data View page with its table is painted and the graph painted once
//   (goal 0.3 s).
//
// The page reads the database the program's database path names: the fleets are two data
// folders, and the benchmark points the path from one to the other between its steps.
//
// Goals are judged on the processor time of the process (BenchClock), which the other work
// of a busy shared machine does not stretch; the wall clock is printed beside it.
//
//   databench [--folder DIR] [--instruments N] [--same-months N] [--only tree|lists|view]
//
// --only runs one step alone (for a profiler); the others report nothing.
//
// The fleets are built once under DIR (default "databench-home" in the working folder) and
// used again by later runs of the same sizes. Each figure is printed as a result line
// (BenchResult); exit code 0 when every goal is met.

#include "BenchClock.h"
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

#include <cstdio>
#include <exception>

namespace
{

constexpr double TreeGoal = 0.2;
constexpr double ListGoal = 0.1;
constexpr double ViewGoal = 0.3;
// The longest interval trend an instrument can hold.
constexpr int LongestSamples = 54001;
// The serial number of the instrument of the longest log (none of the fleet has it).
const QString LongestSerial = QStringLiteral("QD-9999");

// The tree key of the kind folder of the most logs (the tree grouped by month alone) and
// how many it holds.
std::pair<QString, int> largestFolder()
{
    Database db;
    db.open(modMain::DatabasePath);
    Recordset rs = db.openRecordset(QStringLiteral("Select FolderID, Types, Count(*) As n From Log_head "
                                                   "Group By FolderID, Types Order By n Desc Limit 1;"));
    if (rs.isEmpty())
        return {QString(), 0};
    const LogDataType::Kind *kind = LogDataType::byCode(rs.field(1).toInt());
    return {rs.field(0).toString() + u' ' + (kind ? kind->folderLetter : QChar(u'?')), rs.field(2).toInt()};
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

struct Click {
    BenchClock::Took took;
    int items = 0;
    QString key;
};
// A click on every node of the tree, each until the page is painted: the slowest.
Click clickEveryNode(ProgramWindows &program)
{
    frmMain &window = program.window();
    auto &tree = *window.control<KeyedTree>(QStringLiteral("tvwLog"));
    auto &list = *window.control<ReportList>(QStringLiteral("lvwLog"));
    Click slowest;
    for (const QString &key : tree.keysInTreeOrder()) {
        const BenchClock::Took took = BenchClock::time([&] {
            program.dataPage().tvwLog_NodeClick(key);
            QCoreApplication::processEvents();
        });
        const Click click{took, list.itemCount(), key};
        if (click.took.cpu > slowest.took.cpu)
            slowest = click;
    }
    return slowest;
}

// The Data button with the tree to rebuild, until the page is painted.
BenchClock::Took rebuildTree(frmMain &window)
{
    window.LogTreeDirty = true;
    return BenchClock::time([&] {
        window.cmdInst_Click(2);
        QCoreApplication::processEvents();
    });
}

QString took(const BenchClock::Took &t)
{
    return QStringLiteral("%1 s (wall %2 s)").arg(t.cpu, 0, 'f', 3).arg(t.wall, 0, 'f', 3);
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
    QString only;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--only"))
            only = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--folder"))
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
        if (longestIntervalTrend().second < LongestSamples &&
            LargestIntervalLog::add(LongestSerial, error) < 0) {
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

    const auto runs = [&only](const char *step) { return only.isEmpty() || only == QLatin1String(step); };
    if (!only.isEmpty() && !runs("tree") && !runs("lists") && !runs("view")) {
        std::fprintf(stderr, "databench: --only takes tree, lists or view\n");
        return 2;
    }

    // The fleet of the years: the tree.
    const BenchClock::Took treeTook = runs("tree") ? rebuildTree(window) : BenchClock::Took();
    const int treeNodes = tree.nodeCount();
    std::printf("tree of %d instruments, %d nodes: %s\n", years.instruments, treeNodes,
                qPrintable(took(treeTook)));
    if (only == QLatin1String("tree"))
        return 0;

    // The fleet of the same months: its largest folder first, then every node's list; then
    // every node's list of the fleet of the years.
    Click first;
    Click monthList;
    Click yearsList;
    if (runs("lists")) {
        modMain::DatabasePath = monthDatabase;
        rebuildTree(window);
        auto &list = *window.control<ReportList>(QStringLiteral("lvwLog"));
        first.key = largestFolder().first;
        first.took = BenchClock::time([&] {
            program.dataPage().tvwLog_NodeClick(first.key);
            QCoreApplication::processEvents();
        });
        first.items = list.itemCount();
        std::printf("first click, on the largest folder %s, %d items: %s\n", qPrintable(readable(first.key)),
                    first.items, qPrintable(took(first.took)));
        monthList = clickEveryNode(program);
        std::printf("slowest list of %d instruments in the same months: node %s, %d items: %s\n",
                    sameMonths.instruments, qPrintable(readable(monthList.key)), monthList.items,
                    qPrintable(took(monthList.took)));
        modMain::DatabasePath = yearsDatabase;
        rebuildTree(window);
        yearsList = clickEveryNode(program);
        std::printf("slowest list of %d instruments over the years: node %s, %d items: %s\n",
                    years.instruments, qPrintable(readable(yearsList.key)), yearsList.items,
                    qPrintable(took(yearsList.took)));
        if (only == QLatin1String("lists"))
            return 0;
    }

    // View Data of the longest interval trend, until the Data View page is painted and the
    // graph once.
    modMain::DatabasePath = yearsDatabase;
    rebuildTree(window);
    const auto [seqNo, samples] = longestIntervalTrend();
    window.selectedLog = SelectedLog{int16_t(LogDataType::IntervalTrend), seqNo};
    const BenchClock::Took viewTook = BenchClock::time([&] {
        program.dataPage().cmdDetail_Click();
        QCoreApplication::processEvents();
        window.graph()->grab();
    });
    const bool viewShown = window.visiblePage() == 3;

    const auto &asked = static_cast<ScriptedDialogs &>(program.dialogs()).asked();
    for (const ScriptedDialogs::Question &question : asked)
        std::fprintf(stderr, "box asked: %s\n", qPrintable(question.text));
    const bool quiet = asked.isEmpty();

    std::printf("View Data of the longest interval trend (%d samples): %s%s\n", samples,
                qPrintable(took(viewTook)), viewShown ? "" : ", the page did not show");
    const bool treeMet = BenchResult::report(
        QStringLiteral("tree of %1 instruments (%2 nodes)").arg(years.instruments).arg(treeNodes),
        treeTook.cpu, TreeGoal, QStringLiteral("s"), quiet);
    // The fleet of the same months is there for its folder of more than 10,000 logs.
    const bool firstMet =
        BenchResult::report(QStringLiteral("list of a folder of %1 logs, first click").arg(first.items),
                            first.took.cpu, ListGoal, QStringLiteral("s"), quiet && first.items > 10000);
    const bool monthMet =
        BenchResult::report(QStringLiteral("slowest list of the same months (%1 items)").arg(monthList.items),
                            monthList.took.cpu, ListGoal, QStringLiteral("s"), quiet);
    const bool yearsMet =
        BenchResult::report(QStringLiteral("slowest list of the years (%1 items)").arg(yearsList.items),
                            yearsList.took.cpu, ListGoal, QStringLiteral("s"), quiet);
    const bool viewMet = BenchResult::report(
        QStringLiteral("View Data of the longest interval trend (%1 samples)").arg(samples), viewTook.cpu,
        ViewGoal, QStringLiteral("s"), quiet && viewShown && samples >= LongestSamples);
    return treeMet && firstMet && monthMet && yearsMet && viewMet ? 0 : 1;
}
