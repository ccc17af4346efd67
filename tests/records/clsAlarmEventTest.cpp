/*
 * Tests the import of an instrument memory image's alarm event area into the database through
 * clsAlarmEvents, and the single record class clsAlarmEvent. Most tests build a MemoryImage from
 * EventAreaWriter blocks, each made of an alarmHeader and an events list. The fixture's import
 * helper saves the image, reads it with ReadBinaryLog and returns the collection. The tests then
 * check the collection's counters and the Log_head and Alarm_Event rows through the fixture's SQL
 * helpers. Several tests import the same image twice, and the second import must store nothing.
 * The last tests drive clsAlarmEvent directly: its capacity, its accessors outside the table, and
 * ReLoad from hand-written Log_head rows.
 */
#include "AlarmEventPresets.h"
#include "EventAreaWriter.h"
#include "EventPresets.h"
#include "IntervalDbFixture.h"
#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "SharedValues.h"

#include "Database.h"
#include "DatabaseError.h"
#include "RunTime.h"
#include "clsAlarmEvent.h"
#include "clsAlarmEvents.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

namespace {

// Two block dates in different months, so a stored event's Dates column shows which block it came
// from.
const QDateTime kJan = RunTime::makeDate(2022, 1, 10, 8, 0, 0);
const QDateTime kFeb = RunTime::makeDate(2022, 2, 11, 9, 30, 15);

using SharedValues::padded;

// A header with CH4 (%LEL) in slot 0 and CO (ppm) in slot 3.
LogHeaderData alarmHeader(const QDateTime &date, const QString &userId = QStringLiteral("USER01"),
                          const QString &serialNo = QStringLiteral("QD-0001"))
{
    LogHeaderData h;
    h.userId = userId;
    h.stationId = QStringLiteral("STATION-A");
    h.serialNo = serialNo;
    h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1),
               LogHeaderWriter::Gas(3, QStringLiteral("CO"), 500, 0, 2)};
    h.dumpDate = LogHeaderWriter::DateBytes(date);
    return h;
}

// Each (channel, event number) pair is narrowed to uint8_t, so a value above 255 would wrap.
QList<EventRecordData> events(std::initializer_list<std::pair<int, int>> list)
{
    QList<EventRecordData> out;
    for (const auto &[channel, number] : list)
        out.append({uint8_t(channel), uint8_t(number)});
    return out;
}

class AlarmEventTest : public IntervalDbFixture
{
protected:
    // Saves the image and imports its alarm event area.
    std::unique_ptr<clsAlarmEvents> import(const MemoryImage &image)
    {
        // Every call writes to the same file name, so a later import overwrites the image saved by
        // the one before.
        const QString path = file(QStringLiteral("QUARDO.DAT"));
        // A failed save is only reported and does not stop the test, so ReadBinaryLog still runs
        // on whatever file is there.
        EXPECT_TRUE(image.save(path));
        auto collection = std::make_unique<clsAlarmEvents>(dbPath());
        collection->setInstruments(&instrument);
        collection->ReadBinaryLog(path);
        return collection;
    }
};

