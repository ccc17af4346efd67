// Stores and reloads go to the database their caller gives. The data folder holds a database
// of its own (the fixture's), which stays empty: an import, the records' store and reload and
// the stored-log queries given the other database read and write only that one.

#include "DatabaseCreation.h"
#include "DatabaseHome.h"
#include "ImageImport.h"
#include "ImagePresets.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "clsAlarm.h"
#include "clsHistory.h"
#include "clsInstrument.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

class GivenDatabase : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        QDir().mkpath(file(QStringLiteral("other")));
        modMain::CreateNewDatabase(given);
    }

    // The key of a head row of the kind in the database at the path; 0 without one.
    static int32_t keyOf(const QString &database, int16_t kind)
    {
        Database db;
        db.open(database);
        Recordset rs = db.openRecordset(QStringLiteral("Select Min(SeqNo) From Log_head Where Types = ?;"), {kind});
        return rs.isEmpty() ? 0 : rs.field(0).toInt();
    }
    static int headRows(const QString &database)
    {
        Database db;
        db.open(database);
        return db.openRecordset(QStringLiteral("Select Count(*) From Log_head;")).field(0).toInt();
    }

    const QString given = file(QStringLiteral("other/QUARDO.mdb"));
};

} // namespace

TEST_F(GivenDatabase, AnImportAndTheReloadsUseTheGivenDatabaseOnly)
{
    const QString image = file(QStringLiteral("QUARDO.DAT"));
    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    ASSERT_TRUE(ImagePresets::Build(options).save(image));
    clsInstrument instrument;
    instrument.setSerialNo(options.serialNo);
    for (const ImageImport::Result &r : ImageImport(instrument, given).Run(image))
        EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
    EXPECT_EQ(headRows(dbPath()), 0) << "the data folder's database was written";
    for (int16_t kind : {LogDataType::IntervalTrend, LogDataType::AlarmTrend, LogDataType::CalibrationHistory,
                         LogDataType::AlarmEvents, LogDataType::TroubleEvents, LogDataType::PowerEvents})
        EXPECT_GT(keyOf(given, kind), 0) << "kind " << kind;

    // Each record reloads from the database it was made with.
    const auto reloads = [](auto &&record, int32_t key) {
        record.setSeqNo(key);
        return record.ReLoad();
    };
    const int32_t interval = keyOf(given, LogDataType::IntervalTrend);
    const int32_t alarm = keyOf(given, LogDataType::AlarmTrend);
    const int32_t history = keyOf(given, LogDataType::CalibrationHistory);
    const int32_t power = keyOf(given, LogDataType::PowerEvents);
    // An interval trend without a head row reloads as an empty log rather than failing.
    clsInterval fromGiven(given);
    EXPECT_TRUE(reloads(fromGiven, interval));
    EXPECT_GT(fromGiven.DataCount(), 0);
    clsInterval fromOther(dbPath());
    reloads(fromOther, interval);
    EXPECT_EQ(fromOther.DataCount(), 0);
    EXPECT_EQ(fromOther.EventCount(), 0);
    EXPECT_TRUE(reloads(clsAlarm(given), alarm));
    EXPECT_FALSE(reloads(clsAlarm(dbPath()), alarm));
    EXPECT_TRUE(reloads(clsHistory(given), history));
    EXPECT_FALSE(reloads(clsHistory(dbPath()), history));
    EXPECT_TRUE(reloads(clsPowerEvent(given), power));
    EXPECT_FALSE(reloads(clsPowerEvent(dbPath()), power));
    // A record made without a database finds none.
    EXPECT_FALSE(reloads(clsInterval(), interval));

    // The queries read their own database.
    EXPECT_FALSE(StoredLogQuery(given).logByKey(interval).isEmpty());
    EXPECT_TRUE(StoredLogQuery(dbPath()).logByKey(interval).isEmpty());
    EXPECT_EQ(headRows(dbPath()), 0);
}

// A record stores into the database it was made with, and ClearDatas keeps it.
TEST_F(GivenDatabase, ARecordStoresIntoItsDatabaseAfterClearDatasToo)
{
    clsInstrument instrument;
    instrument.setSerialNo(QStringLiteral("QD-0042"));
    clsPowerEvent record(given);
    record.ClearDatas();
    EXPECT_EQ(record.DbPath(), given);
    record.setInstrument(&instrument);
    record.setLogCnt(0, 7);
    record.setDates(0, RunTime::makeDate(2026, 5, 14, 8, 0, 0));
    record.setFlags(0, true);
    record.setDataCount(1);
    EXPECT_EQ(record.Update(), 1);
    EXPECT_EQ(headRows(given), 1);
    EXPECT_EQ(headRows(dbPath()), 0);
}
