#include "StagedFiles.h"

#include "MissingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ScratchSuffix = QStringLiteral(".staged");

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Opens a folder for a sync; -1 with errno on failure.
int openFolder(const QString &folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A file that a run of this object's kind left: a plain file (no link) named exactly like the
// scratch file of a file with the extension `suffix`.
bool isOwnScratchFile(const QFileInfo &info, const QString &suffix)
{
    const QString name = info.fileName();
    if (info.isSymLink() || !info.isFile() || !name.endsWith(ScratchSuffix, Qt::CaseSensitive))
        return false;
    const QString staged = name.chopped(ScratchSuffix.size());
    return staged.size() > suffix.size() + 1 && staged.endsWith(QLatin1Char('.') + suffix, Qt::CaseSensitive);
}

} // namespace

StagedFiles::~StagedFiles()
{
    discard();
}

QString StagedFiles::scratchPath(const QString &path)
{
    return path + ScratchSuffix;
}

bool StagedFiles::prepareFolder(const QString &folder, const QString &suffix, QString *error)
{
    if (m_swept.contains(folder + QLatin1Char('/') + suffix))
        return true;
    if (!QFileInfo(folder).isDir()) {
        // The folders made here must be made durable too: their names are entries of the
        // folder above them.
        const MissingFolders folders = MissingFolders::make(folder);
        for (const QString &made : folders.made())
            m_newFolderParents.insert(QFileInfo(made).path());
        if (!folders.madeAll()) {
            setError(error, folders.failure());
            return false;
        }
    } else {
        // Nothing is staged here yet: a scratch file here was left by a run killed before its
        // commit, names nothing and is not wanted. Only files this object writes are taken
        // for such: a plain file named like a file of the kind being staged (its extension,
        // letter for letter) with the scratch suffix after it. A file of the user's that
        // merely ends in ".staged", in whatever letter case, or a link, stays.
        const QString pattern = QStringLiteral("*.") + suffix + ScratchSuffix;
        const QFileInfoList leftovers =
            QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive);
        for (const QFileInfo &leftover : leftovers) {
            if (isOwnScratchFile(leftover, suffix))
                QFile::remove(leftover.filePath());
        }
    }
    m_swept.insert(folder + QLatin1Char('/') + suffix);
    return true;
}

bool StagedFiles::stage(const QString &path, const QByteArray &bytes, QString *error)
{
    m_placed.clear();
    const QString folder = QFileInfo(path).path();
    if (!prepareFolder(folder, QFileInfo(path).suffix(), error))
        return false;
    // Only a file can be put in place of the one there; found now, the failure is this file's
    // alone rather than its batch's.
    const QFileInfo target(path);
    if (target.isDir() && !target.isSymLink()) {
        setError(error,
                 QStringLiteral("The value file %1 cannot be written: a folder has its name.").arg(path));
        return false;
    }
    if (!m_folders.contains(folder)) {
        // The file system's sync in commit() reports the write errors that happen from the
        // moment its folder is opened: before the batch's first file on it is written.
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
            setError(error,
                     QStringLiteral("The folder %1 cannot be read: %2").arg(folder, systemError(errno)));
            return false;
        }
        if (!m_fileSystems.contains(st.st_dev)) {
            const int fd = openFolder(folder);
            if (fd < 0) {
                setError(
                    error,
                    QStringLiteral("The folder %1 cannot be opened: %2").arg(folder, systemError(errno)));
                return false;
            }
            m_fileSystems.insert(st.st_dev, fd);
        }
        m_folders.insert(folder);
    }
    const QString scratch = scratchPath(path);
    const int fd = ::open(QFile::encodeName(scratch).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        setError(error,
                 QStringLiteral("The value file %1 cannot be written: %2").arg(path, systemError(errno)));
        return false;
    }
    const bool written = writeAll(fd, bytes);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const QString why = QStringLiteral("The value file %1 cannot be written: %2")
                                .arg(path, systemError(written ? errno : writeErrno));
        setError(error, why);
        QFile::remove(scratch);
        // What was staged at this path before is gone with the scratch file: a caller that
        // recorded it (a log stored earlier in the batch) would name a file that never comes.
        if (m_files.remove(path) && m_lost.isEmpty())
            m_lost = why;
        return false;
    }
    m_files.insert(path, scratch);
    return true;
}

bool StagedFiles::exists(const QString &path) const
{
    if (m_files.contains(path))
        return true;
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

std::optional<QByteArray> StagedFiles::contents(const QString &path, QString *error) const
{
    QFile file(m_files.value(path, path));
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("The value file %1 cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("The value file %1 cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool StagedFiles::commit(QString *error)
{
    m_placed.clear();
    if (!m_lost.isEmpty()) {
        setError(error, m_lost);
        discard();
        return false;
    }
    if (m_files.isEmpty() && m_newFolderParents.isEmpty()) {
        discard();
        return true;
    }

    // One sync of each file system puts every scratch file's data and length on disk at once.
    // A sync of each file would make the disk empty its cache once per file, which costs far
    // more than writing them: on a slow disk seconds for a batch.
    for (auto it = m_fileSystems.cbegin(); it != m_fileSystems.cend(); ++it) {
        if (::syncfs(it.value()) != 0) {
            setError(error,
                     QStringLiteral("The value files cannot be written to disk: %1").arg(systemError(errno)));
            discard();
            return false;
        }
    }

    // Whole on disk now, each moves into place in one step.
    for (auto it = m_files.begin(); it != m_files.end();) {
        const QByteArray scratch = QFile::encodeName(it.value());
        if (::rename(scratch.constData(), QFile::encodeName(it.key()).constData()) != 0) {
            setError(error, QStringLiteral("The value file %1 cannot be moved into place: %2")
                                .arg(it.key(), systemError(errno)));
            discard();
            return false;
        }
        m_placed.append(it.key());
        it = m_files.erase(it);
    }

    // The folders' new entries on disk: each folder that got a file or a folder.
    const QSet<QString> folders = m_folders + m_newFolderParents;
    discard();
    m_newFolderParents.clear();
    for (const QString &folder : folders) {
        if (!syncFolder(folder, error))
            return false;
    }
    return true;
}

bool StagedFiles::syncFolder(const QString &folder, QString *error)
{
    const int fd = openFolder(folder);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int code = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        setError(error, QStringLiteral("The folder %1 cannot be written to disk: %2").arg(folder, systemError(code)));
        return false;
    }
    return true;
}

bool StagedFiles::writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool StagedFiles::makeFolder(const QString &folder, QString *error)
{
    const MissingFolders folders = MissingFolders::make(folder);
    if (!folders.madeAll()) {
        // The folder asked for is named by the caller already; one above it is named here.
        setError(error, folders.failed() == folder
                            ? folders.reason()
                            : QStringLiteral("The folder %1 above it cannot be created: %2")
                                  .arg(folders.failed(), folders.reason()));
        return false;
    }
    // The deepest first: a folder is on disk with its entries before its own name is.
    const QStringList &made = folders.made();
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        if (!syncFolder(QFileInfo(*it).path(), error))
            return false;
    }
    return true;
}

void StagedFiles::discard(const QString &path)
{
    const auto it = m_files.constFind(path);
    if (it == m_files.constEnd())
        return;
    QFile::remove(it.value());
    m_files.erase(it);
}

void StagedFiles::discard()
{
    for (const QString &scratch : std::as_const(m_files))
        QFile::remove(scratch);
    m_files.clear();
    m_lost.clear();
    m_folders.clear();
    for (const int fd : std::as_const(m_fileSystems))
        ::close(fd);
    m_fileSystems.clear();
}
