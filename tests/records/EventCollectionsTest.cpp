/*
 * Runs whole event-area imports from a saved memory image into a fresh database. Each test writes
 * log blocks or power records into a MemoryImage with the writer helpers and saves it as a file.
 * clsTroubleEvents, clsAlarmEvents or clsPowerEvents then walk it, or ImageImport runs one kind. A
 * walk counts what it found, stores new events under one Log_head row, and reports problems
 * through MessageString, FailLine or NotStored. A second import of the same image must store
 * nothing, and power records are filed only under an instrument whose serial matches.
 */
#include "clsAlarmEvents.h"
#include "clsPowerEvents.h"
#include "clsTroubleEvents.h"

#include "DatabaseError.h"
#include "EventAreaWriter.h"
#include "FlashImage.h"
#include "ImageImport.h"
#include "EventPresets.h"
#include "DatabaseHome.h"
#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "PowerEventWriter.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include <stdexcept>

namespace {

LogHeaderData eventHeader(const QString &user, const QString &serial, const QDateTime &date)
{
    LogHeaderData h;
    h.userId = user;
    h.stationId = QStringLiteral("ST");
    h.serialNo = serial;
    h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1)};
    h.dumpDate = LogHeaderWriter::DateBytes(date);
    return h;
}

// n events, all different: the 39 event numbers that have a code of their own, on channels
// 0 to 5 in turn (or all on one channel when given).
QList<EventRecordData> events(int n, int channel = -1)
{
    // Numbers 0 to 10, 16 to 23, 32 to 40 and 48 to 58 make 39. Over six channels that gives 234
    // distinct events before a pair repeats.
    QList<uint8_t> numbers;
    for (int k = 0; k <= 58; ++k) {
        if (k <= 10 || (k >= 16 && k <= 23) || (k >= 32 && k <= 40) || k >= 48)
            numbers.append(uint8_t(k));
    }
    QList<EventRecordData> out;
    for (int i = 0; i < n; ++i) {
        // The channel changes only after all 39 numbers are used, so event i and event i + 39
        // differ by channel alone.
        const int ch = channel >= 0 ? channel : (i / int(numbers.size())) % 6;
        out.append({uint8_t(ch), numbers[i % numbers.size()]});
    }
    return out;
}

// Imports an event area into the database; answers the events stored and the walk's message.
template <class Collection>
int importArea(const QString &database, const QString &path, const clsInstrument &instrument, QString &message)
{
    // A fresh collection on each call, so repeated runs share only the database.
    Collection walk(database);
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(path);
    message = walk.MessageString();
    return walk.StoredCount();
}

const QDateTime Day1 = RunTime::makeDate(2024, 3, 1, 10, 0, 0);
const QDateTime Day2 = RunTime::makeDate(2024, 3, 2, 11, 0, 0);

class EventCollections : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // SN100 matches the serial most eventHeader calls write, so power walks can file their
        // records.
        instrument.setSerialNo(QStringLiteral("SN100"));
        instrument.setUserID(QStringLiteral("USER"));
        instrument.setStationID(QStringLiteral("ST"));
    }

    QString save()
    {
        const QString path = file(QStringLiteral("QUARDO.DAT"));
        QString error;
        EXPECT_TRUE(image.save(path, &error)) << error.toStdString();
        return path;
    }

    int troubleRows() { return rowCount(QStringLiteral("Trouble_Event")); }
    int powerRows() { return rowCount(QStringLiteral("Power_Event")); }

    MemoryImage image;
    clsInstrument instrument;
    // Block n of an area starts n * 256 bytes in, which the damaged-block test relies on at
    // trouble + 256.
    const qint32 trouble = EventAreaWriter::TroubleEventArea;
};

// ---- trouble event walk --------------------------------------------------------------------------

