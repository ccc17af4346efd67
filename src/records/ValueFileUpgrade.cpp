#include "ValueFileUpgrade.h"

#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "DatabaseUpgrade.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "LogHeadReload.h"
#include "OwnedDescriptor.h"
#include "RunTime.h"
#include "StagedFiles.h"
#include "Statement.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"
#include "clsInterval.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// What the head row of a stored interval trend tells of its value file.
struct StoredTrend {
    int32_t seqNo = 0;
    // Where its file lies; empty for a log without a file of its own (a bar hole log).
    QString path;
    // The last gas whose values its records hold.
    int16_t lastGas = TrendDatFile::GasCount;
    // False when a value of the row that names the file does not convert: the reload says why.
    bool readable = true;
};

// The stored interval trends that a version before this one stored (this version marks the
// rows it stores), in key order, each read as its reload reads it (LogHeadReload): a fleet's
// folder holds tens of thousands, read row by row as they come.
std::vector<StoredTrend> trendsStoredBefore(Database &db)
{
    QStringList columns{QStringLiteral("SeqNo"), QStringLiteral("FolderID"), QStringLiteral("Names"),
                        QStringLiteral("ValueFile"), QStringLiteral("Sampling")};
    const int firstEnable = int(columns.size());
    for (int g = 1; g <= TrendDatFile::GasCount; ++g)
        columns << ColumnReader::gasColumn(g, "Enable");
    const auto text = [](const QVariant &v, const QString &ifNull) {
        return RunTime::isNull(v) ? ifNull : RunTime::toText(v);
    };
    std::vector<StoredTrend> trends;
    db.forEachRow(
        QStringLiteral("Select %1 From Log_head Where Types = ? And %2 Is Null Order By SeqNo;")
            .arg(columns.join(QStringLiteral(", ")), ValueFileOwner::LayoutColumn()),
        {LogDataType::IntervalTrend}, [&](const Statement::Row &row) {
            StoredTrend trend;
            trend.seqNo = int32_t(row.integer(0));
            const QString names = text(row.value(2), LogHeadReload::NamesIfNull());
            const QVariant sampling = row.value(4);
            const std::optional<int16_t> samplingValue =
                RunTime::isNull(sampling) ? std::optional<int16_t>(0) : RunTime::cint(sampling);
            if (!samplingValue)
                trend.readable = false;
            else if (!names.isEmpty() && *samplingValue == 0)
                trend.path = ValueFileOwner::PathOf(text(row.value(1), LogHeadReload::FolderIdIfNull()), names,
                                                    text(row.value(3), QString()));
            for (int16_t g = TrendDatFile::GasCount; g >= 1; --g) {
                const QVariant enable = row.value(firstEnable + g - 1);
                const std::optional<bool> on = RunTime::isNull(enable) ? std::optional<bool>(true)
                                                                        : RunTime::cbool(enable);
                if (!on)
                    trend.readable = false;
                else if (*on) {
                    trend.lastGas = g;
                    break;
                }
            }
            trends.push_back(trend);
        });
    return trends;
}

