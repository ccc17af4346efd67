/*
 * Reads a data folder into one StoredLogs snapshot. Each Log_head row becomes a log keyed by its
 * identity string, holding its head values and, if the file opens, its value file. Rows of each
 * detail table are then filed under the log whose SeqNo equals their RelNo, or listed as orphans.
 * Last, every file under Data/ is listed. Details and files are sorted, so the result does not
 * depend on row order. Without a database, logs stay empty but files are still listed.
 */
#include "StoredLogs.h"

#include "DataFolder.h"
#include "Database.h"
#include "Recordset.h"
#include "ValueFileOwner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// The Types value of a power event log, whose Dates is replaced by "-" in both the identity and
// the head.
constexpr int PowerEvents = 7;

const char *const DetailTables[] = {"Interval_Data", "Interval_Event", "Alarm_Data", "cHistory",
                                    "Alarm_Event",   "Trouble_Event",  "Power_Event"};

// Turns null into "<null>" so that a null stays distinct from an empty text in the joined rows.
QString text(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

} // namespace

StoredLogs StoredLogs::Read(const QString &home)
{
    StoredLogs out;
    const QString dbPath = QDir(home).filePath(QStringLiteral("QUARDO.mdb"));
    if (Database::exists(dbPath)) {
        Database db;
        db.open(dbPath);
        // Maps each head's SeqNo to its identity so that detail rows can find their log by RelNo.
        // Two heads with the same identity share one entry: the later head replaces the earlier
        // one, and both SeqNos send their details to it.
        QMap<int, QString> identityOf;
        Recordset head = db.openRecordset(QStringLiteral("Select * From Log_head;"));
        for (; !head.eof(); head.moveNext()) {
            // A power event log is dated when it was first stored, not by the instrument.
            const bool datedWhenStored = head.field("Types").toInt() == PowerEvents;
            const QString dates = datedWhenStored ? QStringLiteral("-") : text(head.field("Dates"));
            const QString identity = QStringList{text(head.field("Types")), text(head.field("Names")),
                                                 dates, text(head.field("UserID")),
                                                 text(head.field("StationID")), text(head.field("SerialNo"))}
                                         .join(QLatin1Char('|'));
            identityOf.insert(head.field("SeqNo").toInt(), identity);
            StoredLog log;
            log.types = head.field("Types").toInt();
            QStringList values;
            // SeqNo is left out and Dates takes the possibly masked value, so a renumbered import
            // yields the same head text.
            for (const QString &c : head.columnNames()) {
                if (c.compare(QLatin1String("Dates"), Qt::CaseInsensitive) == 0)
                    values << c + QLatin1Char('=') + dates;
                else if (c.compare(QLatin1String("SeqNo"), Qt::CaseInsensitive) != 0)
                    values << c + QLatin1Char('=') + text(head.field(c));
            }
            log.head = values.join(QLatin1Char('|'));
            // The value file, as the program names it, read from this data folder.
            const QString ownName =
                head.hasColumn(ValueFileOwner::Column()) ? text(head.field(ValueFileOwner::Column())) : QString();
            // The program's path under DataFolder::path() is made relative, then rooted at `home`.
            // A "<null>" owner column is passed as no name.
            const QString relative = QDir(DataFolder::path())
                                         .relativeFilePath(ValueFileOwner::PathOf(
                                             head.field("FolderID").toString(), head.field("Names").toString(),
                                             ownName == QLatin1String("<null>") ? QString() : ownName));
            QFile file(QDir(home).filePath(relative));
            // If the file does not open, hasValueFile stays false and valueFile stays empty.
            if (file.open(QIODevice::ReadOnly)) {
                log.hasValueFile = true;
                log.valueFile = file.readAll();
            }
            out.logs.insert(identity, log);
        }
        for (const char *table : DetailTables) {
            Recordset rows = db.openRecordset(QStringLiteral("Select * From \"%1\";").arg(QLatin1String(table)));
            for (; !rows.eof(); rows.moveNext()) {
                const int relNo = rows.field("RelNo").toInt();
                QStringList values;
                for (const QString &c : rows.columnNames()) {
                    if (c.compare(QLatin1String("SeqNo"), Qt::CaseInsensitive) != 0
                        && c.compare(QLatin1String("RelNo"), Qt::CaseInsensitive) != 0
                        && c.compare(QLatin1String("WriteDates"), Qt::CaseInsensitive) != 0)
                        values << c + QLatin1Char('=') + text(rows.field(c));
                }
                // An orphan is recorded as "table: RelNo", for example "Alarm_Data: 5", and adds
                // nothing to any log.
                if (!identityOf.contains(relNo)) {
                    out.orphanDetails << QStringLiteral("%1: %2").arg(QLatin1String(table)).arg(relNo);
                    continue;
                }
                out.logs[identityOf.value(relNo)].details
                    << QLatin1String(table) + QStringLiteral(": ") + values.join(QLatin1Char('|'));
            }
        }
        for (StoredLog &log : out.logs)
            log.details.sort();
    }
    const QString data = QDir(home).filePath(QStringLiteral("Data"));
    // Hidden and system files count too, and paths are relative to `home`, so they start with
    // "Data/".
    QDirIterator it(data, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.files << QDir(home).relativeFilePath(it.next());
    out.files.sort();
    return out;
}
