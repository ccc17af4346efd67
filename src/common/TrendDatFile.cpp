/*
 * Maps logs to value-file paths under Data, deletes files and folders only inside it, and reads
 * and writes the 32-byte records of one file through a copy held in memory. open() loads the whole
 * file, PutTrendValue and GetTrendValue work on that copy and mark it changed, and close() or the
 * destructor writes it back through WriteFile. WriteFile also syncs the folder entry, so the file
 * is on the disk before anything that names it. Every record and gas number goes through
 * valueOffset, which throws for numbers out of range.
 */
#include "TrendDatFile.h"

#include "DataFolder.h"
#include "MissingFolders.h"
#include "RunTime.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr qint32 StoredZeroBits = 0xC2C80000u;

// True when path is base itself or lies below it (both cleaned, absolute).
bool IsInside(const QString &path, const QString &base)
{
    // The added "/" keeps a sibling such as ".../Data2" from counting as inside ".../Data".
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

// Deletes everything below dirPath, then the folder itself, collecting what stays.
void RemoveTree(const QString &dirPath, QStringList &failures)
{
    // Hidden and system entries are listed too; otherwise they would be left behind and the
    // folder's rmdir would fail.
    const QFileInfoList entries = QDir(dirPath).entryInfoList(
        QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        if (entry.isSymLink() || !entry.isDir()) {
            // A link is removed itself; what it points at is never touched.
            if (!QFile::remove(entryPath))
                failures << entryPath;
        } else {
            // Failures are collected rather than stopping the walk, so as much as possible is
            // deleted; any folder that still holds something then fails its own rmdir and is
            // listed as well.
            RemoveTree(entryPath, failures);
        }
    }
    if (!QDir().rmdir(dirPath))
        failures << dirPath;
}

} // namespace

// ---- names and places ----

QString TrendDatFile::StarToUnderscore(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('*'), QLatin1Char('_'));
    return result;
}

QString TrendDatFile::SafeFileName(const QString &text)
{
    static const QString unsafe = QStringLiteral("*/\\:?\"<>|");
    QString result;
    result.reserve(qMin<qsizetype>(text.size(), MaxNameLength));
    for (const QChar c : text) {
        // The length is checked before each append, so the result never exceeds MaxNameLength
        // characters.
        if (result.size() == MaxNameLength)
            break;
        const char16_t u = c.unicode();
        const bool printableAscii = u >= 0x20 && u <= 0x7E;
        result.append(printableAscii && !unsafe.contains(c) ? c : QLatin1Char('_'));
    }
    // Only the leading run of dots is replaced: "..ab" gives "__ab" and "a.b" stays as it is.
    for (qsizetype i = 0; i < result.size() && result.at(i) == QLatin1Char('.'); ++i)
        result[i] = QLatin1Char('_');
    if (result.isEmpty())
        result = QStringLiteral("_");
    return result;
}

QString TrendDatFile::DataFolderPath()
{
    // Named for every log stored or read; MakeFolders and the writers make what is missing.
    return DataFolder::location() + QStringLiteral("/Data");
}

QString TrendDatFile::FolderPath(const QString &folderId)
{
    // A folder key "03/24" gives Data/24/03: the year folder comes from the last two characters
    // and the month folder from the first two.
    return DataFolderPath() + QLatin1Char('/') + SafeFileName(folderId.right(2))
           + QLatin1Char('/') + SafeFileName(folderId.left(2));
}

QString TrendDatFile::FilePath(const QString &folderId, const QString &logName)
{
    return DataFolderPath() + QLatin1Char('/') + FileKey(folderId, logName) + QStringLiteral(".Dat");
}

QString TrendDatFile::FileKey(const QString &folderId, const QString &logName)
{
    return SafeFileName(folderId.right(2)) + QLatin1Char('/') + SafeFileName(folderId.left(2)) + QLatin1Char('/')
           + SafeFileName(logName);
}

QString TrendDatFile::FileKeyOf(const QString &path)
{
    const QString data = DataFolderPath() + QLatin1Char('/');
    const QString extension = QStringLiteral(".Dat");
    // The comparison is exact and case-sensitive, so a path that FilePath did not give, including
    // one with ".dat", yields an empty key.
    if (!path.startsWith(data) || !path.endsWith(extension))
        return QString();
    return path.mid(data.size(), path.size() - data.size() - extension.size());
}

bool TrendDatFile::MakeFolders(const QString &folderId, QString *error)
{
    const MissingFolders folders = MissingFolders::make(FolderPath(folderId));
    if (!folders.madeAll() && error)
        *error = folders.failure();
    return folders.madeAll();
}

