// The one log block header decoder and what each record kind takes from it.
#include "TempHome.h"

#include "LogBlockHeader.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInterval.h"
#include "clsTroubleEvent.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The decoder must give this date back as Dates, and SameFieldsPerKindDifferences expects its day,
// hour, minute and second, 30140709, inside the trend kinds' Names.
const QDateTime HeaderStart = RunTime::makeDate(2016, 5, 30, 14, 7, 9);

// A bar hole header (entry codes 0x43 then 0x22) with range words and two high ranges,
// followed by bytes that are no high-range entry.
LogHeaderData richHeader()
{
    LogHeaderData h;
    h.headerWord = 0x0102;
    h.userId = QStringLiteral("USER");
    h.serialNo = QStringLiteral("1234");
    h.interval = 30;
    GasEntryData ch4 = LogHeaderWriter::Gas(1, QStringLiteral("CH4"), 100, 0, 1, 10, 20);
    // With 0x43 first and 0x25 after it, Sampling comes out as 1 for the interval trend kind,
    // since the case {0x24, 0x25} below shows 0x25 leaves the current value alone.
    ch4.code = 0x43;
    GasEntryData co2 = LogHeaderWriter::Gas(3, QStringLiteral("CO2"), 5.0, 2, 0, 0.5, 1.0);
    co2.code = 0x25;
    h.gases = {ch4, co2};
    // These words must decode back as {1, -121, 3, 4, 5, 65535}, so the two odd ones check how
    // Ranges widens words to int32.
    h.ranges = std::array<uint16_t, 6>{1, 0xDDDD, 3, 4, 5, 0xFFFF};
    h.dumpDate = LogHeaderWriter::DateBytes(HeaderStart);
    h.lunchBreak = 9;
    // Two high-range entries, read only in the trend layout; the asserts below tie their size to
    // 12 bytes, one entry being 6.
    h.irHigh = {{3, 1000, 250, 1, 2}, {1, 5000, 100, 2, 7}};
    return h;
}

QByteArray encoded(const LogHeaderData &h)
{
    // Eight zero bytes follow the header so that Length and Decode must stop at its end instead of
    // reading on into bytes that are no high-range entry.
    return LogHeaderWriter::Encode(h) + QByteArray(8, '\x00');
}

TEST(LogBlockHeader, TheTwoLayoutsDifferOnlyInTheHighRangeList)
{
    const QByteArray bytes = encoded(richHeader());
    // The event block end: the fixed part, two gas entries and the trailing fields, without any
    // high-range list; the trend layout adds 2 * IrHighEntry::Length to it.
    const int32_t blockEnd = LogBlockHeader::FixedLength + 2 * GasEntry::Length + 1 + 12 + 1 + 6 + 1;
    EXPECT_EQ(LogBlockHeader::Length(bytes, 0, LogBlockHeader::Layout::EventBlock), blockEnd);
    EXPECT_EQ(LogBlockHeader::Length(bytes, 0, LogBlockHeader::Layout::TrendLog), blockEnd + 2 * IrHighEntry::Length);

    // Both positions start at 0, and Decode advances each one to the end of what it read.
    int32_t trendEnd = 0;
    int32_t eventEnd = 0;
    const LogBlockHeader trend = LogBlockHeader::Decode(bytes, trendEnd, LogBlockHeader::Layout::TrendLog);
    const LogBlockHeader block = LogBlockHeader::Decode(bytes, eventEnd, LogBlockHeader::Layout::EventBlock);
    // Decode and Length agree: the trend decoder moves past the two 6-byte entries, while the
    // event decoder stops before them although the bytes are there.
    EXPECT_EQ(trendEnd, blockEnd + 12);
    EXPECT_EQ(eventEnd, blockEnd);
    ASSERT_EQ(trend.IrHighEntries.size(), 2u);
    EXPECT_TRUE(block.IrHighEntries.empty());
    // Both layouts read every field but the high-range list in the same way.
    for (const LogBlockHeader *h : {&trend, &block}) {
        EXPECT_EQ(h->HeaderWord, 0x0102);
        // The user id is padded with blanks to 16 characters.
        EXPECT_EQ(h->UserID, QStringLiteral("USER") + QString(12, QLatin1Char(' ')));
        EXPECT_EQ(h->StationID, QString(16, QLatin1Char(' '))) << "zero bytes read as blanks";
        EXPECT_EQ(h->Interval, 30);
        ASSERT_EQ(h->GasEntries.size(), 2u);
        EXPECT_EQ(h->GasEntries[1].Slot, 3);
        EXPECT_FLOAT_EQ(h->GasEntries[1].Warning, 0.5f);
        EXPECT_TRUE(h->HasRanges);
        EXPECT_EQ(h->Ranges, (std::array<int32_t, 6>{1, -121, 3, 4, 5, 65535}));
        EXPECT_EQ(h->Dates, HeaderStart);
        EXPECT_EQ(h->LunchBreak, 9);
    }
    EXPECT_EQ(trend.IrHighEntries[1].Slot, 1);
    EXPECT_FLOAT_EQ(trend.IrHighEntries[1].IRHiFs, 50.0f);
    EXPECT_EQ(trend.IrHighEntries[1].IRHiUnit, QStringLiteral(" ")) << "unit code 7 has no text";
}

