/*
 * Tests InstrumentStore's two database paths. HistoryUpdate writes an instrument record as the one
 * cLatestHist row for its serial number, station and user. LoadDatabase fills a record from the
 * Log_Head row chosen by SeqNo. Each test gets a fresh database from the DatabaseHome fixture, and
 * helpers read cLatestHist or build Log_Head rows with chosen columns. The history tests cover
 * column mapping, key matching and numbering, rollback of a failed insert and refusal of a missing
 * or foreign file. The load tests cover Null defaults, clearing of earlier values, untouched
 * change flags and failures that leave the record as it was.
 */
#include "InstrumentStore.h"

#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseError.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "TableRow.h"
#include "DatabaseHome.h"
#include "Transaction.h"
#include "clsInstrument.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Gives an empty array when the file can't be opened. It is used to prove that a refused file
// keeps its exact bytes.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// latestRows orders by SeqNo, so the first row is the oldest key and moveLast reaches the newest.
class StoreTest : public DatabaseHome
{
protected:
    // The rows of cLatestHist, by key.
    Recordset latestRows() { return query(QStringLiteral("Select * From cLatestHist Order By SeqNo;")); }
};

// ---------------------------------------------------------------- latest calibration row

class HistoryUpdateTest : public StoreTest
{
protected:
    // Only the three identity fields are set; every other field keeps clsInstrument's defaults.
    static clsInstrument instrument(const QString &serial, const QString &station, const QString &user)
    {
        clsInstrument r;
        r.setSerialNo(serial);
        r.setStationID(station);
        r.setUserID(user);
        return r;
    }

    // Two fixed times several weeks apart let a test tell which download wrote a row.
    const QDateTime first = RunTime::makeDate(2016, 3, 7, 14, 5, 9);
    const QDateTime second = RunTime::makeDate(2016, 4, 1, 8, 0, 0);
};

TEST_F(HistoryUpdateTest, FirstDownloadWritesEverySevenChannelsFromTheRecord)
{
    // An empty station and an apostrophe in the user ID test padding and quoting of the stored
    // text.
    clsInstrument r = instrument(QStringLiteral("SN-1"), QString(), QStringLiteral("O'Neil"));
    r.setCalLimit(30);
    r.setGasName(0, QStringLiteral("CO"));
    r.setGasFullScale(0, 500.0f);
    r.setGasDesit(0, 0.1f);
    r.setGasPoint(0, 1);
    r.setGasUnit(0, QStringLiteral("ppm"));
    r.setRatio(0, 1.5f);
    r.setGasEnabled(0, clsInstrument::kTrue);
    r.setAutoCalib(0, 50.0f);
    r.setCalibDate(0, RunTime::makeDate(2016, 2, 29, 23, 59, 58));
    r.setCalibBefore(0, 48.5f);
    r.setCalibAfter(0, 50.0f);
    r.setIR_Hi_FullScale(0, 100.0f);
    r.setchangeDenst(0, 0.3f);
    r.setIR_Hi_Point(0, 2);
    r.setIR_Hi_Unit(0, QStringLiteral("vol%"));
    r.setGasName(6, QStringLiteral("NH3 'x'"));
    r.setGasEnabled(6, clsInstrument::kFalse);
    r.setCalibBefore(6, 12.25f);
    // The copy proves that HistoryUpdate leaves the record it is given unchanged.
    const clsInstrument before = r;

    QString error;
    ASSERT_TRUE(InstrumentStore::HistoryUpdate(dbPath(), r, first, &error)) << error.toStdString();
    EXPECT_TRUE(r == before);

    Recordset rs = latestRows();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("SeqNo")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("SerialNo")).toString().toStdString(), "SN-1");
    // An empty StationID is stored as 16 spaces.
    EXPECT_EQ(rs.field(QStringLiteral("StationID")).toString().toStdString(), std::string(16, ' '));
    EXPECT_EQ(rs.field(QStringLiteral("UserID")).toString().toStdString(), "O'Neil");
    EXPECT_EQ(rs.field(QStringLiteral("WriteDates")).toDateTime(), first);
    EXPECT_EQ(rs.field(QStringLiteral("CalLimit")).toInt(), 30);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Name")).toString().toStdString(), "CO");
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Full")).toDouble(), 500.0);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Desit")).toDouble(), 0.1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Point")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Unit")).toString().toStdString(), "ppm");
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Ratio")).toDouble(), 1.5);
    // kTrue is stored as -1 and kFalse as 0, as Gas7Enable shows below.
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Enable")).toInt(), -1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1AutoCal")).toDouble(), 50.0);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1CalDate")).toDateTime(), RunTime::makeDate(2016, 2, 29, 23, 59, 58));
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Before")).toDouble(), 48.5);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1_IRHiFs")).toDouble(), 100.0);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1_IRHiChg")).toDouble(), 0.3);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1_IRHiPnt")).toInt(), 2);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1_IRHiUnit")).toString().toStdString(), "vol%");
    // A channel not in use is written whole, with Enable False.
    EXPECT_EQ(rs.field(QStringLiteral("Gas7Name")).toString().toStdString(), "NH3 'x'");
    EXPECT_EQ(rs.field(QStringLiteral("Gas7Enable")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("Gas7Before")).toDouble(), 12.25);
    // Defaults of a new record: -101 values, the date value -101.
    EXPECT_EQ(rs.field(QStringLiteral("Gas3AutoCal")).toDouble(), -101.0);
    EXPECT_EQ(rs.field(QStringLiteral("Gas3CalDate")).toDateTime(), RunTime::makeDate(1899, 9, 20));
    EXPECT_EQ(rs.field(QStringLiteral("Gas3_IRHiPnt")).toInt(), -101);
}

