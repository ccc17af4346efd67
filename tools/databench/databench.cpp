// databench: times the Data page of the program, on the main window as the program builds it
// (ProgramWindows), offscreen, on two fleets of instruments (tools/benchsupport/FleetFolder):
//
// - the tree on both fleets, in each of the eight groupings the switches give (by month alone,
//   by serial number, station or user and each combination of them, the months below): the
//   Data button with the tree to rebuild, until the page is painted (goal 0.2 s each);
//   - 300 instruments bought over the years, each with its logs in months of its own;
//   - 200 instruments with their logs in the same months;
// - on the fleet of the same months, the first click after the tree is built goes to the
//   largest folder, a month's interval trends, more than 10,000 logs, until its list and the
//   detail of its first log are painted (goal 0.1 s); then a click on every node of that tree
//   (the slowest: goal 0.1 s), and on every node of the first fleet's tree (the slowest: goal
//   0.1 s);
// - View Data of the longest interval trend an instrument can hold (LargestIntervalLog, stored
//   in the first fleet's database under a serial number of its own), until the Data View page
//   with its table is painted and the graph painted once (goal 0.3 s); the figure names the
//   samples and events of the log the page loaded.
//
// The page reads the database the program's database path names: the fleets are two data
// folders, and the benchmark points the path from one to the other between its steps.
//
// Goals are judged on the wall time, what the user waits, taking the best of several runs
// (BenchRepeat): the tree, the first click and View Data each run in a fresh process of this
// program (--only STEP), as a user meets them after the start; the clicks on every node run in
// one process each fleet, every node clicked once per run, each node's best counting. The
// processor time of the best run is printed beside it.
//
//   databench [--folder DIR] [--instruments N] [--same-months N] [--repeats N]
//             [--only tree|first|months|years|view] [--fleet years|months] [--grouping G]
//
// --only runs one step alone, once (the clicks on every node --repeats times), and prints its
// time line: the runs of the whole benchmark, or a profiler. The tree step is timed on the
// fleet --fleet names (years unless given) in the grouping --grouping names: "none", or the
// letters of the switches ticked, S (serial number), T (station), U (user), in that order
// ("STU"). The fleets are built once under
// DIR (default "databench-home" in the working folder) and used again by later runs of the
// same sizes. Each figure is printed as a result line (BenchResult); exit code 0 when every
// goal is met.

#include "BenchClock.h"
#include "BenchRepeat.h"
#include "BenchResult.h"
#include "DataFolder.h"
#include "DataPage.h"
#include "DataViewControls.h"
#include "Database.h"
#include "FleetFolder.h"
#include "KeyedTree.h"
#include "LargestIntervalLog.h"
#include "LogDataType.h"
#include "ProgramWindows.h"
#include "Recordset.h"
#include "ReportList.h"
#include "ScriptedDialogs.h"
#include "SelectedLog.h"
#include "ToolCommandLine.h"
#include "VyxGraphWidget.h"
#include "clsInterval.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

