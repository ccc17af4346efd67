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
// many progress lines, unless it ended before.
ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterProgress = -1);
// The same, killing the program as soon as it has printed a line that starts with `line`.
ImportRun RunImportKilledAt(const QString &home, const QStringList &arguments, const QByteArray &line);
