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
    qputenv("QUARDO_HOME", folder.toLocal8Bit());
    const QString database = DataFolder::databasePath();
    QFile::remove(database);
    modMain::CreateNewDatabase(database);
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
    recipe.seed = 11;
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
    if (decoded.Update() != clsInterval::StoreResult::Stored) {
        error = QStringLiteral("the generated log was not stored");
        return -1;
    }
    // The log just stored is the interval trend with the most samples.
    Database db;
    db.open(database);
    Recordset longest = db.openRecordset(QStringLiteral("Select SeqNo From Log_head Where Types = ? "
                                                        "Order By Dcount Desc, SeqNo Desc Limit 1;"),
                                         {int(LogDataType::IntervalTrend)});
    if (longest.isEmpty()) {
        error = QStringLiteral("no stored interval trend");
        return -1;
    }
    return longest.field(0).toInt();
}
