// The rules every kind of stored log keeps, whatever its record: a log stored twice adds
// nothing, identifiers with apostrophes are stored and found again, two identities of one
// instrument give two head rows, a failure after the head row leaves nothing of the log,
// and a head row of Null columns reloads as the defaults. One typed suite runs them over a
// small adapter per kind, which decodes a log of a given identity as the area walk does
// and stores it as the import does.
#include "AlarmTestSupport.h"

#include "EventAreaWriter.h"
#include "HistoryAreaWriter.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogDataType.h"
#include "LogHeaderWriter.h"
#include "PowerEventWriter.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInstrument.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <exception>
#include <string>

namespace {

using SharedValues::Blank16;
using SharedValues::Blank20;
const QDateTime LogDate = RunTime::makeDate(2021, 3, 17, 11, 45, 0);
constexpr int ReloadedSeqNo = 5;

// Who the instrument says it is: what tells one head row of a kind from another.
struct Identity {
    QString user;
    QString station;
    QString serial;
};

const Identity Plain{QStringLiteral("USER01"), QStringLiteral("STATION-A"), QStringLiteral("QD-0001")};
const Identity OtherStation{QStringLiteral("USER01"), QStringLiteral("STATION-B"), QStringLiteral("QD-0001")};
const Identity OtherInstrument{QStringLiteral("USER01"), QStringLiteral("STATION-B"), QStringLiteral("QD-0002")};
const Identity Apostrophes{QStringLiteral("D'ARCY"), QStringLiteral("ST'A"), QStringLiteral("O'NEIL-7")};

// The defaults of a head row of Nulls that every kind reading the head's name and gas slots
// shows (the calibration history reads its gases from its rows).
void expectNameAndSlotDefaults(const LogHeadFields &r)
{
    EXPECT_EQ(r.GasBaseInfo(0).toString(), QStringLiteral("Name None"));
    EXPECT_TRUE(r.GasListInfo(2, 10).toBool());
    EXPECT_EQ(r.GasListInfo(2, 8).toDateTime(), RunTime::makeDate(1899, 9, 20));
    EXPECT_EQ(r.GasListInfo(2, 3).toInt(), -101);
}

LogHeaderData headerOf(const Identity &id, LogHeaderData h)
{
    h.userId = id.user;
    h.stationId = id.station;
    h.serialNo = id.serial;
    return h;
}

// An event block's header (CH4 %LEL in slot 0, CO ppm in slot 2) decoded the way the area
// walk does: the header, two bytes passed over, the events.
void decodeEventBlock(EventLogRecord &record, const Identity &id, const QList<EventRecordData> &events)
{
    LogHeaderData h;
    h.interval = 60;
    h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1, 10, 20),
               LogHeaderWriter::Gas(2, QStringLiteral("CO"), 500, 0, 2, 25, 50)};
    h.dumpDate = LogHeaderWriter::DateBytes(LogDate);
    EventBlockData data;
    data.header = headerOf(id, h);
    data.events = events;
    const QByteArray block = EventAreaWriter::EncodeBlock(data);
    int32_t pos = 0;
    ASSERT_TRUE(record.SetHeader(block, pos));
    pos += 2;
    while (pos < 256 && static_cast<quint8>(block.at(pos)) != 0xFF && record.SetData(block, pos)) {
    }
}

// ---- one adapter per kind --------------------------------------------------------------------
//
// Each names the kind's Log_head Types value (Type), whether the identifiers are stored
// padded to their width with blanks as the log's header holds them (Padded), the table its
// rows go to (RowTable),
// whether a log keeps its values in a value file (ValueFile), the statement part of a
// trigger that fails the store once the head row is in (FailAfterHead), and:
//   other()                an identity whose log of the same moment is another log;
//   store(instrument, id)  decodes one log of that identity and stores it; answers the rows
//                          the log holds, which a first store puts into RowTable;
//   NullHead()             the columns besides SeqNo and Types a head row of the reload test
//                          carries (the rest Null);
//   beforeReload(record)   marks fields the reload must overwrite;
//   expectReloaded(record, before) the kind's own defaults and stored values after that
//                          reload, which started at `before`.

struct IntervalTrendKind {
    using Record = clsInterval;
    static constexpr const char *Name = "IntervalTrend";
    static constexpr bool Padded = true;
    static constexpr int Type = LogDataType::IntervalTrend;
    static constexpr const char *RowTable = "Interval_Event";
    static constexpr bool ValueFile = true;
    static constexpr const char *FailAfterHead = "Before Insert On Interval_Event";
    // A trend log is named after its moment and serial number: one of the same moment
    // from another station is the same log, from another instrument another.
    static const Identity &other() { return OtherInstrument; }

