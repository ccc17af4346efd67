// The image builder's rules for the interval trend area: blocks never cross a sector, a
// marker is never read one byte early, one sector stays erased, blocks that a walk would
// misread are refused; the presets.
#include "IntervalDbFixture.h"

#include "ImagePresets.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "RunTime.h"
#include "SectorRing.h"
#include "clsIntervals.h"

namespace {

const QDateTime BuilderStart = RunTime::makeDate(2017, 1, 2, 3, 4, 5);

int erasedSectors(const MemoryImage &image)
{
    int n = 0;
    for (qint32 s = 0; s <= 0x2E0000; s += 0x10000)
        n += image.sectorErased(s) ? 1 : 0;
    return n;
}

TEST(IntervalImageBuilder, BlocksNeverCrossASector)
{
    MemoryImage image;
    SectorRing ring(image, 0, 47);
    ring.setCursor(0x10000 - 10);
    const qint32 at = ring.place(QByteArray(11, '\x01'));
    EXPECT_EQ(at, 0x10000) << "eleven bytes do not fit in the last ten";
    EXPECT_EQ(image.at(0x10000 - 10), 0xFF) << "the rest of the sector stays erased";
    EXPECT_EQ(ring.cursor(), 0x10000 + 11);
    // A block that fills a sector exactly: the next one starts the following sector.
    ring.setCursor(0x30000 - 4);
    EXPECT_EQ(ring.place(QByteArray(4, '\x02')), 0x30000 - 4);
    EXPECT_EQ(ring.place(QByteArray(4, '\x03')), 0x30000);
    EXPECT_THROW(ring.place(QByteArray(0x10001, '\x01')), std::invalid_argument);
}

TEST(IntervalImageBuilder, OneSectorStaysErasedWhileTheRingWraps)
{
    MemoryImage image;
    IntervalTrendWriter writer(image);
    IntervalLogGenerator::RingFill fill;
    fill.firstStart = BuilderStart;
    fill.bytes = 47LL * 0x10000 * 3 / 2;
    const auto written = IntervalLogGenerator::FillRing(writer, fill);
    EXPECT_EQ(writer.ring().wraps(), 1);
    EXPECT_EQ(erasedSectors(image), 1);
    EXPECT_GT(written.size(), 300);
    // Every sector but the erased one starts with a block or with the records of a block
    // that began in the sector before.
    for (qint32 s = 0; s <= 0x2E0000; s += 0x10000) {
        if (!image.sectorErased(s)) {
            EXPECT_NE(image.at(s), 0xFF) << s;
        }
    }
}

TEST(IntervalImageBuilder, RefusesWhatAWalkWouldMisread)
{
    MemoryImage image;
    IntervalTrendWriter writer(image);
    IntervalLogRecipe recipe;
    recipe.start = BuilderStart;
    GeneratedLog log = IntervalLogGenerator::Make(recipe);

    IntervalLogData strayMarker = log.data;
    strayMarker.header.gases[0].full = 0xEEEE;
    EXPECT_THROW(writer.write(strayMarker), std::invalid_argument);

    for (const char *hex : {"ee008001", "ff018001"}) {
        IntervalLogData badRecord = log.data;
        badRecord.records.append(TrendRecordData::Raw(QByteArray::fromHex(hex)));
        EXPECT_THROW(writer.write(badRecord), std::invalid_argument) << hex;
    }
    IntervalLogData noEntries = log.data;
    noEntries.trailer->entries.clear();
    EXPECT_THROW(writer.write(noEntries), std::invalid_argument);
    EXPECT_EQ(erasedSectors(image), 47) << "a refused log writes nothing";
}

class IntervalImageWalk : public IntervalDbFixture
{
};

TEST_F(IntervalImageWalk, MarkerAfterAnEEByteIsPrecededByAZero)
{
    MemoryImage image;
    IntervalTrendWriter writer(image);
    IntervalLogRecipe recipe;
    recipe.start = BuilderStart;
    recipe.gases = 2;
    recipe.samples = 0;
    recipe.events = 0;
    GeneratedLog log = IntervalLogGenerator::Make(recipe);
    // 238 samples end each record with 0xEE; every record opens a new data block.
    log.data.records = {TrendRecordData::Run(0, 5, 238), TrendRecordData::Run(0, 6, 238),
                        TrendRecordData::Run(1, 7, 1)};
    log.data.recordsPerBlock = 1;
    const qint32 at = writer.write(log.data);
    const qint32 firstBlock = at + qint32(LogHeaderWriter::Encode(log.data.header).size());
    EXPECT_EQ(image.bytes().mid(firstBlock, 6).toHex(), QByteArray("eeee000580ee"));
    EXPECT_EQ(image.bytes().mid(firstBlock + 6, 3).toHex(), QByteArray("00eeee"));

    image.save(file(QStringLiteral("QUARDO.DAT")));
    clsIntervals intervals{dbPath()};
    intervals.setInstruments(&instrument);
    intervals.ReadBinaryLog(file(QStringLiteral("QUARDO.DAT")));
    EXPECT_EQ(intervals.FindCount(), 1);
    EXPECT_EQ(intervals.SkippedCount(), 0);
    // 476 records, the last one written only up to gas 1: 475.375 rows count as 475.
    EXPECT_EQ(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(), 475);
}

TEST_F(IntervalImageWalk, FullPresetImportsHundredsOfLogsOnce)
{
    PresetOptions options;
    EXPECT_TRUE(ImagePresets::SizeOf(QStringLiteral("full"), options.size));
    const MemoryImage image = ImagePresets::Build(options);
    EXPECT_EQ(erasedSectors(image), 1) << "the interval ring has wrapped";
    image.save(file(QStringLiteral("QUARDO.DAT")));

    clsIntervals intervals{dbPath()};
    intervals.setInstruments(&instrument);
    intervals.ReadBinaryLog(file(QStringLiteral("QUARDO.DAT")));
    EXPECT_GT(intervals.FindCount(), 300);
    EXPECT_EQ(intervals.StoredCount(), intervals.FindCount());
    EXPECT_EQ(intervals.SkippedCount(), 0);
    EXPECT_EQ(intervals.BreakOut(), QStringLiteral("False"));
    EXPECT_GT(rowCount(QStringLiteral("Log_head"), QStringLiteral("Types=9")), 0);
    EXPECT_GT(rowCount(QStringLiteral("Interval_Event")), 0);

    PresetOptions empty;
    ImagePresets::SizeOf(QStringLiteral("empty"), empty.size);
    EXPECT_EQ(ImagePresets::Build(empty).bytes(), QByteArray(MemoryImage::Size, char(0xFF)));
    EXPECT_FALSE(ImagePresets::SizeOf(QStringLiteral("huge"), empty.size));
}

} // namespace