namespace
{

constexpr double TreeGoal = 0.2;
constexpr double ListGoal = 0.1;
constexpr double ViewGoal = 0.3;
// The serial number of the instrument of the longest log (none of the fleet has it).
const QString LongestSerial = QStringLiteral("QD-9999");

// The groupings of the tree: the switches ticked (serial number, station, user), by their
// letters on the command line, and in words.
struct Grouping {
    const char *letters;
    std::array<bool, 3> ticked;
    const char *words;
};
const Grouping Groupings[] = {
    {"none", {false, false, false}, "by month"},
    {"S", {true, false, false}, "by serial number"},
    {"ST", {true, true, false}, "by serial number and station"},
    {"SU", {true, false, true}, "by serial number and user"},
    {"STU", {true, true, true}, "by serial number, station and user"},
    {"T", {false, true, false}, "by station"},
    {"TU", {false, true, true}, "by station and user"},
    {"U", {false, false, true}, "by user"},
};

const Grouping *groupingNamed(const QString &letters)
{
    for (const Grouping &g : Groupings)
        if (letters == QLatin1String(g.letters))
            return &g;
    return nullptr;
}

// The tree key of the kind folder of the most logs (the tree grouped by month alone) and
// how many it holds.
std::pair<QString, int> largestFolder()
{
    Database db;
    db.open(DataFolder::databasePath());
    Recordset rs = db.openRecordset(QStringLiteral("Select FolderID, Types, Count(*) As n From Log_head "
                                                   "Group By FolderID, Types Order By n Desc Limit 1;"));
    if (rs.isEmpty())
        return {QString(), 0};
    const LogDataType::Kind *kind = LogDataType::byCode(rs.field(1).toInt());
    return {rs.field(0).toString() + u' ' + (kind ? kind->folderLetter : QChar(u'?')), rs.field(2).toInt()};
}

QString took(const BenchClock::Took &t)
{
    return QStringLiteral("%1 s (processor %2 s)").arg(t.wall, 0, 'f', 3).arg(t.cpu, 0, 'f', 3);
}

QString readable(const QString &key)
{
    QString shown = key;
    return shown.replace(QChar(0x1f), u'/');
}

// The Data button with the tree to rebuild, until the page is painted (in the grouping the
// switches hold).
BenchClock::Took rebuildTree(frmMain &window)
{
    window.storedLogs().notifyChanged();
    return BenchClock::time([&] {
        window.cmdInst_Click(2);
        QCoreApplication::processEvents();
    });
}

// A click on a node of the tree, until the page is painted.
BenchClock::Took click(ProgramWindows &program, const QString &key)
{
    return BenchClock::time([&] {
        program.dataPage().tvwLog_NodeClick(key);
        QCoreApplication::processEvents();
    });
}

struct Click {
    BenchClock::Took took;
    int items = 0;
    QString key;
};
// A click on every node of the tree, `sweeps` times over: the node whose best click (the
// least wall time) was the slowest, with that click.
Click slowestNode(ProgramWindows &program, int sweeps)
{
    frmMain &window = program.window();
    auto &tree = *window.control<KeyedTree>(QStringLiteral("tvwLog"));
    auto &list = *window.control<ReportList>(QStringLiteral("lvwLog"));
    const QStringList keys = tree.keysInTreeOrder();
    QList<Click> best(keys.size());
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const BenchClock::Took t = click(program, keys[i]);
            if (sweep == 0 || t.wall < best[i].took.wall)
                best[i] = Click{t, list.itemCount(), keys[i]};
        }
    }
    Click slowest;
    for (const Click &c : best)
        if (c.took.wall > slowest.took.wall)
            slowest = c;
    return slowest;
}

struct Fleets {
    QString yearsDatabase;
    QString monthDatabase;
    int years = 0;
    int sameMonths = 0;

    QString words(bool months) const
    {
        return months ? QStringLiteral("%1 instruments sharing their months").arg(sameMonths)
                      : QStringLiteral("%1 instruments over the years").arg(years);
    }
};

// What one run of a step times: the step, and for the tree its fleet and grouping.
struct Step {
    QString name;
    bool onMonths = false;
    const Grouping *grouping = &Groupings[0];
};

