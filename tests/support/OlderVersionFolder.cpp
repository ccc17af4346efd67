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
        if (relative == QLatin1String("README.md"))
            continue;
        const QString target = QDir(home).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)
            || !QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return QStringLiteral("%1 could not be copied to %2").arg(source, target);
    }
    return QString();
}
