#include "HistoryAreaWriter.h"
#include "IntervalDbFixture.h"
#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "SharedValues.h"

#include "Database.h"
#include "DatabaseError.h"
#include "ImageImport.h"
#include "RunTime.h"
#include "clsHistory.h"
#include "clsHistorys.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QDateTime kHistoryJan = RunTime::makeDate(2021, 1, 15, 9, 30, 0);
const QDateTime kHistoryFeb = RunTime::makeDate(2021, 2, 16, 10, 0, 5);
const QDateTime kMar = RunTime::makeDate(2021, 3, 17, 11, 45, 0);

// A header of `gases` gases (O2 0.1, CH4 %LEL, H2S 0.1 ppm, CO ppm, SO2 0.01, NO2 0.1).
LogHeaderData historyHeader(const QDateTime &date, int gases = 4, const QString &serialNo = QStringLiteral("QD-0001"),
                            const QString &userId = QStringLiteral("USER01"),
                            const QString &stationId = QStringLiteral("STATION-A"))
{
    static const struct {
        const char *name;
        double full;
        int point;
        int unit;
    } table[] = {{"O2", 25, 1, 0}, {"CH4", 100, 0, 1}, {"H2S", 30, 1, 2},
                 {"CO", 500, 0, 2}, {"SO2", 20, 2, 2}, {"NO2", 20, 1, 2}};
    LogHeaderData h;
    h.userId = userId;
    h.stationId = stationId;
    h.serialNo = serialNo;
    h.interval = 60;
    h.lunchBreak = 3;
    for (int g = 0; g < gases; ++g)
        h.gases.append(LogHeaderWriter::Gas(g, QString::fromLatin1(table[g].name), table[g].full, table[g].point,
                                            table[g].unit));
    h.dumpDate = LogHeaderWriter::DateBytes(date);
    return h;
}

// Readings of gas g: before 10 + g, after 20 + g (in the gas's own decimals).
QList<HistoryRecordData> recordsFor(const LogHeaderData &h, int firstGas, int count)
{
    QList<HistoryRecordData> records;
    for (int g = firstGas; g < firstGas + count; ++g)
        records.append(HistoryAreaWriter::Record(g, 10 + g, 20 + g, h.gases[g].point));
    return records;
}

// An identity text as the instrument writes it: zero-filled to its width, read as blanks.
using SharedValues::padded;

// Decodes a block the way the area walk does, into one object.
void decodeBlock(clsHistory &h, const QByteArray &block)
{
    int32_t pos = 0;
    h.SetHeader(block, pos);
    while (pos < 256 && static_cast<quint8>(block.at(pos)) != 0xFF)
        h.SetData(block, pos);
}

class HistoryTest : public IntervalDbFixture
{
protected:
    QString imagePath() const { return file(QStringLiteral("QUARDO.DAT")); }

    // Saves the image and walks its history area into a new collection.
    std::unique_ptr<clsHistorys> walk(const MemoryImage &image)
    {
        EXPECT_TRUE(image.save(imagePath()));
        auto histories = std::make_unique<clsHistorys>(dbPath());
        histories->ReadBinaryLog(imagePath());
        return histories;
    }

    // What the import does with the items of a walk.
    int storeAll(clsHistorys &histories)
    {
        int added = 0;
        for (int i = 1; i <= histories.Count(); ++i) {
            clsHistory *item = histories.Item(i);
            item->setInstrument(&instrument);
            added += item->HistoryUpdate();
        }
        return added;
    }

    // A history with one decoded row of four gases dated `date`.
    std::unique_ptr<clsHistory> decoded(const QDateTime &date, const QString &serialNo = QStringLiteral("QD-0001"),
                                        const QString &userId = QStringLiteral("USER01"))
    {
        const LogHeaderData header = historyHeader(date, 4, serialNo, userId);
        auto h = std::make_unique<clsHistory>(dbPath());
        decodeBlock(*h, HistoryAreaWriter::EncodeBlock({header, recordsFor(header, 0, 4)}));
        h->setInstrument(&instrument);
        return h;
    }
};

// ---- one calibration record --------------------------------------------------------------

struct RecordCase
{
    const char *name;
    QByteArray bytes;    // the 10 record bytes
    float before;
    float after;
    bool high;           // the slot's high-range fields are set
    float highFull;
    float highChange;
    int16_t highPoint;
    const char *highUnit;
};

class HistoryRecordCases : public ::testing::TestWithParam<RecordCase>
{
};

