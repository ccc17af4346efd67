/*
 * Empties and recreates a benchmark's folder only when it is missing, empty or holds the mark
 * file, then writes an empty mark so that a later call may empty it again.
 */
#include "BenchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool BenchFolder::makeEmpty(const QString &path, const QString &markName, QString &error)
{
    QDir folder(path);
    // Hidden and system entries count too, so a folder holding only dot files is still refused.
    const bool holdsAnything =
        folder.exists() && !folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (holdsAnything && !QFileInfo(folder.filePath(markName)).isFile()) {
        error = QStringLiteral("%1 holds files that this benchmark did not make (it has no %2); it is left as it "
                               "is: name an empty folder, or one the benchmark made")
                    .arg(QDir::toNativeSeparators(path), markName);
        return false;
    }
    if (!folder.removeRecursively() || !QDir().mkpath(path)) {
        error = QStringLiteral("the folder %1 cannot be emptied and made").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QFile mark(folder.filePath(markName));
    // Opening for writing creates the mark file empty.
    if (!mark.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("the mark %1 cannot be written: %2").arg(mark.fileName(), mark.errorString());
        return false;
    }
    return true;
}