    static int store(const clsInstrument &instrument, const Identity &id, const QString &database)
    {
        IntervalLogRecipe recipe;
        recipe.start = LogDate;
        recipe.samples = 100;
        recipe.events = 6;
        recipe.seed = 41;
        recipe.userId = id.user;
        recipe.stationId = id.station;
        recipe.serialNo = id.serial;
        const IntervalLogData log = IntervalLogGenerator::Make(recipe).data;
        clsInterval record(database);
        record.setInstrument(&instrument);
        int32_t st = 0;
        record.SetHeader(LogHeaderWriter::Encode(log.header), st);
        for (const auto &r : log.records) {
            st = 0;
            record.SetData(IntervalTrendWriter::EncodeRecord(r), st);
        }
        if (log.trailer) {
            st = 0;
            record.SetTrailer(IntervalTrendWriter::EncodeTrailer(*log.trailer), st);
        }
        EXPECT_GT(record.EventCount(), 0);
        record.Update();
        return record.EventCount();
    }
    static QVariantMap NullHead() { return {}; }
    static void beforeReload(Record &) {}
    static void expectReloaded(Record &r, const QDateTime &)
    {
        expectNameAndSlotDefaults(r);
        EXPECT_EQ(r.GasBaseInfo(17).toDateTime(), RunTime::missingDate());
        EXPECT_EQ(r.GasBaseInfo(11).toInt(), -101);
        EXPECT_EQ(r.GasListInfo(2, 0).toString(), QString());
        EXPECT_FLOAT_EQ(r.GasListInfo(2, 1).toFloat(), -101.0f);
        EXPECT_EQ(r.DataCount(), 0) << "no value file: no rows, no error";
        EXPECT_EQ(r.EventCount(), 0);
    }
};

struct AlarmTrendKind {
    using Record = clsAlarm;
    static constexpr const char *Name = "AlarmTrend";
    static constexpr bool Padded = true;
    static constexpr int Type = LogDataType::AlarmTrend;
    // Its samples go to the value file alone.
    static constexpr const char *RowTable = nullptr;
    static constexpr bool ValueFile = true;
    static constexpr const char *FailAfterHead = "After Insert On Log_head";
    // A trend log is named after its moment and serial number: one of the same moment
    // from another station is the same log, from another instrument another.
    static const Identity &other() { return OtherInstrument; }

    static int store(const clsInstrument &instrument, const Identity &id, const QString &database)
    {
        AlarmTrendData trend = AlarmDbFixture::Trend(LogDate);
        trend.header = headerOf(id, trend.header);
        LogHeaderData header = trend.header;
        header.headerWord = uint16_t(trend.samplePage.value_or(0));
        clsAlarm record(database);
        record.setInstrument(&instrument);
        int32_t st = 0;
        EXPECT_TRUE(record.SetHeader(LogHeaderWriter::Encode(header) + QByteArray(32, char(0xFF)), st));
        const QByteArray samples = AlarmTrendWriter::EncodeSamples(trend.samples);
        st = 0;
        for (int32_t apnt = -360; apnt < 360; ++apnt)
            EXPECT_TRUE(record.SetData(samples, st, apnt));
        record.Update();
        return 0;
    }
    static QVariantMap NullHead() { return {}; }
    static void beforeReload(Record &) {}
    static void expectReloaded(Record &r, const QDateTime &)
    {
        expectNameAndSlotDefaults(r);
        EXPECT_EQ(r.DataCount(), 0) << "no value file: no rows";
    }
};

struct CalibrationHistoryKind {
    using Record = clsHistory;
    static constexpr const char *Name = "CalibrationHistory";
    static constexpr bool Padded = true;
    static constexpr int Type = LogDataType::CalibrationHistory;
    static constexpr const char *RowTable = "cHistory";
    static constexpr bool ValueFile = false;
    static constexpr const char *FailAfterHead = "Before Insert On cHistory";
    static const Identity &other() { return OtherStation; }

