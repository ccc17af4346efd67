// Log block header: the image builder's encoder against the interval trend record's decoder.
#include "TempHome.h"

#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "clsInterval.h"

#include <QDir>

#include <functional>

namespace {

// Time of day defaults to midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return RunTime::makeDate(y, mo, d, h, mi, s);
}

// Base header for every case: header word 0x1234, three identifiers, interval 60, four gases in
// slots 0 to 3, a dump date and lunchBreak 1.
LogHeaderData baseHeader()
{
    LogHeaderData h;
    h.headerWord = 0x1234;
    h.userId = QStringLiteral("USER01");
    h.stationId = QStringLiteral("ST-1");
    h.serialNo = QStringLiteral("1234");
    h.interval = 60;
    // The first argument picks the slot; the checks show the fifth is the unit code, with 0 read
    // back as vol%, 1 as %LEL and 2 as ppm.
    h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1, 10, 20),
               LogHeaderWriter::Gas(1, QStringLiteral("O2"), 25.0, 1, 0, 19.5, 23.5),
               LogHeaderWriter::Gas(2, QStringLiteral("H2S"), 30.0, 1, 2, 5, 10),
               LogHeaderWriter::Gas(3, QStringLiteral("CO"), 500, 0, 2, 25, 50)};
    h.dumpDate = LogHeaderWriter::DateBytes(at(2016, 5, 30, 14, 7, 9));
    h.lunchBreak = 1;
    return h;
}

// One round-trip case: a change made to the base header before encoding, then checks on what the
// decoder filled.
struct LogHeaderCase {
    const char *name;
    std::function<void(LogHeaderData &)> change;
    std::function<void(const clsInterval &)> check;
};

float gasField(const clsInterval &r, int gas, int index)
{
    return r.GasListInfo(int16_t(gas), index).toFloat();
}

