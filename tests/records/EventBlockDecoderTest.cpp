/*
 * Checks how a 256-byte event block is decoded. clsTroubleEvent::SetHeader reads the log header
 * into its base and per-gas fields and moves the position past it, and
 * EventBlockDecoder::HeaderLength must reach the same end on its own. SetData then takes two-byte
 * event records until the block ends or the event list is full. Each block is a LogHeaderData
 * encoded by LogHeaderWriter and padded with 0xFF, so a test changes one header field and traces
 * it to a decoded field. A header that runs past the block must throw std::out_of_range and leave
 * the record and the position as they were.
 */
#include "EventBlockDecoder.h"
#include "EventTable.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "clsTroubleEvent.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

// A 256-byte block that starts with the header and is erased after it.
QByteArray blockOf(const LogHeaderData &header)
{
    QByteArray block = LogHeaderWriter::Encode(header);
    // The 0xFF padding stands for erased memory, so whatever the decoder reads after the header
    // looks unused.
    block.append(QByteArray(256 - block.size(), char(0xFF)));
    return block;
}

LogHeaderData plainHeader()
{
    // Base fields 1, 3, 4, 5, 7 and 10 are checked against these values in every header case, so
    // only the gases, ranges, end code and date vary between cases.
    LogHeaderData h;
    h.headerWord = 0x1234;
    h.userId = QStringLiteral("USER1");
    h.stationId = QStringLiteral("STATION1");
    h.serialNo = QStringLiteral("SN0001");
    h.interval = 300;
    h.endCode = 0x09;
    h.dumpDate = QByteArray::fromHex("16051e0e0309"); // 2022-05-30 14:03:09
    h.lunchBreak = 7;
    return h;
}

// ---- headers: one case per layout ---------------------------------------------------------

struct HeaderCase
{
    const char *name;
    LogHeaderData header;
    int32_t endPosition;                   // position after the header
    int32_t dateOffset;                    // where the date bytes stand
    QList<int> filledSlots;                // slots with Enable true afterwards
    std::optional<std::array<int32_t, 6>> ranges; // range words read, else untouched (0)
    QDateTime date;
};

std::vector<HeaderCase> headerCases()
{
    std::vector<HeaderCase> cases;
    const QDateTime may30 = RunTime::makeDate(2022, 5, 30, 14, 3, 9);

    // With no entries the end code sits at 60, the date at 61 to 66, and the header ends at 68.
    // Each entry adds 26 bytes and range words add 13, giving 94, 107 and 133 below, with the date
    // always 7 bytes before the end.
    cases.push_back({"NoEntriesEndCode09", plainHeader(), 68, 61, {}, std::nullopt, may30});

    LogHeaderData two = plainHeader();
    two.gases = {LogHeaderWriter::Gas(0, QStringLiteral("O2"), 25, 1, 0), LogHeaderWriter::Gas(3, QStringLiteral("CO"), 500, 0, 2)};
    // Range words treat only 0xDDDD as a marker (-121); 0xFFFF and 0xFEFE stay plain counts, 65535
    // and 65278.
    two.ranges = std::array<uint16_t, 6>{0x01F4, 0xDDDD, 0, 1, 0xFFFF, 0xFEFE};
    two.rangeCode = 0x08;
    cases.push_back({"TwoEntriesWithRangeWords", two, 133, 126, {0, 3},
                     std::array<int32_t, 6>{500, -121, 0, 1, 65535, 65278}, may30});

    // Entry codes 0x22 and 0x42 fill a slot as 0x02 does. Their end codes 0x29 and 0x49 read no
    // range words, so the header ends at 68 + 26 = 94.
    for (uint8_t code : {uint8_t(0x22), uint8_t(0x42)}) {
        LogHeaderData h = plainHeader();
        GasEntryData g = LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1);
        g.code = code;
        h.gases = {g};
        h.endCode = code == 0x22 ? 0x29 : 0x49;
        cases.push_back({code == 0x22 ? "EntryCode22FillsSlot0" : "EntryCode42FillsSlot0", h, 94, 87, {0},
                         std::nullopt, may30});
    }

    LogHeaderData ranges48 = plainHeader();
    ranges48.gases = {LogHeaderWriter::Gas(5, QStringLiteral("H2S"), 100, 1, 2)};
    ranges48.ranges = std::array<uint16_t, 6>{1, 2, 3, 4, 5, 6};
    // End code 0x48 reads the six range words as 0x08 does: 68 + 26 + 13 = 107.
    ranges48.rangeCode = 0x48;
    ranges48.closingByte = 0x49;
    cases.push_back({"EndCode48ReadsRangeWords", ranges48, 107, 100, {5},
                     std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}, may30});

    // Any byte that is no entry code ends the list, without range words.
    LogHeaderData odd = plainHeader();
    odd.gases = {LogHeaderWriter::Gas(1, QStringLiteral("O2"), 25, 1, 0)};
    odd.endCode = 0x00;
    cases.push_back({"OtherEndCodeNoRangeWords", odd, 94, 87, {1}, std::nullopt, may30});

    LogHeaderData badDate = plainHeader();
    // Six 0xFF date bytes make no date; the decoder gives RunTime::missingDate() instead of
    // failing, and the end position does not move.
    badDate.dumpDate = QByteArray(6, char(0xFF));
    cases.push_back({"InvalidDateIsMissingDate", badDate, 68, 61, {}, std::nullopt, RunTime::missingDate()});

    LogHeaderData feb30 = plainHeader();
    // A day that does not exist in its month also gives missingDate, not a rolled-over date.
    feb30.dumpDate = QByteArray::fromHex("16021e000000");
    cases.push_back({"February30IsMissingDate", feb30, 68, 61, {}, std::nullopt, RunTime::missingDate()});
    return cases;
}

