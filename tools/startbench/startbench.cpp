// startbench: times the program's start as the program runs it, offscreen: the application,
// the instance lock, the start-up window with its wait of five ticks, then the main window
// with every page's controller, its start-up sequence and its first showing. The time beyond
// the start-up window's own wait (2.5 s) is what the user waits for the program itself; the
// goal is at most 1 s.
//
//   startbench [--goal SECONDS] [--runs N]
//
// Each start runs in a child process of its own (this program with --once, in a data folder
// of its own), as the program starts in a process of its own: the first start in an empty
// data folder, the others in the folder the first one left. Exit code 0 when every start met
// the goal.

#include "DataFolder.h"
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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr double StartupWindowSeconds = 5 * frmOpen::TickMs / 1000.0;

// One start, in this process: prints "start S beyond B" (seconds).
int once(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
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
        shownAt = double(clock.nsecsElapsed()) / 1e9;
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
    std::printf("start %.3f beyond %.3f\n", shownAt, shownAt - StartupWindowSeconds);
    return 0;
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
    int runs = 3;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--goal"))
            goal = args.at(i + 1).toDouble();
        else if (args.at(i) == QLatin1String("--runs"))
            runs = args.at(i + 1).toInt();
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    bool met = true;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUARDO_HOME"), home.path());
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::printf("start %d: FAILED (%s)\n", run + 1, child.readAllStandardOutput().constData());
            met = false;
            continue;
        }
        double total = 0, beyond = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "start %lf beyond %lf", &total, &beyond) != 2) {
            std::printf("start %d: no time reported\n", run + 1);
            met = false;
            continue;
        }
        const bool ok = beyond <= goal;
        met = met && ok;
        std::printf("start %d (%s data folder): main window after %.3f s, %.3f s beyond the start-up window's "
                    "%.1f s (goal %.1f s): %s\n",
                    run + 1, run == 0 ? "empty" : "used", total, beyond, StartupWindowSeconds, goal,
                    ok ? "met" : "NOT met");
    }
    return met ? 0 : 1;
}