const LogHeaderCase HeaderCases[] = {
    {"PlainFourGases",
     [](LogHeaderData &) {},
     [](const clsInterval &r) {
         // The header word comes back as head field 1 and the interval as field 7.
         EXPECT_EQ(r.GasBaseInfo(1).toInt(), 0x1234);
         EXPECT_EQ(r.GasBaseInfo(7).toInt(), 60);
         EXPECT_EQ(r.GasBaseInfo(8).toInt(), 0);
         EXPECT_EQ(r.GasBaseInfo(10).toInt(), 1);
         EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), at(2016, 5, 30, 14, 7, 9));
         // The name is "iv", the day and time as ddhhmmss (30, 14:07:09 gives 30140709), "_" and
         // the serial padded to 20, here "1234" plus 16 blanks.
         EXPECT_EQ(r.GasBaseInfo(0).toString(), QStringLiteral("iv30140709_1234") + QString(16, QLatin1Char(' ')));
         EXPECT_EQ(r.GasBaseInfo(6).toString(), QStringLiteral("05/16"));
         EXPECT_EQ(r.GasListInfo(1, 0).toString(), QStringLiteral("O2"));
         EXPECT_FLOAT_EQ(gasField(r, 1, 1), 25.0f);
         EXPECT_FLOAT_EQ(gasField(r, 1, 11), 19.5f);
         EXPECT_EQ(r.GasListInfo(1, 3).toInt(), 1);
         EXPECT_EQ(r.GasListInfo(0, 4).toString(), QStringLiteral("%LEL"));
         EXPECT_EQ(r.GasListInfo(2, 4).toString(), QStringLiteral("ppm"));
         EXPECT_EQ(r.GasListInfo(1, 4).toString(), QStringLiteral("vol%"));
         EXPECT_TRUE(r.GasListInfo(3, 10).toBool());
         // Slots no entry names keep their cleared values.
         EXPECT_FALSE(r.GasListInfo(4, 10).toBool());
         // Slot 4 keeps -101 in field 3 and head field 11 stays 0 when no range words are written.
         EXPECT_EQ(r.GasListInfo(4, 3).toInt(), -101);
         EXPECT_EQ(r.GasBaseInfo(11).toInt(), 0);
     }},
    {"RangeBlockAndItsMarkers",
     [](LogHeaderData &h) { h.ranges = std::array<uint16_t, 6>{0xDDDD, 0xFFFF, 0xFEFE, 5, 0, 1000}; },
     [](const clsInterval &r) {
         // The six range words fill head fields 11 to 16; among them only 0xDDDD becomes -121,
         // while 0xFFFF and 0xFEFE stay as numbers.
         EXPECT_EQ(r.GasBaseInfo(11).toInt(), -121);
         EXPECT_EQ(r.GasBaseInfo(12).toInt(), 65535);
         EXPECT_EQ(r.GasBaseInfo(13).toInt(), 0xFEFE);
         EXPECT_EQ(r.GasBaseInfo(14).toInt(), 5);
         EXPECT_EQ(r.GasBaseInfo(16).toInt(), 1000);
         // The start date is read from its own position after the range words.
         EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), at(2016, 5, 30, 14, 7, 9));
     }},
    {"SentinelsAndRatio",
     [](LogHeaderData &h) {
         GasEntryData &g = h.gases[2]; // two decimals below
         g.point = 2;
         g.warning = 0xFFFF;
         g.alarm = 0xDDDD;
         g.stel = 0xFEFE;
         g.twa = 0xDDFF; // not a marker: both bytes must match
         g.ratio = 0xFFFF; // no marker for the ratio: expanded
         h.gases[3].ratio = 0xDDDD;
     },
     [](const clsInterval &r) {
         // In gas fields 0xFFFF reads as -101, 0xDDDD as -121 and 0xFEFE as -118, whatever the
         // decimal point.
         EXPECT_FLOAT_EQ(gasField(r, 2, 11), -101.0f);
         EXPECT_FLOAT_EQ(gasField(r, 2, 12), -121.0f);
         EXPECT_FLOAT_EQ(gasField(r, 2, 13), -118.0f);
         // Other words are divided by 10 to the point, here 0xDDFF / 100.
         EXPECT_FLOAT_EQ(gasField(r, 2, 14), float(0xDDFF / 100.0));
         // A ratio word from 0xD000 up is expanded as 50000 + (word - 0xD000) * 100, then scaled:
         // for 0xFFFF, 50000 + 12287 * 100 = 1278700, / 100 = 12787.
         EXPECT_FLOAT_EQ(gasField(r, 2, 15), float((50000.0 + (65535 - 0xD000) * 100.0) / 100.0));
         // 0xDDDD is still a marker in the ratio field.
         EXPECT_FLOAT_EQ(gasField(r, 3, 15), -121.0f);
     }},
    {"SamplingFamilies",
     [](LogHeaderData &h) {
         h.gases[0].code = 0x42; // bar hole
         h.gases[1].code = 0x23; // keeps the family
         h.gases[2].code = 0x04;
         h.gases[3].code = 0x25;
     },
     [](const clsInterval &r) {
         // Head field 8 follows the last entry decoded, so an earlier 0x42 entry does not decide
         // it.
         EXPECT_EQ(r.GasBaseInfo(8).toInt(), 0); // the plain entry after them set it back
         EXPECT_EQ(r.GasListInfo(1, 0).toString(), QStringLiteral("O2"));
     }},
    {"BarHoleFamilyKept",
     [](LogHeaderData &h) {
         h.gases[0].code = 0x43;
         h.gases[1].code = 0x22;
         h.gases.resize(2);
     },
     [](const clsInterval &r) {
         // With only the entries 0x43 and 0x22, field 8 stays 1.
         EXPECT_EQ(r.GasBaseInfo(8).toInt(), 1);
         // 0x43 names slot 1, 0x22 slot 0.
         EXPECT_EQ(r.GasListInfo(1, 0).toString(), QStringLiteral("CH4"));
         EXPECT_EQ(r.GasListInfo(0, 0).toString(), QStringLiteral("O2"));
     }},
    {"UnitNibblesAndIrHighRange",
     [](LogHeaderData &h) {
         // Unit code 7 decodes to a single blank and 3 to ppb.
         h.gases[0].unit = 7;
         h.gases[1].unit = 3;
         // Each IR entry names a slot; its next two words go to fields 16 and 17, then a point
         // (field 18) and a unit (field 19).
         h.irHigh = {{0, 1000, 100, 0, 0}, {3, 12345, 5000, 2, 9}};
     },
     [](const clsInterval &r) {
         EXPECT_EQ(r.GasListInfo(0, 4).toString(), QStringLiteral(" "));
         EXPECT_EQ(r.GasListInfo(1, 4).toString(), QStringLiteral("ppb"));
         EXPECT_FLOAT_EQ(gasField(r, 0, 16), 1000.0f);
         EXPECT_FLOAT_EQ(gasField(r, 0, 17), 100.0f);
         EXPECT_EQ(r.GasListInfo(0, 19).toString(), QStringLiteral("vol%"));
         // Point 2 scales 12345 to 123.45 and 5000 to 50.
         EXPECT_FLOAT_EQ(gasField(r, 3, 16), 123.45f);
         EXPECT_FLOAT_EQ(gasField(r, 3, 17), 50.0f);
         EXPECT_EQ(r.GasListInfo(3, 18).toInt(), 2);
         EXPECT_EQ(r.GasListInfo(3, 19).toString(), QStringLiteral(" "));
         // A slot with no IR entry keeps -101 in field 18.
         EXPECT_EQ(r.GasListInfo(1, 18).toInt(), -101);
     }},
    {"IdentifiersWithZerosAndBlanks",
     [](LogHeaderData &h) {
         h.userId = QStringLiteral("ABC");
         h.stationId = QString();
         h.serialNo = QString();
     },
     [](const clsInterval &r) {
         // User, station and serial are padded with blanks to 16, 16 and 20 characters; empty ones
         // become all blanks.
         EXPECT_EQ(r.GasBaseInfo(3).toString(), QStringLiteral("ABC") + QString(13, QLatin1Char(' ')));
         EXPECT_EQ(r.GasBaseInfo(4).toString(), QString(16, QLatin1Char(' ')));
         EXPECT_EQ(r.GasBaseInfo(5).toString(), QString(20, QLatin1Char(' ')));
     }},
    {"YearByteAbove99",
     [](LogHeaderData &h) { h.dumpDate[0] = char(116); },
     [](const clsInterval &r) { EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), at(2016, 5, 30, 14, 7, 9)); }},
    {"InvalidDumpDate",
     [](LogHeaderData &h) { h.dumpDate = LogHeaderWriter::InvalidDateBytes(); },
     [](const clsInterval &r) {
         // An invalid dump date loads as the missing date, while the name and field 6 are still
         // built from its bytes ("01000000" and "01/00").
         EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), RunTime::missingDate());
         EXPECT_TRUE(r.GasBaseInfo(0).toString().startsWith(QStringLiteral("iv01000000_1234")));
         EXPECT_EQ(r.GasBaseInfo(6).toString(), QStringLiteral("01/00"));
     }},
    {"NoGasEntry",
     [](LogHeaderData &h) { h.gases.clear(); },
     [](const clsInterval &r) {
         // With no gas entry no slot is enabled, and the start date is still read.
         EXPECT_FALSE(r.GasListInfo(0, 10).toBool());
         EXPECT_EQ(r.GasBaseInfo(2).toDateTime(), at(2016, 5, 30, 14, 7, 9));
     }},
};