class EventHeaderDecoding : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(EventHeaderDecoding, FieldsAndEndPosition)
{
    const HeaderCase &c = GetParam();
    const QByteArray block = blockOf(c.header);
    // Guards the fixture: if the encoder put the date elsewhere, the date expectation would test
    // the wrong bytes.
    ASSERT_EQ(block.mid(c.dateOffset, 6), c.header.dumpDate) << "the fixture puts the date elsewhere";

    clsTroubleEvent record;
    int32_t pos = 0;
    EXPECT_TRUE(record.SetHeader(block, pos));
    EXPECT_EQ(pos, c.endPosition);
    // HeaderLength needs no record, yet must give the same end that SetHeader left in pos.
    EXPECT_EQ(EventBlockDecoder::HeaderLength(block, 0), c.endPosition);

    // Base fields: 2 is the dump date; 3, 4 and 5 are padded with spaces to 16, 16 and 20
    // characters (5 + 11, 8 + 8, 6 + 14); 7 is the interval and 10 the lunch break.
    EXPECT_EQ(record.GasBaseInfo(1).toInt(), 0x1234);
    EXPECT_EQ(record.GasBaseInfo(2).toDateTime(), c.date);
    EXPECT_EQ(record.GasBaseInfo(3).toString(), QStringLiteral("USER1") + QString(11, QLatin1Char(' ')));
    EXPECT_EQ(record.GasBaseInfo(4).toString(), QStringLiteral("STATION1") + QString(8, QLatin1Char(' ')));
    EXPECT_EQ(record.GasBaseInfo(5).toString(), QStringLiteral("SN0001") + QString(14, QLatin1Char(' ')));
    EXPECT_EQ(record.GasBaseInfo(7).toInt(), 300);
    EXPECT_EQ(record.GasBaseInfo(10).toInt(), 7);
    // GasListInfo field 10 is the Enable flag. It turns true only for the slot an entry names, not
    // the entry's place in the list: two entries give slots 0 and 3.
    for (int16_t g = 0; g < 7; ++g)
        EXPECT_EQ(record.GasListInfo(g, 10).toBool(), c.filledSlots.contains(g)) << "slot " << g;
    // Range words land in base fields 11 to 16; without a range code they keep the cleared 0.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(record.GasBaseInfo(11 + i).toInt(), c.ranges ? (*c.ranges)[size_t(i)] : 0) << "range " << i;
    // Never filled by a header.
    EXPECT_EQ(record.GasBaseInfo(0).toString(), QString());
    EXPECT_EQ(record.GasBaseInfo(8).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EventHeaderDecoding, ::testing::ValuesIn(headerCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- gas entry values ------------------------------------------------------------------------

TEST(EventGasEntry, ScalingMarkersAndUnits)
{
    LogHeaderData h = plainHeader();
    GasEntryData lel;
    // Values scale down by 10^point: with point 2, full 10000 reads 100.0, desit 5 reads 0.05 and
    // twa 100 reads 1.0.
    lel.code = 0x02;
    lel.name = QStringLiteral(" CH4 ");
    lel.full = 10000;
    lel.desit = 5;
    lel.point = 2;
    lel.unit = 1;           // format byte 0x12
    lel.warning = 0xFEFE;   // calibrating
    lel.alarm = 0xDDDD;     // not used
    lel.stel = 0xFFFF;      // no value
    lel.twa = 0x0064;       // a count: 1.00
    lel.ratio = 0xFEFE;     // no marker for the ratio: an expanded count
    GasEntryData other;
    other.code = 0x03;
    other.name = QStringLiteral("X");
    other.point = 1;
    other.unit = 4;         // format byte 0x41: no unit text
    other.ratio = 0xDDDD;
    h.gases = {lel, other};
    const QByteArray block = blockOf(h);

    clsTroubleEvent record;
    int32_t pos = 0;
    record.SetHeader(block, pos);
    // The name comes back trimmed of its surrounding spaces.
    EXPECT_EQ(record.GasListInfo(0, 0).toString(), QStringLiteral("CH4"));
    EXPECT_EQ(record.GasListInfo(0, 3).toInt(), 2);
    EXPECT_EQ(record.GasListInfo(0, 4).toString(), QStringLiteral("%LEL"));
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 1).toFloat(), 100.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 2).toFloat(), 0.05f);
    // Warning, alarm and STEL markers become -118, -121 and -101 and are not scaled.
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 11).toFloat(), -118.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 12).toFloat(), -121.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 13).toFloat(), -101.0f);
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 14).toFloat(), 1.0f);
    // 0xFEFE expands to 50000 + (0xFEFE - 0xD000) * 100 = 1,253,000, then / 10^2.
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 15).toFloat(), 12530.0f);
    // Unit 4 has no unit text and reads as one space, not an empty string.
    EXPECT_EQ(record.GasListInfo(1, 4).toString(), QStringLiteral(" "));
    // For the ratio, 0xDDDD stays the marker -121, unlike 0xFEFE above.
    EXPECT_FLOAT_EQ(record.GasListInfo(1, 15).toFloat(), -121.0f);
    // Summary fields are not in a header: they keep their cleared values.
    EXPECT_FLOAT_EQ(record.GasListInfo(0, 5).toFloat(), -101.0f);
    EXPECT_EQ(record.GasListInfo(0, 8).toDateTime(), RunTime::missingDate());
}

