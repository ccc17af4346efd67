/*
 * Writes fixture logs for a single instrument identity into the program's database, each store
 * function returning the key (SeqNo) of the head row it made so a shot can open that log. Trend
 * heads go through storeTrendHead, one insert whose gas columns are fixed literals, while the
 * alarm trend, calibration history, event and power logs go through the program's own record
 * classes and savers. The public store functions take a database path, but storeTrendHead writes
 * through a connection its caller has opened inside a transaction. Where a kind has values, they
 * go into a trend value file found by the folder and name stored in its head, so the two must
 * agree.
 */
#include "ShotLogs.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "EventLogStore.h"
#include "LogDataType.h"
#include "LogHeadRow.h"
#include "LogHeadSource.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "Transaction.h"
#include "TrendDatFile.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInstrument.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ShotLogs {

namespace {

// Shared by storeIntervalTrend and storeIntervalTrendCutShort, so the cut-short variant truncates
// the very value file the first one wrote.
const QString IntervalTrendName = QStringLiteral("iv05140830_A1234");
const QString IntervalTrendFolder = QStringLiteral("05/26");

// The one identity every log here carries; storedHeadKey looks head rows up by these same three
// values, so a change here changes both what is written and what is found.
const QString SerialNo = QStringLiteral("A1234");
const QString StationId = QStringLiteral("Bay 3");
const QString UserId = QStringLiteral("Inspector");

// Builds an enabled slot from a cleared one: a decimal point of 0 gives a step (Desit) of 1 and
// any other point a step of 0.1, so gas("OXY", 25, 1, ...) steps by 0.1; fields not set here keep
// what Reset leaves.
GasSlot gas(const char *name, float full, int16_t point, const char *unit, float warning, float alarm)
{
    GasSlot s;
    s.Reset();
    s.Name = QString::fromLatin1(name);
    s.Full = full;
    s.Desit = point == 0 ? 1.0f : 0.1f;
    s.Point = point;
    s.Unit = QString::fromLatin1(unit);
    s.Enable = true;
    s.Warning = warning;
    s.Alarm = alarm;
    s.Stel = s.Twa = -121;
    return s;
}

// The instrument's identity and its four gases in the record's head fields and slots 0 to 5
// (slots 4 and 5 unused, without a name).
void describe(LogHeadFields &log, const QString &name, const QString &folder, const QDateTime &date)
{
    // Readings of the combustible channel are in ppm of its Ratio, its alarm points in %LEL.
    GasSlot cat = gas("CH4", 100, 0, "%LEL", 10, 25);
    // With a Ratio of 50000 ppm for 100 %LEL, the 10 %LEL warning above matches a stored reading
    // of 5000 ppm.
    cat.Ratio = 50000;
    log.slot(0) = cat;
    log.slot(1) = gas("OXY", 25, 1, "vol%", 19.5f, 18);
    log.slot(2) = gas("H2S", 30, 1, "ppm", 5, 10);
    log.slot(3) = gas("CO", 500, 0, "ppm", 25, 50);
    // Clearing slots 4 and 5 leaves no name or settings in them from an earlier use of the record.
    for (int g = 4; g < 6; ++g)
        log.slot(g).Reset();
    // These head fields identify the log; storedHeadKey later depends on the user, station and
    // serial number set here.
    log.setGasBaseInfo(LogHeadSource::IndexNames, name);
    log.setGasBaseInfo(LogHeadSource::IndexDates, date);
    log.setGasBaseInfo(LogHeadSource::IndexUserID, UserId);
    log.setGasBaseInfo(LogHeadSource::IndexStationID, StationId);
    log.setGasBaseInfo(LogHeadSource::IndexSerialNo, SerialNo);
    log.setGasBaseInfo(LogHeadSource::IndexFolderID, folder);
}

// An event log's rows under the head row of its kind, made for the record's identity.
int32_t storeEvents(const QString &database, const LogHeadFields &record, const std::vector<EventEntry> &events,
                    const EventLogStore::Kind &kind)
{
    // The saver writes the head row and the event rows, and its head SeqNo is passed straight
    // back.
    return EventLogStore::Save(record, events, 0, 0, database, kind).headSeqNo;
}

// The key of the head row that a record of the instrument stored for a log of this kind; 0
// when there is none.
int32_t storedHeadKey(Database &db, int16_t types)
{
    // Matches on the kind and the fixed identity only; with no match, 0 tells the caller no log
    // was found.
    const auto stored = LogHeadRow::Find(db, types, UserId, StationId, SerialNo, std::nullopt);
    return stored ? stored->seqNo : 0;
}

// Every fixture date falls in one fixed month at whole minutes with zero seconds, so shots stay
// the same from run to run.
QDateTime at(int day, int hour, int minute)
{
    return RunTime::makeDate(2026, 5, day, hour, minute, 0);
}

} // namespace

