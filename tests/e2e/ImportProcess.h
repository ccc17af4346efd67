#pragma once

// Runs the quardo-import program on an image with a data folder of its own, as a child
// process, either to its end or until it is killed.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ImportRun {
    bool started = false;
    bool killed = false;   // killed before it ended by itself
    int exitCode = -1;
    QString output;
    int progress = 0;      // progress lines the program printed
};

// Starts quardo-import with the arguments (and --progress) and QUARDO_HOME set to `home`.
// With killAfterProgress >= 0 the program is killed (SIGKILL) as soon as it has printed that
// many progress lines, unless it ended before. With a `launcher` (a command and its
// arguments, OwnPidNamespace()), the launcher runs the program.
ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterProgress = -1,
                    const QStringList &launcher = {});
// The same, killing the program as soon as it has printed a line that starts with `line`.
ImportRun RunImportKilledAt(const QString &home, const QStringList &arguments, const QByteArray &line);
// A launcher that runs a program in a pid namespace of its own, with the /proc of that
// namespace, and in a user namespace of its own so that it needs no privilege (util-linux's
// unshare); the program runs as process 2 there, below a shell, and goes with the launcher.
// Empty where that cannot be run (no unshare, or namespaces not allowed).
QStringList OwnPidNamespace();

// quardo-import holding the data folder `home` for as long as the object lives: started on the
// image with "--stop-at files:1", it stops itself (SIGSTOP) in its first batch, the folder held;
// killed when the object goes, which ends once the folder's lock is given back. With a
// `launcher`, as RunImport().
class ImportHoldingTheFolder
{
public:
    ImportHoldingTheFolder(const QString &home, const QString &image, const QStringList &launcher = {});
    ~ImportHoldingTheFolder();
    ImportHoldingTheFolder(const ImportHoldingTheFolder &) = delete;
    ImportHoldingTheFolder &operator=(const ImportHoldingTheFolder &) = delete;

    // It stopped itself with the folder held.
    bool holds() const { return m_holds; }
    QByteArray output() const { return m_output; }
    // The process started: the program's, or the launcher's.
    qint64 processId() const { return m_process.processId(); }

private:
    QString m_home;
    QProcess m_process;
    QByteArray m_output;
    bool m_holds = false;
};
