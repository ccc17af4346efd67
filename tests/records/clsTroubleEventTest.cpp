/*
 * Tests the trouble event record from a new, empty record through decoding and storing to
 * reloading. decode() builds a block with EventAreaWriter and walks it the way an event area is
 * walked. SetHeader fills the head and gas tables, then each SetData call adds one event, dated by
 * its block. Setters convert, ignore or throw field by field, as the parameter table sets out.
 * Update stores the events under a Log_head row it finds or makes for the identity, leaves out
 * events already stored and returns the number of rows added; ReLoad reads a head row back by
 * SeqNo and refuses rows of another kind.
 */
#include "clsTroubleEvent.h"

#include "DatabaseError.h"
#include "EventAreaWriter.h"
#include "EventLogStore.h"
#include "DatabaseHome.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <QFile>

#include <stdexcept>

namespace {

using SharedValues::Blank16;
using SharedValues::Blank20;

// One block header for an identity and a date: gas slots 0 and 2 are described and slot 1 is not,
// and the interval of 60 is carried into the stored head row.
LogHeaderData header(const QString &user, const QString &station, const QString &serial, const QDateTime &date)
{
    LogHeaderData h;
    h.userId = user;
    h.stationId = station;
    h.serialNo = serial;
    h.interval = 60;
    h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1, 10, 20),
               LogHeaderWriter::Gas(2, QStringLiteral("CO"), 500, 0, 2, 25, 50)};
    h.dumpDate = LogHeaderWriter::DateBytes(date);
    return h;
}

// Decodes blocks the way the area walk does: header, two bytes passed over, the events.
void decode(clsTroubleEvent &record, const LogHeaderData &h, const QList<EventRecordData> &events)
{
    EventBlockData data;
    data.header = h;
    data.events = events;
    const QByteArray block = EventAreaWriter::EncodeBlock(data);
    int32_t pos = 0;
    // pos carries on from where SetHeader left it, and the two bytes after that point are skipped
    // before the first event.
    ASSERT_TRUE(record.SetHeader(block, pos));
    pos += 2;
    // The loop body is empty, so the loop ends only at position 256, at an FF byte, or when
    // SetData returns false; it relies on SetData moving pos forward on every success.
    while (pos < 256 && static_cast<quint8>(block.at(pos)) != 0xFF && record.SetData(block, pos)) {
    }
}

// Two block dates on different days, so the tests can tell which block an event came from.
const QDateTime Jan1 = RunTime::makeDate(2024, 1, 1, 8, 0, 0);
const QDateTime Jan2 = RunTime::makeDate(2024, 1, 2, 9, 30, 15);

// ---- a new record and its accessors ------------------------------------------------------------

TEST(TroubleEventRecord, NewRecordValues)
{
    const clsTroubleEvent r;
    EXPECT_EQ(r.DataCount(), 0);
    EXPECT_EQ(r.Error(), 0);
    EXPECT_EQ(r.Key(), QString());
    EXPECT_EQ(r.Instrument(), nullptr);
    EXPECT_EQ(r.GasBaseInfo(0).toString(), QString());
    EXPECT_EQ(r.GasBaseInfo(1).toInt(), 0);
    EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), RunTime::missingDate());
    // User and station read as 16 blanks and the serial as 20 until a header sets them.
    EXPECT_EQ(r.GasBaseInfo(3).toString(), Blank16);
    EXPECT_EQ(r.GasBaseInfo(4).toString(), Blank16);
    EXPECT_EQ(r.GasBaseInfo(5).toString(), Blank20);
    for (int i = 7; i <= 16; ++i)
        EXPECT_EQ(r.GasBaseInfo(i).toInt(), 0) << "head field " << i;
    // Gas slots 0 to 5 cleared, slot 6 as a new value never cleared.
    EXPECT_FLOAT_EQ(r.GasListInfo(0, 1).toFloat(), -101.0f);
    EXPECT_EQ(r.GasListInfo(0, 3).toInt(), -101);
    EXPECT_EQ(r.GasListInfo(0, 8).toDateTime(), RunTime::missingDate());
    EXPECT_EQ(r.GasListInfo(0, 10).toBool(), false);
    EXPECT_EQ(r.GasListInfo(6, 0).toString(), QString());
    EXPECT_FLOAT_EQ(r.GasListInfo(6, 1).toFloat(), 0.0f);
    EXPECT_EQ(r.GasListInfo(6, 8).toDateTime(), RunTime::dateZero());
    // A record built without a path has an empty DbPath.
    EXPECT_EQ(r.DbPath(), QString());
}