// One step in this process: prints what it timed and its time line; false when it did not
// go as it should (a box asked, the page not shown, a folder too small to say anything).
bool runStep(const Step &run, const Fleets &fleets, int sweeps)
{
    const QString &step = run.name;
    // The program opens the database of its data folder when it starts: the step's fleet.
    const bool onMonths = step == QLatin1String("first") || step == QLatin1String("months") ||
                          (step == QLatin1String("tree") && run.onMonths);
    const QString database = onMonths ? fleets.monthDatabase : fleets.yearsDatabase;
    qputenv("QUARDO_HOME", QFileInfo(database).absolutePath().toLocal8Bit());
    ProgramWindows program;
    ProgramWindows::Outside outside;
    outside.dialogs = std::make_unique<ScriptedDialogs>();
    outside.screen = QSizeF(1280 * 15, 1024 * 15);
    program.start(std::move(outside));
    QCoreApplication::processEvents();
    frmMain &window = program.window();
    auto &tree = *window.control<KeyedTree>(QStringLiteral("tvwLog"));
    auto &list = *window.control<ReportList>(QStringLiteral("lvwLog"));

    QString figure;
    QString detail;
    BenchClock::Took t;
    bool well = true;
    if (step == QLatin1String("tree")) {
        // The switches as the user left them; ticked here, they rebuild nothing yet.
        for (size_t i = 0; i < run.grouping->ticked.size(); ++i)
            window.data().chkLog[i]->setChecked(run.grouping->ticked[i]);
        t = rebuildTree(window);
        figure = QStringLiteral("tree %1, %2 (%3 nodes)")
                     .arg(QLatin1String(run.grouping->words), fleets.words(onMonths))
                     .arg(tree.nodeCount());
    } else if (step == QLatin1String("first")) {
        // The fleet of the same months is there for its folder of more than 10,000 logs.
        rebuildTree(window);
        const QString key = largestFolder().first;
        t = click(program, key);
        figure = QStringLiteral("list of a folder of %1 logs, first click").arg(list.itemCount());
        detail = QStringLiteral("folder %1").arg(readable(key));
        well = list.itemCount() > 10000;
    } else if (step == QLatin1String("months") || step == QLatin1String("years")) {
        const bool months = step == QLatin1String("months");
        rebuildTree(window);
        const Click slowest = slowestNode(program, sweeps);
        t = slowest.took;
        figure = QStringLiteral("slowest list of the %1 (%2 items)")
                     .arg(months ? QStringLiteral("same months") : QStringLiteral("years"))
                     .arg(slowest.items);
        detail = QStringLiteral("%1 instruments, node %2, each of %3 nodes' best of %4 clicks")
                     .arg(months ? fleets.sameMonths : fleets.years)
                     .arg(readable(slowest.key))
                     .arg(tree.nodeCount())
                     .arg(sweeps);
    } else {
        // View Data of the longest interval trend, until the Data View page is painted and
        // the graph once.
        rebuildTree(window);
        const int32_t seqNo = LargestIntervalLog::find(LongestSerial);
        window.selectedLog = SelectedLog{int16_t(LogDataType::IntervalTrend), seqNo};
        t = BenchClock::time([&] {
            program.dataPage().cmdDetail_Click();
            QCoreApplication::processEvents();
            window.graph()->grab();
        });
        // What the page loaded.
        const clsInterval &shown = program.dataView().page().LoadedInterval();
        figure = QStringLiteral("View Data of the longest interval trend (%L1 samples, %L2 events)")
                     .arg(shown.DataCount())
                     .arg(shown.EventCount());
        if (window.visiblePage() != 3)
            detail = QStringLiteral("the page did not show");
        well = window.visiblePage() == 3 && shown.DataCount() == LargestIntervalLog::Samples &&
               shown.EventCount() == LargestIntervalLog::Events;
    }
    const auto &asked = static_cast<ScriptedDialogs &>(program.dialogs()).asked();
    for (const ScriptedDialogs::Question &question : asked)
        std::fprintf(stderr, "box asked: %s\n", qPrintable(question.text));
    well = well && asked.isEmpty();
    const QString what = detail.isEmpty() ? figure : figure + QStringLiteral(", ") + detail;
    std::printf("%s: %s\n", qPrintable(what), qPrintable(took(t)));
    BenchRepeat::print(figure, t);
    return well;
}