class LogHeaderRoundTrip : public TempHome, public ::testing::WithParamInterface<LogHeaderCase>
{
};

// The header sits at offset 7 inside a larger block, so the decoder must start at st and stop at
// the header's own end, not at the block's.
TEST_P(LogHeaderRoundTrip, DecodesWhatTheBuilderWrote)
{
    LogHeaderData h = baseHeader();
    GetParam().change(h);
    // Some bytes before the header, and the start of a data block after it.
    const QByteArray encoded = LogHeaderWriter::Encode(h);
    const QByteArray block = QByteArray(7, '\x11') + encoded + QByteArray::fromHex("eeee00648301");
    clsInterval record;
    int32_t st = 7;
    EXPECT_TRUE(record.SetHeader(block, st));
    EXPECT_EQ(st, 7 + encoded.size()) << "the decoder stops right after the header";
    // HeaderLength gives the same length from the bytes alone, without filling a record.
    EXPECT_EQ(clsInterval::HeaderLength(block, 7), encoded.size());
    GetParam().check(record);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogHeaderRoundTrip, ::testing::ValuesIn(HeaderCases),
                         [](const auto &info) { return std::string(info.param.name); });

class LogHeaderTest : public TempHome
{
};

TEST_F(LogHeaderTest, LengthOfHeaderWithFourGasesAndTwoIrEntries)
{
    LogHeaderData h = baseHeader();
    h.irHigh = {{0, 1, 1, 0, 0}, {1, 1, 1, 0, 0}};
    const QByteArray bytes = LogHeaderWriter::Encode(h);
    clsInterval record;
    int32_t st = 0;
    record.SetHeader(bytes, st);
    // Four gases and two IR entries come to 60 + 104 + 1 + 6 + 1 + 12 = 184 bytes.
    EXPECT_EQ(st, 60 + 4 * 26 + 1 + 6 + 1 + 2 * 6);

    h.ranges = std::array<uint16_t, 6>{1, 2, 3, 4, 5, 6};
    const QByteArray withRanges = LogHeaderWriter::Encode(h);
    // A range block adds 13 bytes to that length.
    EXPECT_EQ(clsInterval::HeaderLength(withRanges, 0), st + 13);
}