TEST(TroubleEventRecord, IndexesOutsideTheTables)
{
    clsTroubleEvent r;
    // Base fields end at 16 and gas fields at 15, and slots outside 0 to 6 read as empty rather
    // than null.
    EXPECT_TRUE(RunTime::isNull(r.GasBaseInfo(17)));
    EXPECT_TRUE(RunTime::isNull(r.GasBaseInfo(-1)));
    EXPECT_TRUE(RunTime::isNull(r.GasListInfo(0, 16)));
    EXPECT_TRUE(RunTime::isEmpty(r.GasListInfo(7, 0)));
    EXPECT_TRUE(RunTime::isEmpty(r.GasListInfo(-1, 0)));
    // Setters out of range do nothing and throw nothing; slot 0's name below is still empty.
    r.setGasListInfo(7, 0, QStringLiteral("X"));
    r.setGasBaseInfo(17, 5);
    r.setGasListInfo(0, 16, 5);
    EXPECT_EQ(r.GasListInfo(0, 0).toString(), QString());
}

// One setter call per row: the value offered, what the field reads afterwards, or the
// exception it throws (the field then keeps its value).
struct SetterCase
{
    const char *name;
    int16_t gas;    // -1: a head field
    int32_t index;
    QVariant value;
    QVariant expected;
    enum { None, Invalid, Overflow } error = None;
};

class TroubleEventSetters : public ::testing::TestWithParam<SetterCase>
{
};

TEST_P(TroubleEventSetters, ConvertTestOrRefuse)
{
    const SetterCase &c = GetParam();
    clsTroubleEvent r;
    // gas < 0 routes to the base table by index; any other value routes to that gas slot and
    // field.
    const auto get = [&] { return c.gas < 0 ? r.GasBaseInfo(c.index) : r.GasListInfo(c.gas, c.index); };
    const auto set = [&] {
        if (c.gas < 0)
            r.setGasBaseInfo(c.index, c.value);
        else
            r.setGasListInfo(c.gas, c.index, c.value);
    };
    // Read first, so a throwing setter can be checked to have left the field untouched.
    const QVariant before = get();
    switch (c.error) {
    case SetterCase::Invalid:
        EXPECT_THROW(set(), std::invalid_argument);
        EXPECT_EQ(get(), before);
        return;
    case SetterCase::Overflow:
        EXPECT_THROW(set(), std::overflow_error);
        EXPECT_EQ(get(), before);
        return;
    case SetterCase::None:
        set();
        EXPECT_EQ(get(), c.expected);
        return;
    }
}

const QDateTime SomeDate = RunTime::makeDate(2021, 3, 4, 5, 6, 7);

