// startbench: times the program's start as the program runs it, offscreen, from the start of
// its process: loading the program, the application, the instance lock, the start-up window
// with its wait of five ticks, then the main window with every page's controller, its start-up
// sequence and its first showing. The time beyond the start-up window's own wait (2.5 s) is
// what the user waits for the program itself; the goal is at most 1 s.
//
//   startbench [--goal SECONDS] [--folder DIR]
//
// Each start runs in a child process of its own (this program with --once, built as the
// program is, in a data folder of its own), and its clock starts just before the process is
// made: the first start in an empty data folder, the second in the folder the first one left,
// the third in a data folder whose database holds the logs of 100 instruments' full memory
// images (tools/benchsupport/FleetFolder, built once in DIR, default "startbench-home" in the
// working folder, and kept). Each start is printed as a result line (BenchResult); exit code 0
// when every start met the goal.

#include "BenchResult.h"
#include "DataFolder.h"
#include "FleetFolder.h"
#include "InstanceLock.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"
#include "StartupRules.h"
#include "frmMain.h"
#include "frmOpen.h"
#include "frmPassword.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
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
        program.start(std::move(outside));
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

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return once(argc, argv);
    }
    QCoreApplication app(argc, argv);
    double goal = 1.0;
    QString fleetFolder = QStringLiteral("startbench-home");
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--goal"))
            goal = args.at(i + 1).toDouble();
        else if (args.at(i) == QLatin1String("--folder"))
            fleetFolder = args.at(i + 1);
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    // The fleet's folder first: building it is not timed.
    fleetFolder = QDir(fleetFolder).absolutePath();
    QString error;
    if (!FleetFolder::prepare(fleetFolder, FleetFolder::Recipe{100, true, true}, error)) {
        std::fprintf(stderr, "startbench: %s\n", qPrintable(error));
        return 2;
    }
    bool met = measure(QStringLiteral("empty data folder"), home.path(), goal);
    met = measure(QStringLiteral("the data folder it left"), home.path(), goal) && met;
    met = measure(QStringLiteral("database of 100 full images"), fleetFolder, goal) && met;
    return met ? 0 : 1;
}
