/*
 * Encodes alarm trends and writes them page by page into the alarm trend area through a
 * SectorRing. Each trend is a header followed by 720 samples of eight words each. Every write
 * after the first moves the ring to its next sector. The header goes at the start of the page, and
 * the samples go at SampleOffset of the page that the header word names. FillPreset builds trends
 * from a BuilderRandom seeded from the options and passes all of them to one writer, so they
 * follow one another around the ring.
 */
#include "AlarmTrendWriter.h"

#include "BuilderRandom.h"
#include "ImageWords.h"
#include "MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using ImageWords::appendWord;

} // namespace

AlarmTrendWriter::AlarmTrendWriter(MemoryImage &image) : m_image(image), m_ring(image, AreaFirst, PageCount) {}

QByteArray AlarmTrendWriter::EncodeSample(const AlarmSampleData &sample)
{
    QByteArray out;
    // The sample is eight words (lead, six slots, trail), which matches SampleSize 16.
    out.reserve(SampleSize);
    appendWord(out, sample.lead);
    for (uint16_t w : sample.words)
        appendWord(out, w);
    appendWord(out, sample.trail);
    return out;
}

QByteArray AlarmTrendWriter::EncodeSamples(const QList<AlarmSampleData> &samples)
{
    if (samples.size() != SampleCount)
        throw std::invalid_argument("an alarm trend has exactly 720 samples");
    QByteArray out;
    out.reserve(SampleCount * SampleSize);
    for (const AlarmSampleData &s : samples)
        out.append(EncodeSample(s));
    // Per the class comment, this refuses samples that hold a stray EE EE pair.
    MemoryImage::CheckUnit(out, false);
    return out;
}

QList<AlarmSampleData> AlarmTrendWriter::Samples(const QList<uint16_t> &slot0Words)
{
    QList<AlarmSampleData> samples;
    samples.reserve(SampleCount);
    for (int k = 0; k < SampleCount; ++k) {
        AlarmSampleData s;
        if (!slot0Words.isEmpty())
            s.words[0] = slot0Words.at(qMin<qsizetype>(k, slot0Words.size() - 1));
        samples.append(s);
    }
    return samples;
}

qint32 AlarmTrendWriter::write(const AlarmTrendData &trend)
{
    // The first write uses the ring's current cursor, so a cursor set through ring() beforehand
    // takes effect.
    if (m_started)
        m_ring.nextSector();
    m_started = true;
    // The page is the cursor rounded down to its sector start; with 64 KiB sectors, a cursor of
    // 0x320010 gives page 0x320000 and pageIndex 1.
    const qint32 page = m_ring.cursor() - m_ring.cursor() % MemoryImage::SectorSize;
    const int pageIndex = (page - AreaFirst) / MemoryImage::SectorSize;

    LogHeaderData header = trend.header;
    const int samplePage = trend.samplePage.value_or(pageIndex);
    header.headerWord = uint16_t(samplePage);
    const QByteArray head = LogHeaderWriter::Encode(header);
    MemoryImage::CheckUnit(head, true);
    // The header must end before 0x6980, or the samples written at that offset would overwrite it.
    if (head.size() > SampleOffset)
        throw std::invalid_argument("an alarm trend header runs into its samples");
    // Both the header and the samples are encoded and checked before any byte is written, so a
    // refused trend leaves the image untouched.
    const QByteArray samples = EncodeSamples(trend.samples);

    m_image.putRaw(page, head);
    // For a page outside 0 to 9, only the header is written, and its word names that page.
    if (samplePage >= 0 && samplePage < PageCount)
        m_image.putRaw(AreaFirst + samplePage * MemoryImage::SectorSize + SampleOffset, samples);
    return page;
}

void AlarmTrendWriter::FillPreset(MemoryImage &image, const PresetOptions &options)
{
    if (options.size == PresetOptions::Size::Empty)
        return;
    // The seed differs from the alarm event part's (seed ^ 0xA1A2), so the two parts do not draw
    // the same numbers.
    BuilderRandom random(options.seed ^ 0xA1A2A3A4ull);
    struct Gas {
        const char *name;
        double full;
        int point;
        int unit;
        double warning;
        double alarm;
        double normal;
    };
    static const Gas gases[] = {
        {"CH4", 100, 0, 1, 10, 20, 0},      {"O2", 25.0, 1, 0, 19.5, 23.5, 20.9},
        {"H2S", 30.0, 1, 2, 5, 10, 0},      {"CO", 500, 0, 2, 25, 50, 0},
        {"SO2", 20.0, 1, 2, 2, 5, 0},       {"CO2", 5.0, 2, 0, 0.5, 1.0, 0.04},
    };
    AlarmTrendWriter writer(image);
    const int trends = options.size == PresetOptions::Size::Small ? 3 : 12;
    QDateTime moment = options.firstStart;
    for (int t = 0; t < trends; ++t) {
        // Each trend comes 2 to 30 hours plus up to 3,599 seconds after the one before it.
        moment = moment.addSecs(qint64(random.range(2, 30)) * 3600 + random.range(0, 3599));
        AlarmTrendData trend;
        trend.header.userId = options.userId;
        trend.header.stationId = options.stationId;
        trend.header.serialNo = options.serialNo;
        trend.header.interval = uint16_t(random.chance(70) ? 1 : 5);
        trend.header.dumpDate = LogHeaderWriter::DateBytes(moment);
        // Gases are always taken from the start of the table, so CH4, O2, H2S and CO are always
        // present.
        const int gasCount = random.range(4, 6);
        for (int g = 0; g < gasCount; ++g) {
            const Gas &gas = gases[g];
            trend.header.gases.append(LogHeaderWriter::Gas(g, QLatin1String(gas.name), gas.full, gas.point, gas.unit,
                                                           gas.warning, gas.alarm));
        }
        static const int risers[] = {0, 2, 3}; // gases that read 0 until they alarm
        // Each rising gas (0, 2 or 3) is among the first four, so it is always present.
        const int rising = risers[random.range(0, 2)];
        for (int k = 0; k < SampleCount; ++k) {
            AlarmSampleData s;
            for (int g = 0; g < gasCount; ++g) {
                const Gas &gas = gases[g];
                double value = gas.normal;
                if (g == rising) {
                    // Up through the alarm point at the alarm moment, then slowly back.
                    const double peak = gas.alarm * 1.5;
                    // For CH4 (alarm 20, peak 30), k = 180 gives 10 and k = 360 gives 20; from
                    // there the value falls by 30/500 per sample, so k = 361 gives 29.94 and k =
                    // 719 gives 8.46.
                    value = k <= 360 ? gas.alarm * k / 360.0 : std::max(0.0, peak - (k - 360) * peak / 500.0);
                }
                // Adds 0 to 2 units of the last decimal place, capped at full scale; O2 (point 1)
                // reads 20.9, 21.0 or 21.1.
                value = std::min(value + random.range(0, 2) * std::pow(10.0, -gas.point), gas.full);
                s.words[size_t(g)] = Word(value, gas.point);
            }
            trend.samples.append(s);
        }
        writer.write(trend);
    }
}
