#include "ImportProcess.h"

#include "InstanceLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Runs the program until it ends, or kills it (SIGKILL) as soon as `killNow` answers true for a
// line it printed, given the progress lines counted so far.
ImportRun Run(const QString &home, const QStringList &arguments, const QStringList &launcher,
              const std::function<bool(const QByteArray &line, int progress)> &killNow)
{
    ImportRun run;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARDO_HOME"), home);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command = launcher + QStringList{QStringLiteral(QUARDO_IMPORT_PATH)} + arguments
                                + QStringList{QStringLiteral("--progress")};
    process.start(command.first(), command.mid(1));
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

ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterProgress,
                    const QStringList &launcher)
{
    return Run(home, arguments, launcher, [killAfterProgress](const QByteArray &, int progress) {
        return killAfterProgress >= 0 && progress >= killAfterProgress;
    });
}

ImportRun RunImportKilledAt(const QString &home, const QStringList &arguments, const QByteArray &line)
{
    return Run(home, arguments, {},
               [line](const QByteArray &printed, int) { return printed.startsWith(line); });
}

QStringList OwnPidNamespace()
{
    // The shell is the namespace's first process; the program is its child, so that it is not
    // spared the signals a first process is spared (its own SIGSTOP).
    const QStringList launcher{
        QStringLiteral("unshare"), QStringLiteral("--user"),       QStringLiteral("--map-root-user"),
        QStringLiteral("--pid"),   QStringLiteral("--mount-proc"), QStringLiteral("--kill-child"),
        QStringLiteral("sh"),      QStringLiteral("-c"),           QStringLiteral("\"$0\" \"$@\"; exit $?")};
    QProcess probe;
    probe.start(launcher.first(),
                launcher.mid(1) + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                              QStringLiteral("test $$ -ne 1 && test -r /proc/self/stat")});
    const bool works =
        probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    return works ? launcher : QStringList();
}

ImportHoldingTheFolder::ImportHoldingTheFolder(const QString &home, const QString &image,
                                               const QStringList &launcher)
    : m_home(home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARDO_HOME"), home);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command =
        launcher + QStringList{QStringLiteral(QUARDO_IMPORT_PATH), image,
                               QStringLiteral("--serial"), QStringLiteral("QD-0001"),
                               QStringLiteral("--stop-at"), QStringLiteral("files:1")};
    m_process.start(command.first(), command.mid(1));
    // A safety limit against a hanging program, not a measurement.
    const QDeadlineTimer deadline(60000);
    while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        m_process.waitForReadyRead(100);
        m_output += m_process.readAll();
        if (m_output.contains("stopped at ")) {
            m_holds = true;
            return;
        }
    }
}

ImportHoldingTheFolder::~ImportHoldingTheFolder()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // The process started may be a launcher: its end tells nothing of the import's, which the
    // system kills after it, in a pid namespace of its own, and which holds the folder until
    // then. So the folder is back once no one holds its lock file's lock any more: the killed
    // import leaves the file, which the next start takes over.
    const int fd = ::open(QFile::encodeName(InstanceLock::lockPath(m_home)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return; // none: the import held nothing
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    ::close(fd);
}
