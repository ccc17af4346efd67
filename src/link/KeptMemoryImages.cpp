#include "KeptMemoryImages.h"

#include "StagedFiles.h"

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
// Scratch names drawn before the copy gives up: each is taken only by a leftover or a user.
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
class FolderHandle
{
public:
    explicit FolderHandle(const QString &path)
        : m_fd(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          m_code(m_fd < 0 ? errno : 0)
    {
    }
    ~FolderHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    int fd() const { return m_fd; }
    // Why it could not be opened.
    int error() const { return m_code; }

    // The names of its entries; empty when it cannot be read.
    QStringList names() const
    {
        QStringList found;
        const int listed = ::dup(m_fd);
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

private:
    int m_fd;
    int m_code;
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

KeptMemoryImages::Keeping KeptMemoryImages::keep(const QString &imagePath, const QDateTime &when)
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

    // One look at the folder: the kept images, and the scratch files that keepings broken off
    // left, which go.
    const QRegularExpression pattern = keptNamePattern(imageName);
    QList<KeptFile> kept;
    for (const QString &name : folder.names()) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch()) {
            kept.append({name, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
            continue;
        }
        struct stat st {};
        if (isScratchName(name, imageName) && entryStat(folder.fd(), name, &st) && S_ISREG(st.st_mode) &&
            ::unlinkat(folder.fd(), encoded(name).constData(), 0) == 0)
            keeping.removed << QStringLiteral(
                                   "The file %1, left by a copy of a memory image that was broken off, "
                                   "was removed.")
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
    const QString plannedPath = pathOf(keptName(imageName, when, planned));

    // Made here or not at all: a scratch name that a file has already stays its own.
    QByteArray scratch;
    int fd = -1;
    int code = EEXIST;
    for (int i = 0; i < ScratchTries && fd < 0 && code == EEXIST; ++i) {
        scratch = encoded(scratchName(imageName));
        fd = ::openat(folder.fd(), scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        code = fd < 0 ? errno : 0;
    }
    if (fd < 0) {
        keeping.error = QStringLiteral("The copy %1 cannot be made: %2").arg(plannedPath, systemError(code));
        return keeping;
    }
    // The copy is on the disk before it has a kept name, and so before the instrument may be
    // erased.
    bool written = StagedFiles::writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    code = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlinkat(folder.fd(), scratch.constData(), 0);
        keeping.error =
            QStringLiteral("The copy %1 cannot be written: %2").arg(plannedPath, systemError(code));
        return keeping;
    }

    // The first kept name that no file has, never over a file. A file system that cannot
    // rename so gets a second name for the copy instead, and the scratch name goes.
    bool noReplaceRename = true;
    QString placed;
    for (int n = 1; n <= MaxPerSecond; ++n) {
        const QString name = keptName(imageName, when, n);
        const QByteArray name8 = encoded(name);
        if (noReplaceRename) {
            if (::renameat2(folder.fd(), scratch.constData(), folder.fd(), name8.constData(),
                            RENAME_NOREPLACE) == 0) {
                placed = name;
                break;
            }
            if (errno == EINVAL || errno == ENOSYS)
                noReplaceRename = false;
        }
        if (!noReplaceRename &&
            ::linkat(folder.fd(), scratch.constData(), folder.fd(), name8.constData(), 0) == 0) {
            ::unlinkat(folder.fd(), scratch.constData(), 0);
            placed = name;
            break;
        }
        if (errno != EEXIST) {
            code = errno;
            ::unlinkat(folder.fd(), scratch.constData(), 0);
            keeping.error = QStringLiteral("The copy %1 cannot be given its name: %2")
                                .arg(pathOf(name), systemError(code));
            return keeping;
        }
    }
    if (placed.isEmpty()) {
        ::unlinkat(folder.fd(), scratch.constData(), 0);
        keeping.error = everyNameTaken();
        return keeping;
    }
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
