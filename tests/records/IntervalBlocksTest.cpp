// Interval trend data and summary blocks: builder encoders against the record's decoders,
// the sample and event limits, and damaged records.
#include "TempHome.h"

#include "FileSizeLimit.h"

#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "TrendDatFile.h"
#include "TrendSampleBuffer.h"
#include "clsInterval.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

// Every row date and event time in these tests counts from this moment: sample row k is dated
// Start plus k intervals, so row 1 of a 60 s log lies at +60 s.
const QDateTime Start = RunTime::makeDate(2016, 5, 30, 8, 0, 0);

// A record holding the header of a log with CH4 (0 decimals), O2 (1), H2S (1), CO (0),
// started at Start with a 60 s interval.
class IntervalBlocks : public TempHome
{
protected:
    // Each test gets a record that already has its header. The gases' decimals are what scale raw
    // readings later, e.g. a run on channel 1 (O2, one decimal) reading 100 gives 10.0.
    void SetUp() override
    {
        TempHome::SetUp();
        LogHeaderData h;
        h.serialNo = QStringLiteral("SN1");
        h.interval = 60;
        for (int s = 0; s < 4; ++s)
            h.gases.append(IntervalLogGenerator::StandardGas(s, false));
        h.dumpDate = LogHeaderWriter::DateBytes(Start);
        int32_t st = 0;
        record.SetHeader(LogHeaderWriter::Encode(h), st);
    }

    // Decodes one record at offset 0. Every record fed here must be exactly 4 bytes, since the
    // offset is expected to land on 4. Returns SetData's result, which the limit tests show turns
    // false once samples or events are dropped.
    bool feed(const QByteArray &bytes)
    {
        int32_t st = 0;
        const bool result = record.SetData(bytes, st);
        EXPECT_EQ(st, 4);
        return result;
    }
    // Encodes the record with the writer so that tests can state channel, value and count instead
    // of hex.
    bool feed(const TrendRecordData &r) { return feed(IntervalTrendWriter::EncodeRecord(r)); }

    // The value file the record would write, opened for reading.
    void readBack(TrendDatFile &out)
    {
        // Writes the record's buffered samples to a file in the temporary home so that they can be
        // read back with the same reader a stored log uses.
        const QString path = file(QStringLiteral("back.Dat"));
        ASSERT_TRUE(record.Samples().writeFile(path));
        ASSERT_TRUE(out.open(path, TrendDatFile::Mode::ReadOnly));
    }

    clsInterval record;
};

// One 4-byte run record as hex, the gas index it names, how many samples it adds and the reading
// each of them must read back as.
struct RunCase {
    const char *name;
    const char *hex;
    int channel;
    int samples;
    float value;
};

// The reading is the first two bytes, the channel the low nibble of byte 2 (0xF1 still means
// channel 1) and the count byte 3. 0xD001 reads as 50100 while 0xCFFF just below keeps its own
// value. 0xFFFF and 0xDDDD read as the markers -101 and -121, and a count of 0 adds nothing.
const RunCase RunCases[] = {
    {"OneDecimal", "00648103", 1, 3, 10.0f},
    {"ZeroReading", "00008002", 0, 2, 0.0f},
    {"ExpandedCount", "d0018001", 0, 1, 50100.0f},
    {"BelowExpansion", "cfff8001", 0, 1, float(0xCFFF)},
    {"NoValueMarker", "ffff8201", 2, 1, -101.0f},
    {"NotUsedMarker", "dddd8301", 3, 1, -121.0f},
    {"RepeatZero", "00648100", 1, 0, 0.0f},
    {"HighBitsOfChannelByteIgnored", "0064f101", 1, 1, 10.0f},
};