int32_t storeTrendHead(Database &db, const TrendHead &head)
{
    // The SeqNo comes from the database's next key for the head table and is also what the
    // function returns.
    const int32_t key = db.nextKey(DatabaseSchema::LogHead);
    // The date of sample n, counted from 0.
    const auto sample = [&head](int32_t n) { return head.start.addSecs(qint64(head.interval) * n); };
    // Last is samples - 1 intervals after the start. The 18 placeholders below are bound in column
    // order: identity and timing first (station and user from the constants, not from head), then
    // each gas's max and min dates at fractions of the run; with 60 samples these are samples 34,
    // 0, 0, 30, 40 and 12.
    const QDateTime last = sample(head.samples - 1);
    // The combustible channel's readings are in ppm of its Ratio (50000 ppm is 100 %LEL), its
    // alarm points in %LEL.
    db.execute(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, "
                              "Dates, Last, Sampling, Interval, Dcount, LunchBreak, "
                              "Gas1Name, Gas1Unit, Gas1Full, Gas1Point, Gas1Desit, Gas1Ratio, Gas1Enable, "
                              "Gas1Avr, Gas1Max, Gas1Min, Gas1MaxDate, Gas1MinDate, Gas1Warning, Gas1Alarm, "
                              "Gas2Name, Gas2Unit, Gas2Full, Gas2Point, Gas2Desit, Gas2Enable, "
                              "Gas2Avr, Gas2Max, Gas2Min, Gas2MaxDate, Gas2MinDate, Gas2Warning, Gas2Alarm, "
                              "Gas3Name, Gas3Unit, Gas3Full, Gas3Point, Gas3Desit, Gas3Enable, "
                              "Gas3Avr, Gas3Max, Gas3Min, Gas3MaxDate, Gas3MinDate, Gas3Warning, Gas3Alarm, "
                              "Gas4Enable, Gas5Enable, Gas6Enable, LEL_lo, LEL_hi, ppm_lo, ppm_hi, vol_lo, vol_hi) "
                              "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                              "'CH4', '%LEL', 100, 0, 1, 50000, -1, 4000, 9500, 1000, ?, ?, 10, 50, "
                              "'OXY', 'vol%', 25, 1, 0.1, -1, 20.7, 20.9, 19.6, ?, ?, 19.5, 18, "
                              "'H2S', 'ppm', 100, 1, 0.1, -1, 3.2, 7.5, 0.1, ?, ?, 5, 10, "
                              "0, 0, 0, 10, 50, 5000, 25000, 25, 125);"),
               {key, head.types, head.name, head.serialNo, StationId, UserId, head.folder, head.start, last,
                head.sampling, head.interval, head.samples, sample(head.samples * 4 / 7), sample(0), sample(0),
                sample(head.samples / 2), sample(head.samples * 2 / 3), sample(head.samples / 5)});
    // The caller commits the transaction around this insert.
    return key;
}

int32_t storeIntervalTrend(const QString &database)
{
    const QString name = IntervalTrendName;
    const QString folder = IntervalTrendFolder;
    const QDateTime start = at(14, 8, 30);
    const int samples = 60;
    int32_t key = 0;
    {
        Database db;
        db.open(database);
        Transaction transaction(db);
        key = storeTrendHead(db, {LogDataType::IntervalTrend, name, SerialNo, folder, start, 60, samples, 0});
        transaction.commit();
    }
    // The folder must exist before the value file can be opened for writing.
    TrendDatFile::MakeFolders(folder);
    TrendDatFile values;
    // If the file cannot be opened, the head row stays stored and its key is still returned, with
    // no values behind it.
    if (values.open(TrendDatFile::FilePath(folder, name), TrendDatFile::Mode::ReadWrite)) {
        for (int r = 1; r <= samples; ++r) {
            const QDateTime when = start.addSecs(60 * (r - 1));
            // Level in %LEL: 4 up to sample 19, rising by 1 a sample to 18 at sample 34, then from
            // 19 at sample 35 falling 0.8 a sample; from sample 57 it is under 2 and is held at 2
            // below, so sample 35 stores 9500 ppm and sample 60 stores 1000 ppm.
            const float cat = r < 20 ? 4.0f : r < 35 ? 4.0f + float(r - 20) : 19.0f - 0.8f * float(r - 35);
            // Oxygen dips to 19.6 for samples 25 to 45 and reads 20.9 otherwise.
            const float oxy = r < 25 || r > 45 ? 20.9f : 19.6f;
            // H2S climbs by 0.1 a sample in cycles of 12 on a base of 0.5, raised to 4.0 after
            // sample 30; sample 31 gives 0.7 + 4.0 = 4.7.
            const float h2s = 0.1f * float(r % 12) + (r > 30 ? 4.0f : 0.5f);
            // The combustible channel is stored in ppm of its Ratio (50000 ppm is 100 %LEL).
            const float readings[] = {500.0f * std::max(cat, 2.0f), oxy, h2s, -101, -101, -101};
            // Row and gas numbers both count from 1, and the last three channels are written as
            // -101 like the others.
            for (int16_t g = 1; g <= 6; ++g)
                values.PutTrendValue(r, g, readings[g - 1], when);
        }
        values.close();
    }
    return key;
}