TEST(EventGasEntry, TextsReadZeroBytesAsBlanks)
{
    LogHeaderData h = plainHeader();
    h.userId = QStringLiteral("ABC");  // then 13 zero bytes
    h.stationId = QString();           // 16 zero bytes
    clsTroubleEvent record;
    int32_t pos = 0;
    record.SetHeader(blockOf(h), pos);
    // Zero bytes after the text read as spaces, so each field keeps its full width: 3 letters plus
    // 13 spaces, and an empty station is 16 spaces.
    EXPECT_EQ(record.GasBaseInfo(3).toString(), QStringLiteral("ABC") + QString(13, QLatin1Char(' ')));
    EXPECT_EQ(record.GasBaseInfo(4).toString(), QString(16, QLatin1Char(' ')));
}

// ---- headers that run past the block ---------------------------------------------------------

struct CutHeaderCase
{
    const char *name;
    QByteArray block;
    int32_t position;
};

std::vector<CutHeaderCase> cutHeaderCases()
{
    std::vector<CutHeaderCase> cases;
    // Nine gas entries from offset 60 reach offset 294: the list has no end in the block.
    QByteArray endless = blockOf(plainHeader());
    // Codes 0x02 to 0x07 in turn are all entry codes, so every 26-byte step finds another entry
    // and no end code is met inside the block.
    for (int i = 0; i < 8; ++i)
        endless[60 + 26 * i] = char(0x02 + i % 6);
    cases.push_back({"GasListWithoutEnd", endless, 0});

    // End code 0x08 at offset 242: the range words fit, the date would start at 256.
    QByteArray ranges = blockOf(plainHeader());
    for (int i = 0; i < 7; ++i)
        ranges[60 + 26 * i] = char(0x02 + i % 6);
    ranges[60 + 26 * 7] = 0x08;
    cases.push_back({"RangeWordsPastTheEnd", ranges, 0});

    // A header at offset 190 meets erased memory as its end code at 250 and would end at 258.
    cases.push_back({"HeaderStartingLate", blockOf(plainHeader()), 190});
    // A start beyond the block's 256 bytes must throw, not read.
    cases.push_back({"PositionOutsideTheBlock", blockOf(plainHeader()), 300});
    // Only 64 bytes: the end code at 60 fits, but the date from 61 to 66 does not.
    cases.push_back({"ShortBlock", blockOf(plainHeader()).left(64), 0});
    return cases;
}

class EventHeaderCutOff : public ::testing::TestWithParam<CutHeaderCase>
{
};

