/*
 * Tests how the power event record reads 16-byte records into its count, date and on/off tables,
 * how it spots a record whose date bytes are still erased, and where its tables stop answering. In
 * the storing tests a record first gets its instrument. Each record is then encoded by
 * PowerEventWriter and passed to SetData. Update then adds rows to Power_Event under one Log_head
 * row per instrument identity and returns how many it added. Duplicates, unreadable dates, a
 * missing identity and the error flag are each checked against the rows left in the database, and
 * a reload of another kind of log is refused.
 */
#include "clsPowerEvent.h"

#include "DatabaseError.h"
#include "DatabaseHome.h"
#include "LogHeaderWriter.h"
#include "PowerEventWriter.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QFile>

#include <stdexcept>

namespace {

// The case tables write records as hex text; this turns them into the bytes SetData reads.
QByteArray recordBytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// ---- decoding ----------------------------------------------------------------------------------

struct PowerCase
{
    const char *name;
    const char *hex;  // the 16 bytes of the record
    int32_t count;
    QDateTime date;
    bool on;
};

class PowerRecordDecoding : public ::testing::TestWithParam<PowerCase>
{
};

// Each case decodes into a fresh record, so its single row is row 0 and DataCount must be 1.
TEST_P(PowerRecordDecoding, CountDateAndOnOff)
{
    const PowerCase &c = GetParam();
    clsPowerEvent r;
    EXPECT_TRUE(r.SetData(recordBytes(c.hex)));
    EXPECT_EQ(r.DataCount(), 1);
    EXPECT_EQ(r.LogCnt(0), c.count);
    EXPECT_EQ(r.Dates(0), c.date);
    EXPECT_EQ(r.Flags(0), c.on);
}

const QDateTime March5 = RunTime::makeDate(2023, 3, 5, 6, 7, 8);

// An unreadable date, including a month of 13, gives missingDate while the count and the flag
// still decode, and a count of FF FE is kept as a real count.
INSTANTIATE_TEST_SUITE_P(
    Records, PowerRecordDecoding,
    ::testing::Values(PowerCase{"On", "1234170305060708010000000000ff00", 4660, March5, true},
                      PowerCase{"OffZero", "0001170305060708000000000000ff00", 1, March5, false},
                      PowerCase{"OffTwo", "0001170305060708020000000000ff00", 1, March5, false},
                      PowerCase{"OffFF", "0001170305060708ff0000000000ff00", 1, March5, false},
                      PowerCase{"CountFFFEIsUsed", "fffe170305060708010000000000ff00", 65534, March5, true},
                      PowerCase{"InvalidDate", "0005ffffffffffff010000000000ff00", 5, RunTime::missingDate(), true},
                      PowerCase{"Month13", "00051d0d05060708010000000000ff00", 5, RunTime::missingDate(), true}),
    [](const auto &info) { return std::string(info.param.name); });

// A record the instrument never finished writing: its count written, its six date bytes still
// erased, whatever follows them. A date with any byte written is no unfinished record, however
// little of it makes a date.
TEST(PowerEventRecord, UnfinishedIsACountWithItsDateStillErased)
{
    const struct {
        const char *hex;
        bool unfinished;
    } cases[] = {
        {"000BFFFFFFFFFFFFFFFFFFFFFFFFFFFF", true},   // nothing after the count
        {"000BFFFFFFFFFFFF0100000000000000", true},   // the date alone still erased
        {"FFFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", true},   // FF FE is a count
        {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", false},  // an erased slot
        {"FFFF19051D090C1E0100000000000000", false},  // an erased slot too
        {"000B19051D090C1E0100000000000000", false},  // a whole record
        {"000B19FFFFFFFFFF0100000000000000", false},  // a date begun: written, no date
        {"000BFFFFFFFFFF000100000000000000", false},  // the last date byte written
        {"000B00000000000001FFFFFFFFFFFFFF", false},  // a date of zeros
    };
    // Unfinished is static and judges the bytes alone; no record or table is involved.
    for (const auto &c : cases)
        EXPECT_EQ(clsPowerEvent::Unfinished(recordBytes(c.hex)), c.unfinished) << c.hex;
    // Seven bytes cannot hold the count and the six date bytes, so the check throws instead of
    // answering either way.
    EXPECT_THROW(clsPowerEvent::Unfinished(recordBytes("000BFFFFFFFFFF")), std::out_of_range);
}

TEST(PowerEventRecord, FullTableAndShortRecordChangeNothing)
{
    clsPowerEvent r;
    // A short record throws before any row is added, so the count stays 0.
    EXPECT_THROW(r.SetData(recordBytes("0001170305060708")), std::out_of_range); // 8 bytes: no on/off byte
    EXPECT_EQ(r.DataCount(), 0);

    const QByteArray bytes = recordBytes("0001170305060708010000000000ff00");
    // Filling up to Capacity succeeds; one more record throws and leaves the count at Capacity.
    for (int i = 0; i < clsPowerEvent::Capacity; ++i)
        r.SetData(bytes);
    EXPECT_EQ(r.DataCount(), clsPowerEvent::Capacity);
    EXPECT_THROW(r.SetData(bytes), std::out_of_range);
    EXPECT_EQ(r.DataCount(), clsPowerEvent::Capacity);
}

TEST(PowerEventRecord, TableBoundsAndDefaults)
{
    clsPowerEvent r;
    // An unfilled row inside the table reads missingDate and a row past it reads dateZero, so the
    // two answers tell the cases apart.
    EXPECT_EQ(r.Dates(0), RunTime::missingDate());
    EXPECT_EQ(r.Dates(clsPowerEvent::Capacity), RunTime::dateZero());
    // Index 1024 is the last one kept; 1025 and -1 are ignored without an exception.
    r.setLogCnt(1024, 9);
    r.setLogCnt(1025, 9);
    r.setFlags(-1, true);
    EXPECT_EQ(r.LogCnt(1024), 9);
    EXPECT_EQ(r.LogCnt(1025), 0);
    EXPECT_FALSE(r.Flags(-1));
    // The interval record ignores a count out of range, but this one clamps it to 1025 or to 0.
    r.setDataCount(2000);
    EXPECT_EQ(r.DataCount(), 1025);
    r.setDataCount(-1);
    EXPECT_EQ(r.DataCount(), 0);

    // Slot 6 holds a new value's zeros; the index tables as for every event record.
    EXPECT_EQ(r.GasListInfo(6, 0).toString(), QString());
    EXPECT_FLOAT_EQ(r.GasListInfo(6, 1).toFloat(), 0.0f);
    EXPECT_EQ(r.GasListInfo(6, 8).toDateTime(), RunTime::dateZero());
    EXPECT_FALSE(r.GasListInfo(6, 10).toBool());
    // Slot 7 reads empty. Gas fields end at 15 and base fields at 16, so base field 17, which
    // still holds a date in the interval record, is null here.
    EXPECT_TRUE(RunTime::isEmpty(r.GasListInfo(7, 0)));
    EXPECT_TRUE(RunTime::isNull(r.GasListInfo(0, 16)));
    EXPECT_TRUE(RunTime::isNull(r.GasBaseInfo(17)));

    r.setError(-1);
    r.setSeqNo(4);
    // ClearDatas resets the error flag and the sequence number as well as the rows.
    r.ClearDatas();
    EXPECT_EQ(r.Error(), 0);
    EXPECT_EQ(r.SeqNo(), 0);
}

// ---- storing -----------------------------------------------------------------------------------

class PowerEventStore : public DatabaseHome
{
protected:
    // Every store test uses ROM number 77, which the head row must carry back.
    static clsInstrument instrument(const QString &user, const QString &station, const QString &serial)
    {
        clsInstrument inst;
        inst.setUserID(user);
        inst.setStationID(station);
        inst.setSerialNo(serial);
        inst.setRomNumber(77);
        return inst;
    }

    // A record given the instrument and one record per (count, date, on).
    static void fill(clsPowerEvent &r, const clsInstrument *inst, const QList<PowerRecordData> &records)
    {
        // The instrument is set before the records, and Update takes the identity from it; a null
        // pointer is accepted here and refused only by Update.
        r.setInstrument(inst);
        // Each record is encoded by PowerEventWriter and read back through SetData, so storing is
        // tested on decoded bytes, not on values set directly.
        for (const PowerRecordData &p : records)
            r.SetData(PowerEventWriter::Encode(p));
    }

    static PowerRecordData at(uint16_t count, const QDateTime &date, bool on)
    {
        return PowerEventWriter::Record(count, date, on);
    }

    // d1 and d2 fall on one day; d3 is the next morning, one second after d1's clock time.
    const QDateTime d1 = RunTime::makeDate(2024, 2, 1, 8, 0, 0);
    const QDateTime d2 = RunTime::makeDate(2024, 2, 1, 17, 30, 0);
    const QDateTime d3 = RunTime::makeDate(2024, 2, 2, 8, 0, 1);
};

TEST_F(PowerEventStore, FirstImportMakesHeadRowFromTheInstrument)
{
    clsInstrument inst = instrument(QStringLiteral("USER"), QStringLiteral("ST"), QStringLiteral("SN42"));
    inst.setGasUnit(0, QStringLiteral("%LEL"));
    inst.setWarning(0, 10.0f);
    inst.setAlarm(1, 19.5f);
    clsPowerEvent r{dbPath()};
    fill(r, &inst, {at(1, d1, true), at(2, d2, false)});
    // Taken just before Update, so the check below shows the head row is dated at import time and
    // not by any record's date.
    const QDateTime before = RunTime::now();
    // Update returns the number of event rows it added, here both records.
    EXPECT_EQ(r.Update(), 2);

    Recordset head = query(QStringLiteral("Select * From Log_head;"));
    ASSERT_EQ(head.recordCount(), 1);
    EXPECT_EQ(head.field("SeqNo").toInt(), 1);
    EXPECT_EQ(head.field("Names").toString(), QStringLiteral("Power Events"));
    EXPECT_EQ(head.field("Types").toInt(), 7);
    EXPECT_EQ(head.field("RomNum").toInt(), 77);
    EXPECT_GE(head.field("Dates").toDateTime(), before);
    // The identity padded as the instrument's log headers carry it.
    EXPECT_EQ(head.field("UserID").toString(), QStringLiteral("USER            "));
    EXPECT_EQ(head.field("StationID").toString(), QStringLiteral("ST              "));
    EXPECT_EQ(head.field("SerialNo").toString(), QStringLiteral("SN42                "));
    EXPECT_EQ(head.field("FolderID").toString(), QStringLiteral("-----"));
    EXPECT_EQ(head.field("LEL_lo").toInt(), 0);
    // Gas descriptions of a cleared record, units and alarm levels of the instrument.
    EXPECT_EQ(head.field("Gas1Name").toString(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(head.field("Gas1Full").toDouble(), -101.0);
    EXPECT_EQ(head.field("Gas1Enable").toInt(), 0);
    EXPECT_EQ(head.field("Gas1Unit").toString(), QStringLiteral("%LEL"));
    EXPECT_EQ(head.field("Gas2Unit").toString(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(head.field("Gas1Warning").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(head.field("Gas2Alarm").toDouble(), 19.5);
    EXPECT_EQ(head.field("Gas1MaxDate").toDateTime(), RunTime::missingDate());
    EXPECT_TRUE(head.isNull(QStringLiteral("Gas1_IRHiFs")));

    Recordset rows = query(QStringLiteral("Select * From Power_Event Order By SeqNo;"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field("SeqNo").toInt(), 1);
    EXPECT_EQ(rows.field("RelNo").toInt(), 1);
    EXPECT_EQ(rows.field("LogCnt").toInt(), 1);
    EXPECT_EQ(rows.field("Dates").toDateTime(), d1);
    // An on record is stored with Power_Type -1, an off record with 0.
    EXPECT_EQ(rows.field("Power_Type").toInt(), -1);
    rows.moveNext();
    EXPECT_EQ(rows.field("SeqNo").toInt(), 2);
    EXPECT_EQ(rows.field("Power_Type").toInt(), 0);
}

TEST_F(PowerEventStore, StoringTwiceAddsNothingAndLaterRecordsAreAdded)
{
    const clsInstrument inst = instrument(QStringLiteral("U"), QStringLiteral("S"), QStringLiteral("SN1"));
    clsPowerEvent first{dbPath()};
    fill(first, &inst, {at(1, d1, true), at(2, d2, false)});
    EXPECT_EQ(first.Update(), 2);
    clsPowerEvent again{dbPath()};
    fill(again, &inst, {at(1, d1, true), at(2, d2, false)});
    // A second import of the same records finds both and adds none; the third import adds only
    // d3's record, numbered 3 under the same head row.
    EXPECT_EQ(again.Update(), 0);
    clsPowerEvent later{dbPath()};
    fill(later, &inst, {at(1, d1, true), at(2, d2, false), at(3, d3, true)});
    EXPECT_EQ(later.Update(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    Recordset rows = query(QStringLiteral("Select SeqNo From Power_Event Order By SeqNo;"));
    ASSERT_EQ(rows.recordCount(), 3);
    rows.moveLast();
    EXPECT_EQ(rows.field(0).toInt(), 3);
}

TEST_F(PowerEventStore, ALogStoredWithTheIdentityAsGivenIsFoundWhateverFormItIsGivenIn)
{
    // The power event log as an earlier store filed it: the identity as the instrument was
    // given it, unpadded, with one record.
    exec(QStringLiteral(
             "Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Dates) "
             "Values (1, 7, 'Power Events', 'SN1', 'S', 'U', '-----', ?);"),
         {d1});
    // The stored record carries Power_Type 1, not the -1 an import writes for on, yet each pass
    // below still counts d1 as already stored.
    exec(QStringLiteral(
             "Insert Into Power_Event (SeqNo, RelNo, LogCnt, Dates, Power_Type) Values (1, 1, 1, ?, 1);"),
         {d1});
    struct Given {
        const char *what;
        clsInstrument inst;
        QDateTime added;
    };
    const Given given[] = {
        {"as before", instrument(QStringLiteral("U"), QStringLiteral("S"), QStringLiteral("SN1")), d2},
        {"padded",
         instrument(QStringLiteral("U").leftJustified(16), QStringLiteral("S").leftJustified(16),
                    QStringLiteral("SN1").leftJustified(20)),
         d3},
        {"in small letters", instrument(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("sn1")),
         d3.addSecs(60)},
    };
    // Starts at the one inserted row; each pass adds exactly one.
    int records = 1;
    for (const Given &g : given) {
        SCOPED_TRACE(g.what);
        clsPowerEvent r{dbPath()};
        // Every pass repeats d1 and brings a date not yet stored (d2, then d3, then d3 plus a
        // minute), so exactly one record is new.
        fill(r, &g.inst, {at(1, d1, true), at(2, g.added, false)});
        EXPECT_EQ(r.Update(), 1) << "only the new record";
        ++records;
        EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1) << "no second log of the instrument";
        // Every added row joins head row 1, whether the identity came padded, unpadded or in small
        // letters.
        EXPECT_EQ(rowCount(QStringLiteral("Power_Event"), QStringLiteral("RelNo=1")), records);
    }
    // Another instrument whose serial number only begins alike has a log of its own.
    const clsInstrument other = instrument(QStringLiteral("U"), QStringLiteral("S"), QStringLiteral("SN1 B"));
    clsPowerEvent r{dbPath()};
    fill(r, &other, {at(1, d1, true)});
    // The serial must match as a whole, not as a prefix, so a second head row appears.
    EXPECT_EQ(r.Update(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
}

// Records of one second are told apart by their count and by on or off; records whose dates
// cannot be read are no records the instrument wrote: they are not stored, and counted.
TEST_F(PowerEventStore, RecordsOfOneSecondAreToldApartByTheirCountAndOnOffAndUnreadableDatesAreNotStored)
{
    const clsInstrument inst = instrument(QStringLiteral("U"), QStringLiteral("S"), QStringLiteral("SN1"));
    // The six date bytes are replaced with FF before encoding, while count and flag are left as
    // they were; this is how the unreadable dates are made.
    PowerRecordData badDate1 = at(7, d1, true);
    badDate1.date = QByteArray(6, char(0xFF));
    PowerRecordData badDate2 = at(8, d1, false);
    badDate2.date = QByteArray(6, char(0xFF));
    // An on and an off in one second, two unreadable dates, one record read twice, and an on
    // and an off of one count and second.
    const QList<PowerRecordData> records{at(1, d1, true), at(2, d1, false), at(3, d2, true), badDate1, badDate2,
                                         at(3, d2, true), at(3, d2, false), at(3, d2, false)};
    clsPowerEvent r{dbPath()};
    fill(r, &inst, records);
    // Four rows: the unreadable pair is counted, not stored, and the repeated (3, d2) records add
    // nothing.
    EXPECT_EQ(r.Update(), 4);
    EXPECT_EQ(r.UndatedCount(), 2);
    Recordset rows = query(QStringLiteral("Select LogCnt, Power_Type, Dates From Power_Event Order By SeqNo;"));
    const QList<std::tuple<int, int, QDateTime>> expected{{1, -1, d1}, {2, 0, d1}, {3, -1, d2}, {3, 0, d2}};
    ASSERT_EQ(rows.recordCount(), expected.size());
    for (const auto &[count, type, date] : expected) {
        EXPECT_EQ(rows.field(0).toInt(), count);
        EXPECT_EQ(rows.field(1).toInt(), type) << count;
        EXPECT_EQ(rows.field(2).toDateTime(), date) << count;
        rows.moveNext();
    }
    // A later import finds every one of them.
    clsPowerEvent again{dbPath()};
    fill(again, &inst, records);
    EXPECT_EQ(again.Update(), 0);
    // The new record counts its own unreadable dates, 2 again, while no row is added.
    EXPECT_EQ(again.UndatedCount(), 2);
    EXPECT_EQ(rowCount(QStringLiteral("Power_Event")), 4);
}

TEST_F(PowerEventStore, WithoutAnInstrumentIdentityNothingIsStored)
{
    const clsInstrument blank; // a cleared record: blank IDs
    clsPowerEvent noSerial{dbPath()};
    fill(noSerial, &blank, {at(1, d1, true)});
    // Blank IDs and a null instrument both make Update throw, and neither case leaves a row in
    // either table.
    EXPECT_THROW(noSerial.Update(), std::runtime_error);
    clsPowerEvent noInstrument{dbPath()};
    fill(noInstrument, nullptr, {at(1, d1, true)});
    EXPECT_THROW(noInstrument.Update(), std::runtime_error);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Power_Event")), 0);
}

TEST_F(PowerEventStore, ErrorFlagMakesNoHeadRow)
{
    const clsInstrument inst = instrument(QStringLiteral("U"), QStringLiteral("S"), QStringLiteral("SN1"));
    clsPowerEvent r{dbPath()};
    fill(r, &inst, {at(1, d1, true)});
    // With the error flag set, Update returns 0 and makes no head row, and it does not throw as it
    // does for a missing identity.
    r.setError(-1);
    EXPECT_EQ(r.Update(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
}

// ---- reload ------------------------------------------------------------------------------------

class PowerEventReload : public DatabaseHome
{
};

TEST_F(PowerEventReload, RefusesAnotherKind)
{
    // Types 6 is what the trouble import writes; the power import writes 7.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names) Values (1, 6, 'Trouble Events');"));
    clsPowerEvent r{dbPath()};
    r.setSeqNo(1);
    QString error;
    // ReLoad names the kind it wanted in its error text and loads nothing: field 0 stays empty.
    EXPECT_FALSE(r.ReLoad(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("no power event log"))) << error.toStdString();
    EXPECT_EQ(r.GasBaseInfo(0).toString(), QString());
}

} // namespace