TEST_F(EventCollections, ErasedTroubleAreaFindsAndStoresNothing)
{
    clsTroubleEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    // ReadBinaryLog answers the events stored; an all-erased area gives 0 and writes no head row.
    EXPECT_EQ(walk.ReadBinaryLog(save()), 0);
    EXPECT_EQ(walk.FindCount(), 0);
    EXPECT_EQ(walk.Count(), 0);
    EXPECT_EQ(walk.Item(1), nullptr);
    EXPECT_TRUE(walk.MessageString().isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
}

TEST_F(EventCollections, TroubleBlocksMakeOneLogUnderTheLastBlocksIds)
{
    // Blocks 0, 5 and 9: the walk finds used blocks wherever they lie between erased ones.
    EventAreaWriter::PutEvents(image, trouble, 0, eventHeader(QStringLiteral("FIRST"), QStringLiteral("SN100"), Day1),
                               events(3));
    // A used block without events still counts.
    EventAreaWriter::PutEvents(image, trouble, 5, eventHeader(QStringLiteral("FIRST"), QStringLiteral("SN100"), Day1), {});
    EventAreaWriter::PutEvents(image, trouble, 9, eventHeader(QStringLiteral("SECOND"), QStringLiteral("SN100"), Day2),
                               events(2, 15));
    clsTroubleEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(save());
    // Three blocks are found and 3 + 0 + 2 events stored, and nothing is left held once stored.
    EXPECT_EQ(walk.FindCount(), 3);
    EXPECT_EQ(walk.StoredCount(), 5);
    EXPECT_EQ(walk.Count(), 0);

    Recordset head = query(QStringLiteral("Select UserID, Dates From Log_head;"));
    ASSERT_EQ(head.recordCount(), 1);
    // The head row takes the last block's user and date, while each event keeps its own block's
    // date, so three rows stay at Day1.
    EXPECT_TRUE(head.field(0).toString().startsWith(QStringLiteral("SECOND")));
    EXPECT_EQ(head.field(1).toDateTime(), Day2);
    EXPECT_EQ(query(QStringLiteral("Select Count(*) From Trouble_Event Where Dates=?;"), {Day1}).field(0).toInt(), 3);

    // The same image again adds nothing.
    clsTroubleEvents again{dbPath()};
    again.setInstruments(&instrument);
    again.ReadBinaryLog(save());
    EXPECT_EQ(again.StoredCount(), 0);
    EXPECT_EQ(troubleRows(), 5);
}

TEST_F(EventCollections, BlockFilledToItsEndGivesAllItsEvents)
{
    const LogHeaderData h = eventHeader(QStringLiteral("U"), QStringLiteral("SN100"), Day1);
    const int perBlock = EventAreaWriter::EventsPerBlock(h);
    // The header, two more bytes and two bytes per event must fill exactly 256, so the last record
    // ends on the block's last byte.
    ASSERT_EQ(LogHeaderWriter::Encode(h).size() + 2 + 2 * perBlock, 256) << "the fixture must fill the block";
    EventAreaWriter::PutEvents(image, trouble, 0, h, events(perBlock + 4));
    clsTroubleEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(save());
    // perBlock + 4 events spill into a second block.
    EXPECT_EQ(walk.FindCount(), 2);
    EXPECT_EQ(troubleRows(), perBlock + 4);
    // A block filled exactly to its end is not set aside.
    EXPECT_EQ(walk.LastWalk().setAside, 0);
}

TEST_F(EventCollections, DamagedBlockIsSkippedAndReported)
{
    EventAreaWriter::PutEvents(image, trouble, 0, eventHeader(QStringLiteral("U"), QStringLiteral("SN100"), Day1),
                               events(2));
    // A block whose gas list never ends.
    QByteArray damaged(256, char(0x02));
    // Apart from these two bytes, every 26-byte step meets entry code 0x02, so this block's header
    // never ends.
    damaged[0] = char(0xEE);
    damaged[1] = char(0xEE);
    image.putRaw(trouble + 256, damaged);
    EventAreaWriter::PutEvents(image, trouble, 2, eventHeader(QStringLiteral("U"), QStringLiteral("SN100"), Day2),
                               events(1));
    clsTroubleEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(save());
    // The damaged block counts as found but is skipped; its neighbours still store their 2 and 1
    // events.
    EXPECT_EQ(walk.FindCount(), 3);
    EXPECT_EQ(walk.LastWalk().skippedBlocks, 1);
    EXPECT_EQ(troubleRows(), 3);
    EXPECT_TRUE(walk.MessageString().contains(QStringLiteral("1 damaged block"))) << walk.MessageString().toStdString();
}

TEST_F(EventCollections, TwentyThousandEventsOfAnAreaAreAllStoredOnce)
{
    // Distinct events (each block its own second), twenty times what one event list holds.
    constexpr int Total = 20000;
    // Each entry pairs an area with its table and its collection's import, so one loop covers both
    // kinds.
    const struct {
        qint32 area;
        const char *table;
        int (*walk)(const QString &, const QString &, const clsInstrument &, QString &);
    } areas[] = {
        {EventAreaWriter::AlarmEventArea, "Alarm_Event", &importArea<clsAlarmEvents>},
        {EventAreaWriter::TroubleEventArea, "Trouble_Event", &importArea<clsTroubleEvents>},
    };
    const LogHeaderData h = eventHeader(QStringLiteral("U"), QStringLiteral("SN100"), Day1);
    const int perBlock = EventAreaWriter::EventsPerBlock(h);
    for (const auto &area : areas) {
        SCOPED_TRACE(area.table);
        image = MemoryImage();
        int written = 0;
        int block = 0;
        for (; written < Total; ++block) {
            LogHeaderData dated = h;
            // A new second per block keeps every event distinct, even where events() repeats its
            // pairs.
            dated.dumpDate = LogHeaderWriter::DateBytes(Day1.addSecs(block));
            EventBlockData data;
            data.header = dated;
            // The last block holds only what remains of Total.
            data.events = events(std::min(perBlock, Total - written));
            EventAreaWriter::PutBlock(image, area.area, block, data);
            written += int(data.events.size());
        }
        const QString path = save();
        for (int run = 0; run < 2; ++run) {
            QString message;
            const int stored = area.walk(dbPath(), path, instrument, message);
            // The first run stores all 20000, the second none, and neither leaves a message.
            EXPECT_EQ(stored, run == 0 ? Total : 0) << run;
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        }
        const QString table = QLatin1String(area.table);
        EXPECT_EQ(rowCount(table), Total);
        // All rows hang from one log. The newest date is Day1 plus block - 1 seconds, because the
        // loop leaves block one past the last written.
        EXPECT_EQ(scalar(QStringLiteral("Select Count(Distinct RelNo) From \"%1\";").arg(table)).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("Select Max(Dates) From \"%1\";").arg(table)).toString(),
                  RunTime::sqlDateText(Day1.addSecs(block - 1)));
    }
}