// Fields treat bad input differently. Head word 1 throws on text that is not a number, while field
// 7 turns such text into 0. Date fields ignore both text and numbers, and field 11 rounds half to
// even, so 2.5 becomes 2 and 3.5 becomes 4. Empty or blank text becomes blanks of the field's
// width, and a null is refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, TroubleEventSetters,
    ::testing::Values(
        SetterCase{"UserEmptyIsBlanks", -1, 3, QStringLiteral(""), Blank16},
        SetterCase{"UserBlanksAreBlanks", -1, 3, QStringLiteral("   "), Blank16},
        SetterCase{"UserTwoLettersStay", -1, 3, QStringLiteral("AB"), QStringLiteral("AB")},
        SetterCase{"SerialBlankIs20", -1, 5, QStringLiteral(" "), Blank20},
        SetterCase{"UserNullRefused", -1, 3, RunTime::Null(), QVariant(), SetterCase::Invalid},
        SetterCase{"HeaderWordText", -1, 1, QStringLiteral("12"), 12},
        SetterCase{"HeaderWordNotNumeric", -1, 1, QStringLiteral("x"), QVariant(), SetterCase::Invalid},
        SetterCase{"HeaderWordTooLarge", -1, 1, 40000, QVariant(), SetterCase::Overflow},
        SetterCase{"DateTakesADate", -1, 2, SomeDate, SomeDate},
        SetterCase{"DateIgnoresText", -1, 2, QStringLiteral("2021-03-04"), RunTime::missingDate()},
        SetterCase{"IntervalIgnoresText", -1, 7, QStringLiteral("abc"), 0},
        SetterCase{"IntervalNumericText", -1, 7, QStringLiteral("300"), 300},
        SetterCase{"LunchBreakTooLarge", -1, 10, 70000, QVariant(), SetterCase::Overflow},
        SetterCase{"RangeHalfDown", -1, 11, 2.5, 2},
        SetterCase{"RangeHalfUp", -1, 11, 3.5, 4},
        SetterCase{"RangeIgnoresText", -1, 16, QStringLiteral("x"), 0},
        SetterCase{"FullIgnoresText", 0, 1, QStringLiteral("x"), -101.0f},
        SetterCase{"FullNumericText", 0, 1, QStringLiteral("2.5"), 2.5f},
        SetterCase{"PointThroughLong", 0, 3, 2.5, int16_t(2)},
        SetterCase{"MaxDateIgnoresNumber", 0, 8, 5, RunTime::missingDate()},
        SetterCase{"MaxDateTakesDate", 0, 8, SomeDate, SomeDate},
        SetterCase{"EnableFromText", 0, 10, QStringLiteral("True"), true},
        SetterCase{"EnableNotATruthValue", 0, 10, QStringLiteral("maybe"), QVariant(), SetterCase::Invalid},
        SetterCase{"RatioNotNumeric", 0, 15, QStringLiteral("x"), QVariant(), SetterCase::Invalid},
        SetterCase{"RatioTooLarge", 0, 15, 1e300, QVariant(), SetterCase::Overflow},
        SetterCase{"SlotSixIsASlot", 6, 0, QStringLiteral("N2"), QStringLiteral("N2")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TroubleEventRecord, EventListBounds)
{
    clsTroubleEvent r;
    // The event list clamps its count to the range 0 to 1025, as the power record does.
    r.setDataCount(2000);
    EXPECT_EQ(r.DataCount(), 1025);
    r.setDataCount(-3);
    EXPECT_EQ(r.DataCount(), 0);

    // Every index of the list is reachable, whatever DataCount is; the one past it is not.
    r.setDates(1024, SomeDate);
    r.setEvents(1024, -150);
    r.setGasNo(1024, 15);
    EXPECT_EQ(r.Dates(1024), SomeDate);
    EXPECT_EQ(r.DateTimes(1024), SomeDate);
    EXPECT_EQ(r.Events(1024), -150);
    EXPECT_EQ(r.GasNo(1024), 15);

    // One past the list, setters do nothing; Dates then answers with the current time and
    // DateTimes with dateZero, so the two readers differ outside the list.
    const QDateTime before = RunTime::now();
    r.setDates(1025, SomeDate);
    r.setEvents(1025, -150);
    EXPECT_GE(r.Dates(1025), before);
    EXPECT_EQ(r.DateTimes(1025), RunTime::dateZero());
    EXPECT_EQ(r.DateTimes(-1), RunTime::dateZero());
    EXPECT_EQ(r.Events(1025), 0);
    EXPECT_EQ(r.GasNo(-1), 0);
}

TEST(TroubleEventRecord, ClearDatasKeepsErrorInstrumentHeaderWordAndChannels)
{
    clsTroubleEvent r;
    clsInstrument inst;
    r.setInstrument(&inst);
    r.setError(-1);
    r.setKey(QStringLiteral("k"));
    // Decoding adds one event on channel 2 and sets the head fields from the block.
    decode(r, header(QStringLiteral("U"), QStringLiteral("S"), QStringLiteral("N"), Jan1), {{2, 32}});
    r.setGasBaseInfo(1, 77);
    r.setGasListInfo(6, 0, QStringLiteral("N2"));
    ASSERT_EQ(r.DataCount(), 1);

    // ClearDatas resets DataCount, the event codes, the user and slot 0's name. It keeps the error
    // flag, the instrument, the key, head word 1, slot 6 and the channel numbers, whereas the
    // power record resets its error flag.
    r.ClearDatas();
    EXPECT_EQ(r.DataCount(), 0);
    EXPECT_EQ(r.Error(), -1);
    EXPECT_EQ(r.Instrument(), &inst);
    EXPECT_EQ(r.Key(), QStringLiteral("k"));
    EXPECT_EQ(r.GasBaseInfo(1).toInt(), 77);
    EXPECT_EQ(r.GasListInfo(6, 0).toString(), QStringLiteral("N2"));
    EXPECT_EQ(r.GasBaseInfo(3).toString(), Blank16);
    EXPECT_EQ(r.GasListInfo(0, 0).toString(), QString());
    EXPECT_EQ(r.GasNo(0), 2);
    EXPECT_EQ(r.Events(0), 0);
}

TEST(TroubleEventRecord, EventsKeepTheirBlockDateAndHeadTheLastBlock)
{
    clsTroubleEvent r;
    // Two blocks with different users and dates, the second holding two events.
    decode(r, header(QStringLiteral("FIRST"), QStringLiteral("S"), QStringLiteral("N"), Jan1), {{0, 1}});
    decode(r, header(QStringLiteral("SECOND"), QStringLiteral("S"), QStringLiteral("N"), Jan2), {{15, 33}, {2, 2}});
    ASSERT_EQ(r.DataCount(), 3);
    // Each event keeps the date of its own block, while the head fields, user and date, come from
    // the last block decoded.
    EXPECT_EQ(r.Dates(0), Jan1);
    EXPECT_EQ(r.Dates(1), Jan2);
    EXPECT_EQ(r.GasNo(1), 15);
    EXPECT_EQ(r.Events(1), -151);
    EXPECT_EQ(r.GasBaseInfo(3).toString(), QStringLiteral("SECOND") + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), Jan2);
}

