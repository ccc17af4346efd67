/*
 * Generates interval trend logs together with what decoding them must give. Make builds the header
 * from StandardGases rows and moves each gas's count in a bounded random walk, one step per
 * sample. It packs repeated counts into value runs and mixes in event records at drawn steps. It
 * can close the log with a summary that matches the walk. FillRing chains Make calls with later
 * start times and writes each log through IntervalTrendWriter until the byte budget or the log
 * count is reached. HoldBack trims a generated log to look like one still being recorded.
 */
#include "IntervalLogGenerator.h"

#include "BuilderRandom.h"
#include "WireValues.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

// Indexed with point & 0x0F, so every value of a 4-bit decimals field has an entry.
constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The standard gases: name, full scale count, decimals, unit code, warning and alarm
// counts, and the count a reading wanders around.
struct StandardGasRow {
    const char *name;
    int fullCount;
    int point;
    int unit;
    int warning;
    int alarm;
    int base;
};

constexpr StandardGasRow StandardGases[6] = {
    {"CH4", 100, 0, 1, 10, 20, 0},     {"O2", 250, 1, 0, 195, 235, 209},
    {"H2S", 300, 1, 2, 50, 100, 0},    {"CO", 500, 0, 2, 25, 50, 2},
    {"SO2", 2000, 2, 2, 200, 500, 0},  {"NO2", 200, 1, 2, 30, 50, 0},
};

// Event numbers the instrument writes: normal, warning, alarm, STEL, TWA, over range.
constexpr uint8_t IntervalEventNumbers[] = {0, 1, 2, 3, 4, 5};

// A run not yet written: the word repeated so far on one channel, and how many samples share it.
struct Run {
    uint16_t word = 0;
    int count = 0;
};

} // namespace

GasEntryData IntervalLogGenerator::StandardGas(int slot, bool barHole)
{
    const StandardGasRow &row = StandardGases[slot];
    GasEntryData gas;
    // Bar hole gas codes are 0x42 + slot and plain ones 0x02 + slot, so slot 3 gives 0x45 or 0x05.
    gas.code = uint8_t((barHole ? 0x42 : 0x02) + slot);
    gas.name = QString::fromLatin1(row.name);
    gas.full = uint16_t(row.fullCount);
    gas.desit = 1;
    gas.point = uint8_t(row.point);
    gas.unit = uint8_t(row.unit);
    gas.warning = uint16_t(row.warning);
    gas.alarm = uint16_t(row.alarm);
    // Slots 0 and 1 carry DD DD for STEL and TWA. From slot 2 on, STEL is the warning count and
    // TWA is half of it, so H2S gives 50 and 25.
    gas.stel = slot >= 2 ? uint16_t(row.warning) : 0xDDDD;
    gas.twa = slot >= 2 ? uint16_t(row.warning / 2) : 0xDDDD;
    gas.ratio = slot == 0 ? 100 : 0xDDDD;
    return gas;
}

float IntervalLogGenerator::Reading(uint16_t word, int point)
{
    // The expanded wire count divided by 10^point: an expanded count of 209 with point 1 gives
    // 20.9.
    return static_cast<float>(double(modGasCommon::ExpandWireCount(word)) / Pow10[point & 0x0F]);
}

void IntervalLogGenerator::HoldBack(GeneratedLog &log, int channel, int samples)
{
    QList<float> &readings = log.samples.at(size_t(channel));
    if (samples < 0 || samples > readings.size())
        throw std::invalid_argument("a gas cannot hold back more samples than it has");
    readings.resize(readings.size() - samples);
    QList<TrendRecordData> &records = log.data.records;
    // Walks back from the newest record. It skips records whose code byte is below 0x80 (events
    // are 0x70 | channel) or names another channel, then shortens runs and drops any that reach
    // zero. Holding back 5 from runs of 8 and 3 removes the 3-run and leaves 6.
    for (qsizetype i = records.size() - 1; i >= 0 && samples > 0; --i) {
        QByteArray &b = records[i].bytes;
        const uint8_t code = uint8_t(b.at(2));
        if (code < 0x80 || (code & 0x0F) != channel)
            continue;
        const int taken = std::min(samples, int(uint8_t(b.at(3))));
        samples -= taken;
        b[3] = char(uint8_t(b.at(3)) - taken);
        if (b.at(3) == 0)
            records.removeAt(i);
    }
}

