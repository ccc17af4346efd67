#include "ImportProcess.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterMs)
{
    ImportRun run;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARDO_HOME"), home);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(QUARDO_IMPORT_PATH), arguments);
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    if (killAfterMs >= 0 && !process.waitForFinished(killAfterMs)) {
        process.kill();
        run.killed = true;
    }
    process.waitForFinished(5 * 60 * 1000);
    run.milliseconds = timer.elapsed();
    run.output = QString::fromLocal8Bit(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}