// ---- storing -----------------------------------------------------------------------------------

class TroubleEventStore : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // Runs after DatabaseHome's own set-up; the ROM number is read back from the head row.
        instrument.setRomNumber(4321);
    }

    // A record decoded from one block of this identity.
    void decodeOne(clsTroubleEvent &r, const QString &user, const QString &station, const QDateTime &date,
                   const QList<EventRecordData> &events)
    {
        // The instrument is set first, because Update takes the ROM number from it; the serial is
        // fixed, so only user, station and date vary between blocks.
        r.setInstrument(&instrument);
        decode(r, header(user, station, QStringLiteral("SN1"), date), events);
    }

    // Records keep its address, which Instrument() returns, so it lives in the fixture for the
    // whole test.
    clsInstrument instrument;
};

TEST_F(TroubleEventStore, FirstImportMakesHeadRowAndNumberedEvents)
{
    clsTroubleEvent r{dbPath()};
    decodeOne(r, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{0, 1}, {2, 16}, {15, 32}});
    EXPECT_EQ(r.Update(), 3);

    Recordset head = query(QStringLiteral("Select * From Log_head;"));
    ASSERT_EQ(head.recordCount(), 1);
    EXPECT_EQ(head.field("SeqNo").toInt(), 1);
    EXPECT_EQ(head.field("Names").toString(), QStringLiteral("Trouble Events"));
    EXPECT_EQ(head.field("FolderID").toString(), QStringLiteral("-----"));
    EXPECT_EQ(head.field("Types").toInt(), 6);
    EXPECT_EQ(head.field("RomNum").toInt(), 4321);
    // The head row takes the block's date, whereas the power log's head row is dated at import
    // time.
    EXPECT_EQ(head.field("Dates").toDateTime(), Jan1);
    EXPECT_EQ(head.field("UserID").toString(), QStringLiteral("U1") + QString(14, QLatin1Char(' ')));
    EXPECT_EQ(head.field("SerialNo").toString(), QStringLiteral("SN1") + QString(17, QLatin1Char(' ')));
    EXPECT_EQ(head.field("Interval").toInt(), 60);
    EXPECT_EQ(head.field("Sampling").toInt(), 0);
    EXPECT_EQ(head.field("Gas1Name").toString(), QStringLiteral("CH4"));
    EXPECT_EQ(head.field("Gas1Unit").toString(), QStringLiteral("%LEL"));
    EXPECT_DOUBLE_EQ(head.field("Gas1Warning").toDouble(), 10.0);
    // A gas the header describes is stored as enabled with -1.
    EXPECT_EQ(head.field("Gas1Enable").toInt(), -1);
    // A slot the header did not describe: one blank as name and unit, not enabled.
    EXPECT_EQ(head.field("Gas2Name").toString(), QStringLiteral(" "));
    EXPECT_EQ(head.field("Gas2Unit").toString(), QStringLiteral(" "));
    EXPECT_EQ(head.field("Gas2Enable").toInt(), 0);
    EXPECT_DOUBLE_EQ(head.field("Gas2Full").toDouble(), -101.0);
    // Columns an event head row does not fill.
    for (const char *column : {"Gas1_IRHiFs", "Gas7Name", "Last", "LogNo"})
        EXPECT_TRUE(head.isNull(QLatin1String(column))) << column;

    Recordset events = query(QStringLiteral("Select * From Trouble_Event Order By SeqNo;"));
    ASSERT_EQ(events.recordCount(), 3);
    // Titles come from the header's gas descriptions, and channel 15 is stored as Body.
    const char *names[] = {"CH4(100%LEL)", "CO(500ppm)", "Body"};
    const int codes[] = {-103, -130, -150};
    for (int i = 0; i < 3; ++i, events.moveNext()) {
        EXPECT_EQ(events.field("SeqNo").toInt(), i + 1);
        EXPECT_EQ(events.field("RelNo").toInt(), 1);
        EXPECT_EQ(events.field("GasName").toString(), QLatin1String(names[i]));
        EXPECT_EQ(events.field("Alarm_Type").toInt(), codes[i]);
        EXPECT_EQ(events.field("Dates").toDateTime(), Jan1);
    }
}