// Blocks 0 and 2 hold two events and one event, so three events are stored from two found blocks.
// The single head row takes the identity and date of the last block (SECOND, kFeb), while each
// event keeps the date of its own block.
TEST_F(AlarmEventTest, AreaIsStoredOnceUnderTheLastBlocksIdentity)
{
    MemoryImage image;
    // Event numbers 3 (STEL) on CH4 and 4 (TWA) on CO; the second block under another user.
    EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, 0,
                              {alarmHeader(kJan, QStringLiteral("FIRST")), events({{0, 3}, {3, 4}})});
    EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, 2,
                              {alarmHeader(kFeb, QStringLiteral("SECOND")), events({{0, 3}})});
    auto first = import(image);
    EXPECT_EQ(first->FindCount(), 2);
    EXPECT_EQ(first->StoredCount(), 3);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_TRUE(first->MessageString().isEmpty());

    // The user ID is compared padded to 16 characters, which is how it is stored in Log_head.
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select SeqNo From Log_head Where Types=5 And Names='Alarm Events' And "
                                    "FolderID='-----' And RomNum=4711 And UserID=?;"),
                     {padded(QStringLiteral("SECOND"), 16)})
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("Select Dates From Log_head;")).toDateTime(), kFeb);
    // Event number 3 on CH4 is stored with Alarm_Type -105 under the first block's date.
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event"), QStringLiteral("Dates=? And GasNo=0 And Alarm_Type=-105"),
                       {kJan}),
              1);
    EXPECT_EQ(scalar(QStringLiteral("Select GasName From Alarm_Event Where GasNo=3;")).toString(),
              QStringLiteral("CO(500ppm)"));
    // The event of the second block keeps its own block's date.
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event"), QStringLiteral("Dates=?"), {kFeb}), 1);

    // A second import of the same image finds all three events already stored and adds no rows.
    auto second = import(image);
    EXPECT_EQ(second->StoredCount(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event")), 3);
}

// The first block holds three events and the damaged block holds one, so four events are stored.
// Channels 6, 15 and -1 each get the '---(---)' name, and only the CH4 event gets a real name.
TEST_F(AlarmEventTest, ChannelWithoutGasSlotGetsThePlaceholderAndTheImportGoesOn)
{
    MemoryImage image;
    // Channel 6 and the body channel 15 have no slot in an alarm event log; a damaged
    // record (0x6F) gives channel -1.
    QList<EventRecordData> list = events({{6, 3}, {15, 3}, {0, 4}});
    EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, 0, {alarmHeader(kJan), list});
    QByteArray damaged = EventAreaWriter::EncodeBlock({alarmHeader(kFeb), events({{0, 5}})});
    // Byte 0x70 is searched from offset 120 of the encoded block and replaced. The block is then
    // written raw, 256 bytes into the area, instead of through PutBlock.
    damaged[int(damaged.indexOf(char(0x70), 120))] = char(0x6F);
    image.putRaw(EventAreaWriter::AlarmEventArea + 256, damaged);

    auto collection = import(image);
    EXPECT_EQ(collection->StoredCount(), 4);
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event"), QStringLiteral("GasName='---(---)'")), 3);
    EXPECT_EQ(scalar(QStringLiteral("Select GasName From Alarm_Event Where GasNo=0;")).toString(),
              QStringLiteral("CH4(100%LEL)"));
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event"), QStringLiteral("GasNo=-1")), 1);
}

// The filter keeps 0-10, 16-23, 32-40 and 48-58, which is 39 numbers. Because k/6 indexes this
// list, a block may hold at most 6*39 = 234 events before numbers[k/6] runs past its end.
TEST_F(AlarmEventTest, EventsBeyondTheCapacityAreStoredToo)
{
    // Event numbers that give distinct status codes.
    QList<int> numbers;
    for (int n = 0; n <= 58; ++n) {
        if (n <= 10 || (n >= 16 && n <= 23) || (n >= 32 && n <= 40) || n >= 48)
            numbers.append(n);
    }
    MemoryImage image;
    const int extra = 7;
    const int perBlock = EventAreaWriter::EventsPerBlock(alarmHeader(kJan));
    int remaining = EventTable::Capacity + extra;
    int blocks = 0;
    QDateTime lastBlock;
    // Blocks are filled until Capacity + 7 events are placed, so the last block may be only partly
    // full. Each block is one minute later than the one before, so no two blocks share a date.
    for (; remaining > 0; ++blocks) {
        // Every block its own minute, and no event repeated within a block.
        const QDateTime date = kJan.addSecs(60 * blocks);
        QList<EventRecordData> list;
        for (int k = 0; k < perBlock && k < remaining; ++k)
            list.append({uint8_t(k % 6), uint8_t(numbers[k / 6])});
        EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, blocks, {alarmHeader(date), list});
        lastBlock = date;
        remaining -= int(list.size());
    }

    auto collection = import(image);
    EXPECT_EQ(collection->FindCount(), blocks);
    // Going past the capacity shows as setAside 1 in the last walk. All events are still stored,
    // including those of the last block, whose date is the largest Dates value.
    EXPECT_EQ(collection->LastWalk().setAside, 1);
    EXPECT_EQ(collection->StoredCount(), EventTable::Capacity + extra);
    EXPECT_TRUE(collection->MessageString().isEmpty()) << collection->MessageString().toStdString();
    // The events past the full list, those of the last block among them, are stored too.
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event")), EventTable::Capacity + extra);
    EXPECT_EQ(scalar(QStringLiteral("Select Max(Dates) From Alarm_Event;")).toString(),
              RunTime::sqlDateText(lastBlock));
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(import(image)->StoredCount(), 0);
}

