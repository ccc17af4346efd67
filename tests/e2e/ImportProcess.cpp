#include "ImportProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterProgress)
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
            if (killAfterProgress >= 0 && seen >= killAfterProgress && !killSent) {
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
