#include "KeptMemoryImages.h"

#include "StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void setKeepError(QString *error, const QString &text)
{
    if (error != nullptr)
        *error = text;
}

} // namespace

QString KeptMemoryImages::keptName(const QString &imageName, const QDateTime &when, int n)
{
    const QFileInfo name(imageName);
    QString kept = name.completeBaseName() + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    if (n > 1)
        kept += QLatin1Char('_') + QString::number(n);
    if (!name.suffix().isEmpty())
        kept += QLatin1Char('.') + name.suffix();
    return kept;
}

bool KeptMemoryImages::keep(const QString &imagePath, const QDateTime &when, QString *keptPath, QString *error)
{
    QFile image(imagePath);
    const QByteArray bytes = image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
    if (image.error() != QFileDevice::NoError) {
        setKeepError(error,
                     QStringLiteral("The memory image %1 cannot be read: %2").arg(imagePath, image.errorString()));
        return false;
    }
    image.close();

    const QFileInfo info(imagePath);
    const QDir folder = info.dir();
    for (int n = 1; n <= MaxPerSecond; ++n) {
        const QString path = folder.filePath(keptName(info.fileName(), when, n));
        const QByteArray name = QFile::encodeName(path);
        // Made here or not at all: a file of that name, whoever made it, stays as it is.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            setKeepError(error, QStringLiteral("The copy %1 cannot be made: %2")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        // The copy is on the disk before the instrument may be erased.
        bool written = StagedFiles::writeAll(fd, bytes) && ::fdatasync(fd) == 0;
        int code = errno;
        if (::close(fd) != 0 && written) {
            written = false;
            code = errno;
        }
        if (!written) {
            ::unlink(name.constData());
            setKeepError(error, QStringLiteral("The copy %1 cannot be written: %2")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(code))));
            return false;
        }
        QString folderError;
        if (!StagedFiles::syncFolder(folder.path(), &folderError)) {
            ::unlink(name.constData());
            setKeepError(error, folderError);
            return false;
        }
        if (keptPath != nullptr)
            *keptPath = path;
        return true;
    }
    setKeepError(error, QStringLiteral("Every name for a copy of %1 of this second is taken (%2 ... %3).")
                            .arg(imagePath, keptName(info.fileName(), when, 1),
                                 keptName(info.fileName(), when, MaxPerSecond)));
    return false;
}
