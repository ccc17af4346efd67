/*
 * Maps preset names to sizes and builds a preset image. It calls each fill function in Parts, in
 * table order, on one MemoryImage with the same options. FillIntervalTrends is the interval ring's
 * fill function: it sets up a RingFill for the chosen size. It can also add one long one-gas log
 * after the ring's logs.
 */
#include "ImagePresets.h"

#include "AlarmEventPresets.h"
#include "AlarmTrendWriter.h"
#include "EventPresets.h"
#include "HistoryAreaWriter.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"

namespace {

// The record kinds of a preset, each filling its own area of the image. Alarm trends,
// calibration histories and the event areas add their fill functions here.
constexpr ImagePresets::Part Parts[] = {
    &ImagePresets::FillIntervalTrends,
    &AlarmTrendWriter::FillPreset,
    &EventPresets::FillTroubleEvents,
    &EventPresets::FillPowerEvents,
    &HistoryAreaWriter::FillHistories,
    &AlarmEventPresets::FillAlarmEvents,
};

} // namespace

QStringList ImagePresets::Names()
{
    return {QStringLiteral("empty"), QStringLiteral("small"), QStringLiteral("full")};
}

bool ImagePresets::SizeOf(const QString &name, PresetOptions::Size &size)
{
    // The comparison ignores case, so "Full" and "FULL" both select Size::Full.
    const QString n = name.toLower();
    if (n == QLatin1String("empty"))
        size = PresetOptions::Size::Empty;
    else if (n == QLatin1String("small"))
        size = PresetOptions::Size::Small;
    else if (n == QLatin1String("full"))
        size = PresetOptions::Size::Full;
    else
        return false;
    return true;
}

MemoryImage ImagePresets::Build(const PresetOptions &options)
{
    MemoryImage image;
    // Empty calls no fill function, leaving the image as MemoryImage constructs it.
    if (options.size == PresetOptions::Size::Empty)
        return image;
    for (Part part : Parts)
        part(image, options);
    return image;
}

void ImagePresets::FillIntervalTrends(MemoryImage &image, const PresetOptions &options)
{
    IntervalTrendWriter writer(image);
    IntervalLogGenerator::RingFill fill;
    fill.seed = options.seed;
    fill.firstStart = options.firstStart;
    fill.serialNo = options.serialNo;
    fill.userId = options.userId;
    fill.stationId = options.stationId;
    if (options.size == PresetOptions::Size::Small) {
        // At most four logs; with barHoleEvery 4, the fourth log (index 3) is a bar hole log. The
        // byte budget is exactly the ring's size, so the ring does not wrap.
        fill.maxLogs = 4;
        fill.barHoleEvery = 4;
        fill.bytes = qint64(IntervalTrendWriter::SectorCount) * MemoryImage::SectorSize;
    } else {
        // A quarter more than the ring holds: it has wrapped, and the oldest logs are gone.
        fill.bytes = qint64(IntervalTrendWriter::SectorCount) * MemoryImage::SectorSize * 5 / 4;
    }
    const QList<IntervalLogGenerator::Written> logs = IntervalLogGenerator::FillRing(writer, fill);
    if (options.longLogSamples > 0) {
        // The long log starts an hour after the last ring log ends, or an hour after firstStart
        // when the ring got no logs.
        const QDateTime start = (logs.isEmpty() ? options.firstStart : logs.last().log.last).addSecs(3600);
        IntervalLogRecipe recipe = IntervalLogRecipe::OneGasEveryTenSeconds(start, options.longLogSamples);
        recipe.serialNo = options.serialNo;
        recipe.userId = options.userId;
        recipe.stationId = options.stationId;
        recipe.seed = options.seed;
        // Written after the ring, so it comes after the ring's newest log. It is not among the
        // logs FillRing returned.
        writer.write(IntervalLogGenerator::Make(recipe).data);
    }
}