// Gas slot 2 of the header (H2S) has one decimal.
TEST_P(HistoryRecordCases, DecodesIntoTheRowAndSlot)
{
    const RecordCase &c = GetParam();
    LogHeaderData header = historyHeader(kHistoryJan);
    QByteArray block = LogHeaderWriter::Encode(header);
    const int32_t start = static_cast<int32_t>(block.size());
    block.append(c.bytes);
    block.append(QByteArray(256 - block.size(), char(0xFF)));

    clsHistory h;
    int32_t pos = 0;
    h.SetHeader(block, pos);
    ASSERT_EQ(pos, start);
    ASSERT_TRUE(h.SetData(block, pos));
    EXPECT_EQ(pos, start + 10);
    EXPECT_EQ(h.Dcount(), 1);
    EXPECT_EQ(h.Dates(0), kHistoryJan);
    EXPECT_FLOAT_EQ(h.Before(2, 0), c.before);
    EXPECT_FLOAT_EQ(h.After(2, 0), c.after);
    if (c.high) {
        EXPECT_FLOAT_EQ(h.GasListInfo(2, 16).toFloat(), c.highFull);
        EXPECT_FLOAT_EQ(h.GasListInfo(2, 17).toFloat(), c.highChange);
        EXPECT_EQ(h.GasListInfo(2, 18).value<int16_t>(), c.highPoint);
        EXPECT_EQ(h.GasListInfo(2, 19).toString(), QString::fromLatin1(c.highUnit));
    } else {
        // A new object's high-range fields: 0 and an empty unit.
        EXPECT_FLOAT_EQ(h.GasListInfo(2, 16).toFloat(), 0.0f);
        EXPECT_EQ(h.GasListInfo(2, 19).toString(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, HistoryRecordCases,
    ::testing::Values(
        RecordCase{"PlainCounts", QByteArray::fromHex("6200c80064ddddffffff"), 20.0f, 10.0f, false, 0, 0, 0, ""},
        RecordCase{"CalibratingBefore", QByteArray::fromHex("62fefe0064ddddffffff"), -118.0f, 10.0f, false, 0, 0, 0,
                   ""},
        // Above 0xD000 a count is compressed: 0xD001 is 50100.
        RecordCase{"ExpandedCount", QByteArray::fromHex("62d0010000ddddffffff"), 5010.0f, 0.0f, false, 0, 0, 0, ""},
        // DD DD and FF FF are ordinary counts in the readings.
        RecordCase{"MarkersAreCounts", QByteArray::fromHex("62ddddffffddddffffff"), 40490.0f, 127870.0f, false, 0,
                   0, 0, ""},
        RecordCase{"HighRange", QByteArray::fromHex("6200010002271003e810"), 0.1f, 0.2f, true, 10000.0f, 1000.0f, 0,
                   "%LEL"},
        RecordCase{"HighRangeDecimalsAndOddUnit", QByteArray::fromHex("620001000203e8006452"), 0.1f, 0.2f, true,
                   10.0f, 1.0f, 2, " "}),
    [](const ::testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });

TEST_F(HistoryTest, DamagedRecordsThrowAndChangeNothing)
{
    const LogHeaderData header = historyHeader(kHistoryJan, 2); // slots 2 to 5 not described
    const QByteArray head = LogHeaderWriter::Encode(header);
    struct {
        const char *name;
        QByteArray record;
        int32_t position; // -1: right after the header
        bool overflow;
    } cases[] = {
        {"GasCodeBeyondSlots", QByteArray::fromHex("6700010002ddddffffff"), -1, false},
        {"GasCodeBelowSlots", QByteArray::fromHex("5f00010002ddddffffff"), -1, false},
        {"RunsPastTheBlock", QByteArray::fromHex("6000010002ddddffffff"), 250, false},
        {"UndescribedGas", QByteArray::fromHex("6300010002ddddffffff"), -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray block = head;
        block.append(QByteArray(256 - block.size(), char(0xFF)));
        const int32_t at = c.position < 0 ? int32_t(head.size()) : c.position;
        block.replace(at, qMin<int32_t>(10, 256 - at), c.record.left(256 - at));
        clsHistory h(dbPath());
        int32_t pos = 0;
        h.SetHeader(block, pos);
        pos = at;
        if (c.overflow)
            EXPECT_THROW(h.SetData(block, pos), std::overflow_error);
        else
            EXPECT_THROW(h.SetData(block, pos), std::out_of_range);
        EXPECT_EQ(pos, at);
        EXPECT_EQ(h.Dcount(), 0);
        EXPECT_FLOAT_EQ(h.Before(0, 0), -101.0f);
    }
}

TEST_F(HistoryTest, UndescribedGasWithZeroCountsAndSlotSixDecode)
{
    const LogHeaderData header = historyHeader(kHistoryJan, 1);
    QByteArray block = LogHeaderWriter::Encode(header);
    block.append(QByteArray::fromHex("650000fefeddddffffff")); // slot 5, not described: 0 and -118
    block.append(QByteArray::fromHex("66007b01c8ddddffffff")); // slot 6, never reset: 0 decimals
    block.append(QByteArray(256 - block.size(), char(0xFF)));
    clsHistory h{dbPath()};
    decodeBlock(h, block);
    EXPECT_EQ(h.Dcount(), 1);
    EXPECT_FLOAT_EQ(h.Before(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(h.After(5, 0), -118.0f);
    EXPECT_FLOAT_EQ(h.Before(6, 0), 123.0f);
    EXPECT_FLOAT_EQ(h.After(6, 0), 456.0f);
}

TEST_F(HistoryTest, ClearDatasKeepsHighRangeFieldsKeyAndSeqNo)
{
    LogHeaderData header = historyHeader(kHistoryJan, 3);
    QByteArray block = LogHeaderWriter::Encode(header);
    block.append(QByteArray::fromHex("6200010002271003e810"));
    block.append(QByteArray(256 - block.size(), char(0xFF)));
    clsHistory h{dbPath()};
    decodeBlock(h, block);
    h.setKey(QStringLiteral("k"));
    h.setSeqNo(9);
    h.ClearDatas();
    EXPECT_EQ(h.Key(), QStringLiteral("k"));
    EXPECT_EQ(h.SeqNo(), 9);
    EXPECT_EQ(h.Dcount(), 0);
    EXPECT_EQ(h.Dates(0), RunTime::dateZero());
    EXPECT_EQ(h.GasBaseInfo(2).toDateTime(), RunTime::missingDate());
    EXPECT_EQ(h.GasBaseInfo(5).toString(), QString(20, QLatin1Char(' ')));
    EXPECT_EQ(h.GasListInfo(2, 0).toString(), QString());
    EXPECT_EQ(h.GasListInfo(2, 3).value<int16_t>(), -101);
    EXPECT_FLOAT_EQ(h.GasListInfo(2, 16).toFloat(), 10000.0f);
    EXPECT_EQ(h.GasListInfo(2, 19).toString(), QStringLiteral("%LEL"));
    EXPECT_FLOAT_EQ(h.Before(2, 0), -101.0f);
    EXPECT_TRUE(RunTime::isNull(h.GasBaseInfo(17)));
    EXPECT_TRUE(RunTime::isNull(h.GasListInfo(0, 20)));
    EXPECT_FALSE(h.GasListInfo(7, 0).isValid());
}

// Rows that were never written read exactly as written ones of a fresh object would: rows 0
// to 299 cleared (before and after -101 for gases 0 to 5), later rows zero, every date the
// date 0, and only rows below the row count exist.
TEST_F(HistoryTest, RowsReadAlikeWhetherWrittenOrNot)
{
    clsHistory h{dbPath()};
    struct Probe
    {
        int16_t gas;
        int32_t row;
        float before;
    };
    const Probe fresh[] = {{0, 0, -101.0f}, {5, 299, -101.0f}, {6, 0, 0.0f}, {0, 300, 0.0f}, {3, 512, 0.0f}};
    const auto expectFresh = [&](const char *when, int32_t skipRow) {
        for (const Probe &p : fresh) {
            if (p.row == skipRow)
                continue;
            EXPECT_FLOAT_EQ(h.Before(p.gas, p.row), p.before) << when << " gas " << p.gas << " row " << p.row;
            EXPECT_FLOAT_EQ(h.After(p.gas, p.row), p.before) << when << " gas " << p.gas << " row " << p.row;
            EXPECT_EQ(h.Dates(p.row), RunTime::dateZero()) << when << " row " << p.row;
            EXPECT_EQ(h.GasName(p.gas, p.row), QString()) << when;
        }
    };
    expectFresh("fresh", -1);
    EXPECT_EQ(h.RowCapacity(), clsHistory::MinimumRows);
    EXPECT_THROW(h.Before(0, clsHistory::MinimumRows), std::out_of_range);
    EXPECT_THROW(h.setBefore(0, clsHistory::MinimumRows, 1.0f), std::out_of_range);

    // Writing a late row leaves the rows before it as they read.
    h.setBefore(3, 512, 7.0f);
    h.setGasName(0, 1, QStringLiteral("CO"));
    h.setDates(298, kHistoryJan);
    EXPECT_FLOAT_EQ(h.Before(3, 512), 7.0f);
    EXPECT_EQ(h.Dates(298), kHistoryJan);
    expectFresh("after writes", 512);
    EXPECT_EQ(h.GasName(0, 1), QStringLiteral("CO"));

    // ClearDatas clears written rows up to 299 and leaves the later ones.
    h.setBefore(1, 10, 5.0f);
    h.ClearDatas();
    EXPECT_FLOAT_EQ(h.Before(1, 10), -101.0f);
    EXPECT_EQ(h.GasName(0, 1), QString());
    EXPECT_EQ(h.Dates(298), kHistoryJan) << "only row 0's date is cleared";
    EXPECT_FLOAT_EQ(h.Before(3, 512), 7.0f);

    // A larger row count makes further rows exist, zero like any row past 299.
    h.setDcount(600);
    EXPECT_EQ(h.RowCapacity(), 600);
    EXPECT_FLOAT_EQ(h.Before(0, 599), 0.0f);
    EXPECT_EQ(h.Dates(599), RunTime::dateZero());
    EXPECT_THROW(h.Dates(600), std::out_of_range);
}

// ---- the area walk: joining records of equal dates ----------------------------------------

TEST_F(HistoryTest, NeighbouringBlocksOfOneDateJoinOthersDoNot)
{
    struct Case {
        const char *name;
        std::vector<QDateTime> dates;  // one used block each, in block order
        std::vector<int> gaps;         // erased blocks left before block i
        std::vector<int> rows;         // Dcount of each item
    } cases[] = {
        {"SameDate", {kHistoryJan, kHistoryJan}, {0, 0}, {1, 0}},
        {"SameDateAcrossAnErasedBlock", {kHistoryJan, kHistoryJan}, {0, 3}, {1, 0}},
        {"Alternating", {kHistoryJan, kHistoryFeb, kHistoryJan}, {0, 0, 0}, {1, 1, 1}},
        {"RunThenNewDate", {kHistoryJan, kHistoryJan, kHistoryJan, kMar}, {0, 0, 0, 0}, {1, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage image;
        int index = 0;
        for (size_t b = 0; b < c.dates.size(); ++b) {
            index += c.gaps[b];
            const LogHeaderData header = historyHeader(c.dates[b]);
            // Block b calibrates gas b % 4, so a joined row holds the gases of every block.
            HistoryAreaWriter::PutBlock(image, index++, {header, recordsFor(header, int(b % 4), 1)});
        }
        auto histories = walk(image);
        ASSERT_EQ(histories->Count(), int(c.dates.size()));
        for (size_t i = 0; i < c.dates.size(); ++i) {
            clsHistory *item = histories->Item(int32_t(i + 1));
            EXPECT_EQ(item->Dcount(), c.rows[i]) << "item " << i;
            EXPECT_EQ(item->GasBaseInfo(2).toDateTime(), c.dates[i]);
        }
        // The first item of a run holds the readings of every block of the run.
        if (c.rows[1] == 0) {
            clsHistory *first = histories->Item(1);
            EXPECT_FLOAT_EQ(first->Before(0, 0), 10.0f);
            EXPECT_FLOAT_EQ(first->Before(1, 0), 11.0f);
        }
    }
}

TEST_F(HistoryTest, SixGasCalibrationOverTwoBlocksIsOneRow)
{
    MemoryImage image;
    const LogHeaderData header = historyHeader(kHistoryJan, 6);
    ASSERT_EQ(HistoryAreaWriter::PutCalibration(image, 0, header, recordsFor(header, 0, 6)), 2);
    auto histories = walk(image);
    ASSERT_EQ(histories->Count(), 2);
    EXPECT_EQ(histories->Item(1)->Key(), QStringLiteral("3080192 L"));
    EXPECT_EQ(histories->Item(2)->Key(), QStringLiteral("3080448 L"));
    clsHistory *first = histories->Item(1);
    ASSERT_EQ(first->Dcount(), 1);
    for (int16_t g = 0; g < 6; ++g)
        EXPECT_FLOAT_EQ(first->After(g, 0), float(20 + g)) << "gas " << g;
    EXPECT_EQ(histories->Item(2)->Dcount(), 0);
    EXPECT_EQ(histories->FindCount(), 0);
    EXPECT_TRUE(histories->MessageString().isEmpty());
}

TEST_F(HistoryTest, WalkPassesMarkersStopsAtErasedBytesAndSkipsDamage)
{
    MemoryImage image;
    // Block 0: a marker pair at a record position is passed over.
    const LogHeaderData h0 = historyHeader(kHistoryJan, 3);
    QByteArray b0 = LogHeaderWriter::Encode(h0);
    b0.append(HistoryAreaWriter::EncodeRecord(recordsFor(h0, 0, 1)[0]));
    b0.append("\xEE\xEE");
    b0.append(HistoryAreaWriter::EncodeRecord(recordsFor(h0, 1, 1)[0]));
    b0.append(QByteArray(256 - b0.size(), char(0xFF)));
    image.putRaw(HistoryAreaWriter::Area, b0);
    // Block 1: header followed at once by erased memory.
    HistoryAreaWriter::PutBlock(image, 1, {historyHeader(kHistoryFeb), {}});
    // Block 2: a header that runs past the block (its gas list never ends).
    QByteArray b2 = LogHeaderWriter::Encode(historyHeader(kMar)).left(60);
    while (b2.size() < 256)
        b2.append(char(0x02));
    image.putRaw(HistoryAreaWriter::Area + 2 * 256, b2);
    // Block 3: one good record, then one naming no gas; block 4 is decoded all the same.
    const LogHeaderData h3 = historyHeader(kMar);
    QByteArray b3 = LogHeaderWriter::Encode(h3);
    b3.append(HistoryAreaWriter::EncodeRecord(recordsFor(h3, 3, 1)[0]));
    b3.append(QByteArray::fromHex("7700010002ddddffffff"));
    b3.append(QByteArray(256 - b3.size(), char(0xFF)));
    image.putRaw(HistoryAreaWriter::Area + 3 * 256, b3);
    const QDateTime apr = RunTime::makeDate(2021, 4, 1);
    const LogHeaderData h4 = historyHeader(apr);
    HistoryAreaWriter::PutBlock(image, 4, {h4, recordsFor(h4, 0, 2)});

    auto histories = walk(image);
    ASSERT_EQ(histories->Count(), 4); // no item for the damaged header
    clsHistory *first = histories->Item(1);
    EXPECT_EQ(first->Dcount(), 1);
    EXPECT_FLOAT_EQ(first->Before(0, 0), 10.0f);
    EXPECT_FLOAT_EQ(first->Before(1, 0), 11.0f);
    EXPECT_EQ(histories->Item(2)->Dcount(), 0);
    EXPECT_EQ(histories->Item(2)->GasBaseInfo(3).toString().trimmed(), QStringLiteral("USER01"));
    EXPECT_EQ(histories->Item(QStringLiteral("3080704 L")), nullptr);
    clsHistory *damaged = histories->Item(3);
    EXPECT_EQ(damaged->Dcount(), 1);
    EXPECT_FLOAT_EQ(damaged->Before(3, 0), 13.0f);
    EXPECT_EQ(histories->Item(4)->Dcount(), 1);
    EXPECT_EQ(histories->SkippedBlocks(), 1);
    EXPECT_EQ(histories->SkippedRecords(), 1);
    EXPECT_TRUE(histories->MessageString().contains(QStringLiteral("1 damaged block")));
    EXPECT_TRUE(histories->MessageString().contains(QStringLiteral("1 damaged calibration record")));
}

TEST_F(HistoryTest, ErasedAreaGivesNoItemsAndAMissingImageFails)
{
    auto histories = walk(MemoryImage());
    EXPECT_EQ(histories->Count(), 0);
    EXPECT_EQ(histories->Item(1), nullptr);

    clsHistorys missing{dbPath()};
    EXPECT_THROW(missing.ReadBinaryLog(file(QStringLiteral("nothing.DAT"))), std::runtime_error);
    EXPECT_FALSE(missing.FailLine().isEmpty());
}

TEST_F(HistoryTest, FullAreaImportsEveryCalibrationOnceAndReloadsNewestFirst)
{
    MemoryImage image;
    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    HistoryAreaWriter::FillHistories(image, options);
    auto histories = walk(image);
    int calibrations = 0;
    for (int i = 1; i <= histories->Count(); ++i)
        calibrations += histories->Item(i)->Dcount();
    EXPECT_GT(histories->Count(), calibrations); // six-gas calibrations take two blocks
    EXPECT_GT(calibrations, 250);

    EXPECT_EQ(storeAll(*histories), calibrations);
    EXPECT_EQ(storeAll(*walk(image)), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);

    clsHistory h{dbPath()};
    h.setSeqNo(1);
    ASSERT_TRUE(h.ReLoad());
    ASSERT_EQ(h.DataCount(), calibrations);
    for (int32_t i = 1; i < h.DataCount(); ++i)
        ASSERT_GT(h.Dates(i - 1), h.Dates(i)) << "row " << i;
    EXPECT_EQ(h.Dates(calibrations - 1), options.firstStart);
}

// ---- storing -------------------------------------------------------------------------------

TEST_F(HistoryTest, StoresHeadAndRowWithTheItemsValues)
{
    auto h = decoded(kHistoryJan);
    const QDateTime written = RunTime::makeDate(2021, 5, 1, 8, 0, 0);
    EXPECT_EQ(h->HistoryUpdate(written), 1);

    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select SeqNo From Log_head Where Types=3 And Names='Calibration Histories' "
                                    "And FolderID='-----' And RomNum=4711 And Dcount=0;"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("Select Gas5Name From Log_head;")).toString(), QStringLiteral(" "));
    EXPECT_EQ(scalar(QStringLiteral("Select Gas2Name || Gas2Unit From Log_head;")).toString(),
              QStringLiteral("CH4%LEL"));

    Database db;
    db.open(dbPath());
    Recordset row = db.openRecordset(QStringLiteral("Select * From cHistory;"));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("SeqNo")).toInt(), 1);
    EXPECT_EQ(row.field(QStringLiteral("RelNo")).toInt(), 1);
    EXPECT_EQ(row.field(QStringLiteral("Dates")).toDateTime(), kHistoryJan);
    EXPECT_EQ(row.field(QStringLiteral("WriteDates")).toDateTime(), written);
    EXPECT_EQ(row.field(QStringLiteral("LunchBreak")).toInt(), 3);
    EXPECT_EQ(row.field(QStringLiteral("SerialNo")).toString(), padded("QD-0001", 20));
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("Gas1Before")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("Gas1After")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("Gas2Before")).toDouble(), 11.0);
    EXPECT_EQ(row.field(QStringLiteral("Gas2Enable")).toInt(), -1);
    // An undescribed gas: empty name stays empty in the row, its readings missing.
    EXPECT_EQ(row.field(QStringLiteral("Gas5Name")).toString(), QString());
    EXPECT_EQ(row.field(QStringLiteral("Gas5Enable")).toInt(), 0);
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("Gas5Before")).toDouble(), -101.0);
}

