// What each kind of an import counts as content of the memory that no stored log holds: what
// it skipped (ImageImport::Result::skipped) and, interval trends, the samples and events it
// dropped over a log's limits; the figures by which a download keeps the image that still
// holds that content (Result::leftContentUnstored).

#include "ImageImport.h"

#include "AlarmTestSupport.h"
#include "DamagedBlockWriter.h"
#include "EventAreaWriter.h"
#include "HistoryAreaWriter.h"
#include "ImagePresets.h"
#include "IntervalLogGenerator.h"
#include "EventBlockDecoder.h"
#include "IntervalTrendWriter.h"
#include "MemoryImage.h"
#include "PowerEventWriter.h"
#include "RunTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = ImageImport::Kind;

struct DamageCase {
    const char *name;
    std::function<void(MemoryImage &)> damage; // none: the small preset, nothing damaged
    Kind kind;
    int skipped;
    const char *message; // the kind's message
    int droppedSamples = 0;
    int droppedEvents = 0;
};

class ImportedDamage : public AlarmDbFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ImportedDamage, IsCountedByItsKind)
{
    const DamageCase &c = GetParam();
    MemoryImage image;
    if (c.damage) {
        c.damage(image);
    } else {
        image = ImagePresets::Build(PresetOptions());
    }
    const QString path = file(QStringLiteral("QUARDO.DAT"));
    ASSERT_TRUE(image.save(path));
    instrument.setSerialNo(QStringLiteral("1234"));

    const QList<ImageImport::Result> results = ImageImport(instrument, dbPath()).Run(path);

    ASSERT_EQ(results.size(), 6);
    for (const ImageImport::Result &r : results) {
        SCOPED_TRACE(ImageImport::KindName(r.kind).toStdString());
        const bool damaged = r.kind == c.kind;
        EXPECT_EQ(r.skipped, damaged ? c.skipped : 0) << ImageImport::Line(r).toStdString();
        EXPECT_EQ(r.droppedSamples, damaged ? c.droppedSamples : 0);
        EXPECT_EQ(r.droppedEvents, damaged ? c.droppedEvents : 0);
        EXPECT_EQ(r.breakOut, damaged && c.droppedSamples + c.droppedEvents > 0);
        EXPECT_EQ(r.leftContentUnstored(), damaged && c.skipped + c.droppedSamples + c.droppedEvents > 0);
        if (damaged && c.skipped > 0) {
            EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        }
    }
}

// A log of four gases with a run record on channel 9, which no gas of it has.
void intervalRecordOnAMissingChannel(MemoryImage &image)
{
    IntervalLogRecipe recipe;
    recipe.start = RunTime::makeDate(2020, 1, 2, 3, 4, 5);
    recipe.serialNo = QStringLiteral("1234");
    IntervalLogData log = IntervalLogGenerator::Make(recipe).data;
    log.records.insert(3, TrendRecordData::Raw(QByteArray::fromHex("00108901")));
    IntervalTrendWriter(image).write(log);
}

// Three alarm trends, the second naming page 10, outside the alarm area.
void alarmTrendNamingNoPage(MemoryImage &image)
{
    AlarmTrendWriter writer(image);
    for (int i = 0; i < 3; ++i) {
        AlarmTrendData t = AlarmDbFixture::Trend(AlarmDbFixture::Moment(i));
        if (i == 1)
            t.samplePage = 10;
        writer.write(t);
    }
}

// One log of a gas past its 54000 samples, or with more events than its list holds.
void intervalLogOverItsLimits(MemoryImage &image, int samples, int events)
{
    IntervalLogRecipe recipe =
        IntervalLogRecipe::OneGasEveryTenSeconds(RunTime::makeDate(2020, 1, 2, 3, 4, 5), samples, events);
    recipe.serialNo = QStringLiteral("1234");
    IntervalTrendWriter(image).write(IntervalLogGenerator::Make(recipe).data);
}

