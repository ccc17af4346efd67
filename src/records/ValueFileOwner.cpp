#include "ValueFileOwner.h"

#include "Database.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "RunTime.h"
#include "TrendDatFile.h"
#include "TrendSampleBuffer.h"

#include <QFile>

#include <QFileInfo>

std::optional<int32_t> ValueFileOwner::OtherOwner(Database &db, const QString &path, int32_t self)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    // Names that give the same file name have the same length: the file-name rule replaces
    // characters one for one.
    const QString name = info.fileName().chopped(4); // without ".Dat"
    Recordset rs = db.openRecordset(
        QStringLiteral("Select SeqNo, FolderID, Names From Log_head Where Types In (?, ?) And Length(Names) = ? "
                       "And SeqNo <> ?;"),
        {LogDataType::IntervalTrend, LogDataType::AlarmTrend, name.size(), self});
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant folder = rs.field(1);
        const QVariant names = rs.field(2);
        if (RunTime::isNull(folder) || RunTime::isNull(names))
            continue;
        if (TrendDatFile::FilePath(folder.toString(), names.toString()) == path)
            return rs.field(0).toInt();
    }
    return std::nullopt;
}

bool ValueFileOwner::NeedsRewrite(const QString &path, const TrendSampleBuffer &samples)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (file.size() >= samples.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return samples.extends(file.readAll());
}

QString ValueFileOwner::RefusalText(const QString &logName, const QString &path, int32_t owner)
{
    return QStringLiteral("The trend %1 was not stored: its value file %2 belongs to the stored log %3.")
        .arg(logName.trimmed(), path)
        .arg(owner);
}