int32_t storeIntervalTrendCutShort(const QString &database)
{
    const int32_t key = storeIntervalTrend(database);
    // Keeps only the first 40 * 32 + 4 = 1284 bytes of the value file while the head still
    // declares 60 samples, so the view meets a file shorter than its count.
    QFile(TrendDatFile::FilePath(IntervalTrendFolder, IntervalTrendName)).resize(40 * 32 + 4);
    return key;
}

int32_t storeBarHoleTrend(const QString &database)
{
    Database db;
    db.open(database);
    Transaction transaction(db);
    // Only a head row is stored here, 12 samples with sampling 1, and no value file is written.
    const int32_t key = storeTrendHead(
        db, {LogDataType::BarHoleTrend, QStringLiteral("bh05150910_A1234"), SerialNo, QStringLiteral("05/26"),
             at(15, 9, 10), 60, 12, 1});
    transaction.commit();
    return key;
}

int32_t storeAlarmTrend(const QString &database)
{
    clsAlarm log;
    const QString name = QStringLiteral("al05141042_A1234");
    const QString folder = QStringLiteral("05/26");
    const QDateTime alarm = at(14, 10, 42);
    describe(log, name, folder, alarm);
    log.setGasBaseInfo(LogHeadSource::IndexInterval, 5);
    log.setGasBaseInfo(LogHeadSource::IndexSampling, 0);
    // SampleCount is both the head's Dcount and the number of rows written below.
    const int samples = clsAlarm::SampleCount;
    log.setGasBaseInfo(LogHeadSource::IndexDcount, samples);
    int32_t key = 0;
    {
        Database db;
        db.open(database);
        Transaction transaction(db);
        // The head row is built from the record by LogHeadRow for this kind, the same way the
        // program builds it.
        TableRow row = LogHeadRow::Build(log, LogDataType::AlarmTrend, 0);
        key = LogHeadRow::Insert(db, row);
        transaction.commit();
    }
    TrendDatFile::MakeFolders(folder);
    TrendDatFile values;
    // If the file cannot be opened, the key of the stored head is still returned.
    if (!values.open(TrendDatFile::FilePath(folder, name), TrendDatFile::Mode::ReadWrite))
        return key;
    for (int i = 0; i < samples; ++i) {
        // The release: up to sample 360, then a slower fall.
        const double x = i <= 360 ? double(i - 200) / 160 : double(360 - i) / 300 + 1;
        const double release = i < 200 ? 0 : std::max(0.0, x);
        // At the peak (release 1) the readings are about 13400 ppm combustible, 18.5 vol% oxygen,
        // 6.2 ppm H2S and 43 ppm CO, with sine ripples on the first and third; oxygen and H2S are
        // rounded to one decimal.
        const float readings[] = {
            float(std::round(400 + release * 13000 + 150 * std::sin(i / 9.0))),
            float(std::round((20.9 - release * 2.4) * 10) / 10),
            float(std::round((0.2 + release * 6 + 0.3 * std::sin(i / 23.0)) * 10) / 10),
            float(std::round(3 + release * 40)),
            TrendDatFile::NoValue,
            TrendDatFile::NoValue,
        };
        // Samples are 5 seconds apart and sample 360 lands on the alarm moment, so sample 0 lies
        // 1800 seconds earlier.
        const QDateTime when = alarm.addSecs(5 * (i - 360));
        // Row numbers in the file start at 1, hence i + 1.
        for (int16_t g = 0; g < 6; ++g)
            values.PutTrendValue(i + 1, int16_t(g + 1), readings[g], when);
    }
    values.close();
    return key;
}