// Every step, each in processes of its own: the result lines; exit code 0 when every goal is
// met.
int measureAll(const QStringList &shared, int repeats, const Fleets &fleets)
{
    struct Timed {
        QStringList arguments; // of the step's processes
        double goal;
        int processes;  // the clicks on every node repeat within their one process
        QString figure; // named so when no run reported
    };
    QList<Timed> steps;
    for (const bool months : {false, true}) {
        for (const Grouping &grouping : Groupings) {
            steps.append(
                {{QStringLiteral("--only"), QStringLiteral("tree"), QStringLiteral("--fleet"),
                  months ? QStringLiteral("months") : QStringLiteral("years"), QStringLiteral("--grouping"),
                  QLatin1String(grouping.letters)},
                 TreeGoal,
                 repeats,
                 QStringLiteral("tree %1, %2").arg(QLatin1String(grouping.words), fleets.words(months))});
        }
    }
    steps.append({{QStringLiteral("--only"), QStringLiteral("first")},
                  ListGoal,
                  repeats,
                  QStringLiteral("list of the largest folder, first click")});
    steps.append({{QStringLiteral("--only"), QStringLiteral("months")},
                  ListGoal,
                  1,
                  QStringLiteral("slowest list of the same months")});
    steps.append({{QStringLiteral("--only"), QStringLiteral("years")},
                  ListGoal,
                  1,
                  QStringLiteral("slowest list of the years")});
    steps.append({{QStringLiteral("--only"), QStringLiteral("view")},
                  ViewGoal,
                  repeats,
                  QStringLiteral("View Data of the longest interval trend")});
    QList<BenchResult> results;
    for (const Timed &step : steps) {
        const BenchRepeat::Series series = BenchRepeat::run(
            QCoreApplication::applicationFilePath(),
            shared + step.arguments + QStringList{QStringLiteral("--repeats"), QString::number(repeats)},
            step.processes);
        const std::optional<BenchRepeat::Run> best = BenchRepeat::best(series.runs);
        if (!series.error.isEmpty())
            std::printf("%s: %s\n", qPrintable(step.arguments.join(u' ')), qPrintable(series.error));
        std::printf("-> %s: best %s\n", qPrintable(best ? best->figure : step.figure),
                    qPrintable(BenchRepeat::summary(series.runs)));
        std::fflush(stdout);
        results << BenchResult::of(best ? best->figure : step.figure, best ? best->took.wall : 0, step.goal,
                                   QStringLiteral("s"), series.error.isEmpty());
    }
    bool met = true;
    for (const BenchResult &result : results)
        met = result.print() && met;
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FleetFolder::Recipe years = FleetFolder::years();
    FleetFolder::Recipe sameMonths = FleetFolder::sameMonths();
    const QStringList steps{QStringLiteral("tree"), QStringLiteral("first"), QStringLiteral("months"),
                            QStringLiteral("years"), QStringLiteral("view")};
    ToolCommandLine parser("Times the Data page of the program on two fleets of instruments.");
    const QCommandLineOption folderOption("folder",
                                          "Build and keep the fleets here (default databench-home).", "DIR",
                                          QStringLiteral("databench-home"));
    const QCommandLineOption instrumentsOption(
        "instruments", QStringLiteral("Instruments over the years (default %1).").arg(years.instruments), "N",
        QString::number(years.instruments));
    const QCommandLineOption sameMonthsOption(
        "same-months",
        QStringLiteral("Instruments sharing their months (default %1).").arg(sameMonths.instruments), "N",
        QString::number(sameMonths.instruments));
    const QCommandLineOption repeatsOption("repeats", "Runs of each step, the best counting (default 5).",
                                           "N", QStringLiteral("5"));
    const QCommandLineOption onlyOption("only", "Run this step alone, once: " + steps.join(u'|') + ".",
                                        "STEP");
    const QCommandLineOption fleetOption(
        "fleet", "The fleet of the tree step: years or months (default years).", "FLEET");
    const QCommandLineOption groupingOption(
        "grouping", "The grouping of the tree step: none, S, ST, SU, STU, T, TU or U (default none).", "G",
        QStringLiteral("none"));
    parser.addOptions({folderOption, instrumentsOption, sameMonthsOption, repeatsOption, onlyOption,
                       fleetOption, groupingOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    const QString folder = QDir(parser.value(folderOption)).absolutePath();
    years.instruments = parser.value(instrumentsOption).toInt();
    sameMonths.instruments = parser.value(sameMonthsOption).toInt();
    const int repeats = std::max(1, parser.value(repeatsOption).toInt());
    const QString only = parser.value(onlyOption);
    Step step;
    step.onMonths = parser.value(fleetOption) == QLatin1String("months");
    step.grouping = groupingNamed(parser.value(groupingOption));
    if (step.grouping == nullptr)
        return parser.fail("--grouping takes none, S, ST, SU, STU, T, TU or U");
    if (!only.isEmpty() && !steps.contains(only))
        return parser.fail("--only takes " + steps.join(QStringLiteral(", ")));
    const QString yearsFolder = FleetFolder::yearsFolder(folder);
    const QString monthFolder = FleetFolder::sameMonthsFolder(folder);

    // The month fleet first: the data folder stays the other one's.
    QString error;
    if (!FleetFolder::prepare(monthFolder, sameMonths, error)) {
        std::fprintf(stderr, "databench: %s\n", qPrintable(error));
        return 2;
    }
    Fleets fleets;
    fleets.monthDatabase = DataFolder::databasePath();
    fleets.sameMonths = sameMonths.instruments;
    if (!FleetFolder::prepare(yearsFolder, years, error)) {
        std::fprintf(stderr, "databench: %s\n", qPrintable(error));
        return 2;
    }
    fleets.yearsDatabase = DataFolder::databasePath();
    fleets.years = years.instruments;
    try {
        if (LargestIntervalLog::find(LongestSerial) < 0 &&
            LargestIntervalLog::add(LongestSerial, error) < 0) {
            std::fprintf(stderr, "databench: the longest interval trend: %s\n", qPrintable(error));
            return 2;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "databench: %s\n", e.what());
        return 2;
    }

    if (!only.isEmpty()) {
        step.name = only;
        return runStep(step, fleets, repeats) ? 0 : 1;
    }
    const QStringList shared{QStringLiteral("--folder"),      folder,
                             QStringLiteral("--instruments"), QString::number(years.instruments),
                             QStringLiteral("--same-months"), QString::number(sameMonths.instruments)};
    return measureAll(shared, repeats, fleets);
}
