// quardo-sim: a simulated instrument on a pseudo-terminal, for trying the program by hand.
//
//   quardo-sim --image FILE [--pace] [--busy N] [--fault KIND[:COMMAND[:COUNT[:PARAM]]]]...
//              [--trace]
//
// The first line of output is the slave device path to open as the instrument's port; the
// simulator then serves until it is ended (Ctrl+C, SIGTERM).

#include "FaultPlan.h"
#include "PtyInstrument.h"
#include "ToolCommandLine.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <optional>
#include <pthread.h>

namespace
{

// Tries each kind value from 0 to LastKind and compares its name; an unknown name gives nullopt.
std::optional<sim::FaultPlan::Kind> kindNamed(const QString &name)
{
    for (int k = 0; k <= static_cast<int>(sim::FaultPlan::LastKind); ++k) {
        const auto kind = static_cast<sim::FaultPlan::Kind>(k);
        if (sim::FaultPlan::kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

bool addFault(sim::FaultPlan &plan, const QString &spec, QString *error)
{
    // "K:C:2:7" gives kind K, command C, count 2 and param 7. "K" alone gives an empty command,
    // count 1 and param 0.
    const QStringList parts = spec.split(QLatin1Char(':'));
    const auto kind = kindNamed(parts.value(0));
    if (!kind) {
        *error = QString("unknown fault kind \"%1\"").arg(parts.value(0));
        return false;
    }
    bool okCount = true;
    bool okParam = true;
    // An empty field such as "K:C:" fails toInt and is reported as a bad fault.
    const int count = parts.size() > 2 ? parts[2].toInt(&okCount) : 1;
    const int param = parts.size() > 3 ? parts[3].toInt(&okParam) : 0;
    // A fifth part is also rejected.
    if (!okCount || !okParam || parts.size() > 4) {
        *error = QString("bad fault \"%1\": KIND[:COMMAND[:COUNT[:PARAM]]]").arg(spec);
        return false;
    }
    plan.add(*kind, parts.value(1), count, param);
    return true;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "quardo-sim: %s\n", qPrintable(message));
    // Returns exit status 2 so that callers can return it straight from main.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quardo-sim");

    ToolCommandLine parser(
        "Simulated QUARDO instrument on a pseudo-terminal. Prints the slave device path on "
        "its first line, then serves until it is ended.");
    const QCommandLineOption imageOption("image", "The 4 MiB logger memory image to serve.", "FILE");
    const QCommandLineOption paceOption("pace", "Send at the line rate of 921600 baud 8N1.");
    const QCommandLineOption busyOption("busy", "Busy answers before each result (default 1).", "N", "1");
    QStringList kinds;
    for (int k = 0; k <= static_cast<int>(sim::FaultPlan::LastKind); ++k)
        kinds << sim::FaultPlan::kindName(static_cast<sim::FaultPlan::Kind>(k));
    const QCommandLineOption faultOption(
        "fault",
        "Add a fault: KIND[:COMMAND[:COUNT[:PARAM]]], COUNT -1 for ever. Kinds: " + kinds.join(", ") + ".",
        "FAULT");
    const QCommandLineOption traceOption("trace", "Write each frame heard and sent to stderr.");
    parser.addOptions({imageOption, paceOption, busyOption, faultOption, traceOption});
    // A value means main ends at once with that status.
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;

    if (!parser.isSet(imageOption))
        return parser.fail("--image FILE is required");
    sim::InstrumentState state;
    QString error;
    if (!state.loadImage(parser.value(imageOption), &error))
        return fail(error);
    bool ok = false;
    const int busy = parser.value(busyOption).toInt(&ok);
    // Rejects text that is not a number as well as negative counts; the option defaults to "1".
    if (!ok || busy < 0)
        return parser.fail("--busy takes a count of 0 or more");
    state.setBusyReplies(busy);
    state.keepAsFactorySettings();

    sim::FaultPlan plan;
    for (const QString &spec : parser.values(faultOption)) {
        if (!addFault(plan, spec, &error))
            return parser.fail(error);
    }

    // The signals that end the simulator are taken by sigwait below, on this thread only.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    // Blocked before start creates the serving thread, which inherits the mask, so these signals
    // reach only the sigwait below.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    sim::PtyInstrument instrument(state);
    instrument.setPaced(parser.isSet(paceOption));
    // The plan is set through withModel under the model's lock, before serving starts.
    instrument.withModel([&plan](sim::InstrumentModel &m) { m.faults() = plan; });
    if (parser.isSet(traceOption))
        instrument.setTrace([](const QString &line) {
            std::fprintf(stderr, "%s\n", qPrintable(line));
            std::fflush(stderr);
        });
    if (!instrument.start(&error))
        return fail(error);
    // Flushed so that a script reading stdout gets the path while the simulator keeps running.
    std::printf("%s\n", qPrintable(instrument.slavePath()));
    std::fflush(stdout);

    int signal = 0;
    // Waits for one of the three signals; stop then joins the serving thread and closes the pty
    // before exit.
    sigwait(&endSignals, &signal);
    instrument.stop();
    return 0;
}