TEST_F(LogHeaderTest, CutOffHeaderThrowsAndChangesNothing)
{
    const QByteArray full = LogHeaderWriter::Encode(baseHeader());
    // Cuts inside the fixed part, one byte before the first gas entry, inside that entry and one
    // byte short of the end.
    for (const int cut : {10, 59, 60 + 26 + 3, int(full.size()) - 1}) {
        clsInterval record;
        int32_t st = 0;
        EXPECT_EQ(clsInterval::HeaderLength(full.left(cut), 0), -1) << cut;
        // A cut header throws std::out_of_range from SetHeader and gives -1 from HeaderLength.
        EXPECT_THROW(record.SetHeader(full.left(cut), st), std::out_of_range) << cut;
        EXPECT_EQ(st, 0);
        // The length is checked before any field is written, so a failed decode leaves the record
        // empty and st at 0.
        EXPECT_EQ(record.GasBaseInfo(0).toString(), QString()) << "no field was filled";
        EXPECT_EQ(record.GasListInfo(0, 0).toString(), QString());
    }
    // A header that ends exactly at the end of its block is whole.
    clsInterval record;
    int32_t st = 0;
    EXPECT_NO_THROW(record.SetHeader(full, st));
    EXPECT_EQ(st, full.size());
}

TEST_F(LogHeaderTest, SameDayOfMonthInTwoMonthsSharesTheNameNotTheFolder)
{
    LogHeaderData may = baseHeader();
    LogHeaderData june = baseHeader();
    june.dumpDate = LogHeaderWriter::DateBytes(at(2016, 6, 30, 14, 7, 9));
    clsInterval a;
    clsInterval b;
    int32_t st = 0;
    a.SetHeader(LogHeaderWriter::Encode(may), st);
    st = 0;
    b.SetHeader(LogHeaderWriter::Encode(june), st);
    // The name holds only day and time, so May 30 and June 30 give the same name.
    EXPECT_EQ(a.GasBaseInfo(0), b.GasBaseInfo(0));
    // The value file path adds year and month folders, /Data/16/05/ here, so those two logs do not
    // share a file.
    EXPECT_NE(a.ValueFilePath(), b.ValueFilePath());
    EXPECT_TRUE(a.ValueFilePath().endsWith(QStringLiteral("/Data/16/05/") + a.GasBaseInfo(0).toString()
                                           + QStringLiteral(".Dat")));
}

TEST_F(LogHeaderTest, ClearDatasKeepsTheHeaderWordAndResetsTheRest)
{
    clsInterval record;
    int32_t st = 0;
    record.SetHeader(LogHeaderWriter::Encode(baseHeader()), st);
    record.ClearDatas();
    // ClearDatas keeps the header word, empties the name and gas names, sets the date to the
    // missing date and gas values to -101.
    EXPECT_EQ(record.GasBaseInfo(1).toInt(), 0x1234);
    EXPECT_EQ(record.GasBaseInfo(0).toString(), QString());
    EXPECT_EQ(record.GasBaseInfo(2).toDateTime(), RunTime::missingDate());
    EXPECT_EQ(record.GasListInfo(0, 0).toString(), QString());
    EXPECT_FLOAT_EQ(gasField(record, 0, 1), -101.0f);
}

} // namespace
