#include "SerialLogGenerations.h"

#include "SerialLog.h"

#include <QDir>
#include <QFile>

namespace {

// Moves `from` to `to`, removing an older `to` first. Removal and rename take effect at once
// here, so nothing has to wait for the old file to go.
bool moveOver(const QDir &dir, const QString &from, const QString &to)
{
    if (dir.exists(to) && !QFile::remove(dir.filePath(to)))
        return false;
    return QFile::rename(dir.filePath(from), dir.filePath(to));
}

} // namespace

QString SerialLogGenerations::generationName(int n)
{
    return QStringLiteral("SerialLog%1.log").arg(n);
}

QString SerialLogGenerations::backupName(const QDateTime &when)
{
    return QStringLiteral("SerialLog_") + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".log");
}

bool SerialLogGenerations::rotate(const QString &folder)
{
    const QDir dir(folder);
    for (int n = Kept - 1; n >= 1; --n) {
        if (dir.exists(generationName(n)) && !moveOver(dir, generationName(n), generationName(n + 1)))
            return false;
    }
    if (dir.exists(SerialLog::fileName()) && !moveOver(dir, SerialLog::fileName(), generationName(1)))
        return false;
    return true;
}

bool SerialLogGenerations::backup(const QString &folder, const QDateTime &now, QString *errorText)
{
    QDir dir(folder);
    const QString errorLogs = QStringLiteral("ErrorLogs");
    if (!dir.exists(errorLogs) && !dir.mkdir(errorLogs)) {
        if (errorText != nullptr)
            *errorText = QStringLiteral("The folder %1 cannot be made.").arg(dir.filePath(errorLogs));
        return false;
    }
    if (!dir.exists(SerialLog::fileName()))
        return true;
    const QString target = dir.filePath(errorLogs + QLatin1Char('/') + backupName(now));
    QFile current(dir.filePath(SerialLog::fileName()));
    // rename() never replaces an existing file: a backup of the same second stays.
    if (!current.rename(target)) {
        if (errorText != nullptr)
            *errorText = QStringLiteral("The serial log cannot be moved to %1: %2").arg(target, current.errorString());
        return false;
    }
    return true;
}