TEST_F(HistoryTest, TheSameCalibrationIsStoredOnceAndAnotherOfTheSameSecondBesideIt)
{
    auto first = decoded(kHistoryJan);
    EXPECT_EQ(first->HistoryUpdate(), 1);
    EXPECT_EQ(first->HistoryUpdate(), 0) << "the same calibration again";
    EXPECT_EQ(decoded(kHistoryJan)->HistoryUpdate(), 0) << "decoded again from the same block";

    // The same second with other content is another calibration (the instrument's clock set
    // back): a row of its own, whichever gas, name or reading differs; each once.
    const std::function<void(clsHistory &)> others[] = {
        [](clsHistory &h) { h.setBefore(0, 0, 99.0f); },
        [](clsHistory &h) { h.setAfter(3, 0, 21.5f); },
        [](clsHistory &h) { h.setAfter(5, 0, 1.0f); },  // a gas the header does not describe
        [](clsHistory &h) { h.slot(1).Name = QStringLiteral("C3H8"); },
    };
    int rows = 1;
    for (const auto &change : others) {
        auto other = decoded(kHistoryJan);
        change(*other);
        EXPECT_EQ(other->HistoryUpdate(), 1) << "row " << rows;
        EXPECT_EQ(other->HistoryUpdate(), 0) << "row " << rows;
        ++rows;
    }
    EXPECT_EQ(decoded(kHistoryFeb)->HistoryUpdate(), 1);

    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("cHistory")), rows + 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From cHistory Where Gas1Before=99;")).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("Select Gas1Before From cHistory Where SeqNo=1;")).toDouble(), 10.0);

    // A whole image imported twice adds nothing the second time.
    MemoryImage image;
    const LogHeaderData header = historyHeader(kMar, 6);
    HistoryAreaWriter::PutCalibration(image, 0, header, recordsFor(header, 0, 6));
    EXPECT_EQ(storeAll(*walk(image)), 1);
    EXPECT_EQ(storeAll(*walk(image)), 0);
    EXPECT_EQ(rowCount(QStringLiteral("cHistory")), rows + 2);

    // Reloaded, both calibrations of the second are rows of the history, the later stored first.
    clsHistory h{dbPath()};
    h.setSeqNo(1);
    ASSERT_TRUE(h.ReLoad());
    ASSERT_EQ(h.DataCount(), rows + 2);
    EXPECT_EQ(h.Dates(2), kHistoryJan);
    EXPECT_EQ(h.Dates(rows + 1), kHistoryJan);
    EXPECT_FLOAT_EQ(h.Before(0, rows + 1), 10.0f);
}