    static int store(const clsInstrument &instrument, const Identity &id, const QString &database)
    {
        LogHeaderData h;
        h.interval = 60;
        h.lunchBreak = 3;
        h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("O2"), 25, 1, 0),
                   LogHeaderWriter::Gas(1, QStringLiteral("CH4"), 100, 0, 1)};
        h.dumpDate = LogHeaderWriter::DateBytes(LogDate);
        h = headerOf(id, h);
        const QByteArray block = HistoryAreaWriter::EncodeBlock(
            {h, {HistoryAreaWriter::Record(0, 10, 20, 1), HistoryAreaWriter::Record(1, 11, 21, 0)}});
        clsHistory record(database);
        int32_t pos = 0;
        record.SetHeader(block, pos);
        while (pos < 256 && static_cast<quint8>(block.at(pos)) != 0xFF)
            record.SetData(block, pos);
        record.setInstrument(&instrument);
        record.HistoryUpdate();
        return 1; // one calibration date, one row
    }
    static QVariantMap NullHead() { return {}; }
    static void beforeReload(Record &) {}
    static void expectReloaded(Record &r, const QDateTime &) { EXPECT_EQ(r.DataCount(), 0); }
};

struct AlarmEventsKind {
    using Record = clsAlarmEvent;
    static constexpr const char *Name = "AlarmEvents";
    static constexpr bool Padded = true;
    static constexpr int Type = LogDataType::AlarmEvents;
    static constexpr const char *RowTable = "Alarm_Event";
    static constexpr bool ValueFile = false;
    static constexpr const char *FailAfterHead = "Before Insert On Alarm_Event";
    static const Identity &other() { return OtherStation; }

    static int store(const clsInstrument &instrument, const Identity &id, const QString &database)
    {
        clsAlarmEvent record(database);
        record.setInstrument(&instrument);
        decodeEventBlock(record, id, {{0, 3}, {2, 4}});
        record.Update();
        EXPECT_GT(record.FindLogHead(), 0) << "the record finds the head row it was stored under";
        return record.DataCount();
    }
    // Alarm event logs show a Null ratio as -1.
    static QVariantMap NullHead() { return {{QStringLiteral("Gas2Ratio"), 2.5}}; }
    static void beforeReload(Record &) {}
    static void expectReloaded(Record &r, const QDateTime &)
    {
        expectNameAndSlotDefaults(r);
        EXPECT_FLOAT_EQ(r.GasListInfo(0, 15).toFloat(), -1.0f);
        EXPECT_FLOAT_EQ(r.GasListInfo(1, 15).toFloat(), 2.5f);
    }
};

struct TroubleEventsKind {
    using Record = clsTroubleEvent;
    static constexpr const char *Name = "TroubleEvents";
    static constexpr bool Padded = true;
    static constexpr int Type = LogDataType::TroubleEvents;
    static constexpr const char *RowTable = "Trouble_Event";
    static constexpr bool ValueFile = false;
    static constexpr const char *FailAfterHead = "Before Insert On Trouble_Event";
    static const Identity &other() { return OtherStation; }

    static int store(const clsInstrument &instrument, const Identity &id, const QString &database)
    {
        clsTroubleEvent record(database);
        record.setInstrument(&instrument);
        decodeEventBlock(record, id, {{0, 1}, {2, 16}, {15, 32}});
        record.Update();
        EXPECT_GT(record.FindLogHead(), 0) << "the record finds the head row it was stored under";
        return record.DataCount();
    }
    static QVariantMap NullHead() { return {{QStringLiteral("Gas2Name"), QStringLiteral("O2")}, {QStringLiteral("Gas2Ratio"), 0.5}}; }
    static void beforeReload(Record &) {}
    static void expectReloaded(Record &r, const QDateTime &before)
    {
        expectNameAndSlotDefaults(r);
        EXPECT_GE(r.GasBaseInfo(2).toDateTime(), before) << "a Null date reads as the present moment";
        EXPECT_EQ(r.GasBaseInfo(4).toString(), Blank16);
        EXPECT_EQ(r.GasBaseInfo(7).toInt(), 0);
        EXPECT_FLOAT_EQ(r.GasListInfo(2, 15).toFloat(), -101.0f);
        // The columns that are not Null load as stored.
        EXPECT_EQ(r.GasListInfo(1, 0).toString(), QStringLiteral("O2"));
        EXPECT_FLOAT_EQ(r.GasListInfo(1, 15).toFloat(), 0.5f);
    }
};

