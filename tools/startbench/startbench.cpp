// startbench: times the program's start as the program runs it, offscreen, from the start of
// its process: loading the program, the application, the instance lock, the start-up window
// with its wait of five ticks, then the main window with every page's controller, its start-up
// sequence and its first showing. The time beyond the start-up window's own wait (2.5 s) is
// what the user waits for the program itself; the goal is at most 1 s.
//
//   startbench [--goal SECONDS] [--folder DIR] [--fleets FLEETS]
//
// Each start runs in a child process of its own (this program with --once, built as the
// program is, in a data folder of its own), and its clock starts just before the process is
// made: the first start in an empty data folder, the second in the folder the first one left,
// the third in a data folder whose database holds the logs of 100 instruments' full memory
// images (tools/benchsupport/FleetFolder, built once in DIR, default "startbench-home" in the
// working folder, and kept). Then the starts with the Data page's grouping kept in the settings
// file ("Data Select"), which has the start rebuild the data tree once for each switch ticked:
// every grouping of one switch or more, on each of the Data page benchmark's two fleets (300
// instruments over the years, 200 sharing their months; built once in FLEETS, default
// "databench-home", the folder that benchmark keeps them in, and shared with it). The settings
// file of a fleet's folder gets the grouping line for the start and is given back as it was
// afterwards. Each start is printed as a result line (BenchResult); exit code 0 when every
// start met the goal.

#include "BenchResult.h"
#include "DataFolder.h"
#include "FleetFolder.h"
#include "InstanceLock.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"
#include "StartupRules.h"
#include "ToolCommandLine.h"
#include "frmMain.h"
#include "frmOpen.h"
#include "frmPassword.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr double StartupWindowSeconds = 5 * frmOpen::TickMs / 1000.0;

// The system's monotonic clock, the same in every process.
double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One start, in this process: prints "entered E shown S", the monotonic clock's seconds
// when main() was entered and when the main window was shown.
int once(int argc, char **argv)
{
    const double entered = monotonicSeconds();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QUARDO Logger"));
    QtDialogs dialogs;
    InstanceLock lock(DataFolder::path());
    if (frmOpen::refuseStart(lock, dialogs))
        return 3;
    modMain::DebugMode = StartupRules::debugMode(app.arguments().mid(1)) ? -1 : 0;
    frmPassword::install();

    // The window's boxes answer at once, so that a box the start asks cannot hold the clock
    // (a fresh start asks none; any asked is reported).
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs &asked = *scripted;
    ProgramWindows program;
    double shownAt = 0;
    QEventLoop wait;
    frmOpen start(dialogs, [&] {
        ProgramWindows::Outside outside = ProgramWindows::system();
        outside.dialogs = std::move(scripted);
        program.start(std::move(outside), start);
        // The window's first paint belongs to its showing.
        QCoreApplication::processEvents();
        shownAt = monotonicSeconds();
        // Not the application's quit: that would ask the main window to close.
        QTimer::singleShot(0, &wait, [&wait] { wait.exit(); });
    });
    start.start();
    wait.exec();
    if (!program.started() || !program.window().isVisible()) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    for (const ScriptedDialogs::Question &question : asked.asked())
        std::fprintf(stderr, "box asked at start: %s\n", qPrintable(question.text));
    std::printf("entered %.6f shown %.6f\n", entered, shownAt);
    return asked.asked().isEmpty() ? 0 : 1;
}

// One start in a process of its own on the data folder `home`: its result line.
bool measure(const QString &what, const QString &home, double goal)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARDO_HOME"), home);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double before = monotonicSeconds();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
    const bool ended = child.waitForFinished(120000);
    const QByteArray out = child.readAllStandardOutput();
    double entered = 0;
    double shown = 0;
    const bool ok = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                    std::sscanf(out.constData(), "entered %lf shown %lf", &entered, &shown) == 2;
    const QString figure = QStringLiteral("start beyond the start-up window, %1").arg(what);
    if (!ok) {
        std::printf("start %s: FAILED (%s)\n", qPrintable(what), out.constData());
        BenchResult::report(figure, 0, goal, QStringLiteral("s"), false);
        return false;
    }
    const double total = shown - before;
    std::printf("start %s: the program's first line after %.3f s, main window after %.3f s, %.3f s beyond "
                "the start-up window's %.1f s\n",
                qPrintable(what), entered - before, total, total - StartupWindowSeconds, StartupWindowSeconds);
    return BenchResult::report(figure, total - StartupWindowSeconds, goal, QStringLiteral("s"));
}

// The groupings a start can find in the settings file: the switches ticked (serial number,
// station, user), and in words.
struct Grouping {
    bool serial;
    bool station;
    bool user;
    const char *words;
};
const Grouping Groupings[] = {
    {true, false, false, "serial number"},
    {true, true, false, "serial number and station"},
    {true, false, true, "serial number and user"},
    {true, true, true, "serial number, station and user"},
    {false, true, false, "station"},
    {false, true, true, "station and user"},
    {false, false, true, "user"},
};

