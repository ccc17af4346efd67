#include "DataFolder.h"

#include <QDir>
#include <QStandardPaths>

QString DataFolder::path()
{
    QString folder = qEnvironmentVariable("QUARDO_HOME");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                 + QStringLiteral("/QUARDO Logger");
    }
    folder = QDir::cleanPath(folder);
    QDir().mkpath(folder);
    return folder;
}

QString DataFolder::filePath(const QString &name)
{
    return path() + QLatin1Char('/') + name;
}
