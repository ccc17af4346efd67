/*
 * Finds the data folder from QUARDO_HOME, or the generic data location when that is unset, and
 * builds paths inside it. path and every name built on it create the folder first; location does
 * not.
 */
#include "DataFolder.h"

#include <QDir>
#include <QStandardPaths>

QString DataFolder::path()
{
    const QString folder = location();
    QDir().mkpath(folder);
    return folder;
}

QString DataFolder::location()
{
    QString folder = qEnvironmentVariable("QUARDO_HOME");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                 + QStringLiteral("/QUARDO Logger");
    }
    return QDir::cleanPath(folder);
}

QString DataFolder::filePath(const QString &name)
{
    return path() + QLatin1Char('/') + name;
}

QString DataFolder::databasePath()
{
    return filePath(QStringLiteral("QUARDO.mdb"));
}