struct PowerEventsKind {
    using Record = clsPowerEvent;
    static constexpr const char *Name = "PowerEvents";
    // The instrument's identifiers are stored as the other kinds' headers carry them.
    static constexpr bool Padded = true;
    static constexpr int Type = LogDataType::PowerEvents;
    static constexpr const char *RowTable = "Power_Event";
    static constexpr bool ValueFile = false;
    static constexpr const char *FailAfterHead = "Before Insert On Power_Event";
    static const Identity &other() { return OtherStation; }

    // The power event area has no headers: the identity is the instrument's.
    static int store(const clsInstrument &instrument, const Identity &id, const QString &database)
    {
        clsInstrument identified = instrument;
        identified.setUserID(id.user);
        identified.setStationID(id.station);
        identified.setSerialNo(id.serial);
        clsPowerEvent record(database);
        record.setInstrument(&identified);
        record.SetData(PowerEventWriter::Encode(PowerEventWriter::Record(1, LogDate, true)));
        record.SetData(PowerEventWriter::Encode(PowerEventWriter::Record(2, LogDate.addSecs(3600), false)));
        record.Update();
        return record.DataCount();
    }
    static QVariantMap NullHead()
    {
        return {{QStringLiteral("UserID"), QString()},
                {QStringLiteral("Gas3Unit"), QStringLiteral("ppm")},
                {QStringLiteral("Gas3Stel"), 2.5}};
    }
    // Every gas column is read for power event logs, the unit included.
    static void beforeReload(Record &r) { r.setGasListInfo(0, 4, QStringLiteral("old")); }
    static void expectReloaded(Record &r, const QDateTime &)
    {
        expectNameAndSlotDefaults(r);
        for (int i : {7, 8, 9, 10})
            EXPECT_EQ(r.GasBaseInfo(i).toInt(), 0) << "head field " << i;
        for (int i = 11; i <= 16; ++i)
            EXPECT_EQ(r.GasBaseInfo(i).toInt(), -101) << "head field " << i;
        EXPECT_EQ(r.GasListInfo(0, 4).toString(), QString());
        EXPECT_EQ(r.GasListInfo(2, 4).toString(), QStringLiteral("ppm"));
        EXPECT_FLOAT_EQ(r.GasListInfo(2, 13).toFloat(), 2.5f);
        EXPECT_FLOAT_EQ(r.GasListInfo(2, 14).toFloat(), -101.0f);
        EXPECT_TRUE(r.GasListInfo(5, 10).toBool());
        EXPECT_EQ(r.GasListInfo(5, 9).toDateTime(), RunTime::makeDate(1899, 9, 20));
    }
};

// ---- the rules -------------------------------------------------------------------------------

// What the database and the data folder hold of the kind's logs.
struct Stored {
    int heads = 0;
    int rows = 0;
    QMap<QString, QByteArray> valueFiles;

    bool operator==(const Stored &) const = default;
};

void PrintTo(const Stored &s, std::ostream *os)
{
    *os << s.heads << " head rows, " << s.rows << " rows, " << s.valueFiles.size() << " value files";
}

template <class Kind> class StoreRules : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        instrument.setRomNumber(4711);
    }

    int store(const Identity &id) { return Kind::store(instrument, id, dbPath()); }

    Stored stored() const
    {
        Stored s;
        s.heads = rowCount(QStringLiteral("Log_head"), QStringLiteral("Types=?"), {Kind::Type});
        if (Kind::RowTable)
            s.rows = rowCount(QLatin1String(Kind::RowTable));
        QDirIterator it(home(), {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            s.valueFiles.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
        }
        return s;
    }
    // The head row keys of an identity.
    QVariantList headsOf(const Identity &id) const
    {
        return column(QStringLiteral("Select SeqNo From Log_head Where Types=? And RTrim(UserID)=? And "
                                     "RTrim(StationID)=? And RTrim(SerialNo)=? Order By SeqNo;"),
                      {Kind::Type, id.user, id.station, id.serial});
    }
    int rowsUnder(const QVariant &head) const
    {
        return Kind::RowTable ? rowCount(QLatin1String(Kind::RowTable), QStringLiteral("RelNo=?"), {head}) : 0;
    }
    // The first store of a log: one head row, every row of the log, its value file.
    void expectFirstStore(const Stored &s, int rows) const
    {
        EXPECT_EQ(s.heads, 1);
        EXPECT_EQ(s.rows, Kind::RowTable ? rows : 0);
        EXPECT_EQ(s.valueFiles.size(), Kind::ValueFile ? 1 : 0);
        if (Kind::RowTable) {
            EXPECT_GT(rows, 0);
        }
    }

    clsInstrument instrument;
};