TEST_F(TroubleEventStore, DuplicatesWithinOneAreaAndNewEventsLater)
{
    clsTroubleEvent r{dbPath()};
    decodeOne(r, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{0, 1}, {0, 1}, {0, 2}, {1, 1}});
    // The second {0, 1} in the block is dropped as a duplicate, leaving three rows.
    EXPECT_EQ(r.Update(), 3);

    // A later download brings the same block and one new block: only its events are added.
    clsTroubleEvent later{dbPath()};
    decodeOne(later, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{0, 1}, {0, 2}});
    decodeOne(later, QStringLiteral("U1"), QStringLiteral("S1"), Jan2, {{0, 1}});
    // The repeated Jan1 events are found. The {0, 1} of the Jan2 block is new because its date
    // differs, so one row is added under the same head row.
    EXPECT_EQ(later.Update(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Trouble_Event")), 4);
}

// A stored event is the same as a decoded one exactly when its channel and code are the same
// whole numbers and its date the same date text: one stored in another form (a day number, the
// date written another way) is never taken for it, and its event is stored again, as a look-up
// in the table would find; a channel written as text is a number in the table and still counts.
TEST_F(TroubleEventStore, OnlyAnEventStoredWithTheSameValuesIsADuplicate)
{
    const QList<EventRecordData> block{{0, 1}, {0, 2}, {1, 1}, {1, 2}};
    clsTroubleEvent first{dbPath()};
    decodeOne(first, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, block);
    ASSERT_EQ(first.Update(), 4);
    // SeqNo 1 gets a day number and SeqNo 2 the date written another way, so neither matches any
    // more; SeqNo 3's channel is written as text.
    exec(QStringLiteral("Update Trouble_Event Set Dates = 45292.3333333333 Where SeqNo = 1;"));
    exec(QStringLiteral("Update Trouble_Event Set Dates = '2024-01-01T08:00:00' Where SeqNo = 2;"));
    exec(QStringLiteral("Update Trouble_Event Set GasNo = '1' Where SeqNo = 3;"));
    // The column turns '1' back into an integer, which this assert confirms before the test relies
    // on it.
    ASSERT_EQ(scalar(QStringLiteral("Select typeof(GasNo) From Trouble_Event Where SeqNo = 3;")).toString(),
              QStringLiteral("integer"));

    clsTroubleEvent again{dbPath()};
    decodeOne(again, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, block);
    // Only the events of SeqNo 1 and 2 are stored again, and the check below compares their codes
    // with those of the new rows.
    EXPECT_EQ(again.Update(), 2);
    EXPECT_EQ(
        column(QStringLiteral("Select Alarm_Type From Trouble_Event Where SeqNo > 4 Order By SeqNo;")),
        column(QStringLiteral("Select Alarm_Type From Trouble_Event Where SeqNo In (1, 2) Order By SeqNo;")));
    clsTroubleEvent third{dbPath()};
    decodeOne(third, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, block);
    // Now that the new rows are in the expected form, a third import finds every event.
    EXPECT_EQ(third.Update(), 0);
}

TEST_F(TroubleEventStore, AlarmAndTroubleLogsOfOneInstrumentGetTwoHeadRows)
{
    clsTroubleEvent r{dbPath()};
    decodeOne(r, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{15, 1}});
    // Saving the same events once as alarm events and once as trouble events makes a head row for
    // each, with different numbers; the alarm head row has Types 5.
    const auto alarm = EventLogStore::Save(r, r.EventList(), 1, 0, r.DbPath(), EventLogStore::AlarmEvents());
    const auto trouble = EventLogStore::Save(r, r.EventList(), 1, 0, r.DbPath(), EventLogStore::TroubleEvents());
    EXPECT_TRUE(alarm.headMade);
    EXPECT_TRUE(trouble.headMade);
    EXPECT_NE(alarm.headSeqNo, trouble.headSeqNo);
    Recordset heads = query(QStringLiteral("Select Types, Names From Log_head Order By SeqNo;"));
    ASSERT_EQ(heads.recordCount(), 2);
    EXPECT_EQ(heads.field(0).toInt(), 5);
    EXPECT_EQ(heads.field(1).toString(), QStringLiteral("Alarm Events"));
    // Channel 15 is the body only in trouble events; an alarm event there has no gas slot.
    EXPECT_EQ(query(QStringLiteral("Select GasName From Alarm_Event;")).field(0).toString(), QStringLiteral("---(---)"));
    EXPECT_EQ(query(QStringLiteral("Select GasName From Trouble_Event;")).field(0).toString(), QStringLiteral("Body"));
}