// Every block is filled, so FindCount equals BlockCount. Repeated events are stored once, so the
// Alarm_Event row count equals StoredCount, and no event lands on a channel without a gas slot.
TEST_F(AlarmEventTest, FullPresetAreaImportsWholeAndOnce)
{
    MemoryImage image;
    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    AlarmEventPresets::FillAlarmEvents(image, options);

    auto first = import(image);
    EXPECT_EQ(first->FindCount(), EventAreaWriter::BlockCount);
    EXPECT_TRUE(first->MessageString().isEmpty()) << first->MessageString().toStdString();
    // Far more than one event list holds (the preset repeats some events, stored once).
    EXPECT_GT(first->StoredCount(), 10 * EventTable::Capacity);
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event")), first->StoredCount());
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event"), QStringLiteral("GasName='---(---)'")), 0);

    EXPECT_EQ(import(image)->StoredCount(), 0);
}

// The same record is added Capacity times with pos reset each time to fill the table. The next
// SetData returns false and leaves pos where it was.
TEST_F(AlarmEventTest, FullRecordRefusesWithoutMovingAndAccessorsStayInTheTable)
{
    clsAlarmEvent record{dbPath()};
    QByteArray block = EventAreaWriter::EncodeBlock({alarmHeader(kJan), events({{0, 3}})});
    int32_t pos = 0;
    record.SetHeader(block, pos);
    // Skips two bytes after the header to reach the first event record.
    pos += 2;
    const int32_t first = pos;
    for (int i = 0; i < EventTable::Capacity; ++i) {
        pos = first;
        ASSERT_TRUE(record.SetData(block, pos));
    }
    pos = first;
    EXPECT_FALSE(record.SetData(block, pos));
    EXPECT_EQ(pos, first);
    EXPECT_EQ(record.DataCount(), EventTable::Capacity);
    EXPECT_EQ(record.Dates(EventTable::Capacity - 1), kJan);

    // The time is taken before the calls, so a date read at an index outside the table must be no
    // earlier than it.
    const QDateTime before = RunTime::now();
    EXPECT_GE(record.Dates(EventTable::Capacity), before);
    EXPECT_GE(record.Dates(-1), before);
    EXPECT_EQ(record.GasNo(EventTable::Capacity), 0);
    EXPECT_EQ(record.Events(-1), 0);
    // A setter given an index outside the table is ignored, so GasNo still reads 0.
    record.setGasNo(EventTable::Capacity, 5);
    EXPECT_EQ(record.GasNo(EventTable::Capacity), 0);

    record.setKey(QStringLiteral("k"));
    record.setError(2);
    // ClearDatas resets the count and the events, but the dates, key and error survive.
    record.ClearDatas();
    EXPECT_EQ(record.DataCount(), 0);
    EXPECT_EQ(record.Events(0), 0);
    EXPECT_EQ(record.Dates(0), kJan); // dates are kept
    EXPECT_EQ(record.Key(), QStringLiteral("k"));
    EXPECT_EQ(record.Error(), 2);
    EXPECT_TRUE(RunTime::isNull(record.GasBaseInfo(17)));
    EXPECT_TRUE(RunTime::isNull(record.GasListInfo(0, 16)));
    EXPECT_FALSE(record.GasListInfo(6, 0).isValid());
}