// Blocks of one image dated D, E, D: the second D block is no continuation of the first (a
// block of another date lies between), so it is a calibration of its own, stored unless it
// holds what the first one holds.
TEST_F(HistoryTest, ABlockOfAnEarlierBlocksDateIsStoredUnlessItHoldsTheSame)
{
    struct Case {
        const char *name;
        double lastBefore; // gas 0 before of the last block; the first D block has 10
        int stored;
    } cases[] = {{"OtherReadings", 12.5, 3}, {"TheSameReadings", 10, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("Delete From cHistory;"));
        exec(QStringLiteral("Delete From Log_head;"));
        MemoryImage image;
        const LogHeaderData d = historyHeader(kHistoryJan);
        const LogHeaderData e = historyHeader(kHistoryFeb);
        HistoryAreaWriter::PutBlock(image, 0, {d, recordsFor(d, 0, 4)});
        HistoryAreaWriter::PutBlock(image, 1, {e, recordsFor(e, 0, 4)});
        QList<HistoryRecordData> again = recordsFor(d, 0, 4);
        again[0] = HistoryAreaWriter::Record(0, c.lastBefore, 20, d.gases[0].point);
        HistoryAreaWriter::PutBlock(image, 2, {d, again});

        auto histories = walk(image);
        ASSERT_EQ(histories->Count(), 3);
        EXPECT_EQ(storeAll(*histories), c.stored);
        EXPECT_EQ(rowCount(QStringLiteral("cHistory")), c.stored);
        EXPECT_EQ(storeAll(*walk(image)), 0) << "the image again";
    }
}

