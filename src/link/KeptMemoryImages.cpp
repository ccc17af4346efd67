#include "KeptMemoryImages.h"

#include "OwnedDescriptor.h"
#include "StagedFiles.h"
#include "UnnamedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String ScratchInfix(".keeping-");
constexpr int ScratchLetters = 6;
constexpr char ScratchAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Scratch names drawn before the copy gives up: each is taken only by a leftover or a file of
// the user's.
constexpr int ScratchTries = 100;
// The piece of a kept image read at a time while it is compared.
constexpr qsizetype CompareChunk = 1024 * 1024;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

// A folder, open for the calls that name its entries.
class FolderHandle : public OwnedDescriptor
{
public:
    explicit FolderHandle(const QString &path) : OwnedDescriptor(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC) {}

    // The names of its entries; empty when it cannot be read.
    QStringList names() const
    {
        QStringList found;
        const int listed = ::dup(fd());
        DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (dir == nullptr) {
            if (listed >= 0)
                ::close(listed);
            return found;
        }
        ::rewinddir(dir);
        while (const dirent *entry = ::readdir(dir))
            found << QFile::decodeName(entry->d_name);
        ::closedir(dir);
        return found;
    }
};

// A kept image of the folder, where it stands among the others: the moment of its download
// and its number in that second.
struct KeptFile {
    QString name;
    QString moment; // "yyyyMMdd_HHmmss"
    int n = 1;
};

// The kept names of the image named `imageName`, as keptName() makes them.
QRegularExpression keptNamePattern(const QString &imageName)
{
    const QFileInfo name(imageName);
    QString pattern = QRegularExpression::escape(name.completeBaseName()) +
                      QStringLiteral(R"(_(\d{8}_\d{6})(?:_(\d{1,2}))?)");
    if (!name.suffix().isEmpty())
        pattern += QRegularExpression::escape(QLatin1Char('.') + name.suffix());
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

bool isScratchName(const QString &name, const QString &imageName)
{
    if (name.size() != imageName.size() + ScratchInfix.size() + ScratchLetters ||
        !name.startsWith(imageName) || !QStringView(name).mid(imageName.size()).startsWith(ScratchInfix))
        return false;
    const QStringView letters = QStringView(name).right(ScratchLetters);
    return std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return c.unicode() < 128 && std::strchr(ScratchAlphabet, char(c.unicode())) != nullptr;
    });
}

QString scratchName(const QString &imageName)
{
    QString name = imageName + ScratchInfix;
    for (int i = 0; i < ScratchLetters; ++i)
        name += QLatin1Char(
            ScratchAlphabet[QRandomGenerator::global()->bounded(int(sizeof ScratchAlphabet) - 1)]);
    return name;
}