// Apostrophes in the user and serial IDs must be stored and matched correctly. Importing twice
// still leaves one head row and one event.
TEST_F(AlarmEventTest, ApostrophesInIdsAndTheOldestHeadRow)
{
    const QString serial = QStringLiteral("O'NEIL-1");
    MemoryImage image;
    EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, 0,
                              {alarmHeader(kJan, QStringLiteral("D'ARCY"), serial), events({{0, 3}})});
    import(image);
    import(image);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select SerialNo From Log_head;")).toString(), padded(serial, 20));
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Event")), 1);

    // Of two head rows of one identity the one with the lower key takes the events.
    exec(QStringLiteral("Delete From Alarm_Event;"));
    exec(QStringLiteral("Delete From Log_head;"));
    // Keys are inserted as 9 and then 4, so the test checks that the lower key is chosen, not the
    // first row inserted.
    for (int key : {9, 4})
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, UserID, StationID, SerialNo) Values (?,5,?,?,?);"),
             {key, padded(QStringLiteral("D'ARCY"), 16), padded(QStringLiteral("STATION-A"), 16), padded(serial, 20)});
    import(image);
    EXPECT_EQ(scalar(QStringLiteral("Select RelNo From Alarm_Event;")).toInt(), 4);
}

// A block with no events is found, but it creates no head row.
TEST_F(AlarmEventTest, NoEventsNoHeadRowAndTroubleLogIsSeparate)
{
    MemoryImage image;
    EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, 0, {alarmHeader(kJan), {}});
    auto collection = import(image);
    EXPECT_EQ(collection->FindCount(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);

    // A trouble event head row of the same instrument is not the alarm event head row.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, UserID, StationID, SerialNo) Values (1,6,?,?,?);"),
         {padded(QStringLiteral("USER01"), 16), padded(QStringLiteral("STATION-A"), 16),
          padded(QStringLiteral("QD-0001"), 20)});
    // This block at index 1 carries a CO event. Its import must add its own type 5 head row beside
    // the type 6 row of the same identity.
    EventAreaWriter::PutBlock(image, EventAreaWriter::AlarmEventArea, 1, {alarmHeader(kJan), events({{3, 4}})});
    import(image);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
    // The event hangs under the new head row, key 2, and not under the type 6 row, key 1.
    EXPECT_EQ(scalar(QStringLiteral("Select RelNo From Alarm_Event;")).toInt(), 2);

    // Once the database file is removed, import throws DatabaseError.
    QFile::remove(dbPath());
    EXPECT_THROW(import(image), DatabaseError);
}

TEST_F(AlarmEventTest, ReloadReadsItsColumnsWithDefaultsAndOnlyAlarmEventLogs)
{
    // Null Names, a Null Gas1Ratio and a LunchBreak of 9 test the defaults of a reload: "Name
    // None", folder "00/00", a 16-space user ID and a ratio of -1.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, Gas1Name, Gas1Ratio, Gas2Ratio, Gas1Unit, "
                        "LunchBreak) Values (3, 5, Null, 'CH4', Null, 2.5, '%LEL', 9);"));
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names) Values (4, 6, 'Trouble Events');"));

    clsAlarmEvent record{dbPath()};
    record.setSeqNo(3);
    ASSERT_TRUE(record.ReLoad());
    EXPECT_EQ(record.GasBaseInfo(0).toString(), QStringLiteral("Name None"));
    EXPECT_EQ(record.GasBaseInfo(6).toString(), QStringLiteral("00/00"));
    EXPECT_EQ(record.GasBaseInfo(3).toString(), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(record.GasListInfo(0, 0).toString(), QStringLiteral("CH4"));
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 15).toFloat(), -1.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(1, 15).toFloat(), 2.5f);
    EXPECT_TRUE(record.GasListInfo(1, 10).toBool());
    // The date field of a gas reloads as the OLE date -101.
    EXPECT_EQ(record.GasListInfo(1, 8).toDateTime(), *RunTime::fromOleDate(-101.0));
    // Columns an alarm event reload does not read keep their values.
    EXPECT_EQ(record.GasListInfo(0, 4).toString(), QString());
    EXPECT_EQ(record.GasBaseInfo(10).value<int16_t>(), 0);

    QString error;
    record.setSeqNo(4);
    // SeqNo 4 is a type 6 row, so the reload is refused with a message and the fields loaded
    // earlier stay unchanged.
    EXPECT_FALSE(record.ReLoad(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(record.GasBaseInfo(0).toString(), QStringLiteral("Name None"));
    // A key with no row also fails and leaves the loaded values as they were.
    record.setSeqNo(99);
    EXPECT_FALSE(record.ReLoad());
    EXPECT_EQ(record.GasListInfo(0, 0).toString(), QStringLiteral("CH4"));
}

} // namespace