int32_t storeCalibrationHistory(const QString &database)
{
    // clsHistory writes its head and rows itself when HistoryUpdate runs, and no key comes back
    // from that call, so the key is looked up afterwards.
    clsHistory history(database);
    describe(history, clsHistory::HeadName, clsHistory::HeadFolder, at(20, 9, 0));
    struct Calibration
    {
        QDateTime date;
        // Before and after per gas; the combustible in ppm of its ratio.
        float readings[4][2];
    };
    // Three calibrations on days 2, 11 and 20, each with before and after readings for the four
    // gases in slot order.
    const Calibration calibrations[] = {
        {at(2, 8, 15), {{23500, 25000}, {20.6f, 20.9f}, {22.5f, 25.0f}, {47, 50}}},
        {at(11, 14, 40), {{26000, 25000}, {21.2f, 20.9f}, {24.1f, 25.0f}, {52, 50}}},
        {at(20, 9, 5), {{24500, 25000}, {20.8f, 20.9f}, {-131, 25.0f}, {49, 50}}},
    };
    // One title per gas, indexed like the readings above.
    const char *titles[] = {"CH4(100%LEL)", "OXY(25.0vol%)", "H2S(30.0ppm)", "CO(500ppm)"};
    for (const Calibration &c : calibrations)
        for (int16_t g = 0; g < 4; ++g)
            history.AddHistory(g, c.date, c.readings[g][0], c.readings[g][1], QString::fromLatin1(titles[g]));
    // Everything added above is stored by this call, so the key lookup must come after it.
    history.HistoryUpdate(at(20, 12, 0));
    Database db;
    db.open(database);
    // Returns 0 if no matching head row is found.
    return storedHeadKey(db, LogDataType::CalibrationHistory);
}

int32_t storeAlarmEvents(const QString &database)
{
    clsAlarmEvent record;
    describe(record, QStringLiteral("Alarm Event"), QStringLiteral("-----"), at(14, 10, 40));
    // Nine entries in time order, eight of them around the alarm on day 14 and the last on day 18.
    const std::vector<EventEntry> events = {
        {0, at(14, 10, 40), -103}, {0, at(14, 10, 42), -104}, {1, at(14, 10, 42), -103},
        {3, at(14, 10, 43), -103}, {0, at(14, 10, 55), -194}, {0, at(14, 11, 2), -193},
        {1, at(14, 11, 4), -193},  {3, at(14, 11, 6), -193},  {2, at(18, 15, 30), -105},
    };
    return storeEvents(database, record, events, EventLogStore::AlarmEvents());
}

int32_t storeTroubleEvents(const QString &database)
{
    clsTroubleEvent record;
    describe(record, QStringLiteral("Trouble Event"), QStringLiteral("-----"), at(3, 7, 50));
    constexpr int16_t Body = 15;
    // Six entries in time order from day 3 to day 20, two of them under Body.
    const std::vector<EventEntry> events = {
        {Body, at(3, 7, 50), -150}, {2, at(6, 9, 12), -132},   {0, at(11, 14, 35), -131},
        {1, at(11, 14, 36), -130},  {Body, at(19, 16, 5), -152}, {0, at(20, 9, 5), -158},
    };
    return storeEvents(database, record, events, EventLogStore::TroubleEvents());
}

int32_t storePowerEvents(const QString &database)
{
    // The power event record takes its identity from this instrument through a pointer, so the
    // instrument must still exist when Update runs below.
    clsInstrument instrument;
    instrument.setSerialNo(SerialNo);
    instrument.setStationID(StationId);
    instrument.setUserID(UserId);
    clsPowerEvent log(database);
    log.setInstrument(&instrument);
    const QDateTime switches[] = {at(12, 7, 55), at(12, 16, 30), at(13, 8, 2), at(13, 17, 10),
                                  at(14, 7, 48), at(14, 12, 5),  at(14, 12, 40), at(14, 17, 22)};
    int32_t n = 0;
    for (const QDateTime &when : switches) {
        // Counters start at 101 and the flag is true at even positions, so the eight switches
        // alternate starting with true.
        log.setLogCnt(n, 101 + n);
        log.setDates(n, when);
        log.setFlags(n, n % 2 == 0);
        ++n;
    }
    // Set after the loop to the 8 entries filled.
    log.setDataCount(n);
    log.Update();
    // The head row is dated when it is stored: the shots show a fixed moment instead. (It is
    // filed under the identity padded as log headers carry it, the only power event log here.)
    Database db;
    db.open(database);
    // Update gives no key back, so the newest head row of the power event kind is taken as the one
    // just stored.
    Recordset head = db.openRecordset(QStringLiteral("Select Max(SeqNo) From Log_head Where Types = ?;"),
                                      {int(LogDataType::PowerEvents)});
    const int32_t key = head.isEmpty() ? 0 : head.field(0).toInt();
    // With no head found, 0 is returned and nothing is redated.
    if (key == 0)
        return 0;
    // Overwrites the stored date with a fixed moment so the shot is the same on every run.
    db.execute(QStringLiteral("Update Log_head Set Dates = ? Where SeqNo = ?;"), {at(14, 17, 30), key});
    return key;
}

} // namespace ShotLogs