TEST(LogBlockHeader, CutOffHeaderThrowsWithThePositionUnchanged)
{
    // Unpadded, so length - 1 leaves the header exactly one byte short.
    const QByteArray full = LogHeaderWriter::Encode(richHeader());
    for (const auto layout : {LogBlockHeader::Layout::TrendLog, LogBlockHeader::Layout::EventBlock}) {
        const int32_t length = LogBlockHeader::Length(full, 0, layout);
        // The cuts cover no bytes at all, the bytes on either side of 60, and a header one byte
        // short of whole; each must throw std::out_of_range and leave pos at 0, so a failed decode
        // never moves the caller's position.
        for (int32_t cut : {0, 59, 60, length - 1}) {
            int32_t pos = 0;
            EXPECT_THROW(LogBlockHeader::Decode(full.left(cut), pos, layout), std::out_of_range) << cut;
            EXPECT_EQ(pos, 0);
        }
    }
}

TEST(LogBlockHeader, SamplingFollowsTheLastPlainOrBarHoleCode)
{
    struct Case {
        std::vector<uint8_t> codes;
        int16_t current;
        int16_t expected;
    };
    // Traced: no codes keep the current 1; 0x43 alone turns 0 into 1, and 0x22 after it keeps 1; a
    // last 0x02 turns 1 into 0; 0x24 and 0x25 leave 1 as it was.
    const Case cases[] = {
        {{}, 1, 1},
        {{0x43}, 0, 1},
        {{0x43, 0x22}, 0, 1},
        {{0x43, 0x22, 0x02}, 1, 0},
        {{0x24, 0x25}, 1, 1},
    };
    for (const Case &c : cases) {
        LogBlockHeader h;
        for (uint8_t code : c.codes) {
            GasEntry e;
            e.Code = code;
            h.GasEntries.push_back(e);
        }
        EXPECT_EQ(h.Sampling(c.current), c.expected) << c.codes.size() << " codes";
    }
}

// Every record kind takes the same fields from the same header; only what the table below
// names differs.
struct KindCase
{
    const char *name;
    std::function<std::unique_ptr<LogHeadFields>()> make;
    std::function<bool(LogHeadFields &, const QByteArray &, int32_t &)> setHeader;
    bool trendLayout;       // reads the high-range list
    int16_t sampling;       // Sampling afterwards (it starts at 0)
    QString namePrefix;     // of Names; empty: Names untouched
};

// Builds a row of the table for one record class; the cast is needed because the table holds the
// record as LogHeadFields, while SetHeader is called on the class itself.
template <class Record>
KindCase kind(const char *name, bool trend, int16_t sampling, const char *prefix)
{
    return {name, [] { return std::make_unique<Record>(); },
            [](LogHeadFields &r, const QByteArray &b, int32_t &st) { return static_cast<Record &>(r).SetHeader(b, st); },
            trend, sampling, QString::fromLatin1(prefix)};
}