struct KindNames {
    template <class Kind> static std::string GetName(int) { return Kind::Name; }
};

using Kinds = ::testing::Types<IntervalTrendKind, AlarmTrendKind, CalibrationHistoryKind, AlarmEventsKind,
                               TroubleEventsKind, PowerEventsKind>;
TYPED_TEST_SUITE(StoreRules, Kinds, KindNames);

TYPED_TEST(StoreRules, StoringTwiceAddsNothing)
{
    const int rows = this->store(Plain);
    const Stored first = this->stored();
    this->expectFirstStore(first, rows);

    this->store(Plain);
    EXPECT_EQ(this->stored(), first) << "the second store changed what was stored";
}

TYPED_TEST(StoreRules, IdentifiersWithApostrophesAreStoredAndFoundAgain)
{
    const int rows = this->store(Apostrophes);
    const Stored first = this->stored();
    this->expectFirstStore(first, rows);
    const QVariantList heads = this->headsOf(Apostrophes);
    ASSERT_EQ(heads.size(), 1) << "the identity is not stored as it is";
    EXPECT_EQ(this->rowsUnder(heads.first()), first.rows);
    const auto stored = [&](const char *column, int width, const QString &text) {
        EXPECT_EQ(this->scalar(QStringLiteral("Select %1 From Log_head Where SeqNo=?;").arg(QLatin1String(column)),
                               {heads.first()})
                      .toString(),
                  TypeParam::Padded ? text.leftJustified(width, QLatin1Char(' ')) : text)
            << column;
    };
    stored("UserID", 16, Apostrophes.user);
    stored("StationID", 16, Apostrophes.station);
    stored("SerialNo", 20, Apostrophes.serial);

    this->store(Apostrophes);
    EXPECT_EQ(this->stored(), first) << "the stored log was not found again";
}

TYPED_TEST(StoreRules, TwoIdentitiesGiveTwoHeadRows)
{
    const int rows = this->store(Plain);
    this->store(TypeParam::other());
    EXPECT_EQ(this->stored().heads, 2);
    for (const Identity &id : {Plain, TypeParam::other()}) {
        SCOPED_TRACE((id.station + QLatin1Char(' ') + id.serial).toStdString());
        const QVariantList heads = this->headsOf(id);
        ASSERT_EQ(heads.size(), 1);
        EXPECT_EQ(this->rowsUnder(heads.first()), TypeParam::RowTable ? rows : 0);
    }
}

TYPED_TEST(StoreRules, FailureAfterTheHeadRowLeavesNothing)
{
    this->exec(QStringLiteral("Create Trigger Injected %1 Begin Select Raise(Abort, 'injected failure'); End;")
                   .arg(QLatin1String(TypeParam::FailAfterHead)));
    EXPECT_ANY_THROW(this->store(Plain));
    EXPECT_EQ(this->stored(), Stored{}) << "a part of the failed log stayed";

    // Once the obstacle is gone the log is stored whole.
    this->exec(QStringLiteral("Drop Trigger Injected;"));
    const int rows = this->store(Plain);
    this->expectFirstStore(this->stored(), rows);
}

TYPED_TEST(StoreRules, NullColumnsReloadAsTheirDefaults)
{
    QString columns = QStringLiteral("SeqNo, Types");
    QString marks = QStringLiteral("?, ?");
    QVariantList values{ReloadedSeqNo, TypeParam::Type};
    const QVariantMap extra = TypeParam::NullHead();
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        columns += QStringLiteral(", ") + it.key();
        marks += QStringLiteral(", ?");
        values << it.value();
    }
    this->exec(QStringLiteral("Insert Into Log_head (%1) Values (%2);").arg(columns, marks), values);

    typename TypeParam::Record record(this->dbPath());
    TypeParam::beforeReload(record);
    record.setSeqNo(ReloadedSeqNo);
    const QDateTime before = RunTime::now();
    QString error;
    EXPECT_TRUE(record.ReLoad(&error)) << error.toStdString();
    EXPECT_EQ(record.GasBaseInfo(3).toString(), Blank16);
    EXPECT_EQ(record.GasBaseInfo(5).toString(), Blank20);
    EXPECT_EQ(record.GasBaseInfo(6).toString(), QStringLiteral("00/00"));
    TypeParam::expectReloaded(record, before);
}

} // namespace