TEST_F(TroubleEventStore, ChannelsWithoutGasSlotAreStoredWithPlaceholderTitle)
{
    clsTroubleEvent r{dbPath()};
    // Channel 6 (a slot no header fills), 7 and 14 (no slot), -1 (a damaged record).
    decodeOne(r, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{6, 1}, {7, 1}, {14, 1}, {2, 1}});
    // Channel -1 is written straight into row 4, and DataCount is raised to 5 so that Update
    // includes that row.
    r.setGasNo(4, -1);
    r.setEvents(4, -102);
    r.setDates(4, Jan1);
    r.setDataCount(5);
    EXPECT_EQ(r.Update(), 5);
    Recordset events = query(QStringLiteral("Select GasNo, GasName From Trouble_Event Order By SeqNo;"));
    const int channels[] = {6, 7, 14, 2, -1};
    for (int i = 0; i < 5; ++i, events.moveNext()) {
        EXPECT_EQ(events.field(0).toInt(), channels[i]);
        // Only channel 2, which the header describes, gets a title; 6 has no description and 7, 14
        // and -1 have no slot, so they all take the placeholder.
        EXPECT_EQ(events.field(1).toString(), i == 3 ? QStringLiteral("CO(500ppm)") : QStringLiteral("---(---)"));
    }
}

TEST_F(TroubleEventStore, NothingWithoutEventsOrWithErrorAndNoHeadRow)
{
    clsTroubleEvent none{dbPath()};
    decodeOne(none, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {});
    // Without events nothing is stored, not even a head row, as the counts below show for both
    // records.
    EXPECT_EQ(none.Update(), 0);

    clsTroubleEvent flagged{dbPath()};
    decodeOne(flagged, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{0, 1}});
    flagged.setError(-1);
    // As in the power log, the error flag makes Update return 0 without making a head row.
    EXPECT_EQ(flagged.Update(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Trouble_Event")), 0);
}

TEST_F(TroubleEventStore, MissingDatabaseFileIsAnErrorAndMakesNoFile)
{
    // The database file is removed first. FindLogHead then answers 0 instead of throwing, while
    // Update throws DatabaseError and does not create the file.
    QFile::remove(dbPath());
    clsTroubleEvent r{dbPath()};
    decodeOne(r, QStringLiteral("U1"), QStringLiteral("S1"), Jan1, {{0, 1}});
    EXPECT_EQ(r.FindLogHead(), 0);
    EXPECT_THROW(r.Update(), DatabaseError);
    EXPECT_FALSE(QFile::exists(dbPath()));
}

// ---- reload ------------------------------------------------------------------------------------

class TroubleEventReload : public DatabaseHome
{
};

TEST_F(TroubleEventReload, FieldsOutsideTheTroubleColumnsKeepTheirValues)
{
    // Gas1Unit and the other columns here hold values the reload must not copy: the fields set
    // before ReLoad, and DataCount, keep their values.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, Sampling, LEL_lo, Gas1Unit, Gas1Stel) "
                           "Values (1, 6, 'Trouble Events', 1, 5, 'ppm', 9);"));
    clsTroubleEvent r{dbPath()};
    r.setGasListInfo(0, 4, QStringLiteral("%LEL"));
    r.setGasListInfo(0, 13, 3);
    r.setGasBaseInfo(11, 44);
    r.setDataCount(3);
    r.setSeqNo(1);
    ASSERT_TRUE(r.ReLoad());
    EXPECT_EQ(r.GasBaseInfo(0).toString(), QStringLiteral("Trouble Events"));
    EXPECT_EQ(r.GasListInfo(0, 4).toString(), QStringLiteral("%LEL"));
    EXPECT_FLOAT_EQ(r.GasListInfo(0, 13).toFloat(), 3.0f);
    EXPECT_EQ(r.GasBaseInfo(8).toInt(), 0);
    EXPECT_EQ(r.GasBaseInfo(11).toInt(), 44);
    EXPECT_EQ(r.DataCount(), 3);
}