class HeaderIntoRecords : public TempHome, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(HeaderIntoRecords, SameFieldsPerKindDifferences)
{
    const KindCase &c = GetParam();
    const auto record = c.make();
    // What the header does not carry keeps its value.
    record->setGasListInfo(0, 0, QStringLiteral("KEEP"));
    record->setGasListInfo(1, 5, 7.5);
    record->setGasBaseInfo(11, 99);
    const QVariant highBefore = record->GasListInfo(3, 16);

    // With the range words gone, base field 11 must keep the 99 set above.
    LogHeaderData noRanges = richHeader();
    noRanges.ranges.reset();
    const QByteArray bytes = encoded(noRanges);
    int32_t st = 0;
    EXPECT_TRUE(c.setHeader(*record, bytes, st));
    // SetHeader leaves st at the end of the header in the kind's own layout, past the high-range
    // list only for trend kinds.
    EXPECT_EQ(st, LogBlockHeader::Length(bytes, 0, c.trendLayout ? LogBlockHeader::Layout::TrendLog
                                                                  : LogBlockHeader::Layout::EventBlock));

    EXPECT_EQ(record->GasBaseInfo(1).toInt(), 0x0102);
    EXPECT_EQ(record->GasBaseInfo(2).toDateTime(), HeaderStart);
    EXPECT_EQ(record->GasBaseInfo(5).toString(), QStringLiteral("1234") + QString(16, QLatin1Char(' ')));
    EXPECT_EQ(record->GasBaseInfo(7).toInt(), 30);
    EXPECT_EQ(record->GasBaseInfo(10).toInt(), 9);
    EXPECT_EQ(record->GasBaseInfo(11).toInt(), 99) << "no range words: kept";
    EXPECT_EQ(record->GasBaseInfo(8).toInt(), c.sampling);
    // Names is the kind's prefix, the start date as 30140709, an underscore and the serial padded
    // to 20 characters, e.g. "iv30140709_1234" followed by 16 blanks; kinds with no prefix leave
    // it empty.
    const QString name = c.namePrefix.isEmpty()
                             ? QString()
                             : c.namePrefix + QStringLiteral("30140709_1234") + QString(16, QLatin1Char(' '));
    EXPECT_EQ(record->GasBaseInfo(0).toString(), name);

    EXPECT_EQ(record->GasListInfo(0, 0).toString(), QStringLiteral("KEEP")) << "undescribed slot kept";
    EXPECT_EQ(record->GasListInfo(1, 0).toString(), QStringLiteral("CH4"));
    EXPECT_TRUE(record->GasListInfo(1, 10).toBool());
    EXPECT_FLOAT_EQ(record->GasListInfo(1, 5).toFloat(), 7.5f) << "summary fields kept";
    EXPECT_EQ(record->GasListInfo(3, 4).toString(), QStringLiteral("vol%"));
    EXPECT_FLOAT_EQ(record->GasListInfo(3, 1).toFloat(), 5.0f);
    // Trend kinds take the CO2 slot's full scale from the high-range entry whose slot is 3; event
    // kinds keep the value read before SetHeader.
    if (c.trendLayout)
        EXPECT_FLOAT_EQ(record->GasListInfo(3, 16).toFloat(), 100.0f);
    else
        EXPECT_EQ(record->GasListInfo(3, 16), highBefore) << "high ranges come from trend logs only";
}

// Only the interval and alarm trends read the trend layout and make a name, and only the interval
// trend ends with Sampling 1.
INSTANTIATE_TEST_SUITE_P(Kinds, HeaderIntoRecords,
                         ::testing::Values(kind<clsInterval>("IntervalTrend", true, 1, "iv"),
                                           kind<clsAlarm>("AlarmTrend", true, 0, "al"),
                                           kind<clsHistory>("CalibrationHistory", false, 0, ""),
                                           kind<clsAlarmEvent>("AlarmEvents", false, 0, ""),
                                           kind<clsTroubleEvent>("TroubleEvents", false, 0, "")),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