// Whether the file at the trend's place may be one whose last record an older version wrote
// only up to a gas before the log's last one: a regular file, not reached through a link,
// whose last record holds its date and at least one value but ends before the value of the
// last gas. Told by its length alone; any other file needs nothing.
bool mayEndBeforeLastGas(const StoredTrend &trend)
{
    struct stat st {
    };
    if (trend.path.isEmpty() || ::lstat(QFile::encodeName(trend.path).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return false;
    const qint64 inLastRecord = st.st_size % TrendDatFile::RecordSize;
    return inLastRecord >= TrendDatFile::WholeLength(1, 1) &&
           inLastRecord < TrendDatFile::WholeLength(1, trend.lastGas);
}

// What a stored interval trend's value file needs, as its reload reads the log.
struct LastRecordEnd {
    QString path;
    int32_t seqNo = 0;
    qint64 whole = 0;
    int32_t dcount = 0;
    int32_t events = 0;
};

// Whether the file lies inside the data folder's "Data" folder (`data`, as the system names
// it) where it really lies, too.
bool insideDataFolder(const QString &path, const QString &data)
{
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !data.isEmpty() && !folder.isEmpty() && (folder == data || folder.startsWith(data + QLatin1Char('/')));
}

enum class Completion { NotNeeded, Completed, Failed };

// Looks at a value file just opened (never through a link). NotNeeded where it is missing or
// a link, which is no file of the older version's to complete; Failed with the reason where it
// could not be opened or looked at; nothing where `st` now describes it.
std::optional<Completion> lookedAt(const OwnedDescriptor &file, struct stat &st, QString &reason)
{
    if (file.fd() < 0) {
        if (file.error() == ENOENT || file.error() == ELOOP || file.error() == ENXIO)
            return Completion::NotNeeded;
        reason = systemReason(file.error());
        return Completion::Failed;
    }
    if (::fstat(file.fd(), &st) != 0) {
        reason = systemReason(errno);
        return Completion::Failed;
    }
    return std::nullopt;
}

// Completes one file when it is one that the older version stored with its last record in
// part; `added` the bytes written, `reason` why it failed.
Completion completeLastRecord(const LastRecordEnd &log, const QString &data, qint64 &added, QString &reason)
{
    if (!insideDataFolder(log.path, data))
        return Completion::NotNeeded;
    // Looked at for reading only, never through a link: a file that needs nothing is never
    // opened for writing.
    const OwnedDescriptor reading(log.path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {
    };
    if (const std::optional<Completion> end = lookedAt(reading, st, reason))
        return *end;
    const qint64 size = st.st_size;
    // Where the whole file's last record begins: the older version's file holds its date and
    // at least its first value (a record of fewer bytes was never counted).
    const qint64 lastRecord = (log.whole - 1) / TrendDatFile::RecordSize * TrendDatFile::RecordSize;
    if (!S_ISREG(st.st_mode) || size >= log.whole || size < lastRecord + TrendDatFile::WholeLength(1, 1) ||
        !ValueFileOwner::OlderVersionReadWhole(size, log.dcount, log.events))
        return Completion::NotNeeded;
    // The older version read a value that the file holds only in part as no value; with the
    // zeros added it still reads so only when its bytes there are zero too (as a write of the
    // zeros cut off by a power cut leaves them).
    const qint64 firstValue = TrendDatFile::WholeLength(1, 1) - 4;
    const qint64 valueStart = lastRecord + firstValue + (size - lastRecord - firstValue) / 4 * 4;
    if (valueStart < size) {
        QByteArray part(size - valueStart, '\0');
        const ssize_t got = ::pread(reading.fd(), part.data(), size_t(part.size()), valueStart);
        if (got < 0) {
            reason = systemReason(errno);
            return Completion::Failed;
        }
        if (got != part.size() || part.count('\0') != part.size())
            return Completion::NotNeeded;
    }
    // Opened for writing only now, and only the file looked at: one put at its name meanwhile
    // is not the older version's.
    const OwnedDescriptor file(log.path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat written {
    };
    if (const std::optional<Completion> end = lookedAt(file, written, reason))
        return *end;
    if (written.st_dev != st.st_dev || written.st_ino != st.st_ino || written.st_size != st.st_size)
        return Completion::NotNeeded;
    // Written at the end in one write; what a write in part left is zeros too, which the next
    // write, or the next pass, goes on from.
    const QByteArray zeros(log.whole - size, '\0');
    for (qint64 done = 0; done < zeros.size();) {
        const ssize_t wrote =
            ::pwrite(file.fd(), zeros.constData() + done, size_t(zeros.size() - done), size + done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            reason = systemReason(wrote < 0 ? errno : EIO);
            return Completion::Failed;
        }
        done += wrote;
    }
    added = zeros.size();
    return Completion::Completed;
}

// The value file of a stored interval trend with samples, as its reload into `log` reads it
// (one record for every log: it holds room for the largest); nullopt for a log without
// samples or a file of its own.
std::optional<LastRecordEnd> lastRecordEndOf(clsInterval &log, int32_t seqNo)
{
    log.setSeqNo(seqNo);
    QString error;
    if (!log.ReLoad(&error))
        throw std::runtime_error(error.toStdString());
    if (log.head().Names.isEmpty() || log.IsBarHole() || log.WholeValueFileLength() == 0)
        return std::nullopt;
    LastRecordEnd end;
    end.path = log.ValueFilePath();
    end.seqNo = seqNo;
    end.whole = log.WholeValueFileLength();
    end.dcount = log.head().Dcount;
    end.events = log.EventCount() - log.MarkerEventCount();
    return end;
}

// A file completed, to be put on the disk before the layout version is recorded; its note is
// `notes[note]`, which says otherwise when that fails.
struct Completed {
    QString path;
    int32_t seqNo = 0;
    qsizetype note = 0;
};

// Puts a completed file on the disk: its zeros were written, the system may still hold them.
// The first file of each file system has the whole file system put on the disk, which takes
// the others of it along in the same wait (a fleet's start may complete thousands); `synced`
// names the file systems done. Empty, or why it failed.
QString putOnDisk(const QString &path, std::vector<dev_t> &synced)
{
    const OwnedDescriptor file(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd() < 0)
        return systemReason(file.error());
    struct stat st {
    };
    if (::fstat(file.fd(), &st) != 0)
        return systemReason(errno);
    if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end())
        return QString();
    if (::syncfs(file.fd()) == 0) {
        synced.push_back(st.st_dev);
        return QString();
    }
    // Where the file system cannot be put on the disk at once, this file is, or says why not.
    return ::fsync(file.fd()) == 0 ? QString() : systemReason(errno);
}

// How many of one kind of failure there were, and the first one's reason.
struct Failures {
    int count = 0;
    QString first;

    void add(const QString &reason)
    {
        if (count++ == 0)
            first = reason;
    }
};

} // namespace

ValueFileUpgrade::Outcome ValueFileUpgrade::Run(const QString &databasePath, Progress *progress)
{
    Outcome outcome;
    Failures files;
    Failures logs;
    QStringList reasons;
    try {
        if (!Database::exists(databasePath))
            return outcome;
        Database db;
        db.open(databasePath);
        if (db.isReadOnly())
            return outcome;
        if (modMain::LayoutVersion(db) >= DatabaseSchema::LayoutVersion) {
            outcome.current = true;
            return outcome;
        }
        const std::vector<StoredTrend> trends = trendsStoredBefore(db);
        const QString data = QFileInfo(TrendDatFile::DataFolderPath()).canonicalFilePath();
        const StagedFiles noneStaged;
        std::unique_ptr<clsInterval> reloaded;
        std::vector<Completed> completed;
        const int total = int(trends.size());
        for (int i = 0; i < total; ++i) {
            const StoredTrend &trend = trends[size_t(i)];
            try {
                if (!trend.readable || mayEndBeforeLastGas(trend)) {
                    if (!reloaded)
                        reloaded = std::make_unique<clsInterval>(databasePath);
                    const std::optional<LastRecordEnd> log = lastRecordEndOf(*reloaded, trend.seqNo);
                    // A file that another stored log names too may hold that log's samples.
                    if (log && !ValueFileOwner::OtherOwner(db, noneStaged, log->path, trend.seqNo)) {
                        qint64 added = 0;
                        QString reason;
                        switch (completeLastRecord(*log, data, added, reason)) {
                        case Completion::NotNeeded:
                            break;
                        case Completion::Completed:
                            completed.push_back({log->path, trend.seqNo, outcome.notes.size()});
                            outcome.notes << modMain::LoadText(Text::LogValueFileCompleted, log->path,
                                                               trend.seqNo, added);
                            break;
                        case Completion::Failed:
                            outcome.notes << modMain::LoadText(Text::LogValueFileNotCompleted, log->path,
                                                               trend.seqNo, reason);
                            files.add(reason);
                            break;
                        }
                    }
                }
            } catch (const std::exception &e) {
                // This log is checked again next time; the others are completed now.
                const QString reason = DatabaseError::recordText(e);
                outcome.notes << modMain::LoadText(Text::LogStoredLogNotChecked, trend.seqNo, reason);
                logs.add(reason);
            }
            if (progress)
                progress->checked(i + 1, total);
        }
        // The files completed go on the disk together, before the layout version says so: one
        // after the other, each waited for, would take a fleet's start a moment per file.
        std::vector<dev_t> synced;
        for (const Completed &file : completed) {
            const QString reason = putOnDisk(file.path, synced);
            if (reason.isEmpty())
                continue;
            outcome.notes[file.note] =
                modMain::LoadText(Text::LogValueFileNotCompleted, file.path, file.seqNo, reason);
            files.add(reason);
        }
        if (files.count > 0)
            reasons << modMain::LoadText(Text::ValueFilesNotCompletedReason, files.count, files.first);
        if (logs.count > 0)
            reasons << modMain::LoadText(Text::StoredLogsNotReadReason, logs.count, logs.first);
        if (reasons.isEmpty()) {
            try {
                modMain::MarkLayoutCurrent(db);
                outcome.current = true;
            } catch (const std::exception &e) {
                // Every file is as this version reads it; the next opening looks again.
                const QString reason = DatabaseError::recordText(e);
                outcome.notes << modMain::LoadText(Text::LogLayoutVersionNotRecorded, reason);
                reasons << modMain::LoadText(Text::LayoutVersionNotRecordedReason, reason);
            }
        }
    } catch (const std::exception &e) {
        const QString reason = DatabaseError::recordText(e);
        outcome.notes << modMain::LoadText(Text::LogValueFilesNotChecked, reason);
        reasons << modMain::LoadText(Text::ValueFilesNotCheckedReason, reason);
        outcome.current = false;
    }
    if (!reasons.isEmpty())
        outcome.failure = modMain::LoadText(Text::StoredLogsNotUpToDate,
                                            QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath()),
                                            reasons.join(QStringLiteral("; ")));
    return outcome;
}
