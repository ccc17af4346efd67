#include "MissingFolders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

MissingFolders MissingFolders::make(const QString &folder)
{
    // The folder and each one above it that is not a folder, the uppermost first.
    QStringList missing;
    for (QString f = folder; !f.isEmpty() && !QFileInfo(f).isDir(); f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (QFileInfo(f).path() == f)
            break;
    }
    MissingFolders result;
    for (const QString &f : missing) {
        if (::mkdir(QFile::encodeName(f).constData(), 0777) == 0) {
            result.m_made.append(f);
            continue;
        }
        const int code = errno;
        if (code == EEXIST && QFileInfo(f).isDir()) {
            result.m_made.append(f);
            continue;
        }
        // Not a folder: the folder below it is refused by the system in turn.
        if (code == EEXIST && f != missing.constLast())
            continue;
        result.m_failed = f;
        result.m_reason = QString::fromLocal8Bit(std::strerror(code));
        break;
    }
    return result;
}

QString MissingFolders::failure() const
{
    return QStringLiteral("The folder %1 cannot be created: %2").arg(m_failed, m_reason);
}