class ValueRuns : public IntervalBlocks, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(ValueRuns, WriteTheirSamplesIntoTheValueFile)
{
    const RunCase &c = GetParam();
    EXPECT_TRUE(feed(QByteArray::fromHex(c.hex)));
    EXPECT_EQ(record.GasSampleCount(int16_t(c.channel)), c.samples);
    EXPECT_EQ(record.SkippedRecords(), 0);
    // A run of zero samples leaves the buffer empty, so there is no file to read back.
    if (c.samples == 0) {
        EXPECT_TRUE(record.Samples().isEmpty());
        return;
    }
    TrendDatFile file;
    readBack(file);
    // Sample k lands in row k; the file's gas columns are 1-based, so channel c is column c+1.
    for (int k = 1; k <= c.samples; ++k) {
        EXPECT_FLOAT_EQ(file.TrendValue(k, int16_t(c.channel + 1)), c.value) << k;
        EXPECT_EQ(file.RecordDate(k), Start.addSecs(60 * k)) << k;
    }
    // The file ends right after the last value written.
    EXPECT_EQ(file.size(), (c.samples - 1) * 32 + 8 + 4 * (c.channel + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueRuns, ::testing::ValuesIn(RunCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Channel 0 fills rows 1 to 3 with 5 and row 4 with 6, while channel 1 puts 20.9 only in row 1.
// Dates belong to rows, so row 4 is at +240 s whichever channel wrote it.
TEST_F(IntervalBlocks, ChannelsRunOnIndependentlyAndShareRowDates)
{
    feed(TrendRecordData::Run(0, 5, 3));
    feed(TrendRecordData::Run(1, 209, 1));
    feed(TrendRecordData::Run(0, 6, 1));
    TrendDatFile file;
    readBack(file);
    EXPECT_EQ(record.GasSampleCount(0), 4);
    EXPECT_FLOAT_EQ(file.TrendValue(4, 1), 6.0f);
    EXPECT_FLOAT_EQ(file.TrendValue(1, 2), 20.9f);
    // A cell no channel wrote reads as the no-value marker.
    EXPECT_FLOAT_EQ(file.TrendValue(2, 2), -101.0f) << "never written";
    EXPECT_EQ(file.RecordDate(4), Start.addSecs(240));
}

// 211 full runs of 255 plus one of 190 give 53805 + 190 = 53995 samples, five short of row 54000.
TEST_F(IntervalBlocks, SampleLimitDropsWhatLiesBeyondRow54000)
{
    for (int i = 0; i < 211; ++i)
        ASSERT_TRUE(feed(TrendRecordData::Run(0, 7, 255)));
    ASSERT_TRUE(feed(TrendRecordData::Run(0, 8, 190)));
    ASSERT_EQ(record.GasSampleCount(0), 54000 - 5);

    // Only the first five of these ten samples fit below the limit, and dropping the rest turns
    // the result false.
    EXPECT_FALSE(feed(TrendRecordData::Run(0, 9, 10))) << "five samples had to be dropped";
    EXPECT_EQ(record.GasSampleCount(0), 54001);
    EXPECT_FALSE(feed(TrendRecordData::Run(0, 9, 1)));
    EXPECT_EQ(record.GasSampleCount(0), 54001);
    EXPECT_TRUE(feed(TrendRecordData::Run(1, 9, 2))) << "other channels go on";

    TrendDatFile file;
    readBack(file);
    // The file stops at row 54000 after its date and column 1; channel 1's two samples sit in
    // earlier, full rows.
    EXPECT_EQ(file.size(), 53999LL * 32 + 12);
    EXPECT_FLOAT_EQ(file.TrendValue(54000, 1), 9.0f);
    EXPECT_EQ(file.RecordDate(54000), Start.addSecs(60LL * 54000));
}

// Byte 2 at 0x70 or above makes an event record. Its low nibble 0xF names every gas, and its time
// is the channel's sample time plus the first two bytes: 10 samples of 60 s plus 5 s gives +605.
TEST_F(IntervalBlocks, EventForEveryGasSharesOneRow)
{
    for (int s = 0; s < 4; ++s)
        feed(TrendRecordData::Run(s, 1, 10));
    EXPECT_TRUE(feed(QByteArray::fromHex("00057f02")));
    ASSERT_EQ(record.EventCount(), 1);
    EXPECT_EQ(record.EventDateTimes(0), Start.addSecs(605));
    for (int16_t g = 0; g < 6; ++g)
        EXPECT_FLOAT_EQ(record.GasEvent(g, 0).toFloat(), g < 4 ? -104.0f : -101.0f) << g;
    EXPECT_EQ(record.StartTime(0), RunTime::dateZero()) << "StartTime of value rows is not set";

    // The same gas again at the same moment opens a row of its own.
    EXPECT_TRUE(feed(QByteArray::fromHex("00057102")));
    // A row holds one event per gas, so a second event of gas 1 at the same moment needs a new
    // row.
    EXPECT_EQ(record.EventCount(), 2);
    // A gas without a name gets no event.
    EXPECT_TRUE(feed(QByteArray::fromHex("00057402")));
    // Channel 4 has no gas in this header.
    EXPECT_EQ(record.EventCount(), 2);
    // Byte 2 below 0x70: nothing.
    EXPECT_TRUE(feed(QByteArray::fromHex("12345678")));
    EXPECT_EQ(record.EventCount(), 2);
}

TEST_F(IntervalBlocks, EventTimeUsesTheChannelsOwnSampleCount)
{
    feed(TrendRecordData::Run(0, 1, 10));
    feed(TrendRecordData::Run(1, 1, 4));
    // Channel 15 means every gas, but each event's time uses that gas's own count: +600 s, +240 s,
    // and +0 s for the two gases with no samples, all plus 7 s.
    feed(TrendRecordData::Event(15, 7, 1));
    ASSERT_EQ(record.EventCount(), 3) << "CH4, O2 and the two gases without samples differ in time";
    EXPECT_EQ(record.EventDateTimes(0), Start.addSecs(600 + 7));
    EXPECT_EQ(record.EventDateTimes(1), Start.addSecs(240 + 7));
    EXPECT_EQ(record.EventDateTimes(2), Start.addSecs(7));
    // Code 1 reads as -103.
    EXPECT_FLOAT_EQ(record.GasEvent(3, 2).toFloat(), -103.0f) << "gases 2 and 3 share the row at +7 s";
}

TEST_F(IntervalBlocks, EventListLimit)
{
    for (int i = 0; i < 2048; ++i)
        ASSERT_TRUE(feed(TrendRecordData::Event(0, uint16_t(i), 1))) << i;
    // The event that fills row 2048 (index 2048, the 2049th) is still stored, yet the result
    // reports the overflow; any later event is dropped.
    EXPECT_FALSE(feed(TrendRecordData::Event(0, 3000, 2))) << "the event filling row 2048 is kept";
    EXPECT_EQ(record.EventCount(), 2049);
    EXPECT_FLOAT_EQ(record.GasEvent(0, 2048).toFloat(), -104.0f);
    EXPECT_FALSE(feed(TrendRecordData::Event(1, 3001, 2)));
    EXPECT_EQ(record.EventCount(), 2049);
    // Adding an event directly beyond the full list throws instead of dropping.
    EXPECT_THROW(record.AddEvents(1, Start.addSecs(99999), -104, Start), std::out_of_range);
}

struct DamagedCase {
    const char *name;
    const char *hex;
};

// Records an image can hold but no log can: each is skipped and counted, nothing is written.
const DamagedCase DamagedCases[] = {
    {"RunOnChannel7", "00108701"},
    {"RunOnChannel15", "00108f05"},
    {"RunOnChannel6WithoutColumn", "00108601"},
    {"RunForGasWithoutEntry", "00108501"},
    {"EventOnSingleChannel9", "00017902"},
    {"EventOnSingleChannel14", "00017e02"},
};

class DamagedRecords : public IntervalBlocks, public ::testing::WithParamInterface<DamagedCase>
{
};

// A skipped record is counted once, adds no samples to any of gases 0 to 6 and no events, and
// decoding goes on with the next record.
TEST_P(DamagedRecords, AreSkippedAndCounted)
{
    EXPECT_TRUE(feed(QByteArray::fromHex(GetParam().hex)));
    EXPECT_EQ(record.SkippedRecords(), 1);
    EXPECT_TRUE(record.Samples().isEmpty());
    EXPECT_EQ(record.EventCount(), 0);
    for (int16_t g = 0; g < 7; ++g)
        EXPECT_EQ(record.GasSampleCount(g), 0);
    // The record after it is decoded as usual.
    EXPECT_TRUE(feed(TrendRecordData::Run(0, 3, 1)));
    EXPECT_EQ(record.GasSampleCount(0), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecords, ::testing::ValuesIn(DamagedCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(IntervalBlocks, RecordRunningPastItsBlockThrowsWithoutMoving)
{
    const QByteArray bytes = QByteArray::fromHex("0064810300");
    int32_t st = 2;
    // The 4-byte record at offset 2 would end at byte 6 of a 5-byte block, so decoding throws and
    // leaves the offset where it was; a negative start throws too.
    EXPECT_THROW(record.SetData(bytes, st), std::out_of_range);
    EXPECT_EQ(st, 2);
    st = -1;
    EXPECT_THROW(record.SetData(bytes, st), std::out_of_range);
}

TEST_F(IntervalBlocks, SummaryBlockRoundTrip)
{
    TrendTrailerData t;
    SummaryEntryData ch4;
    ch4.code = 0x20;
    ch4.avr = 12;
    ch4.max = 0xD001;
    ch4.maxDate = LogHeaderWriter::DateBytes(Start.addSecs(120));
    ch4.min = 0;
    ch4.minDate = LogHeaderWriter::DateBytes(Start.addSecs(60));
    SummaryEntryData o2;
    // The low nibble of the code names the channel, 0x20 being channel 0 and 0x61 channel 1.
    o2.code = 0x61; // the second family decodes alike
    o2.avr = 209;
    o2.max = 0xFEFE;
    o2.min = 0xDDDD;
    t.entries = {ch4, o2};
    t.last = LogHeaderWriter::DateBytes(Start.addSecs(3600));
    // Two extra bytes after the block show that decoding stops at its end.
    const QByteArray block = IntervalTrendWriter::EncodeTrailer(t) + QByteArray::fromHex("eeee");

    int32_t st = 0;
    EXPECT_FALSE(record.SetTrailer(block, st));
    // The offset lands after the block, counting 19 bytes for each of the two entries, before the
    // appended bytes.
    EXPECT_EQ(st, 4 + 2 * 19 + 1 + 6);
    EXPECT_TRUE(record.HasTrailer());
    // Info 7, 5 and 6 are average, maximum and minimum, 8 and 9 the maximum's and minimum's dates.
    // CH4 has no decimals, so 12 stays 12 and 0xD001 expands to 50100.
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 7).toFloat(), 12.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 5).toFloat(), 50100.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 6).toFloat(), 0.0f);
    EXPECT_EQ(record.GasListInfo(0, 8).toDateTime(), Start.addSecs(120));
    EXPECT_EQ(record.GasListInfo(0, 9).toDateTime(), Start.addSecs(60));
    EXPECT_FLOAT_EQ(record.GasListInfo(1, 7).toFloat(), 20.9f);
    // 0xFEFE and 0xDDDD read as the markers -118 and -121, and O2's average 209 gives 20.9 with
    // its one decimal.
    EXPECT_FLOAT_EQ(record.GasListInfo(1, 5).toFloat(), -118.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(1, 6).toFloat(), -121.0f);
    EXPECT_EQ(record.GasListInfo(1, 8).toDateTime(), RunTime::missingDate()) << "DD DD: no date";
    EXPECT_FLOAT_EQ(record.GasListInfo(2, 7).toFloat(), -101.0f) << "no entry, cleared value";
    EXPECT_EQ(record.GasBaseInfo(17).toDateTime(), Start.addSecs(3600));
    EXPECT_EQ(record.SummaryHasValue(), 0) << "only bar hole logs set it";
}

// Whether the bar hole summary entry holds a real reading, and so whether SummaryHasValue must be
// non-zero.
struct SummaryValueCase {
    const char *name;
    uint16_t avr;
    uint16_t max;
    uint16_t min;
    bool hasValue;
};

// Only marker words count as no reading; a maximum of 25 or a minimum of 0 is real.
const SummaryValueCase SummaryValueCases[] = {
    {"AllNoValue", 0xFFFF, 0xFFFF, 0xFFFF, false},
    {"AllMarkers", 0xDDDD, 0xFEFE, 0xFFFF, false},
    {"OneRealMaximum", 0xFFFF, 25, 0xFFFF, true},
    {"RealZeroMinimum", 0xFFFF, 0xFFFF, 0, true},
};

class BarHoleSummary : public TempHome, public ::testing::WithParamInterface<SummaryValueCase>
{
};

TEST_P(BarHoleSummary, TellsWhetherItHeldARealReading)
{
    LogHeaderData h;
    // Kind 0x40 with a bar hole gas gives a header whose base info 8 is 1, which the test asserts
    // before decoding the summary.
    h.kind = 0x40;
    h.gases = {IntervalLogGenerator::StandardGas(0, true)};
    h.dumpDate = LogHeaderWriter::DateBytes(Start);
    clsInterval record;
    int32_t st = 0;
    record.SetHeader(LogHeaderWriter::Encode(h), st);
    ASSERT_EQ(record.GasBaseInfo(8).toInt(), 1);
    TrendTrailerData t;
    SummaryEntryData e;
    e.code = 0x60;
    e.avr = GetParam().avr;
    e.max = GetParam().max;
    e.min = GetParam().min;
    t.entries = {e};
    t.endCode = 0x66;
    st = 0;
    record.SetTrailer(IntervalTrendWriter::EncodeTrailer(t), st);
    EXPECT_EQ(record.SummaryHasValue() != 0, GetParam().hasValue);
    // This summary carries no last date, so info 17 reads as the missing date.
    EXPECT_EQ(record.GasBaseInfo(17).toDateTime(), RunTime::missingDate());
}

INSTANTIATE_TEST_SUITE_P(Cases, BarHoleSummary, ::testing::ValuesIn(SummaryValueCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An entry for a slot with no gas cannot be scaled, so it is skipped and counted, and the slot
// keeps the cleared value.
TEST_F(IntervalBlocks, DamagedOrCutOffSummaryBlocks)
{
    TrendTrailerData t;
    SummaryEntryData e;
    e.code = 0x25; // slot 5: no gas entry, so a real value cannot be scaled
    e.avr = 7;
    t.entries = {e};
    const QByteArray good = IntervalTrendWriter::EncodeTrailer(t);

    int32_t st = 0;
    record.SetTrailer(good, st);
    EXPECT_EQ(record.SkippedRecords(), 1);
    EXPECT_FLOAT_EQ(record.GasListInfo(5, 7).toFloat(), -101.0f);

    // An unknown code ends the block there.
    QByteArray unknown = good;
    // Byte 4 is the first entry's code; an unknown one ends the block right after it (offset 5),
    // yet the block still counts as read.
    unknown[4] = char(0x30);
    clsInterval other;
    st = 0;
    other.SetTrailer(unknown, st);
    EXPECT_EQ(st, 5);
    EXPECT_EQ(other.SkippedRecords(), 1);
    EXPECT_TRUE(other.HasTrailer());

    // A block cut short anywhere, in its head, inside an entry or one byte before its end, has no
    // length and throws on decoding, so no summary is set.
    for (const int cut : {3, 10, int(good.size()) - 1}) {
        clsInterval cutOff;
        st = 0;
        EXPECT_EQ(clsInterval::TrailerLength(good.left(cut), 0), -1);
        EXPECT_THROW(cutOff.SetTrailer(good.left(cut), st), std::out_of_range) << cut;
        EXPECT_FALSE(cutOff.HasTrailer());
    }
}

// Generated logs: every record and the summary block decoded in order give back the
// readings, events and summary the generator put in.
struct GeneratedCase {
    // Seeds make each generated log the same on every run.
    const char *name;
    int gases;
    uint16_t interval;
    int samples;
    int events;
    uint64_t seed;
};

const GeneratedCase GeneratedCases[] = {
    {"OneGas", 1, 10, 50, 0, 1},
    {"FourGasesWithEvents", 4, 60, 700, 8, 2},
    {"SixGasesLongRuns", 6, 300, 2000, 20, 3},
};

class GeneratedLogs : public TempHome, public ::testing::WithParamInterface<GeneratedCase>
{
};

TEST_P(GeneratedLogs, DecodeToWhatTheGeneratorMeant)
{
    const GeneratedCase &c = GetParam();
    IntervalLogRecipe recipe;
    recipe.start = Start;
    recipe.gases = c.gases;
    recipe.interval = c.interval;
    recipe.samples = c.samples;
    recipe.events = c.events;
    recipe.seed = c.seed;
    const GeneratedLog log = IntervalLogGenerator::Make(recipe);

    clsInterval record;
    int32_t st = 0;
    record.SetHeader(LogHeaderWriter::Encode(log.data.header), st);
    QByteArray data;
    for (const TrendRecordData &r : log.data.records)
        data += IntervalTrendWriter::EncodeRecord(r);
    // SetData moves the offset past each record, so this loop walks the records one after the
    // other and stops at the first one that reports a drop.
    for (st = 0; st < data.size();)
        ASSERT_TRUE(record.SetData(data, st));
    st = 0;
    record.SetTrailer(IntervalTrendWriter::EncodeTrailer(*log.data.trailer), st);

    const QString path = QDir(home()).filePath(QStringLiteral("gen.Dat"));
    ASSERT_TRUE(record.Samples().writeFile(path));
    TrendDatFile file;
    ASSERT_TRUE(file.open(path, TrendDatFile::Mode::ReadOnly));
    for (int g = 0; g < c.gases; ++g) {
        const QList<float> &expected = log.samples[size_t(g)];
        ASSERT_EQ(record.GasSampleCount(int16_t(g)), expected.size());
        for (qsizetype k = 0; k < expected.size(); ++k)
            ASSERT_FLOAT_EQ(file.TrendValue(int32_t(k + 1), int16_t(g + 1)), expected.at(k)) << g << " " << k;
    }
    // Every generated event is in the event list at its time with its code.
    for (const ExpectedEvent &e : log.events) {
        bool found = false;
        // Rows are searched because events of different gases may share a row. An event of channel
        // 15 is looked up in gas 0, and its code reads as -102 - eventNo.
        for (int32_t r = 0; r < record.EventCount() && !found; ++r) {
            const int16_t gas = int16_t(e.channel == 15 ? 0 : e.channel);
            found = record.EventDateTimes(r) == e.time
                    && record.GasEvent(gas, r).toFloat() == float(-102 - e.eventNo);
        }
        EXPECT_TRUE(found) << e.time.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(record.GasBaseInfo(17).toDateTime(), log.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratedLogs, ::testing::ValuesIn(GeneratedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Buffering values in memory and writing them once must give the same bytes as putting each value
// straight into the file.
TEST(TrendSampleBufferTest, GivesTheSameFileAsWritingEachValue)
{
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.Dat"));
    const QString buffered = dir.filePath(QStringLiteral("buffered.Dat"));
    TrendDatFile file;
    ASSERT_TRUE(file.open(direct, TrendDatFile::Mode::ReadWrite));
    TrendSampleBuffer buffer;
    // Channels at different speeds, a zero, and a last record that ends after gas 3.
    const struct {
        // Puts are out of row order, and include a zero and a marker, so the buffer has to place
        // each value by row and gas itself.
        int row;
        int16_t gas;
        float value;
    } puts[] = {{1, 1, 5.0f}, {2, 1, 0.0f}, {1, 2, 20.9f}, {3, 1, 7.5f}, {2, 2, -101.0f}, {4, 3, 1.0f}};
    for (const auto &p : puts) {
        const QDateTime when = Start.addSecs(60LL * p.row);
        file.PutTrendValue(p.row, p.gas, p.value, when);
        buffer.put(p.row, p.gas, p.value, RunTime::toOleDate(when));
    }
    ASSERT_TRUE(file.close());
    ASSERT_TRUE(buffer.writeFile(buffered));
    QFile a(direct);
    QFile b(buffered);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray expected = a.readAll();
    EXPECT_EQ(b.readAll(), expected);
    // The last put is row 4, gas 3, so the file is three full rows plus 8 date bytes and three
    // values: 116 bytes.
    EXPECT_EQ(expected.size(), 3 * 32 + 8 + 3 * 4);

    // What an earlier, shorter file of the same log held is all still here.
    TrendSampleBuffer shorter;
    shorter.put(1, 1, 5.0f, RunTime::toOleDate(Start.addSecs(60)));
    shorter.put(1, 3, 1.0f, RunTime::toOleDate(Start.addSecs(60)));
    // The first 40 bytes are row 1 and row 2's date, all of which the buffer holds unchanged.
    EXPECT_TRUE(buffer.extends(expected.left(40)));
    EXPECT_FALSE(buffer.extends(shorter.bytes())) << "gas 3 of record 1 differs";
    // Rows start at 1 and gas columns end before 7, so either put lies outside the file's layout.
    EXPECT_THROW(buffer.put(0, 1, 1.0f, 0.0), std::out_of_range);
    EXPECT_THROW(buffer.put(1, 7, 1.0f, 0.0), std::out_of_range);
}

// A disk that fills up while the file is written (a file-size limit plays it): the write
// fails with the system's reason and the earlier file stays as it was, never cut short.
TEST(TrendSampleBufferTest, AFullDiskKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.Dat"));
    // 64 bytes, two rows' worth, that must survive the failed write unchanged.
    const QByteArray earlier(2 * 32, char(0x11));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    TrendSampleBuffer buffer;
    // Twenty rows of gas 1 need 19 * 32 + 12 = 620 bytes, more than the 164 the limit allows.
    for (qint32 r = 1; r <= 20; ++r)
        buffer.put(r, 1, 5.0f, RunTime::toOleDate(Start.addSecs(60 * r)));
    QString error;
    {
        // The limit object is held only inside this block, around the one write.
        const FileSizeLimit full(earlier.size() + 100);
        ASSERT_TRUE(full.ok());
        EXPECT_FALSE(buffer.writeFile(path, &error));
    }
    // The failure reports the system's own text for a file that is too large.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == earlier) << "the earlier file changed";
    // Nothing else is left in the folder by the failed write, only the earlier file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.Dat")});
}

} // namespace
