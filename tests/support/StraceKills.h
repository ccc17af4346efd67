#pragma once

// A program killed at every call to the system that matters to what it leaves on the disk, as a
// crash or a power cut would end it there: one run under strace traces the calls, then a run of
// its own for each call has strace kill the program (SIGKILL) at that very call. strace counts
// the calls of a kind since the program began, so a call is named by its kind and its ordinal.

#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <future>
#include <string>
#include <vector>

// A call of a traced program to the system: the ordinal-th of its kind since the program began.
struct TracedCall {
    QString call;
    int ordinal = 0;
    QString text; // as traced
};

using TracedCallTest = std::function<bool(const TracedCall &)>;

// The calls of a trace that strace wrote ("-o"), from the first that `starts` holds for up to the
// first that `ends` holds for (with it), or to the end of the program. The calls before the
// first count towards the ordinals all the same: strace counts them too.
inline QList<TracedCall> TracedCalls(const QString &tracePath, const TracedCallTest &starts,
                                     const TracedCallTest &ends = {})
{
    QFile trace(tracePath);
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(QStringLiteral(R"re(^(\w+)\((.*)\)\s+= (-?\d+))re"));
    QHash<QString, int> seen;
    QList<TracedCall> calls;
    for (const QByteArray &raw : trace.readAll().split('\n')) {
        const QString text = QString::fromLocal8Bit(raw);
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        const TracedCall call{m.captured(1), ++seen[m.captured(1)], text};
        if (calls.isEmpty() && !starts(call))
            continue;
        calls.append(call);
        if (ends && ends(call))
            break;
    }
    return calls;
}

// One run of a program to its end: `finished` false where it had not ended after five minutes.
struct ProgramRun {
    bool finished = false;
    bool crashed = false; // killed by a signal (strace ends the way the program it ran ended)
    int exitCode = -1;
    QString output; // and its errors
};

// Runs `program` with `arguments`: with a `home`, on that data folder (QUARDO_HOME); with a
// `strace`, under it with `straceArguments`.
inline ProgramRun RunProgram(const QString &program, const QStringList &arguments, const QString &home = {},
                             const QString &strace = {}, const QStringList &straceArguments = {})
{
    QProcess process;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUARDO_HOME"), home);
        process.setProcessEnvironment(env);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (strace.isEmpty())
        process.start(program, arguments);
    else
        process.start(strace, straceArguments + QStringList{program} + arguments);
    ProgramRun run;
    if (!process.waitForFinished(5 * 60 * 1000))
        return run;
    run.finished = true;
    run.output = QString::fromLocal8Bit(process.readAll());
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.crashed ? -1 : process.exitCode();
    return run;
}

// strace, or empty where it is not installed.
inline QString StraceProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("strace"));
}

// strace could not trace the run: this system does not let a process trace another (ptrace).
inline bool StraceMayNotTrace(const ProgramRun &run)
{
    return run.exitCode != 0 && run.output.contains(QLatin1String("ptrace"), Qt::CaseInsensitive);
}

// strace's arguments to trace `calls` (a comma-separated list) into `tracePath`: no strings but
// every descriptor with the path it stands for ("-y"), which is what tells the files apart.
inline QStringList TraceArguments(const QString &tracePath, const QString &calls)
{
    return {"-o", tracePath, "-qq", "-s", "0", "-y", "-e", "trace=" + calls};
}

// strace's arguments to kill the program at `call`, tracing nothing but its kind, to no file.
inline QStringList KillArguments(const TracedCall &call)
{
    const QString inject = QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call.call).arg(call.ordinal);
    return {"-o", "/dev/null", "-qq", "-e", "trace=" + call.call, "-e", inject};
}

// Where a run was killed, as a test's trace names it.
inline std::string KilledAt(const TracedCall &call)
{
    return "killed at call " + std::to_string(call.ordinal) + " of " + call.call.toStdString() + ": " +
           call.text.toStdString();
}

// Runs `run(0)` .. `run(count - 1)`, `atOnce` at a time, each on a thread of its own: a run
// mostly waits on the programs it started, and a few at a time keep a busy machine from
// slowing every one of them down.
inline void RunAFewAtATime(qsizetype count, const std::function<void(qsizetype)> &run, qsizetype atOnce = 6)
{
    for (qsizetype first = 0; first < count; first += atOnce) {
        std::vector<std::future<void>> pending;
        for (qsizetype i = first; i < std::min(first + atOnce, count); ++i)
            pending.push_back(std::async(std::launch::async, run, i));
        for (auto &p : pending)
            p.get();
    }
}
