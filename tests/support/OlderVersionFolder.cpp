/*
 * Copies the older-version fixture folder into a test's home and finds a newest log's value file
 * there. CopyTo walks the fixture tree recursively and recreates each file's relative path under
 * home, stopping with a message at the first failure. NewestLogFile looks in Data/25/05 for the
 * one file named after the key's day.
 */
#include "OlderVersionFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString OlderVersionFolder::CopyTo(const QString &home)
{
    const QDir from(QStringLiteral(QUARDO_OLDER_VERSION_FOLDER));
    QDirIterator files(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = from.relativeFilePath(source);
        // The README only tells how the fixture was made, so it is not copied.
        if (relative == QLatin1String("README.md"))
            continue;
        const QString target = QDir(home).filePath(relative);
        // Owner read and write are set so the test can change the copy whatever permissions the
        // fixture file had.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target) ||
            !QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return QStringLiteral("%1 could not be copied to %2").arg(source, target);
    }
    return QString();
}

QString OlderVersionFolder::NewestLogFile(const QString &home, int32_t seqNo)
{
    // The newest log of key k started at 08:00 on day k + 1 of May 2025; its name is padded
    // with blanks.
    const QDir month(QDir(home).filePath(QStringLiteral("Data/25/05")));
    // For example, key 4 gives day "05", so the pattern is iv05080000_*.Dat.
    const QString day = QString::number(seqNo + 1).rightJustified(2, QLatin1Char('0'));
    const QStringList names =
        month.entryList({QStringLiteral("iv") + day + QStringLiteral("080000_*.Dat")}, QDir::Files);
    // No match, or more than one, gives an empty path.
    return names.size() == 1 ? month.filePath(names.front()) : QString();
}