TEST_F(EventCollections, ShortOrMissingImageIsRefusedAndStoresNothing)
{
    EventAreaWriter::PutEvents(image, trouble, 0, eventHeader(QStringLiteral("U"), QStringLiteral("SN100"), Day1),
                               events(2));
    const QString path = save();
    QFile f(path);
    // The saved image is cut short; the walk must refuse it before storing anything.
    ASSERT_TRUE(f.resize(0x3E0000));
    clsTroubleEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    // Refusal is a std::runtime_error, with FailLine set for the caller's report.
    EXPECT_THROW(walk.ReadBinaryLog(path), std::runtime_error);
    EXPECT_FALSE(walk.FailLine().isEmpty());
    clsPowerEvents power{dbPath()};
    power.setInstruments(&instrument);
    // A file that does not exist is refused the same way.
    EXPECT_THROW(power.ReadBinaryLog(file(QStringLiteral("none.dat"))), std::runtime_error);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
}

TEST_F(EventCollections, StorageErrorReachesTheCallerWithFailLine)
{
    EventAreaWriter::PutEvents(image, trouble, 0, eventHeader(QStringLiteral("U"), QStringLiteral("SN100"), Day1),
                               events(2));
    // With the database file gone, storing fails. The walk has still found its one block by the
    // time DatabaseError reaches the caller.
    QFile::remove(dbPath());
    clsTroubleEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    EXPECT_THROW(walk.ReadBinaryLog(save()), DatabaseError);
    EXPECT_EQ(walk.FindCount(), 1);
    EXPECT_FALSE(walk.FailLine().isEmpty());
}

// ---- power event walk ----------------------------------------------------------------------------