GeneratedLog IntervalLogGenerator::Make(const IntervalLogRecipe &recipe)
{
    BuilderRandom rnd(recipe.seed);
    GeneratedLog g;
    g.start = recipe.start;
    // Clamped so StandardGases and the six-slot arrays are never indexed past slot 5.
    const int gases = std::clamp(recipe.gases, 1, 6);
    const int samples = recipe.barHole ? 0 : std::max(recipe.samples, 0);

    LogHeaderData &h = g.data.header;
    h.headerWord = uint16_t(rnd.range(0, 0x7FFF));
    h.kind = recipe.barHole ? 0x40 : 0x00;
    h.userId = recipe.userId;
    h.stationId = recipe.stationId;
    h.serialNo = recipe.serialNo;
    h.interval = recipe.interval;
    for (int s = 0; s < gases; ++s)
        h.gases.append(StandardGas(s, recipe.barHole));
    h.endCode = recipe.barHole ? 0x49 : 0x09;
    h.dumpDate = LogHeaderWriter::DateBytes(recipe.start);

    // Moments of the events (sample numbers after which they happen).
    QList<int> eventSteps;
    if (samples > 0) {
        for (int i = 0; i < recipe.events; ++i)
            eventSteps.append(rnd.range(1, samples));
        std::sort(eventSteps.begin(), eventSteps.end());
    }

    std::array<int, 6> count{};
    std::array<Run, 6> pending{};
    std::array<qint64, 6> sum{};
    std::array<int, 6> maxCount{};
    std::array<int, 6> minCount{};
    std::array<int, 6> maxStep{};
    std::array<int, 6> minStep{};
    for (int s = 0; s < gases; ++s) {
        count[s] = StandardGases[s].base;
        maxCount[s] = -1;
        // Starting values that any first sample replaces; minCount stays 1 << 30 only when there
        // are no steps.
        minCount[s] = 1 << 30;
    }
    QList<TrendRecordData> &records = g.data.records;
    const auto flush = [&](int s) {
        if (pending[s].count > 0)
            records.append(TrendRecordData::Run(s, pending[s].word, pending[s].count));
        pending[s] = Run();
    };

    qsizetype nextEvent = 0;
    // A bar hole log still takes 3 to 12 steps, which feed only its summary.
    const int steps = recipe.barHole ? rnd.range(3, 12) : samples;
    for (int k = 1; k <= steps; ++k) {
        for (int s = 0; s < gases; ++s) {
            const StandardGasRow &row = StandardGases[s];
            // When chance(45) is true, the count moves by -3..3. It is clamped to base ± 30 within
            // 0..fullCount, or to 0..fullCount / 3 when the base is 0. So O2 stays in 179..239 and
            // CH4 in 0..33.
            if (rnd.chance(45)) {
                const int delta = rnd.range(-3, 3);
                const int low = std::max(row.base - 30, 0);
                const int high = row.base > 0 ? std::min(row.base + 30, row.fullCount) : row.fullCount / 3;
                count[s] = std::clamp(count[s] + delta, low, high);
            }
            const uint16_t word = uint16_t(count[s]);
            sum[s] += count[s];
            // Strict comparisons keep the first step at which the maximum or minimum was reached.
            if (count[s] > maxCount[s]) {
                maxCount[s] = count[s];
                maxStep[s] = k;
            }
            if (count[s] < minCount[s]) {
                minCount[s] = count[s];
                minStep[s] = k;
            }
            if (recipe.barHole)
                continue;
            // A run ends when the word changes or when it reaches 255, the most that
            // TrendRecordData::Run accepts.
            if (pending[s].count > 0 && (pending[s].word != word || pending[s].count == 255))
                flush(s);
            pending[s].word = word;
            ++pending[s].count;
            g.samples[size_t(s)].append(Reading(word, row.point));
        }
        while (nextEvent < eventSteps.size() && eventSteps.at(nextEvent) == k) {
            ++nextEvent;
            // Open runs are flushed first, so the event record comes after the runs that cover
            // samples up to step k.
            for (int s = 0; s < gases; ++s)
                flush(s);
            // Channel 15 stands for every gas of the log; otherwise the channel is a slot among
            // this log's gases.
            const int channel = rnd.chance(20) ? 15 : rnd.range(0, gases - 1);
            // The offset stays inside the interval: 0..interval - 1 seconds, and 0 when the
            // interval is 0 or 1.
            const uint16_t offset = uint16_t(rnd.range(0, std::max(0, int(recipe.interval) - 1)));
            const uint8_t eventNo = IntervalEventNumbers[rnd.range(0, 5)];
            records.append(TrendRecordData::Event(channel, offset, eventNo));
            // Dated start + k × interval + offset: with k = 4, interval 60 and offset 7, that is
            // start + 247 s.
            g.events.append({channel, recipe.start.addSecs(qint64(k) * recipe.interval + offset), eventNo});
        }
    }
    for (int s = 0; s < gases; ++s)
        flush(s);

    g.last = recipe.start.addSecs(qint64(steps) * recipe.interval);
    if (recipe.complete) {
        TrendTrailerData trailer;
        trailer.endCode = recipe.barHole ? 0x66 : 0x26;
        for (int s = 0; s < gases; ++s) {
            SummaryEntryData e;
            e.code = uint8_t((recipe.barHole ? 0x60 : 0x20) + s);
            // A rounded average: a sum of 1000 over 3 steps gives (1000 + 1) / 3 = 333.
            e.avr = uint16_t(steps > 0 ? (sum[s] + steps / 2) / steps : 0);
            e.max = uint16_t(std::max(maxCount[s], 0));
            // With no steps, avr, max and min all come out 0 rather than their starting values.
            e.min = uint16_t(steps > 0 ? minCount[s] : 0);
            e.maxDate = LogHeaderWriter::DateBytes(recipe.start.addSecs(qint64(maxStep[s]) * recipe.interval));
            e.minDate = LogHeaderWriter::DateBytes(recipe.start.addSecs(qint64(minStep[s]) * recipe.interval));
            trailer.entries.append(e);
        }
        trailer.last = LogHeaderWriter::DateBytes(g.last);
        g.data.trailer = trailer;
    }
    return g;
}