TEST_F(HistoryUpdateTest, EachInstrumentStationAndUserKeepsOneRow)
{
    struct Download {
        const char *serial;
        const char *station;
        const char *user;
    };
    struct Case {
        const char *name;
        QList<Download> downloads;
        int rows;
    };
    // Each case runs two downloads and expects a row count. Blank and space-only IDs match each
    // other, and letter case is ignored. An apostrophe is matched literally, so U' and U'' are two
    // keys.
    const QList<Case> cases = {
        {"same instrument twice", {{"A1", "ST", "U"}, {"A1", "ST", "U"}}, 1},
        {"another station", {{"A1", "ST1", "U"}, {"A1", "ST2", "U"}}, 2},
        {"another user", {{"A1", "ST", "U1"}, {"A1", "ST", "U2"}}, 2},
        {"blank IDs found again", {{"A1", "", ""}, {"A1", "   ", " "}}, 1},
        {"blank serial number found again", {{"", "ST", "U"}, {" ", "ST", "U"}}, 1},
        {"apostrophes found again", {{"A'1", "S'T", "U''"}, {"A'1", "S'T", "U''"}}, 1},
        {"letter case ignored", {{"abc", "Stn", "usr"}, {"ABC", "STN", "USR"}}, 1},
        {"a single apostrophe is not two", {{"A1", "ST", "U'"}, {"A1", "ST", "U''"}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            Database db;
            db.open(dbPath());
            db.execute(QStringLiteral("Delete From cLatestHist;"));
        }
        // Each download is stamped one day later, so WriteDates shows which download the kept row
        // came from. After the loop `when` is one day past the last one, hence addDays(-1).
        QDateTime when = first;
        for (const Download &d : c.downloads) {
            const clsInstrument r = instrument(QString::fromLatin1(d.serial), QString::fromLatin1(d.station),
                                               QString::fromLatin1(d.user));
            ASSERT_TRUE(InstrumentStore::HistoryUpdate(dbPath(), r, when));
            when = when.addDays(1);
        }
        Recordset rs = latestRows();
        EXPECT_EQ(rs.recordCount(), c.rows);
        // The last download is stored exactly as its record holds its IDs.
        rs.moveLast();
        const Download &last = c.downloads.last();
        const clsInstrument r = instrument(QString::fromLatin1(last.serial), QString::fromLatin1(last.station),
                                           QString::fromLatin1(last.user));
        EXPECT_EQ(rs.field(QStringLiteral("SerialNo")).toString(), r.SerialNo());
        EXPECT_EQ(rs.field(QStringLiteral("StationID")).toString(), r.StationID());
        EXPECT_EQ(rs.field(QStringLiteral("UserID")).toString(), r.UserID());
        EXPECT_EQ(rs.field(QStringLiteral("WriteDates")).toDateTime(), when.addDays(-1));
    }
}

// A1 takes SeqNo 1 and B2 takes 2. A1's second download then replaces its row under key 3, the
// next key of the table, rather than reusing 1.
TEST_F(HistoryUpdateTest, ASecondDownloadTakesTheNextKeyOfTheTable)
{
    ASSERT_TRUE(InstrumentStore::HistoryUpdate(dbPath(), instrument(QStringLiteral("A1"), {}, {}), first));
    ASSERT_TRUE(InstrumentStore::HistoryUpdate(dbPath(), instrument(QStringLiteral("B2"), {}, {}), first));
    ASSERT_TRUE(InstrumentStore::HistoryUpdate(dbPath(), instrument(QStringLiteral("A1"), {}, {}), second));
    Recordset rs = query(QStringLiteral("Select SeqNo, WriteDates From cLatestHist Where SerialNo=?;"),
                         {QStringLiteral("A1")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("SeqNo")).toInt(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("WriteDates")).toDateTime(), second);
}

TEST_F(HistoryUpdateTest, AFailedInsertKeepsTheOldRowAndReportsFailure)
{
    clsInstrument r = instrument(QStringLiteral("A1"), QStringLiteral("ST"), QStringLiteral("U"));
    r.setGasName(0, QStringLiteral("OLD"));
    ASSERT_TRUE(InstrumentStore::HistoryUpdate(dbPath(), r, first));
    {
        // The engine refuses every further insert, after the delete has run.
        Database db;
        db.open(dbPath());
        // The trigger aborts every insert into cLatestHist, so the second update's delete runs but
        // its insert fails. The checks below show that the delete is undone with it and the old
        // row survives.
        db.execute(QStringLiteral("Create Trigger refuse Before Insert On cLatestHist "
                                  "Begin Select Raise(Abort, 'disk full'); End;"));
    }
    r.setGasName(0, QStringLiteral("NEW"));
    QString error;
    // The engine's abort message must reach the caller's error text.
    EXPECT_FALSE(InstrumentStore::HistoryUpdate(dbPath(), r, second, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("disk full"))) << error.toStdString();

    Recordset rs = latestRows();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Gas1Name")).toString().toStdString(), "OLD");
    EXPECT_EQ(rs.field(QStringLiteral("WriteDates")).toDateTime(), first);
}

TEST_F(HistoryUpdateTest, WithoutAUsableDatabaseNothingIsWritten)
{
    const clsInstrument r = instrument(QStringLiteral("A1"), {}, {});
    // With no file at all, HistoryUpdate fails, gives a reason and creates no database.
    QFile::remove(dbPath());
    QString error;
    EXPECT_FALSE(InstrumentStore::HistoryUpdate(dbPath(), r, first, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dbPath()));

    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A plain text file in place of the database must be refused with the not-a-database
        // message. Its SHA-256 hash before and after shows that it was not altered.
        f.write("SerialNo,UserID\nA1,U\n");
    }
    const QByteArray before = fileHash(dbPath());
    error.clear();
    EXPECT_FALSE(InstrumentStore::HistoryUpdate(dbPath(), r, first, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a QUARDO Logger database"))) << error.toStdString();
    EXPECT_EQ(fileHash(dbPath()), before);
}

// ---------------------------------------------------------------- record from a log head

class LoadDatabaseTest : public StoreTest
{
protected:
    // Stores a head row with these columns set; the others stay Null.
    void storeHead(int32_t seqNo, const QList<std::pair<const char *, QVariant>> &columns)
    {
        Database db;
        db.open(dbPath());
        TableRow row(QStringLiteral("Log_Head"));
        row.set(QStringLiteral("SeqNo"), seqNo);
        for (const auto &[name, value] : columns)
            row.set(QString::fromLatin1(name), value);
        // Inserted through a short-lived connection that ends with this scope.
        db.insert(row);
    }

    // A head row with gas 1 to 4 filled and gas 5 left Null.
    void storeFullHead(int32_t seqNo)
    {
        // The identity, interval and Types columns go in through storeHead, and each gas's columns
        // are then set by one Update.
        QList<std::pair<const char *, QVariant>> columns = {
            {"UserID", QStringLiteral("U'1")}, {"StationID", QStringLiteral("ST")},
            {"SerialNo", QStringLiteral("SN")}, {"Interval", 60}, {"Types", 1},
        };
        storeHead(seqNo, columns);
        Database db;
        db.open(dbPath());
        for (int gas = 1; gas <= 4; ++gas) {
            const QString g = QStringLiteral("Gas%1").arg(gas);
            // Gas N gets name GN, point N, full scale 100*N, enabled unless N is 2, and max and
            // min dates of May N at 10:00 and 9:00. For example, gas 3 stores full scale 300,
            // which loads into channel index 2.
            db.execute(QStringLiteral("Update Log_Head Set %1Name=?, %1Desit=?, %1Point=?, %1Unit=?, %1Full=?, "
                                      "%1Enable=?, %1Max=?, %1Min=?, %1Avr=?, %1MaxDate=?, %1MinDate=? "
                                      "Where SeqNo=?;")
                           .arg(g),
                       {QStringLiteral("G%1").arg(gas), 0.5f, gas, QStringLiteral("ppm"), 100.0f * gas, gas != 2,
                        25.5f, 0.0f, 12.25f, RunTime::makeDate(2016, 5, gas, 10), RunTime::makeDate(2016, 5, gas, 9),
                        seqNo});
        }
    }
};

TEST_F(LoadDatabaseTest, ColumnsGoIntoTheRecordAndNullGivesTheDefaults)
{
    storeFullHead(7);
    clsInstrument r;
    // Key 7 selects the row; Log_Head gas k loads into channel k-1.
    ASSERT_TRUE(InstrumentStore::LoadDatabase(dbPath(), r, 7));
    EXPECT_EQ(r.UserID().toStdString(), "U'1");
    EXPECT_EQ(r.StationID().toStdString(), "ST");
    EXPECT_EQ(r.SerialNo().toStdString(), "SN");
    EXPECT_EQ(r.Intervals(), 60);
    EXPECT_EQ(r.GasName(0).toStdString(), "G1");
    EXPECT_EQ(r.GasDesit(0), 0.5f);
    EXPECT_EQ(r.GasPoint(3), 4);
    EXPECT_EQ(r.GasUnit(3).toStdString(), "ppm");
    EXPECT_EQ(r.GasFullScale(2), 300.0f);
    EXPECT_EQ(r.GasEnabled(0), clsInstrument::kTrue);
    EXPECT_EQ(r.GasEnabled(1), clsInstrument::kFalse);
    EXPECT_EQ(r.LogMax(0), 25.5f);
    EXPECT_EQ(r.LogMin(0), 0.0f);
    EXPECT_EQ(r.LogAvr(0), 12.25f);
    EXPECT_EQ(r.LogMaxDate(3), RunTime::makeDate(2016, 5, 4, 10));
    EXPECT_EQ(r.LogMinDate(3), RunTime::makeDate(2016, 5, 4, 9));
    // Gas 5 is Null: channel 4 gets the fixed defaults.
    EXPECT_EQ(r.GasName(4).toStdString(), " ");
    EXPECT_EQ(r.GasUnit(4).toStdString(), " ");
    EXPECT_EQ(r.GasDesit(4), 0.0f);
    EXPECT_EQ(r.GasPoint(4), 0);
    EXPECT_EQ(r.GasFullScale(4), 0.0f);
    EXPECT_EQ(r.GasEnabled(4), clsInstrument::kTrue);
    // Null numbers load as -101 and Null dates as a fixed 1899 date rather than zero.
    EXPECT_EQ(r.LogMax(4), -101.0f);
    EXPECT_EQ(r.LogMin(4), -101.0f);
    EXPECT_EQ(r.LogAvr(4), -101.0f);
    EXPECT_EQ(r.LogMaxDate(4), RunTime::makeDate(1899, 9, 20));
    EXPECT_EQ(r.LogMinDate(4), RunTime::makeDate(1899, 9, 20));
}

TEST_F(LoadDatabaseTest, NullIDsBecomeBlanksOfTheirWidth)
{
    storeHead(1, {{"Types", 2}});
    clsInstrument r;
    ASSERT_TRUE(InstrumentStore::LoadDatabase(dbPath(), r, 1));
    // Null IDs load as spaces of their width: 16 for UserID and StationID, 20 for SerialNo. A Null
    // Interval loads as 0.
    EXPECT_EQ(r.UserID().toStdString(), std::string(16, ' '));
    EXPECT_EQ(r.StationID().toStdString(), std::string(16, ' '));
    EXPECT_EQ(r.SerialNo().toStdString(), std::string(20, ' '));
    EXPECT_EQ(r.Intervals(), 0);
}

TEST_F(LoadDatabaseTest, NothingOfAnEarlierRecordRemainsAndNoFlagIsRaised)
{
    storeFullHead(1);
    storeHead(2, {{"SerialNo", QStringLiteral("OTHER")}, {"Gas1Name", QStringLiteral("O2")}});
    clsInstrument r;
    // These fields have no Log_Head column, so their reset to fresh values shows that a load
    // restarts from a default record. They are not just left alone.
    r.setGasName(5, QStringLiteral("from before"));
    r.setAlarm(0, 35.0f);
    r.setCalLimit(7);
    ASSERT_TRUE(InstrumentStore::LoadDatabase(dbPath(), r, 1));
    // Loading row 1 and then row 2 checks that "G2" from the first load does not survive in
    // channel 1.
    ASSERT_TRUE(InstrumentStore::LoadDatabase(dbPath(), r, 2));

    EXPECT_EQ(r.SerialNo().toStdString(), "OTHER");
    EXPECT_EQ(r.GasName(0).toStdString(), "O2");
    EXPECT_EQ(r.GasName(1).toStdString(), " "); // not the first log's G2
    EXPECT_EQ(r.LogMax(1), -101.0f);
    const clsInstrument fresh;
    EXPECT_EQ(r.GasName(5), fresh.GasName(5));
    EXPECT_EQ(r.Alarm(0), fresh.Alarm(0));
    EXPECT_EQ(r.CalLimit(), fresh.CalLimit());
    // Nothing is marked for upload.
    EXPECT_EQ(r.Change_SerialNo(), clsInstrument::kFalse);
    EXPECT_EQ(r.Change_UserID(), clsInstrument::kFalse);
    EXPECT_EQ(r.Change_StationID(), clsInstrument::kFalse);
    EXPECT_EQ(r.Change_Interval(), clsInstrument::kFalse);
    EXPECT_EQ(r.Change_CalLimit(), clsInstrument::kFalse);
    EXPECT_EQ(r.Change_SubBoard(), clsInstrument::kFalse);
    for (int16_t ch = 0; ch < 5; ++ch) {
        EXPECT_EQ(r.Change_GasName(ch), clsInstrument::kFalse);
        EXPECT_EQ(r.Change_GasEnable(ch), clsInstrument::kFalse);
    }
}

TEST_F(LoadDatabaseTest, NoRowNoFileOrABadValueLeaveTheRecordUnchanged)
{
    storeFullHead(1);
    // Interval 40000 does not fit, and "lots" is no number for Gas2Full; each load is expected to
    // throw a BadValue DatabaseError.
    storeHead(2, {{"SerialNo", QStringLiteral("BIG")}, {"Interval", 40000}});
    storeHead(3, {{"SerialNo", QStringLiteral("TEXT")}, {"Gas2Full", QStringLiteral("lots")}});
    clsInstrument r;
    r.setSerialNo(QStringLiteral("KEEP"));
    r.setGasName(5, QStringLiteral("KEEP"));
    const clsInstrument before = r;

    // A key with no row returns false and leaves the record as it was.
    EXPECT_FALSE(InstrumentStore::LoadDatabase(dbPath(), r, 99));
    EXPECT_TRUE(r == before);
    for (int32_t key : {2, 3}) {
        SCOPED_TRACE(key);
        // A bad value throws rather than returning false, and the record must still equal its copy
        // afterwards.
        try {
            InstrumentStore::LoadDatabase(dbPath(), r, key);
            ADD_FAILURE() << "a value that does not fit was loaded";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::BadValue);
        }
        EXPECT_TRUE(r == before);
    }
    // A missing file also returns false with the record unchanged.
    QFile::remove(dbPath());
    EXPECT_FALSE(InstrumentStore::LoadDatabase(dbPath(), r, 1));
    EXPECT_TRUE(r == before);
}

} // namespace