TEST_F(EventCollections, PowerRecordsUsedUnlessBothCountBytesAreErased)
{
    // A slot is unused only when both count bytes are 0xFF; 0x00FF and 0xFF00 each keep one erased
    // byte and are used.
    PowerRecordData half1 = PowerEventWriter::Record(0x00FF, Day1, true);
    PowerRecordData half2 = PowerEventWriter::Record(0xFF00, Day1.addSecs(1), false);
    PowerRecordData erased = PowerEventWriter::Record(0xFFFF, Day1.addSecs(2), true);
    // Slots 0, 3 and 7 with erased slots between: the walk goes past unused slots and still
    // reaches slot 7.
    PowerEventWriter::Put(image, 0, half1);
    PowerEventWriter::Put(image, 3, erased);
    PowerEventWriter::Put(image, 7, half2);
    clsPowerEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(save());
    EXPECT_EQ(walk.FindCount(), 2);
    EXPECT_EQ(walk.StoredCount(), 2);
    // SeqNo keeps the image's order.
    Recordset rows = query(QStringLiteral("Select LogCnt From Power_Event Order By SeqNo;"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field(0).toInt(), 0x00FF);
    rows.moveNext();
    EXPECT_EQ(rows.field(0).toInt(), 0xFF00);
}

// A power record whose date fields make no date is no record the instrument wrote: it is not
// stored, and the walk counts it among the logs not stored, so that the kind fails and the
// memory is not erased. An image of random bytes stores no power event at all.
TEST_F(EventCollections, PowerRecordsWithoutADateAreNotStoredButCounted)
{
    PowerEventWriter::Put(image, 0, PowerEventWriter::Record(1, Day1, true));
    PowerRecordData undated = PowerEventWriter::Record(2, Day1.addSecs(1), false);
    // The count is written but the date is not a date, so the record is found and not stored.
    undated.date[1] = char(13); // month 13
    PowerEventWriter::Put(image, 1, undated);
    PowerEventWriter::Put(image, 2, PowerEventWriter::Record(3, Day1.addSecs(2), true));
    clsPowerEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(save());
    EXPECT_EQ(walk.FindCount(), 3);
    EXPECT_EQ(walk.StoredCount(), 2);
    EXPECT_EQ(powerRows(), 2);
    EXPECT_EQ(walk.NotStored(),
              QStringList{QStringLiteral("1 power record(s) were not stored: their date fields make no date.")});

    // 4 MiB of random bytes, as an instrument's memory.
    QByteArray noise(FlashImage::Size, Qt::Uninitialized);
    // A fixed seed gives the same noise, and so the same counts, on every run.
    QRandomGenerator random(78);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QString noisePath = file(QStringLiteral("noise.DAT"));
    {
        QFile f(noisePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(noise), noise.size());
    }
    exec(QStringLiteral("Delete From Power_Event;"));
    exec(QStringLiteral("Delete From Log_head;"));
    // The instrument is the one the image's "log headers" name, as one connected would be.
    FlashImage flash;
    ASSERT_TRUE(flash.load(noisePath));
    // Taking the serial from whatever header the noise forms lets the identity check pass, so only
    // the dates decide; SN100 serves when none is found.
    const QStringList serials = clsPowerEvents::HeaderSerialNumbers(flash);
    clsInstrument noisy;
    noisy.setSerialNo(serials.isEmpty() ? QStringLiteral("SN100") : serials.first());
    const ImageImport::Result power = ImageImport(noisy, dbPath()).RunKind(ImageImport::Kind::PowerEvents, noisePath);
    // Random count bytes are seldom both 0xFF, so most of the 1024 slots count as found.
    EXPECT_GT(power.found, 1000);
    EXPECT_EQ(power.unfinished, 0) << "random bytes make no erased date";
    EXPECT_EQ(power.stored, 0);
    // Found records that cannot be stored fail the kind, and nothing stored means no head row.
    EXPECT_FALSE(power.ok);
    EXPECT_TRUE(power.failure.contains(QStringLiteral("date fields make no date"))) << power.failure.toStdString();
    EXPECT_EQ(powerRows(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0) << "no head row for no record";
}

// A record the instrument never finished writing (its count written, its date still erased,
// as a flat battery leaves it) is no power event: it is passed over and counted, and the kind
// does not fail for it, so that it does not keep the memory from being erased at every
// download. A record whose date bytes were written but make no date still fails the kind.
TEST_F(EventCollections, APowerRecordNeverFinishedIsSkippedAndCountedAndTheKindStands)
{
    PowerRecordData unfinished = PowerEventWriter::Record(3, Day1.addSecs(2), true);
    // Count written and date bytes still erased: the shape of an unfinished record.
    unfinished.date = QByteArray(6, char(0xFF));
    PowerRecordData leftErased = unfinished; // nothing after the count written
    leftErased.onOff = 0xFF;
    PowerRecordData undated = PowerEventWriter::Record(4, Day1.addSecs(3), false);
    // Hour 24 is written yet makes no date, unlike an erased date.
    undated.date[3] = char(24); // hour 24
    const struct {
        const char *name;
        QList<PowerRecordData> after; // after two whole records
        bool ok;
        int found;
        int unfinished;
    } cases[] = {
        {"Unfinished", {unfinished}, true, 2, 1},
        {"UnfinishedToItsEnd", {leftErased}, true, 2, 1},
        {"TwoUnfinished", {unfinished, leftErased}, true, 2, 2},
        {"UnfinishedAndUndated", {unfinished, undated}, false, 3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("Delete From Power_Event;"));
        exec(QStringLiteral("Delete From Log_head;"));
        image = MemoryImage();
        PowerEventWriter::Put(image, 0, PowerEventWriter::Record(1, Day1, true));
        PowerEventWriter::Put(image, 1, PowerEventWriter::Record(2, Day1.addSecs(1), false));
        // The extra records follow from slot 2 onward.
        for (int i = 0; i < c.after.size(); ++i)
            PowerEventWriter::Put(image, 2 + i, c.after[i]);

        const ImageImport::Result power =
            ImageImport(instrument, dbPath()).RunKind(ImageImport::Kind::PowerEvents, save());
        EXPECT_EQ(power.ok, c.ok) << power.failure.toStdString();
        // Unfinished records are not among the found ones: found is the two whole records, plus
        // one when the undated record is present.
        EXPECT_EQ(power.found, c.found);
        EXPECT_EQ(power.stored, 2);
        EXPECT_EQ(powerRows(), 2);
        EXPECT_EQ(power.unfinished, c.unfinished);
        // ImageImport::Line reports the skipped count in its summary text.
        EXPECT_TRUE(ImageImport::Line(power).contains(
            QStringLiteral("  unfinished records skipped %1").arg(c.unfinished)))
            << ImageImport::Line(power).toStdString();
        // Only the undated record adds a not-stored line, and the failure text never mentions the
        // unfinished ones.
        EXPECT_EQ(power.notStored.size(), c.ok ? 0 : 1);
        EXPECT_FALSE(power.failure.contains(QStringLiteral("finish")));
    }
}

TEST_F(EventCollections, FullPowerAreaIsStoredWhole)
{
    for (int i = 0; i < PowerEventWriter::RecordCount; ++i)
        PowerEventWriter::Put(image, i, PowerEventWriter::Record(uint16_t(i), Day1.addSecs(60 * i), i % 2 == 0));
    clsPowerEvents walk{dbPath()};
    walk.setInstruments(&instrument);
    walk.ReadBinaryLog(save());
    EXPECT_EQ(walk.FindCount(), 1024);
    EXPECT_EQ(powerRows(), 1024);
    EXPECT_EQ(query(QStringLiteral("Select Count(*) From Power_Event Where Power_Type=-1;")).field(0).toInt(), 512);
}

struct IdentityCase
{
    const char *name;
    const char *instrumentSerial;  // nullptr: no instrument
    const char *headerSerial;      // nullptr: the image has no log header
    bool stored;
};

class PowerIdentity : public EventCollections, public ::testing::WithParamInterface<IdentityCase>
{
};

TEST_P(PowerIdentity, RecordsFiledOnlyUnderTheirInstrument)
{
    const IdentityCase &c = GetParam();
    PowerEventWriter::Put(image, 0, PowerEventWriter::Record(1, Day1, true));
    // The image's serial comes from a log header in the alarm area; its user and station differ on
    // purpose.
    if (c.headerSerial != nullptr) {
        // Another user and station: they are no reason to refuse.
        EventAreaWriter::PutEvents(image, EventAreaWriter::AlarmEventArea, 4,
                                   eventHeader(QStringLiteral("OTHER"), QLatin1String(c.headerSerial), Day1), {});
    }
    clsInstrument inst;
    if (c.instrumentSerial != nullptr)
        inst.setSerialNo(QLatin1String(c.instrumentSerial));
    clsPowerEvents walk{dbPath()};
    // A case without an instrument passes nullptr.
    walk.setInstruments(c.instrumentSerial != nullptr ? &inst : nullptr);
    if (c.stored) {
        walk.ReadBinaryLog(save());
        EXPECT_EQ(powerRows(), 1);
    } else {
        // Refusal throws before any row is written, yet the record still counts as found.
        EXPECT_THROW(walk.ReadBinaryLog(save()), std::runtime_error);
        EXPECT_TRUE(walk.FailLine().startsWith(QStringLiteral("Power events are not stored"))) << walk.FailLine().toStdString();
        EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
        EXPECT_EQ(powerRows(), 0);
    }
    EXPECT_EQ(walk.FindCount(), 1);
}

// Serials compare without regard to case. An image with no header is accepted for a named
// instrument, but a missing or blank instrument serial is refused.
INSTANTIATE_TEST_SUITE_P(Cases, PowerIdentity,
                         ::testing::Values(IdentityCase{"SameSerial", "SN100", "SN100", true},
                                           IdentityCase{"SameSerialOtherCase", "sn100", "SN100", true},
                                           IdentityCase{"NoHeaderInImage", "SN100", nullptr, true},
                                           IdentityCase{"OtherSerial", "SN100", "SN200", false},
                                           IdentityCase{"NoInstrument", nullptr, "SN100", false},
                                           IdentityCase{"BlankInstrumentSerial", "", nullptr, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EventCollections, EmptyPowerAreaNeedsNoInstrument)
{
    clsPowerEvents walk{dbPath()};
    // With no power record found, the walk never needs the instrument it was not given.
    EXPECT_EQ(walk.ReadBinaryLog(save()), 0);
    EXPECT_EQ(walk.FindCount(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
}

TEST_F(EventCollections, HeaderSerialNumbersOfEveryLogArea)
{
    EventAreaWriter::PutEvents(image, EventAreaWriter::TroubleEventArea, 0,
                               eventHeader(QStringLiteral("U"), QStringLiteral("SN-T"), Day1), {});
    EventAreaWriter::PutEvents(image, EventAreaWriter::AlarmEventArea, 0,
                               eventHeader(QStringLiteral("U"), QStringLiteral("SN-A"), Day1), {});
    EventAreaWriter::PutEvents(image, EventAreaWriter::AlarmEventArea, 1,
                               eventHeader(QStringLiteral("U"), QStringLiteral("sn-a"), Day1), {});
    // Headers at raw addresses outside the event areas are found too; the blank serial at 0x310000
    // is left out.
    image.putRaw(0x2F0000, LogHeaderWriter::Encode(eventHeader(QStringLiteral("U"), QStringLiteral("SN-H"), Day1)));
    image.putRaw(0x000100, LogHeaderWriter::Encode(eventHeader(QStringLiteral("U"), QStringLiteral("SN-I"), Day1)));
    image.putRaw(0x310000, LogHeaderWriter::Encode(eventHeader(QStringLiteral("U"), QString(), Day1)));
    FlashImage flash;
    ASSERT_TRUE(flash.setBytes(image.bytes()));
    const QStringList serials = clsPowerEvents::HeaderSerialNumbers(flash);
    // sn-a differs from SN-A only in case and appears once, as SN-A.
    EXPECT_EQ(serials, (QStringList{QStringLiteral("SN-H"), QStringLiteral("SN-A"), QStringLiteral("SN-T"),
                                    QStringLiteral("SN-I")}));
}

// ---- the preset of a long-used instrument ------------------------------------------------------

TEST_F(EventCollections, FullPresetEventAreasImportWholeAndOnce)
{
    PresetOptions options;
    // The Full preset fills both areas as a long-used instrument's memory would be.
    options.size = PresetOptions::Size::Full;
    EventPresets::FillTroubleEvents(image, options);
    EventPresets::FillPowerEvents(image, options);
    const QString path = save();
    clsInstrument inst;
    inst.setSerialNo(options.serialNo);

    for (int run = 0; run < 2; ++run) {
        clsTroubleEvents trouble(dbPath());
        trouble.setInstruments(&inst);
        trouble.ReadBinaryLog(path);
        // All 512 trouble blocks are found; some are set aside without any message.
        EXPECT_EQ(trouble.FindCount(), 512);
        EXPECT_GT(trouble.LastWalk().setAside, 0);
        EXPECT_TRUE(trouble.MessageString().isEmpty()) << trouble.MessageString().toStdString();
        // Only the first run stores anything.
        EXPECT_EQ(trouble.StoredCount() > 0, run == 0);
        clsPowerEvents power(dbPath());
        power.setInstruments(&inst);
        power.ReadBinaryLog(path);
        EXPECT_EQ(power.FindCount(), 1024);
        EXPECT_EQ(power.StoredCount(), run == 0 ? 1024 : 0);
    }
    // One head row per kind, not one per run.
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
    EXPECT_GT(troubleRows(), 10 * EventTable::Capacity);
    EXPECT_EQ(powerRows(), 1024);
}

} // namespace
