#include "ValueFileUpgrade.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "DatabaseUpgrade.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "OwnedDescriptor.h"
#include "Recordset.h"
#include "RunTime.h"
#include "StagedFiles.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"
#include "clsInterval.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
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

// What a stored interval trend's value file needs.
struct LastRecordEnd {
    QString path;
    int32_t seqNo = 0;
    qint64 whole = 0;
    int32_t dcount = 0;
    int32_t events = 0;
};

// Whether the older version's reload took a file `bytes` long for the whole file of the log:
// its length / 32 and the log's events, rounded as one half to even, reach the log's count.
bool olderVersionReadWhole(qint64 bytes, const LastRecordEnd &log)
{
    return RunTime::roundHalfEven(double(bytes) / TrendDatFile::RecordSize + log.events) >=
           double(log.dcount);
}

// Whether the file lies inside the data folder's "Data" folder where it really lies, too.
bool insideDataFolder(const QString &path)
{
    const QString data = QFileInfo(TrendDatFile::DataFolderPath()).canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !data.isEmpty() && !folder.isEmpty() &&
           (folder == data || folder.startsWith(data + QLatin1Char('/')));
}

enum class Completion { NotNeeded, Completed, Failed };

// Completes one file when it is one that the older version stored with its last record in
// part; `added` the bytes written, `reason` why it failed.
Completion completeLastRecord(const LastRecordEnd &log, qint64 &added, QString &reason)
{
    if (!insideDataFolder(log.path))
        return Completion::NotNeeded;
    // Opened for its completion, never through a link.
    const OwnedDescriptor file(log.path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd() < 0) {
        // A missing file or a link is no file of the older version's to complete; one that
        // cannot be opened for writing may be.
        if (file.error() == ENOENT || file.error() == ELOOP || file.error() == ENXIO)
            return Completion::NotNeeded;
        reason = systemReason(file.error());
        return Completion::Failed;
    }
    struct stat st {
    };
    if (::fstat(file.fd(), &st) != 0) {
        reason = systemReason(errno);
        return Completion::Failed;
    }
    const qint64 size = st.st_size;
    // Where the whole file's last record begins: the older version's file holds its date and
    // at least its first value (a record of fewer bytes was never counted).
    const qint64 lastRecord = (log.whole - 1) / TrendDatFile::RecordSize * TrendDatFile::RecordSize;
    if (!S_ISREG(st.st_mode) || size >= log.whole || size < lastRecord + 8 + 4 ||
        !olderVersionReadWhole(size, log))
        return Completion::NotNeeded;
    // The older version read a value that the file holds only in part as no value; with the
    // zeros added it still reads so only when its bytes there are zero too (as a write of the
    // zeros cut off by a power cut leaves them).
    const qint64 valueStart = lastRecord + 8 + (size - lastRecord - 8) / 4 * 4;
    if (valueStart < size) {
        QByteArray part(size - valueStart, '\0');
        const ssize_t got = ::pread(file.fd(), part.data(), size_t(part.size()), valueStart);
        if (got < 0) {
            reason = systemReason(errno);
            return Completion::Failed;
        }
        if (got != part.size() || part.count('\0') != part.size())
            return Completion::NotNeeded;
    }
    // Written at the end in one write (a kill leaves the file as it was or whole); what a
    // write in part left is zeros too, which the next write, or the next pass, goes on from.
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
    if (::fsync(file.fd()) != 0) {
        reason = systemReason(errno);
        return Completion::Failed;
    }
    added = zeros.size();
    return Completion::Completed;
}

// The keys of the stored interval trends, in order.
std::vector<int32_t> intervalTrendKeys(Database &db)
{
    std::vector<int32_t> keys;
    for (Recordset rs =
             db.openRecordset(QStringLiteral("Select SeqNo From Log_head Where Types = ? Order By SeqNo;"),
                              {LogDataType::IntervalTrend});
         !rs.eof(); rs.moveNext())
        keys.push_back(rs.field(0).toInt());
    return keys;
}

// The value file of a stored interval trend with samples, as its reload reads it; nullopt for
// a log without samples or a file of its own.
std::optional<LastRecordEnd> lastRecordEndOf(const QString &databasePath, int32_t seqNo)
{
    clsInterval log(databasePath);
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

} // namespace

ValueFileUpgrade::Outcome ValueFileUpgrade::Run(const QString &databasePath)
{
    Outcome outcome;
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
        bool failed = false;
        const StagedFiles noneStaged;
        for (const int32_t key : intervalTrendKeys(db)) {
            try {
                const std::optional<LastRecordEnd> log = lastRecordEndOf(databasePath, key);
                // A file that another stored log names too may hold that log's samples.
                if (!log || ValueFileOwner::OtherOwner(db, noneStaged, log->path, key))
                    continue;
                qint64 added = 0;
                QString reason;
                switch (completeLastRecord(*log, added, reason)) {
                case Completion::NotNeeded:
                    break;
                case Completion::Completed:
                    outcome.notes << modMain::LoadText(Text::LogValueFileCompleted, log->path, key, added);
                    break;
                case Completion::Failed:
                    outcome.notes << modMain::LoadText(Text::LogValueFileNotCompleted, log->path, key,
                                                       reason);
                    failed = true;
                    break;
                }
            } catch (const std::exception &e) {
                // This log is checked again next time; the others are completed now.
                outcome.notes << modMain::LoadText(Text::LogStoredLogNotChecked, key,
                                                   DatabaseError::recordText(e));
                failed = true;
            }
        }
        if (!failed) {
            modMain::MarkLayoutCurrent(db);
            outcome.current = true;
        }
    } catch (const std::exception &e) {
        outcome.notes << modMain::LoadText(Text::LogValueFilesNotChecked, DatabaseError::recordText(e));
        outcome.current = false;
    }
    return outcome;
}
