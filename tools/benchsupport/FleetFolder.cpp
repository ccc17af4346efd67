#include "FleetFolder.h"

#include "BenchFolder.h"
#include "DataFolder.h"
#include "Database.h"
#include "DatabaseUpgrade.h"
#include "ImageImport.h"
#include "ImagePresets.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "Transaction.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"
#include "ValueFileUpgrade.h"
#include "clsInstrument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace
{

// Days between the first logs of two instruments bought one after the other.
constexpr int DaysApart = 37;
const QString MarkName = QStringLiteral("fleet.recipe");

QByteArray markOf(const FleetFolder::Recipe &recipe)
{
    // The version counts changes of how the fleet is made: a folder of an older one is made again.
    const QString made = QStringLiteral("fleet 2: %1 instruments, own months %2, detail rows %3")
                             .arg(recipe.instruments)
                             .arg(recipe.ownMonths)
                             .arg(recipe.detailRows);
    // A fleet without value files keeps the mark it had before they could be asked for.
    return (recipe.valueFiles ? made + QStringLiteral(", value files 1\n") : made + u'\n').toUtf8();
}

QString stationOf(int instrument)
{
    return QStringLiteral("STATION-%1").arg(QChar(u'A' + instrument % 5));
}

QString userOf(int instrument)
{
    return QStringLiteral("USER%1").arg(instrument % 7 + 1, 2, 10, QLatin1Char('0'));
}

// The first instrument's full image, imported as a download imports it.
bool importFirst(QString &error)
{
    QTemporaryDir images;
    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    options.serialNo = FleetFolder::serialNo(0);
    options.userId = userOf(0);
    options.stationId = stationOf(0);
    const QString path = images.filePath(QStringLiteral("QUARDO.DAT"));
    if (!ImagePresets::Build(options).save(path, &error))
        return false;
    clsInstrument instrument;
    instrument.setSerialNo(options.serialNo);
    instrument.setUserID(options.userId);
    instrument.setStationID(options.stationId);
    ImageImport import(instrument, DataFolder::databasePath());
    const QList<ImageImport::Result> results = import.Run(path);
    if (!ImageImport::AllOk(results)) {
        for (const ImageImport::Result &r : results)
            error += ImageImport::Line(r) + u'\n';
        return false;
    }
    return true;
}

// The columns of a table but its own key, which the copies get anew.
QStringList columnsOf(Database &db, const QString &table)
{
    Recordset rs = db.openRecordset(QStringLiteral("Select name, pk From pragma_table_info(?);"), {table});
    QStringList columns;
    for (; !rs.eof(); rs.moveNext())
        if (rs.field(1).toInt() == 0)
            columns << rs.field(0).toString();
    return columns;
}

// The tables of the rows that belong to a head row (by its SeqNo in their RelNo).
QStringList detailTables(Database &db)
{
    Recordset rs = db.openRecordset(QStringLiteral(
        "Select m.name From sqlite_master m Where m.type = 'table' And Exists "
        "(Select 1 From pragma_table_info(m.name) p Where p.name = 'RelNo') Order By m.name;"));
    QStringList tables;
    for (; !rs.eof(); rs.moveNext())
        tables << rs.field(0).toString();
    return tables;
}

// Copies the first instrument's logs (head rows SeqNo 1 to `last`) as instrument i's: its
// head rows at SeqNo + i x last, its identity in place of the first one's (in the names too,
// the padding of the stored texts kept, as every identity has the same length), its dates
// moved by `days` and its month folders following them ("-----" stays).
void copyLogs(Database &db, int instrument, int32_t last, int days, bool detailRows,
              const QStringList &headColumns, const QStringList &tables)
{
    const qint64 offset = qint64(instrument) * last;
    const QString shift = QStringLiteral("%1 days").arg(days);
    QStringList values;
    QVariantList bound{offset};
    for (const QString &column : headColumns) {
        if (column == QLatin1String("SerialNo") || column == QLatin1String("Names")) {
            values << QStringLiteral("Replace(%1, ?, ?)").arg(column);
            bound << FleetFolder::serialNo(0) << FleetFolder::serialNo(instrument);
        } else if (column == QLatin1String("StationID")) {
            values << QStringLiteral("Replace(%1, ?, ?)").arg(column);
            bound << stationOf(0) << stationOf(instrument);
        } else if (column == QLatin1String("UserID")) {
            values << QStringLiteral("Replace(%1, ?, ?)").arg(column);
            bound << userOf(0) << userOf(instrument);
        } else if (column == QLatin1String("Dates") || column == QLatin1String("Last")) {
            values << QStringLiteral("Coalesce(DateTime(%1, ?), %1)").arg(column);
            bound << shift;
        } else if (column == QLatin1String("FolderID")) {
            // "mm/yy" of the moved date, as the program names a month folder.
            values << QStringLiteral(
                "Case When FolderID = '-----' Or DateTime(Dates, ?) Is Null Then FolderID "
                "Else StrFTime('%m/', DateTime(Dates, ?)) || "
                "Substr(StrFTime('%Y', DateTime(Dates, ?)), 3) End");
            bound << shift << shift << shift;
        } else if (column == QLatin1String("ValueFileKey")) {
            // Where the copy's own file lies, given by the upgrade of the database below.
            values << QStringLiteral("Null");
        } else {
            values << column;
        }
    }
    bound << last;
    db.execute(QStringLiteral("Insert Into Log_head (SeqNo, %1) Select SeqNo + ?, %2 From Log_head "
                              "Where SeqNo Between 1 And ?;")
                   .arg(headColumns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
               bound);
    if (!detailRows)
        return;
    for (const QString &table : tables) {
        const QStringList columns = columnsOf(db, table);
        QStringList copied;
        QVariantList values;
        for (const QString &column : columns) {
            if (column == QLatin1String("RelNo")) {
                copied << QStringLiteral("RelNo + ?");
                values << offset;
            } else if (column == QLatin1String("BaseDate")) {
                // The head row's start, by which its events are found, moves with it.
                copied << QStringLiteral("Coalesce(DateTime(BaseDate, ?), BaseDate)");
                values << shift;
            } else {
                copied << column;
            }
        }
        values << last;
        db.execute(QStringLiteral("Insert Into %1 (%2) Select %3 From %1 Where RelNo Between 1 And ?;")
                       .arg(table, columns.join(QStringLiteral(", ")), copied.join(QStringLiteral(", "))),
                   values);
    }
}

// Gives every copied interval and alarm trend its value file: a hard link to the file of the
// first instrument's log it was copied from (head row SeqNo - i x last). False with the
// reason when a file cannot be made.
bool linkValueFiles(Database &db, int32_t last, QString &error)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("Select c.FolderID, c.Names, c.ValueFile, o.FolderID, o.Names, o.ValueFile "
                       "From Log_head c Join Log_head o On o.SeqNo = (c.SeqNo - 1) % ? + 1 "
                       "Where c.SeqNo > ? And c.Types In (?, ?) And c.Sampling = 0 And o.SeqNo Between 1 And ?;"),
        {last, last, LogDataType::IntervalTrend, LogDataType::AlarmTrend, last});
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    QSet<QString> folders;
    for (; !rs.eof(); rs.moveNext()) {
        const QString from = ValueFileOwner::PathOf(text(rs.field(3)), text(rs.field(4)), text(rs.field(5)));
        if (!QFileInfo::exists(from))
            continue;
        const QString folder = text(rs.field(0));
        if (!folders.contains(folder)) {
            if (!TrendDatFile::MakeFolders(folder, &error))
                return false;
            folders.insert(folder);
        }
        const QString to = ValueFileOwner::PathOf(folder, text(rs.field(1)), text(rs.field(2)));
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 && errno != EEXIST) {
            error = QStringLiteral("%1 cannot be linked to %2: %3")
                        .arg(to, from, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    return true;
}

} // namespace

QString FleetFolder::serialNo(int instrument)
{
    return QStringLiteral("QD-%1").arg(instrument + 1, 4, 10, QLatin1Char('0'));
}

QString FleetFolder::yearsFolder(const QString &under)
{
    return QDir(under).absoluteFilePath(QStringLiteral("years"));
}

QString FleetFolder::sameMonthsFolder(const QString &under)
{
    return QDir(under).absoluteFilePath(QStringLiteral("same-months"));
}

bool FleetFolder::prepare(const QString &folder, const Recipe &recipe, QString &error)
{
    const QString path = QDir(folder).absolutePath();
    QFile mark(QDir(path).filePath(MarkName));
    const QByteArray wanted = markOf(recipe);
    const bool ready = mark.open(QIODevice::ReadOnly) && mark.readAll() == wanted;
    mark.close();
    qputenv("QUARDO_HOME", path.toLocal8Bit());
    if (ready) {
        if (!ImageImport::OpenDataFolderDatabase(&error))
            return false;
        // A fleet that an older version built is brought up to date here once, as the first
        // start on it would, so that no timed start does it.
        ValueFileUpgrade::Run(DataFolder::databasePath());
        return true;
    }

    std::printf("building a fleet of %d instruments in %s\n", recipe.instruments, qPrintable(path));
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    if (!BenchFolder::makeEmpty(path, MarkName, error))
        return false;
    if (!ImageImport::OpenDataFolderDatabase(&error) || !importFirst(error))
        return false;
    try {
        Database db;
        db.open(DataFolder::databasePath());
        Recordset top = db.openRecordset(QStringLiteral("Select Max(SeqNo) From Log_head;"));
        const int32_t last = top.field(0).toInt();
        const QStringList headColumns = columnsOf(db, QStringLiteral("Log_head"));
        const QStringList tables = recipe.detailRows ? detailTables(db) : QStringList();
        Transaction transaction(db);
        for (int i = 1; i < recipe.instruments; ++i)
            copyLogs(db, i, last, recipe.ownMonths ? DaysApart * i : 0, recipe.detailRows, headColumns,
                     tables);
        transaction.commit();
        modMain::UpgradeDatabase(db);
        if (recipe.valueFiles && !linkValueFiles(db, last, error))
            return false;
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
    if (!mark.open(QIODevice::WriteOnly) || mark.write(wanted) != wanted.size()) {
        error = QStringLiteral("the mark %1 cannot be written").arg(mark.fileName());
        return false;
    }
    mark.close();
    std::printf("fleet built in %.1f s\n", double(clock.nsecsElapsed()) / 1e9);
    return true;
}