// ---- one calibration over the two history sectors, read whole or in part -------------------

// The instrument writes its calibration history into two sectors used as a ring, one
// calibration over neighbouring blocks; the quick copy reads only the sector in use, and the
// ring erases a sector once both are full. A calibration of four gases whose blocks straddle
// the sectors is then read whole by one copy and in part by another.
enum class HistoryRing {
    BlockOrder, // gases 0 and 1 in the first sector's last block, 2 and 3 in the second's first
    Wrapped,    // gases 0 and 1 in the second sector's last block, 2 and 3 in the first's first,
                // an older calibration before them in the second sector, a newer one after
                // them in the first
};
enum class SectorsRead { Both, FirstOnly, SecondOnly };

struct StraddleCopy {
    HistoryRing layout;
    SectorsRead sectors;
    double gas2Before = 12; // the reading of gas 2 before the calibration (12 as the whole has it)
};

const QDateTime kStraddle = RunTime::makeDate(2021, 6, 30, 23, 59, 58);

MemoryImage straddleImage(const StraddleCopy &copy)
{
    MemoryImage image;
    const LogHeaderData header = historyHeader(kStraddle);
    QList<HistoryRecordData> secondHalf = recordsFor(header, 2, 2);
    secondHalf[0] = HistoryAreaWriter::Record(2, copy.gas2Before, 22, header.gases[2].point);
    const bool wrapped = copy.layout == HistoryRing::Wrapped;
    HistoryAreaWriter::PutBlock(image, wrapped ? 511 : 255, {header, recordsFor(header, 0, 2)});
    HistoryAreaWriter::PutBlock(image, wrapped ? 0 : 256, {header, secondHalf});
    if (wrapped) {
        const LogHeaderData older = historyHeader(kHistoryJan);
        const LogHeaderData newer = historyHeader(RunTime::makeDate(2021, 7, 1, 8, 0, 0));
        HistoryAreaWriter::PutBlock(image, 256, {older, recordsFor(older, 0, 4)});
        HistoryAreaWriter::PutBlock(image, 1, {newer, recordsFor(newer, 0, 4)});
    }
    if (copy.sectors == SectorsRead::FirstOnly)
        image.eraseSector(HistoryAreaWriter::Area + MemoryImage::SectorSize);
    if (copy.sectors == SectorsRead::SecondOnly)
        image.eraseSector(HistoryAreaWriter::Area);
    return image;
}

