/*
 * Generates one interval trend of fixed size and encodes it into the bytes an instrument would
 * give. It decodes those bytes through clsInterval and stores the log, then finds the log's SeqNo
 * by serial number. store() replaces the database with a new one and calls add(). add() and find()
 * use whatever database the data folder names, so QUARDO_HOME must point to it first.
 */
#include "LargestIntervalLog.h"

#include "Database.h"
#include "DatabaseCreation.h"
#include "DataFolder.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogDataType.h"
#include "LogHeaderWriter.h"
#include "Recordset.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "clsInterval.h"

#include <QDir>
#include <QFile>

int32_t LargestIntervalLog::store(const QString &folder, QString &error)
{
    QDir().mkpath(folder);
    // Set before databasePath() is asked, so the database path lies in `folder`.
    qputenv("QUARDO_HOME", folder.toLocal8Bit());
    const QString database = DataFolder::databasePath();
    // Removing the old file makes every store() start from an empty database.
    QFile::remove(database);
    modMain::CreateNewDatabase(database);
    // An empty serial number keeps the generator's own serial number.
    return add(QString(), error);
}

int32_t LargestIntervalLog::add(const QString &serialNo, QString &error)
{
    IntervalLogRecipe recipe;
    recipe.start = RunTime::makeDate(2016, 5, 30, 8, 0, 0);
    recipe.interval = 10;
    recipe.samples = 54001;
    recipe.gases = 6;
    recipe.events = 2060;
    // A fixed seed makes every run generate the same log.
    recipe.seed = 11;
    // The log is filed under the serial number its header carries.
    if (!serialNo.isEmpty())
        recipe.serialNo = serialNo;
    const GeneratedLog log = IntervalLogGenerator::Make(recipe);

    // Decoded as the area walk does, then stored.
    clsInstrument instrument;
    instrument.setRomNumber(1);
    if (!serialNo.isEmpty())
        instrument.setSerialNo(serialNo);
    const QString database = DataFolder::databasePath();
    clsInterval decoded(database);
    decoded.ClearDatas();
    decoded.setInstrument(&instrument);
    // `st` is reset before each call; its value after the calls is not looked at here.
    int32_t st = 0;
    decoded.SetHeader(LogHeaderWriter::Encode(log.data.header), st);
    for (const TrendRecordData &record : log.data.records) {
        st = 0;
        decoded.SetData(IntervalTrendWriter::EncodeRecord(record), st);
    }
    if (log.data.trailer) {
        st = 0;
        decoded.SetTrailer(IntervalTrendWriter::EncodeTrailer(*log.data.trailer), st);
    }
    // Any result other than Stored is a failure and gives -1.
    if (decoded.Update() != clsInterval::StoreResult::Stored) {
        error = QStringLiteral("the generated log was not stored");
        return -1;
    }
    // `recipe.serialNo` is either the one given or the generator's default, so find() looks under
    // the number the header carries.
    const int32_t seqNo = find(recipe.serialNo);
    if (seqNo < 0)
        error = QStringLiteral("the stored log is not found under the serial number %1").arg(recipe.serialNo);
    return seqNo;
}

int32_t LargestIntervalLog::find(const QString &serialNo)
{
    // The header's serial number field is 20 characters wide.
    Database db;
    db.open(DataFolder::databasePath());
    Recordset rs =
        db.openRecordset(QStringLiteral("Select SeqNo From Log_head Where Types = ? And SerialNo = ? "
                                        "And Dcount >= ? Order By SeqNo Desc Limit 1;"),
                         {int(LogDataType::IntervalTrend), serialNo.leftJustified(20, u' '), Samples});
    return rs.isEmpty() ? -1 : rs.field(0).toInt();
}