TEST_P(EventHeaderCutOff, ThrowsAndChangesNothing)
{
    const CutHeaderCase &c = GetParam();
    clsTroubleEvent record;
    // The values set here must survive a failed SetHeader: the header is rejected before any field
    // or pos is written.
    record.setGasBaseInfo(3, QStringLiteral("KEEP"));
    record.setGasListInfo(0, 0, QStringLiteral("KEPT"));
    int32_t pos = c.position;
    // HeaderLength reports a header that does not fit as -1 instead of throwing.
    EXPECT_EQ(EventBlockDecoder::HeaderLength(c.block, c.position), -1);
    EXPECT_THROW(record.SetHeader(c.block, pos), std::out_of_range);
    EXPECT_EQ(pos, c.position);
    EXPECT_EQ(record.GasBaseInfo(3).toString(), QStringLiteral("KEEP"));
    EXPECT_EQ(record.GasListInfo(0, 0).toString(), QStringLiteral("KEPT"));
    // The header word is still the cleared 0.
    EXPECT_EQ(record.GasBaseInfo(1).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, EventHeaderCutOff, ::testing::ValuesIn(cutHeaderCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- event records ---------------------------------------------------------------------------

struct EventCase
{
    const char *name;
    int32_t position;
    QByteArray bytes;  // put at the position
    bool taken;
    int16_t gasNo;
    int16_t code;
    int32_t endPosition;
};

class EventRecordDecoding : public ::testing::TestWithParam<EventCase>
{
};

TEST_P(EventRecordDecoding, ChannelCodeAndPosition)
{
    const EventCase &c = GetParam();
    QByteArray block(256, char(0xFF));
    // Positions outside the block write nothing, so those cases see an all-erased block.
    if (c.position >= 0 && c.position < 256)
        block.replace(c.position, c.bytes.size(), c.bytes);
    block.truncate(256);

    clsTroubleEvent record;
    const QDateTime date = RunTime::makeDate(2023, 1, 2, 3, 4, 5);
    // Each stored event takes its date from base field 2, the header's dump date, so it is set by
    // hand here.
    record.setGasBaseInfo(2, date);
    int32_t pos = c.position;
    EXPECT_EQ(record.SetData(block, pos), c.taken);
    EXPECT_EQ(pos, c.endPosition);
    EXPECT_EQ(record.DataCount(), c.taken ? 1 : 0);
    if (c.taken) {
        EXPECT_EQ(record.GasNo(0), c.gasNo);
        EXPECT_EQ(record.Events(0), c.code);
        EXPECT_EQ(record.Dates(0), date);
    }
}

// The first byte less 0x70 is the channel: 0x7F gives 15, 0x6F gives -1 and 0x90 gives 32. The
// second byte is the event number; a number with no code of its own gives -101. A lone byte at 255
// is not taken but still moves pos to 256. A position at 256 or below 0 stays put.
INSTANTIATE_TEST_SUITE_P(
    Records, EventRecordDecoding,
    ::testing::Values(EventCase{"Body", 70, QByteArray::fromHex("7f20"), true, 15, -150, 72},
                      EventCase{"Gas0Normal", 70, QByteArray::fromHex("7000"), true, 0, -102, 72},
                      EventCase{"UnknownNumber", 70, QByteArray::fromHex("720b"), true, 2, -101, 72},
                      EventCase{"Number6", 70, QByteArray::fromHex("7506"), true, 5, -193, 72},
                      EventCase{"Number58", 70, QByteArray::fromHex("763a"), true, 6, -180, 72},
                      EventCase{"NegativeChannel", 70, QByteArray::fromHex("6f30"), true, -1, -170, 72},
                      EventCase{"ChannelAbove15", 70, QByteArray::fromHex("9010"), true, 32, -130, 72},
                      EventCase{"LastTwoBytes", 254, QByteArray::fromHex("7320"), true, 3, -150, 256},
                      EventCase{"RecordOnLastByte", 255, QByteArray::fromHex("73"), false, 0, 0, 256},
                      EventCase{"PositionAtEnd", 256, QByteArray(), false, 0, 0, 256},
                      EventCase{"NegativePosition", -2, QByteArray(), false, 0, 0, -2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EventRecordDecoding, FullListRefusesWithoutMoving)
{
    clsTroubleEvent record;
    // One record followed by erased bytes, read again from position 0 each time.
    const QByteArray block = QByteArray::fromHex("7120").leftJustified(256, char(0xFF));
    for (int i = 0; i < EventTable::Capacity; ++i) {
        int32_t pos = 0;
        ASSERT_TRUE(record.SetData(block, pos)) << "event " << i;
    }
    int32_t pos = 0;
    // Once Capacity events are held, SetData refuses and leaves pos at 0.
    EXPECT_FALSE(record.SetData(block, pos));
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(record.DataCount(), EventTable::Capacity);
    // CountEvents only scans the bytes, whatever the record's list already holds.
    EXPECT_EQ(EventBlockDecoder::CountEvents(block, 0), 1);
}

TEST(EventRecordDecoding, CountEventsStopsAtErasedByteAndBlockEnd)
{
    QByteArray block(256, char(0xFF));
    block.replace(100, 6, QByteArray::fromHex("700171027203"));
    EXPECT_EQ(EventBlockDecoder::CountEvents(block, 100), 3);
    block.fill(char(0x70));
    // An odd start leaves one byte at 255, which CountEvents counts even though SetData would not
    // take it.
    EXPECT_EQ(EventBlockDecoder::CountEvents(block, 251), 3); // 251, 253 and the cut-off 255
}

} // namespace