bool TrendDatFile::DeleteLogFile(const QString &folderId, const QString &logName, QString *error)
{
    const QString file = FilePath(folderId, logName);
    QFile f(file);
    // A file that does not exist counts as deleted.
    if (!f.exists() || f.remove())
        return true;
    if (error)
        *error = QStringLiteral("The file %1 cannot be deleted: %2").arg(file, f.errorString());
    return false;
}

bool TrendDatFile::DeleteFolder(const QString &path, QString *error)
{
    const QFileInfo target(path);
    // An empty path, or one naming nothing (and not even a dangling link), has nothing to delete
    // and succeeds.
    if (path.isEmpty() || (!target.exists() && !target.isSymLink()))
        return true;

    // Only the value-file folder or something inside it may be deleted, by its written
    // path and by where it really lies.
    const QString dataFolder = QDir::cleanPath(QFileInfo(DataFolderPath()).absoluteFilePath());
    const QString cleaned = QDir::cleanPath(target.absoluteFilePath());
    const QString realData = QFileInfo(dataFolder).canonicalFilePath();
    const QString realTarget = target.canonicalFilePath();
    // Both tests must pass. The cleaned path catches "..", and the canonical paths catch a link
    // inside Data that leads out of it. An unresolvable Data folder refuses everything.
    if (!IsInside(cleaned, dataFolder) || realData.isEmpty() || !IsInside(realTarget, realData)) {
        if (error)
            *error = QStringLiteral("The folder %1 lies outside %2 and is not deleted.")
                         .arg(path, dataFolder);
        return false;
    }

    QStringList failures;
    // A link to a folder is removed as a file, so the folder it points at is left untouched.
    if (target.isSymLink() || !target.isDir()) {
        if (!QFile::remove(cleaned))
            failures << cleaned;
    } else {
        RemoveTree(cleaned, failures);
    }
    if (failures.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("These could not be deleted: %1").arg(failures.join(QStringLiteral(", ")));
    return false;
}

// ---- value encoding ----

float TrendDatFile::EncodeValue(float value)
{
    // -0.0f also compares equal to 0.0f and is stored as StoredZero.
    return value == 0.0f ? StoredZero : value;
}

float TrendDatFile::DecodeValue(float stored)
{
    // A stored 0 means the slot was never written, because PutTrendValue pads with zero bytes.
    if (stored == 0.0f)
        return NoValue;
    quint32 bits = 0;
    std::memcpy(&bits, &stored, sizeof bits);
    // The value is tested by its bits against StoredZeroBits. A match reads back as 0, and every
    // other stored value is returned unchanged.
    if (bits == static_cast<quint32>(StoredZeroBits))
        return 0.0f;
    return stored;
}

bool TrendDatFile::WriteFile(const QString &path, const QByteArray &bytes, QString *error)
{
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("The value file %1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    // The file's new name lives in its folder: the head row that names the file is committed
    // after this, so the name must be on the disk before it too.
    const QString folder = QFileInfo(path).path();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // errno is taken at once, before close() can overwrite it; when open failed it holds open's
    // reason.
    const int code = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be written to disk: %2")
                         .arg(folder, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    return true;
}

// ---- an open value file ----

TrendDatFile::~TrendDatFile()
{
    close();
}

bool TrendDatFile::open(const QString &path, Mode mode)
{
    // Closing first writes back any changes still pending on a file opened earlier.
    close();
    m_error.clear();
    m_data.clear();
    m_dirty = false;
    QFile file(path);
    const QIODevice::OpenMode how =
        mode == Mode::ReadWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!file.open(how)) {
        // m_path and m_open are set only after the whole read succeeded, so a failed open leaves
        // the object closed.
        m_error = QStringLiteral("The value file %1 cannot be opened: %2").arg(path, file.errorString());
        return false;
    }
    m_data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("The value file %1 cannot be read: %2").arg(path, file.errorString());
        m_data.clear();
        return false;
    }
    m_path = path;
    m_mode = mode;
    m_open = true;
    return true;
}

bool TrendDatFile::close()
{
    if (!m_open)
        return true;
    bool ok = true;
    // Nothing is written for a file that was only read, or for one opened in ReadWrite mode and
    // never changed.
    if (m_dirty)
        ok = WriteFile(m_path, m_data, &m_error);
    // The file counts as closed and its copy is dropped whether or not the write-back succeeded.
    m_open = false;
    m_dirty = false;
    m_data.clear();
    return ok;
}

qint32 TrendDatFile::RecordCount() const
{
    // For example, 48 bytes are 1.5 records and count as 2, 80 bytes are 2.5 and count as 2, and
    // 16 bytes are 0.5 and count as 0.
    return static_cast<qint32>(RunTime::roundHalfEven(double(m_data.size()) / RecordSize));
}

qint64 TrendDatFile::WholeLength(qint32 records, int16_t lastGas)
{
    if (records < 0)
        throw std::out_of_range("value file of " + std::to_string(records) + " records");
    // valueOffset also checks lastGas, so a bad gas throws even for 0 records. For lastGas 4 a
    // record ends at 8 + 3 x 4 + 4 = 24 bytes, so 3 records need 2 x 32 + 24 = 88 bytes.
    const qint64 lastRecordEnd = valueOffset(1, lastGas) + 4;
    return records == 0 ? 0 : qint64(records - 1) * RecordSize + lastRecordEnd;
}

qint32 TrendDatFile::WholeRecords(qint64 bytes, int16_t lastGas)
{
    // Record r is whole once the file reaches the end of its last gas's value.
    const qint64 first = WholeLength(1, lastGas);
    // With lastGas 4, first is 24, so 88 bytes give (88 - 24) / 32 + 1 = 3 records and 87 bytes
    // give 2.
    if (bytes < first)
        return 0;
    return static_cast<qint32>(
        qMin<qint64>((bytes - first) / RecordSize + 1, std::numeric_limits<qint32>::max()));
}

void TrendDatFile::checkOpen(bool forWriting) const
{
    if (!m_open)
        throw std::logic_error("value file is not open");
    if (forWriting && m_mode != Mode::ReadWrite)
        throw std::logic_error("value file " + m_path.toStdString() + " is open for reading only");
}

qint64 TrendDatFile::valueOffset(qint32 r, int16_t g)
{
    if (r < 1)
        throw std::out_of_range("value file record " + std::to_string(r) + " (records count from 1)");
    if (g < 1 || g > GasCount)
        throw std::out_of_range("value file gas " + std::to_string(g) + " (gases are 1 to 6)");
    // Record 1, gas 1 lies at byte 8, just after the 8-byte time. Record 2, gas 3 lies at 32 + 8 +
    // 8 = 48.
    return qint64(r - 1) * RecordSize + 8 + qint64(g - 1) * 4;
}

void TrendDatFile::PutTrendValue(qint32 r, int16_t g, float value, const QDateTime &time)
{
    checkOpen(true);
    const qint64 valueAt = valueOffset(r, g);
    const qint64 timeAt = qint64(r - 1) * RecordSize;
    // Growing the copy with zero bytes leaves every slot in the gap as never written. Because the
    // time lies before the value, the same growth also covers the 8 time bytes.
    if (m_data.size() < valueAt + 4)
        m_data.append(QByteArray(valueAt + 4 - m_data.size(), '\0'));

    // The time is written again with every value of the record; an invalid time stores 0.0.
    const double day = time.isValid() ? RunTime::toOleDate(time) : 0.0;
    qToLittleEndian(day, m_data.data() + timeAt);
    qToLittleEndian(EncodeValue(value), m_data.data() + valueAt);
    m_dirty = true;
}

void TrendDatFile::GetTrendValue(qint32 r, int16_t g, float &value) const
{
    checkOpen(false);
    const qint64 at = valueOffset(r, g);
    float stored = 0.0f;
    // A slot past the end reads as a stored 0, which DecodeValue turns into NoValue.
    if (at + 4 <= m_data.size())
        stored = qFromLittleEndian<float>(m_data.constData() + at);
    value = DecodeValue(stored);
}

float TrendDatFile::TrendValue(qint32 r, int16_t g) const
{
    float value = NoValue;
    GetTrendValue(r, g, value);
    return value;
}

double TrendDatFile::RecordDateValue(qint32 r) const
{
    checkOpen(false);
    if (r < 1)
        throw std::out_of_range("value file record " + std::to_string(r) + " (records count from 1)");
    const qint64 at = qint64(r - 1) * RecordSize;
    // A record whose 8 time bytes are not all present gives 0.0, the same as an unwritten time.
    if (at + 8 > m_data.size())
        return 0.0;
    return qFromLittleEndian<double>(m_data.constData() + at);
}

QDateTime TrendDatFile::RecordDate(qint32 r) const
{
    // A day number that fromOleDate cannot turn into a date gives an invalid QDateTime.
    return RunTime::fromOleDate(RecordDateValue(r)).value_or(QDateTime());
}