// One calibration is one row, whichever copy read it and in whichever order: a history of a
// stored one's second that agrees with it on every gas both hold adds what the row lacks, or
// nothing; one that reads a gas otherwise is a calibration of its own.
TEST_F(HistoryTest, ACalibrationOverBothSectorsIsOneRowWhicheverCopyReadItFirst)
{
    struct Import {
        StraddleCopy copy;
        int found;  // items of the walk (used blocks)
        int stored; // rows added or completed
    };
    const StraddleCopy whole{HistoryRing::BlockOrder, SectorsRead::Both};
    const StraddleCopy firstSector{HistoryRing::BlockOrder, SectorsRead::FirstOnly};
    const StraddleCopy secondSector{HistoryRing::BlockOrder, SectorsRead::SecondOnly};
    const StraddleCopy wrapped{HistoryRing::Wrapped, SectorsRead::Both};
    const StraddleCopy wrappedFirst{HistoryRing::Wrapped, SectorsRead::FirstOnly};
    const StraddleCopy wrappedSecond{HistoryRing::Wrapped, SectorsRead::SecondOnly};
    const StraddleCopy otherReading{HistoryRing::BlockOrder, SectorsRead::SecondOnly, 12.5};
    // The rows of the calibration's second by key: per gas 1 to 4 its reading before the
    // calibration, -101 for a gas the row does not hold (its reading after is then -101 too,
    // else 20 more than the gas's slot).
    using Befores = std::array<double, 4>;
    const Befores whole4{10, 11, 12, 13};
    const Befores otherPart{-101, -101, 12.5, 13};
    struct Case {
        const char *name;
        std::vector<Import> imports;
        std::vector<Befores> rows;
    } cases[] = {
        {"WholeThenPart", {{whole, 2, 1}, {secondSector, 1, 0}, {firstSector, 1, 0}}, {whole4}},
        {"PartThenWhole", {{secondSector, 1, 1}, {whole, 2, 1}, {whole, 2, 0}}, {whole4}},
        {"PartTwiceThenWhole", {{secondSector, 1, 1}, {secondSector, 1, 0}, {whole, 2, 1}}, {whole4}},
        {"OneSectorThenTheOther", {{firstSector, 1, 1}, {secondSector, 1, 1}, {whole, 2, 0}}, {whole4}},
        {"WrappedWhole",
         {{wrapped, 4, 3}, {wrapped, 4, 0}, {wrappedFirst, 2, 0}, {wrappedSecond, 2, 0}},
         {whole4}},
        {"WrappedPartThenWhole", {{wrappedFirst, 2, 2}, {wrapped, 4, 2}, {wrappedSecond, 2, 0}}, {whole4}},
        {"WrappedSecondSectorThenFirst",
         {{wrappedSecond, 2, 2}, {wrappedFirst, 2, 2}, {wrapped, 4, 0}},
         {whole4}},
        {"APartOfOtherReadingsIsARowOfItsOwn",
         {{whole, 2, 1}, {otherReading, 1, 1}, {otherReading, 1, 0}, {whole, 2, 0}},
         {whole4, otherPart}},
        {"AWholeBesideAStoredPartOfOtherReadings",
         {{otherReading, 1, 1}, {whole, 2, 1}, {secondSector, 1, 0}},
         {otherPart, whole4}},
        // A part that a stored row holds whole completes no other row it would fit.
        {"APartHeldByOneRowCompletesNoOther", {{otherReading, 1, 1}, {whole, 2, 1}, {firstSector, 1, 0}},
         {otherPart, whole4}},
        // A part that two stored rows could take completes the first of them.
        {"APartTwoRowsCouldTakeCompletesTheFirst",
         {{otherReading, 1, 1}, {secondSector, 1, 1}, {firstSector, 1, 1}},
         {{10, 11, 12.5, 13}, {-101, -101, 12, 13}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("Delete From cHistory;"));
        exec(QStringLiteral("Delete From Log_head;"));
        for (size_t i = 0; i < c.imports.size(); ++i) {
            const Import &import = c.imports[i];
            ASSERT_TRUE(straddleImage(import.copy).save(imagePath()));
            ImageImport importer(instrument, dbPath());
            const ImageImport::Result result =
                importer.RunKind(ImageImport::Kind::CalibrationHistories, imagePath());
            EXPECT_TRUE(result.ok) << ImageImport::Line(result).toStdString();
            EXPECT_EQ(result.found, import.found) << "import " << i;
            EXPECT_EQ(result.stored, import.stored) << "import " << i;
        }
        EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);

        Recordset rows =
            query(QStringLiteral("Select * From cHistory Where Dates=? Order By SeqNo;"), {kStraddle});
        EXPECT_EQ(rows.recordCount(), int(c.rows.size()));
        if (rows.recordCount() != int(c.rows.size()))
            continue;
        for (size_t r = 0; r < c.rows.size(); ++r) {
            if (r == 0)
                rows.moveFirst();
            else
                rows.moveNext();
            for (int gas = 1; gas <= 6; ++gas) {
                const double before = gas <= 4 ? c.rows[r][size_t(gas - 1)] : -101.0;
                const double after = before == -101.0 ? -101.0 : 19.0 + gas;
                const QString column = QStringLiteral("Gas%1").arg(gas);
                const std::string where = std::to_string(r) + " " + column.toStdString();
                EXPECT_DOUBLE_EQ(rows.field(column + QStringLiteral("Before")).toDouble(), before) << where;
                EXPECT_DOUBLE_EQ(rows.field(column + QStringLiteral("After")).toDouble(), after) << where;
            }
            // Every gas of the header is described in the row, held or not.
            EXPECT_EQ(rows.field(QStringLiteral("Gas1Name")).toString(), QStringLiteral("O2"));
            EXPECT_EQ(rows.field(QStringLiteral("Gas4Unit")).toString(), QStringLiteral("ppm"));
        }
    }
}