// The entry `name` of the folder as itself (a link is not followed); false when it is not there
// or cannot be looked at.
bool entryStat(int folder, const QString &name, struct stat *st)
{
    return ::fstatat(folder, encoded(name).constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether the open file holds exactly `bytes`, read from its start.
bool holds(int fd, const QByteArray &bytes)
{
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    QByteArray chunk(std::min<qsizetype>(CompareChunk, std::max<qsizetype>(bytes.size(), 1)),
                     Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), size_t(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return done == bytes.size();
        if (n > bytes.size() - done ||
            std::memcmp(chunk.constData(), bytes.constData() + done, size_t(n)) != 0)
            return false;
        done += n;
    }
}

// The kept image of the folder that holds `bytes`, on the disk; empty when none does. The most
// recent are compared first: an instrument downloaded again without an erase gives the image
// kept last. Only plain files of the image's size are opened, never through a link, and
// without waiting on a pipe or device that has a kept name.
QString findHolder(const FolderHandle &folder, const QList<KeptFile> &kept, const QByteArray &bytes)
{
    for (const KeptFile &k : kept) {
        struct stat st {};
        if (!entryStat(folder.fd(), k.name, &st) || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
            continue;
        const int fd = ::openat(folder.fd(), encoded(k.name).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // What was opened, which may not be what was looked at a moment ago.
        const bool same =
            ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes.size() && holds(fd, bytes);
        // A copy the user put there may not have reached the disk yet; it must have before the
        // instrument may be erased.
        const bool durable = same && ::fdatasync(fd) == 0;
        ::close(fd);
        if (durable)
            return k.name;
    }
    return {};
}

// How a new copy came to its kept name, or why it did not. Nothing of it is left unless it
// has its name.
struct Placing {
    QString name;             // the kept name it has
    QString error;            // why it has none
    bool unsupported = false; // the way it was written is not there: no file was made
};

// A new copy of an image, to be written in its folder.
class NewCopy
{
public:
    NewCopy(const FolderHandle &folder, const QDir &folderPath, const QString &imageName,
            const QDateTime &when, const QByteArray &bytes, const QString &plannedPath)
        : m_folder(folder), m_folderPath(folderPath), m_imageName(imageName), m_when(when), m_bytes(bytes),
          m_plannedPath(plannedPath)
    {
    }

    // Written as an unnamed file, which only a link gives a name: a kill at any moment leaves
    // nothing, or the copy whole under its kept name. `unsupported` where the file system has
    // no unnamed files, or /proc, through which the file is linked, is not there.
    Placing asUnnamedFile() const
    {
        Placing placing;
        // Closed as this ends: the bytes are on the disk already (fdatasync) once it has a name,
        // and a copy that got none goes with it.
        const UnnamedFile file(m_folder.fd(), ".", O_WRONLY);
        if (file.fd() < 0) {
            if (file.unsupported())
                placing.unsupported = true;
            else
                placing.error = cannotBeMade(file.error());
            return placing;
        }
        // The copy is on the disk before it has a kept name, and so before the instrument may be
        // erased.
        if (!writeDurably(file.fd())) {
            placing.error = cannotBeWritten(errno);
            return placing;
        }
        for (int n = 1; n <= KeptMemoryImages::MaxPerSecond; ++n) {
            const QString name = KeptMemoryImages::keptName(m_imageName, m_when, n);
            // A link is never made over a file: a name taken gives EEXIST, and the next one is
            // tried.
            const int code = file.link(m_folder.fd(), encoded(name));
            if (code == 0) {
                placing.name = name;
                break;
            }
            if (code == ENOENT) {
                placing.unsupported = true;
                break;
            }
            if (code != EEXIST) {
                placing.error = cannotBeNamed(name, code);
                break;
            }
        }
        return placing;
    }

    // Written under a scratch name of its own, and moved to its kept name once it is on the
    // disk: a kill may leave the scratch file, never a part of an image under a kept name.
    Placing underAScratchName() const
    {
        Placing placing;
        // Made here or not at all: a scratch name that a file has already stays that file's.
        QByteArray scratch;
        int fd = -1;
        int code = EEXIST;
        for (int i = 0; i < ScratchTries && fd < 0 && code == EEXIST; ++i) {
            scratch = encoded(scratchName(m_imageName));
            fd = ::openat(m_folder.fd(), scratch.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            code = fd < 0 ? errno : 0;
        }
        if (fd < 0) {
            placing.error = cannotBeMade(code);
            return placing;
        }
        // From here on the scratch file is this keeping's own, and goes when the copy fails.
        const auto removeScratch = [&] { ::unlinkat(m_folder.fd(), scratch.constData(), 0); };
        bool written = writeDurably(fd);
        code = errno;
        if (::close(fd) != 0 && written) {
            written = false;
            code = errno;
        }
        if (!written) {
            removeScratch();
            placing.error = cannotBeWritten(code);
            return placing;
        }

        // The first kept name that no file has, never over a file. A file system that cannot
        // rename so gets a second name for the copy instead, and the scratch name goes.
        bool noReplaceRename = true;
        for (int n = 1; n <= KeptMemoryImages::MaxPerSecond; ++n) {
            const QString name = KeptMemoryImages::keptName(m_imageName, m_when, n);
            const QByteArray name8 = encoded(name);
            if (noReplaceRename) {
                if (::renameat2(m_folder.fd(), scratch.constData(), m_folder.fd(), name8.constData(),
                                RENAME_NOREPLACE) == 0) {
                    placing.name = name;
                    return placing;
                }
                if (errno == EINVAL || errno == ENOSYS)
                    noReplaceRename = false;
            }
            if (!noReplaceRename &&
                ::linkat(m_folder.fd(), scratch.constData(), m_folder.fd(), name8.constData(), 0) == 0) {
                removeScratch();
                placing.name = name;
                return placing;
            }
            if (errno != EEXIST) {
                placing.error = cannotBeNamed(name, errno);
                removeScratch();
                return placing;
            }
        }
        removeScratch();
        return placing;
    }

private:
    bool writeDurably(int fd) const { return StagedFiles::writeAll(fd, m_bytes) && ::fdatasync(fd) == 0; }
    QString cannotBeMade(int code) const
    {
        return QStringLiteral("The copy %1 cannot be made: %2").arg(m_plannedPath, systemError(code));
    }
    QString cannotBeWritten(int code) const
    {
        return QStringLiteral("The copy %1 cannot be written: %2").arg(m_plannedPath, systemError(code));
    }
    QString cannotBeNamed(const QString &name, int code) const
    {
        return QStringLiteral("The copy %1 cannot be given its name: %2")
            .arg(m_folderPath.filePath(name), systemError(code));
    }

    const FolderHandle &m_folder;
    QDir m_folderPath;
    QString m_imageName;
    QDateTime m_when;
    const QByteArray &m_bytes;
    QString m_plannedPath;
};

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

KeptMemoryImages::Keeping KeptMemoryImages::keep(const QString &imagePath, const QDateTime &when,
                                                 Writing writing)
{
    Keeping keeping;
    QFile image(imagePath);
    const QByteArray bytes = image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
    if (image.error() != QFileDevice::NoError) {
        keeping.error =
            QStringLiteral("The memory image %1 cannot be read: %2").arg(imagePath, image.errorString());
        return keeping;
    }
    image.close();

    const QFileInfo info(imagePath);
    const QString imageName = info.fileName();
    const QDir folderPath = info.dir();
    const auto pathOf = [&folderPath](const QString &name) { return folderPath.filePath(name); };
    const auto everyNameTaken = [&] {
        return QStringLiteral("Every name for a copy of %1 of this second is taken (%2 ... %3).")
            .arg(imagePath, keptName(imageName, when, 1), keptName(imageName, when, MaxPerSecond));
    };
    const FolderHandle folder(folderPath.path());
    if (folder.fd() < 0) {
        keeping.error = QStringLiteral("The copy %1 cannot be made: %2")
                            .arg(pathOf(keptName(imageName, when)), systemError(folder.error()));
        return keeping;
    }

    // One look at the folder: the kept images, and the files by the scratch name of a copy
    // broken off. Such a file may be one that a kill left, but its name is all that tells: it
    // may as well be the user's or another program's, so it stays, and the serial log names it
    // for the user to look at.
    const QRegularExpression pattern = keptNamePattern(imageName);
    QList<KeptFile> kept;
    for (const QString &name : folder.names()) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch()) {
            kept.append({name, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
            continue;
        }
        struct stat st {};
        if (isScratchName(name, imageName) && entryStat(folder.fd(), name, &st) && S_ISREG(st.st_mode))
            keeping.leftovers << QStringLiteral(
                                     "The file %1, by its name a leftover of a copy of a memory image "
                                     "that was broken off, is left as it is.")
                                     .arg(pathOf(name));
    }
    std::sort(kept.begin(), kept.end(), [](const KeptFile &a, const KeptFile &b) {
        return a.moment != b.moment ? a.moment > b.moment : a.n > b.n;
    });
    const QString holder = findHolder(folder, kept, bytes);
    if (!holder.isEmpty()) {
        keeping.path = pathOf(holder);
        keeping.earlier = true;
        return keeping;
    }

    // The name the copy is meant for, which the failures name: the first one free now.
    int planned = 0;
    for (int n = 1; n <= MaxPerSecond && planned == 0; ++n) {
        struct stat st {};
        if (!entryStat(folder.fd(), keptName(imageName, when, n), &st) && errno == ENOENT)
            planned = n;
    }
    if (planned == 0) {
        keeping.error = everyNameTaken();
        return keeping;
    }
    const NewCopy copy(folder, folderPath, imageName, when, bytes,
                       pathOf(keptName(imageName, when, planned)));
    Placing placing;
    if (writing == Writing::Unnamed)
        placing = copy.asUnnamedFile();
    if (writing == Writing::ScratchName || placing.unsupported)
        placing = copy.underAScratchName();
    if (!placing.error.isEmpty() || placing.name.isEmpty()) {
        keeping.error = placing.error.isEmpty() ? everyNameTaken() : placing.error;
        return keeping;
    }
    const QString placed = placing.name;
    QString folderError;
    if (!StagedFiles::syncFolder(folderPath.path(), &folderError)) {
        // Not kept, so not left: the copy made a moment ago is this keeping's own.
        ::unlinkat(folder.fd(), encoded(placed).constData(), 0);
        keeping.error = folderError;
        return keeping;
    }
    keeping.path = pathOf(placed);
    return keeping;
}