// The settings file `original` with the grouping line of `grouping` in place of any it held.
QByteArray withGrouping(const QByteArray &original, const Grouping &grouping)
{
    QByteArray out;
    for (const QByteArray &line : original.split('\n')) {
        if (!line.isEmpty() && !line.trimmed().toUpper().startsWith("DATA SELECT"))
            out += line + '\n';
    }
    const auto b = [](bool on) { return QByteArray(on ? "True" : "False"); };
    return out + "Data Select\t" + b(grouping.serial) + '\t' + b(grouping.station) + '\t' + b(grouping.user) +
           '\n';
}

// A start on the data folder `home` with the grouping kept in its settings file, which is given
// back as it was afterwards (or removed when there was none).
bool measureGrouped(const QString &fleet, const QString &home, const Grouping &grouping, double goal)
{
    QFile settings(QDir(home).filePath(QStringLiteral("QUARDO.ini")));
    const bool existed = settings.exists();
    QByteArray original;
    if (existed && settings.open(QIODevice::ReadOnly)) {
        original = settings.readAll();
        settings.close();
    }
    const QString what = QStringLiteral("grouped by %1, %2").arg(QLatin1String(grouping.words), fleet);
    bool met = false;
    if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        settings.write(withGrouping(original, grouping));
        settings.close();
        met = measure(what, home, goal);
    } else {
        std::printf("start %s: FAILED (the settings file %s cannot be written)\n", qPrintable(what),
                    qPrintable(settings.fileName()));
        BenchResult::report(QStringLiteral("start beyond the start-up window, %1").arg(what), 0, goal,
                            QStringLiteral("s"), false);
    }
    if (existed) {
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            settings.write(original);
            settings.close();
        }
    } else {
        settings.remove();
    }
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    // A start that is timed: nothing runs before it that the program's own start does not run.
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return once(argc, argv);
    }
    QCoreApplication app(argc, argv);
    ToolCommandLine parser(
        "Times the program's start from the start of its process to the main window on the "
        "screen, each start in a process of its own.");
    const QCommandLineOption goalOption("goal",
                                        "Goal of each start beyond the start-up window's wait (default 1).",
                                        "SECONDS", QStringLiteral("1"));
    const QCommandLineOption folderOption(
        "folder", "Build and keep the data folder of 100 full images here (default startbench-home).", "DIR",
        QStringLiteral("startbench-home"));
    const QCommandLineOption fleetsOption(
        "fleets", "Build and keep the Data page benchmark's fleets here (default databench-home).", "FLEETS",
        QStringLiteral("databench-home"));
    const QCommandLineOption onceOption("once",
                                        "One start in this process, as the benchmark starts each it times "
                                        "(first on the line).");
    parser.addOptions({goalOption, folderOption, fleetsOption, onceOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (parser.isSet(onceOption))
        return parser.fail("--once comes first on the line");
    bool ok = false;
    const double goal = parser.value(goalOption).toDouble(&ok);
    if (!ok || goal <= 0)
        return parser.fail("--goal takes seconds above 0");
    const QString fleetFolder = QDir(parser.value(folderOption)).absolutePath();
    const QString dataFleets = parser.value(fleetsOption);
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    // The fleet's folder first: building it is not timed.
    QString error;
    if (!FleetFolder::prepare(fleetFolder, FleetFolder::Recipe{100, true, true}, error)) {
        std::fprintf(stderr, "startbench: %s\n", qPrintable(error));
        return 2;
    }
    const FleetFolder::Recipe years = FleetFolder::years();
    const FleetFolder::Recipe sameMonths = FleetFolder::sameMonths();
    const QString yearsFolder = FleetFolder::yearsFolder(dataFleets);
    const QString monthsFolder = FleetFolder::sameMonthsFolder(dataFleets);
    if (!FleetFolder::prepare(yearsFolder, years, error) ||
        !FleetFolder::prepare(monthsFolder, sameMonths, error)) {
        std::fprintf(stderr, "startbench: %s\n", qPrintable(error));
        return 2;
    }
    bool met = measure(QStringLiteral("empty data folder"), home.path(), goal);
    met = measure(QStringLiteral("the data folder it left"), home.path(), goal) && met;
    met = measure(QStringLiteral("database of 100 full images"), fleetFolder, goal) && met;
    const QString overYears = QStringLiteral("%1 instruments over the years").arg(years.instruments);
    const QString sharing = QStringLiteral("%1 instruments sharing their months").arg(sameMonths.instruments);
    for (const Grouping &grouping : Groupings) {
        met = measureGrouped(overYears, yearsFolder, grouping, goal) && met;
        met = measureGrouped(sharing, monthsFolder, grouping, goal) && met;
    }
    return met ? 0 : 1;
}
