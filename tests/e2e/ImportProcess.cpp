#include "ImportProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <functional>

namespace {

// Runs the program until it ends, or kills it (SIGKILL) as soon as `killNow` answers true for a
// line it printed, given the progress lines counted so far.
ImportRun Run(const QString &home, const QStringList &arguments,
              const std::function<bool(const QByteArray &line, int progress)> &killNow)
{
    ImportRun run;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARDO_HOME"), home);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QUARDO_IMPORT_PATH), arguments + QStringList{QStringLiteral("--progress")});
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    // A safety limit against a hanging program, not a measurement.
    const QDeadlineTimer deadline(5 * 60 * 1000);
    QByteArray output;
    int seen = 0;
    bool killSent = false;
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            output += line;
            if (line.startsWith("progress "))
                ++seen;
            if (!killSent && killNow(line, seen)) {
                process.kill();
                killSent = true;
            }
        }
    }
    process.waitForFinished(10000);
    output += process.readAll();
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("progress ")) {
            ++run.progress;
            continue;
        }
        run.output += QString::fromLocal8Bit(line);
        if (!line.isEmpty())
            run.output += QLatin1Char('\n');
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.killed = killSent && process.exitStatus() == QProcess::CrashExit;
    return run;
}

} // namespace

ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterProgress)
{
    return Run(home, arguments, [killAfterProgress](const QByteArray &, int progress) {
        return killAfterProgress >= 0 && progress >= killAfterProgress;
    });
}

ImportRun RunImportKilledAt(const QString &home, const QStringList &arguments, const QByteArray &line)
{
    return Run(home, arguments, [line](const QByteArray &printed, int) { return printed.startsWith(line); });
}
