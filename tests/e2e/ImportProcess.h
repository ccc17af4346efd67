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
    qint64 milliseconds = 0;
};

// Starts quardo-import with the arguments and QUARDO_HOME set to `home`. With killAfterMs
// >= 0 the program is killed (SIGKILL) that long after it started, unless it ended before.
ImportRun RunImport(const QString &home, const QStringList &arguments, int killAfterMs = -1);