TEST_F(HistoryTest, ItemWithoutRowsStillGetsItsHeadRow)
{
    clsHistory h{dbPath()};
    const LogHeaderData header = historyHeader(kHistoryJan);
    decodeBlock(h, HistoryAreaWriter::EncodeBlock({header, {}}));
    EXPECT_EQ(h.HistoryUpdate(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("cHistory")), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select RomNum From Log_head;")).toInt(), 0); // no instrument set
}

TEST_F(HistoryTest, IdentitiesWithApostrophesAndOtherStationsGetTheirOwnHead)
{
    const QString serial = QStringLiteral("O'BRIEN-7");
    const QString user = QStringLiteral("D'ARCY");
    EXPECT_EQ(decoded(kHistoryJan, serial, user)->HistoryUpdate(), 1);
    EXPECT_EQ(decoded(kHistoryJan, serial, user)->HistoryUpdate(), 0);
    EXPECT_EQ(decoded(kHistoryFeb, serial, user)->HistoryUpdate(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select SerialNo From Log_head;")).toString(), padded(serial, 20));
    EXPECT_EQ(scalar(QStringLiteral("Select UserID From cHistory Where SeqNo=2;")).toString(), padded(user, 16));

    // The same serial number under another user is another head; its duplicate test looks
    // only under it.
    EXPECT_EQ(decoded(kHistoryJan, serial, QStringLiteral("OTHER"))->HistoryUpdate(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
    EXPECT_EQ(rowCount(QStringLiteral("cHistory"), QStringLiteral("RelNo=2")), 1);
}

TEST_F(HistoryTest, OldestHeadRowWinsAndKeysCountPast32767)
{
    // Two head rows of one identity, the younger key inserted first.
    for (int key : {7, 3})
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, UserID, StationID, SerialNo) Values (?,3,?,?,?);"),
             {key, padded("USER01", 16), padded("STATION-A", 16), padded("QD-0001", 20)});
    exec(QStringLiteral("Insert Into cHistory (SeqNo, RelNo) Values (32767, 99);"));
    EXPECT_EQ(decoded(kHistoryJan)->HistoryUpdate(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select RelNo From cHistory Where SeqNo=32768;")).toInt(), 3);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
}

TEST_F(HistoryTest, FailureLeavesNothingOfTheItem)
{
    exec(QStringLiteral("Drop Table cHistory;"));
    EXPECT_THROW(decoded(kHistoryJan)->HistoryUpdate(), DatabaseError);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);

    QFile::remove(dbPath());
    EXPECT_THROW(decoded(kHistoryJan)->HistoryUpdate(), DatabaseError);
    EXPECT_FALSE(QFile::exists(dbPath()));
}

// ---- reloading ---------------------------------------------------------------------------

TEST_F(HistoryTest, ReloadGivesNewestFirstWithTitlesAndSettings)
{
    for (const QDateTime &d : {kHistoryFeb, kHistoryJan, kMar})
        decoded(d)->HistoryUpdate();
    clsHistory h{dbPath()};
    h.setSeqNo(1);
    ASSERT_TRUE(h.ReLoad());
    ASSERT_EQ(h.DataCount(), 3);
    EXPECT_EQ(h.Dates(0), kMar);
    EXPECT_EQ(h.Dates(1), kHistoryFeb);
    EXPECT_EQ(h.Dates(2), kHistoryJan);
    EXPECT_EQ(h.GasName(1, 0), QStringLiteral("CH4(100%LEL)"));
    EXPECT_EQ(h.GasName(0, 0), QStringLiteral("O2(25.0vol%)"));
    EXPECT_EQ(h.GasName(4, 0), QStringLiteral("---(---)"));
    EXPECT_FLOAT_EQ(h.Before(2, 1), 12.0f);
    EXPECT_FLOAT_EQ(h.FullScale(3, 0), 500.0f);
    EXPECT_EQ(h.point(0, 0), 1);
    EXPECT_EQ(h.unit(2, 0), QStringLiteral("ppm"));
    EXPECT_EQ(h.LunchBreak(5, 2), 3);
    EXPECT_EQ(h.GasBaseInfo(5).toString(), padded("QD-0001", 20));
    EXPECT_EQ(h.GasBaseInfo(6).toString(), QStringLiteral("-----"));
    EXPECT_EQ(h.GasBaseInfo(2).toDateTime(), kHistoryFeb); // the head keeps the first stored date
    EXPECT_EQ(h.Dcount(), 0);

    // Another, shorter history into the same cleared object.
    decoded(kHistoryJan, QStringLiteral("QD-0002"))->HistoryUpdate();
    h.ClearDatas();
    h.setSeqNo(2);
    ASSERT_TRUE(h.ReLoad());
    EXPECT_EQ(h.DataCount(), 1);
    EXPECT_EQ(h.GasBaseInfo(5).toString(), padded("QD-0002", 20));
}

TEST_F(HistoryTest, ReloadHasNoFixedRowLimit)
{
    decoded(kHistoryJan)->HistoryUpdate();
    Database db;
    db.open(dbPath());
    db.beginTransaction();
    const QDateTime base = RunTime::makeDate(2000, 1, 1);
    for (int i = 0; i < 700; ++i)
        db.execute(QStringLiteral("Insert Into cHistory (SeqNo, RelNo, Dates, Gas1Before) Values (?,1,?,?);"),
                   {100 + i, base.addDays(i), double(i)});
    db.commit();
    db.close();

    clsHistory h{dbPath()};
    h.setSeqNo(1);
    ASSERT_TRUE(h.ReLoad());
    EXPECT_EQ(h.DataCount(), 701);
    EXPECT_GE(h.RowCapacity(), 701);
    EXPECT_EQ(h.Dates(0), kHistoryJan);
    EXPECT_EQ(h.Dates(700), base);
    EXPECT_FLOAT_EQ(h.Before(0, 1), 699.0f);
    EXPECT_THROW(h.Dates(h.RowCapacity()), std::out_of_range);
}

TEST_F(HistoryTest, ReloadDefaultsForNullColumns)
{
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types) Values (5, 3);"));
    exec(QStringLiteral("Insert Into cHistory (SeqNo, RelNo, Gas1Name, Gas1Full, Gas1Unit, Gas2Name, Gas2Full, "
                        "Gas2Point) Values (1, 5, 'CO', 200, Null, '', 50, 0);"));
    clsHistory h{dbPath()};
    h.setSeqNo(5);
    const QDateTime before = RunTime::now();
    ASSERT_TRUE(h.ReLoad());
    ASSERT_EQ(h.DataCount(), 1);
    EXPECT_GE(h.Dates(0), before);
    EXPECT_EQ(h.GasBaseInfo(3).toString(), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(h.GasBaseInfo(5).toString(), QString(20, QLatin1Char(' ')));
    EXPECT_EQ(h.GasBaseInfo(6).toString(), QStringLiteral("00/00"));
    EXPECT_EQ(h.LunchBreak(0, 0), 0);
    EXPECT_FLOAT_EQ(h.Ratio(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(h.IR_Hi_FullScale(0, 0), -101.0f);
    EXPECT_EQ(h.IR_Hi_Point(0, 0), -101);
    EXPECT_EQ(h.IR_Hi_Unit(0, 0), QString());
    EXPECT_FLOAT_EQ(h.Before(0, 0), -101.0f);
    EXPECT_EQ(h.point(0, 0), -101);
    // A Null unit adds nothing; a Null number of decimals shows the full scale plainly.
    EXPECT_EQ(h.GasName(0, 0), QStringLiteral("CO(200)"));
    EXPECT_EQ(h.GasName(1, 0), QStringLiteral("---(---)"));
}

TEST_F(HistoryTest, ReloadWithoutFileHeadOrFittingValues)
{
    decoded(kHistoryJan)->HistoryUpdate();
    clsHistory h{dbPath()};
    h.setSeqNo(1);
    ASSERT_TRUE(h.ReLoad());

    // A value that does not fit leaves the object as it was.
    exec(QStringLiteral("Update cHistory Set Gas1Point=70000;"));
    EXPECT_THROW(h.ReLoad(), DatabaseError);
    EXPECT_EQ(h.DataCount(), 1);
    EXPECT_EQ(h.point(0, 0), 1);

    // Rows are loaded even without their head row.
    exec(QStringLiteral("Update cHistory Set Gas1Point=1;"));
    exec(QStringLiteral("Delete From Log_head;"));
    clsHistory headless{dbPath()};
    headless.setSeqNo(1);
    EXPECT_FALSE(headless.ReLoad());
    EXPECT_EQ(headless.DataCount(), 1);
    EXPECT_EQ(headless.GasBaseInfo(2).toDateTime(), RunTime::missingDate());

    // A head row of another kind is refused, whatever rows point at it.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, SerialNo) Values (1, 1, 'TREND');"));
    QString error;
    EXPECT_FALSE(headless.ReLoad(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(headless.DataCount(), 0);
    EXPECT_EQ(headless.GasBaseInfo(5).toString(), QString(20, QLatin1Char(' ')));

    QFile::remove(dbPath());
    EXPECT_FALSE(h.ReLoad());
    EXPECT_EQ(h.DataCount(), 0);
}

TEST_F(HistoryTest, AddHistoryJoinsDatesAndStopsAtItsLimit)
{
    clsHistory h{dbPath()};
    h.AddHistory(0, kHistoryJan, 1.0f, 2.0f, QStringLiteral("O2"));
    h.AddHistory(1, kHistoryFeb, 3.0f, 4.0f, QStringLiteral("CH4"));
    h.AddHistory(2, kHistoryJan, 5.0f, 6.0f, QStringLiteral("H2S"));
    EXPECT_EQ(h.Dcount(), 2);
    EXPECT_FLOAT_EQ(h.Before(2, 0), 5.0f);
    EXPECT_EQ(h.GasName(1, 1), QStringLiteral("CH4"));
    h.setDcount(clsHistory::AddHistoryLimit);
    h.AddHistory(0, kMar, 1.0f, 2.0f, QStringLiteral("O2"));
    EXPECT_EQ(h.Dcount(), clsHistory::AddHistoryLimit);
    EXPECT_THROW(h.Before(7, 0), std::out_of_range);
    EXPECT_THROW(h.Before(0, -1), std::out_of_range);
}

} // namespace