QList<IntervalLogGenerator::Written> IntervalLogGenerator::FillRing(IntervalTrendWriter &writer,
                                                                    const RingFill &fill)
{
    BuilderRandom rnd(fill.seed);
    // 60 is listed three times out of six, which weights the draw toward 60 s.
    static constexpr uint16_t Intervals[] = {10, 30, 60, 60, 60, 300};
    QList<Written> out;
    QDateTime start = fill.firstStart;
    qint64 written = 0;
    while (written < fill.bytes && out.size() < fill.maxLogs) {
        IntervalLogRecipe recipe;
        recipe.start = start;
        recipe.gases = rnd.range(4, 6);
        // Log n (counting from 0) is a bar hole log when n % barHoleEvery == barHoleEvery - 1;
        // with 10, that is logs 9, 19, 29 and so on.
        recipe.barHole = fill.barHoleEvery > 0 && out.size() % fill.barHoleEvery == fill.barHoleEvery - 1;
        recipe.interval = Intervals[rnd.range(0, 5)];
        recipe.samples = rnd.range(60, 900);
        recipe.events = recipe.barHole ? 0 : rnd.range(0, 12);
        recipe.serialNo = fill.serialNo;
        recipe.userId = fill.userId;
        recipe.stationId = fill.stationId;
        // Each log gets a seed drawn from the ring's own generator.
        recipe.seed = rnd.next();
        Written w;
        w.log = Make(recipe);
        w.address = writer.write(w.log.data);
        const qsizetype records = w.log.data.records.size();
        // Counts what write places: the header, four bytes per record, a two-byte EE EE marker for
        // each started block of recordsPerBlock records, and the summary. For example, 25 records
        // at 10 per block add 100 + 6 bytes.
        written += LogHeaderWriter::Encode(w.log.data.header).size() + records * 4
                   + 2 * ((records + w.log.data.recordsPerBlock - 1) / w.log.data.recordsPerBlock)
                   + (w.log.data.trailer ? IntervalTrendWriter::EncodeTrailer(*w.log.data.trailer).size() : 0);
        // The next log starts 1 min to 4 h after this one's last sample.
        start = w.log.last.addSecs(rnd.range(60, 4 * 3600));
        out.append(std::move(w));
    }
    return out;
}