TEST_F(TroubleEventReload, RefusesAnotherKindAndIgnoresMissingRowsAndFiles)
{
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names) Values (1, 1, 'iv01');"));
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Names) Values (2, 'no kind');"));
    clsTroubleEvent r{dbPath()};
    r.setGasBaseInfo(0, QStringLiteral("before"));
    // A row of another kind and a row with no kind are both refused with a message, and field 0
    // keeps its value.
    for (int32_t seq : {1, 2}) {
        r.setSeqNo(seq);
        QString error;
        EXPECT_FALSE(r.ReLoad(&error));
        EXPECT_TRUE(error.contains(QStringLiteral("no trouble event log"))) << error.toStdString();
        EXPECT_EQ(r.GasBaseInfo(0).toString(), QStringLiteral("before"));
    }
    r.setSeqNo(99);
    QString error = QStringLiteral("stale");
    // A SeqNo with no row gives false and clears the error text instead of writing a message.
    EXPECT_FALSE(r.ReLoad(&error));
    EXPECT_TRUE(error.isEmpty());
    QFile::remove(dbPath());
    r.setSeqNo(1);
    // A missing file also gives false, without the exception Update throws in that case.
    EXPECT_FALSE(r.ReLoad());
    EXPECT_EQ(r.GasBaseInfo(0).toString(), QStringLiteral("before"));
}

TEST_F(TroubleEventReload, ValueThatDoesNotFitChangesNothing)
{
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, Gas1Point) Values (1, 6, 'T', 70000);"));
    clsTroubleEvent r{dbPath()};
    r.setSeqNo(1);
    // A value too large for its field makes ReLoad throw, and field 0 staying empty shows that
    // nothing from the row was taken in.
    EXPECT_THROW(r.ReLoad(), DatabaseError);
    EXPECT_EQ(r.GasBaseInfo(0).toString(), QString());
}

TEST_F(TroubleEventReload, ReloadsWhatAnImportStored)
{
    clsInstrument inst;
    clsTroubleEvent stored{dbPath()};
    stored.setInstrument(&inst);
    decode(stored, header(QStringLiteral("U1"), QStringLiteral("S1"), QStringLiteral("SN9"), Jan2), {{0, 1}});
    // Update's count is not checked here; the test only needs head row 1 to be stored.
    stored.Update();

    clsTroubleEvent view{dbPath()};
    view.setSeqNo(1);
    ASSERT_TRUE(view.ReLoad());
    // Head fields 0, 1, 6 and 8 to 16 and gas fields 4, 13 and 14 are not compared with the stored
    // record.
    for (int i : {2, 3, 4, 5, 7})
        EXPECT_EQ(view.GasBaseInfo(i), stored.GasBaseInfo(i)) << "head field " << i;
    for (int j : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 15})
        EXPECT_EQ(view.GasListInfo(2, j), stored.GasListInfo(2, j)) << "gas field " << j;
    // Field 6 reads back as the folder text '-----' that the store writes.
    EXPECT_EQ(view.GasBaseInfo(6).toString(), QStringLiteral("-----"));
}

} // namespace