// The latest calibration row goes to the database given, and a load reads the database
// given: the data folder's database beside it is neither written nor read.
TEST_F(HistoryUpdateTest, WritesAndReadsTheGivenDatabaseOnly)
{
    // A second database beside the fixture's, created with the full schema.
    const QString given = file(QStringLiteral("given.mdb"));
    modMain::CreateNewDatabase(given);
    ASSERT_TRUE(InstrumentStore::HistoryUpdate(given, instrument(QStringLiteral("A1"), {}, {}), first));
    // The fixture's own database stays empty after the write to the given file.
    EXPECT_EQ(rowCount(QStringLiteral("cLatestHist")), 0);
    Database db;
    db.open(given);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From cLatestHist;")).field(0).toInt(), 1);
    // This head row exists only in the given file.
    db.execute(QStringLiteral("Insert Into Log_head (SeqNo, Types, SerialNo) Values (5, 1, 'GIVEN');"));
    db.close();

    clsInstrument loaded;
    // Key 5 is absent from the fixture's database, so this load must fail.
    EXPECT_FALSE(InstrumentStore::LoadDatabase(dbPath(), loaded, 5));
    ASSERT_TRUE(InstrumentStore::LoadDatabase(given, loaded, 5));
    // Compared after trimming so that padding of the stored ID does not matter.
    EXPECT_EQ(loaded.SerialNo().trimmed(), QStringLiteral("GIVEN"));
}
