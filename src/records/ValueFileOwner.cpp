#include "ValueFileOwner.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "RunTime.h"
#include "StagedFiles.h"
#include "TableRow.h"
#include "TrendDatFile.h"
#include "TrendSampleBuffer.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Own names get "~2", "~3" ... up to this number.
constexpr int LastOwnNumber = 99;

QString fieldText(const QVariant &v)
{
    return RunTime::isNull(v) || !v.isValid() ? QString() : v.toString();
}

} // namespace

QString ValueFileOwner::Column()
{
    return QStringLiteral("ValueFile");
}

QString ValueFileOwner::LayoutColumn()
{
    return QStringLiteral("ValueFileLayout");
}

void ValueFileOwner::SetWrittenLayout(TableRow &headRow)
{
    headRow.set(LayoutColumn(), DatabaseSchema::LayoutVersion);
}

QString ValueFileOwner::PathOf(const QString &folderId, const QString &names, const QString &ownName)
{
    return TrendDatFile::FilePath(folderId, ownName.isEmpty() ? names : ownName);
}

void ValueFileOwner::SetKey(TableRow &headRow, const QString &ownName)
{
    const QString names = headRow.value(QStringLiteral("Names")).toString();
    headRow.set(QStringLiteral("ValueFileKey"),
                TrendDatFile::FileKey(headRow.value(QStringLiteral("FolderID")).toString(),
                                      ownName.isEmpty() ? names : ownName));
}

std::optional<int32_t> ValueFileOwner::StoredOwner(Database &db, const QString &path, int32_t self)
{
    // A stored trend keeps where its file lies, and an index finds it.
    const QString key = TrendDatFile::FileKeyOf(path);
    if (!key.isEmpty()) {
        Recordset rs = db.openRecordset(
            QStringLiteral("Select SeqNo From Log_head Where ValueFileKey = ? And Types In (?, ?) And SeqNo <> ? "
                           "Order By SeqNo Limit 1;"),
            {key, LogDataType::IntervalTrend, LogDataType::AlarmTrend, self});
        if (!rs.isEmpty())
            return rs.field(0).toInt();
    }
    // A trend row without the key (written by another program since the file was brought up
    // to date) is compared by its names. Names that give the same file name have the same
    // length: the file-name rule replaces characters one for one (and cuts a long name at its
    // limit).
    const QString name = QFileInfo(path).fileName().chopped(4); // without ".Dat"
    const QString names = name.size() >= TrendDatFile::MaxNameLength ? QStringLiteral("Length(Names) >= ?")
                                                                     : QStringLiteral("Length(Names) = ?");
    Recordset rs = db.openRecordset(
        QStringLiteral("Select SeqNo, FolderID, Names, ValueFile From Log_head Where ValueFileKey Is Null "
                       "And Types In (?, ?) And SeqNo <> ? "
                       "And ((Coalesce(ValueFile, '') = '' And %1) Or Length(ValueFile) = ?);")
            .arg(names),
        {LogDataType::IntervalTrend, LogDataType::AlarmTrend, self, name.size(), name.size()});
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant folder = rs.field(1);
        const QVariant logName = rs.field(2);
        if (RunTime::isNull(folder) || RunTime::isNull(logName))
            continue;
        if (PathOf(folder.toString(), logName.toString(), fieldText(rs.field(3))) == path)
            return rs.field(0).toInt();
    }
    return std::nullopt;
}

std::optional<int32_t> ValueFileOwner::OtherOwner(Database &db, const StagedFiles &files, const QString &path,
                                                 int32_t self)
{
    if (!files.exists(path))
        return std::nullopt;
    return StoredOwner(db, path, self);
}

bool ValueFileOwner::NamedByStoredLog(Database &db, const QString &path)
{
    return StoredOwner(db, path, 0).has_value();
}

std::optional<QString> ValueFileOwner::FreeName(Database &db, const QString &folderId, const QString &names,
                                                int32_t self)
{
    const QString usual = TrendDatFile::SafeFileName(names);
    for (int n = 2; n <= LastOwnNumber; ++n) {
        const QString suffix = QStringLiteral("~%1").arg(n);
        const QString own = usual.left(TrendDatFile::MaxNameLength - suffix.size()) + suffix;
        if (!StoredOwner(db, PathOf(folderId, names, own), self))
            return own;
    }
    return std::nullopt;
}

bool ValueFileOwner::NeedsRewrite(const StagedFiles &files, const QString &path, const QByteArray &bytes)
{
    if (files.isStaged(path)) {
        const std::optional<QByteArray> staged = files.contents(path);
        return staged && staged->size() < bytes.size() && TrendSampleBuffer::Holds(bytes, *staged);
    }
    QFile file(path);
    if (!file.exists())
        return true;
    if (file.size() >= bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return TrendSampleBuffer::Holds(bytes, file.readAll());
}

QString ValueFileOwner::RefusalText(const QString &logName, const QString &path, int32_t owner)
{
    return QStringLiteral("The trend %1 was not stored: its value file %2 belongs to the stored log %3, "
                          "and no other name for it is free.")
        .arg(logName.trimmed(), path)
        .arg(owner);
}

QString ValueFileOwner::MissingText(const QString &path, int32_t seqNo)
{
    // In quotes: a value file's name is padded with blanks, where a message would break it.
    return QStringLiteral("The value file \"%1\" of the stored log %2 is missing.").arg(path).arg(seqNo);
}

QString ValueFileOwner::CutShortText(const QString &path, int32_t seqNo, qint64 bytes, int32_t dcount,
                                     int32_t events, int16_t lastGas)
{
    const CountedFile counted = CountedFileOf(dcount, events, lastGas);
    if (bytes >= counted.length)
        return QString();
    return modMain::LoadText(Text::ValueFileCutShort, path, seqNo, TrendDatFile::WholeRecords(bytes, lastGas),
                             counted.samples);
}

bool ValueFileOwner::OlderVersionReadWhole(qint64 bytes, int32_t dcount, int32_t events)
{
    return RunTime::roundHalfEven(double(bytes) / TrendDatFile::RecordSize + events) >= double(dcount);
}

ValueFileOwner::CountedFile ValueFileOwner::CountedFileOf(int32_t dcount, int32_t events, int16_t lastGas)
{
    if (dcount <= events)
        return {};
    // The store counted the log as its file's length / 32 and its events, rounded as one
    // (half to even). A last record that ends after the third gas or later counts whole, so
    // the count gives the samples; one that ends after the second counts or not as the
    // rounding goes.
    const int32_t counted = dcount - events;
    if (lastGas > 1) {
        const qint64 length = TrendDatFile::WholeLength(counted, lastGas);
        if (RunTime::roundHalfEven(double(length) / TrendDatFile::RecordSize + events) == double(dcount))
            return {counted, length};
    }
    // A last record that ends after the first gas never counts: the log of one gas, or of
    // two whose count the whole last record does not give, its first gas a sample ahead of
    // the second (each gas's samples are written as they come).
    return {counted + 1, TrendDatFile::WholeLength(counted + 1, 1)};
}