// The calibrations of the small preset, the second record of the first made to name no gas
// (code 0x50): it is skipped with the rest of its block.
void calibrationRecordNamingNoGas(MemoryImage &image)
{
    image = ImagePresets::Build(PresetOptions());
    const QByteArray block = image.bytes().mid(HistoryAreaWriter::Area, HistoryAreaWriter::BlockSize);
    const int32_t header = EventBlockDecoder::HeaderLength(block, 0);
    ASSERT_GT(header, 0);
    ASSERT_EQ(uint8_t(block.at(header + HistoryAreaWriter::RecordLength)) & 0xF0, 0x60) << "a second record";
    image.putRaw(HistoryAreaWriter::Area + header + HistoryAreaWriter::RecordLength, QByteArray(1, char(0x50)));
}

void powerRecordsWithoutADate(MemoryImage &image)
{
    for (int i = 0; i < 4; ++i) {
        PowerRecordData record =
            PowerEventWriter::Record(uint16_t(i + 1), RunTime::makeDate(2020, 3, 4, 8 + i, 0, 0), true);
        if (i % 2 == 1)
            record.date[1] = char(13); // month 13
        PowerEventWriter::Put(image, i, record);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImportedDamage,
    ::testing::Values(
        DamageCase{"NothingDamaged", nullptr, Kind::IntervalTrends, 0, ""},
        DamageCase{"IntervalTrendRecord", intervalRecordOnAMissingChannel, Kind::IntervalTrends, 1,
                   "1 damaged record(s) of the interval trend area were skipped."},
        DamageCase{"AlarmTrendHeader", alarmTrendNamingNoPage, Kind::AlarmTrends, 1,
                   "1 damaged alarm trend(s) of the alarm trend area were skipped."},
        DamageCase{"AlarmEventBlocks",
                   [](MemoryImage &image) {
                       DamagedBlockWriter::Put(image, EventAreaWriter::AlarmEventArea, 0);
                       DamagedBlockWriter::Put(image, EventAreaWriter::AlarmEventArea, 1);
                   },
                   Kind::AlarmEvents, 2, "2 damaged block(s) of the alarm event area were skipped."},
        DamageCase{"TroubleEventBlock",
                   [](MemoryImage &image) { DamagedBlockWriter::Put(image, EventAreaWriter::TroubleEventArea, 0); },
                   Kind::TroubleEvents, 1, "1 damaged block(s) of the trouble event area were skipped."},
        DamageCase{"CalibrationHistoryBlock",
                   [](MemoryImage &image) { DamagedBlockWriter::Put(image, HistoryAreaWriter::Area, 0); },
                   Kind::CalibrationHistories, 1, "1 damaged block(s) of the calibration history area were skipped."},
        DamageCase{"CalibrationRecord", calibrationRecordNamingNoGas, Kind::CalibrationHistories, 1,
                   "1 damaged calibration record(s) were skipped with the rest of their block."},
        // Dropped over a log's limits, not damaged: no message of skipped content.
        DamageCase{"IntervalSamplesOverTheLimit",
                   [](MemoryImage &image) { intervalLogOverItsLimits(image, 54100, 0); }, Kind::IntervalTrends, 0, "",
                   100, 0},
        // The small preset with the image builder's long log (quardo-image --long-log).
        DamageCase{"IntervalSamplesOverTheLimitOfAPresetsLongLog",
                   [](MemoryImage &image) {
                       PresetOptions options;
                       options.longLogSamples = 54100;
                       image = ImagePresets::Build(options);
                   },
                   Kind::IntervalTrends, 0, "", 100, 0},
        DamageCase{"IntervalEventsOverTheLimit",
                   [](MemoryImage &image) { intervalLogOverItsLimits(image, 3000, 2100); }, Kind::IntervalTrends, 0,
                   "", 0, 2100 - 2049},
        // Not stored, which fails the kind and says so in its failure, not in a message.
        DamageCase{"PowerRecordDates", powerRecordsWithoutADate, Kind::PowerEvents, 2, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
