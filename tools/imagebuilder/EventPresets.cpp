/*
 * Fills the trouble event area and the power record area of a preset image. FillTroubleEvents
 * picks how many blocks to fill and passes the work to FillEventArea. FillEventArea builds each
 * block's header with EventHeader, draws the block's events from a BuilderRandom seeded from the
 * options, and writes the block with EventAreaWriter::PutBlock. FillPowerEvents draws nothing: it
 * writes alternating on and off records, one per call to PowerEventWriter::Put.
 */
#include "EventPresets.h"

#include "BuilderRandom.h"
#include "EventAreaWriter.h"
#include "PowerEventWriter.h"

#include <iterator>

namespace {

// Event numbers the instrument writes (each one has a status code of its own).
constexpr uint8_t EventNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21, 22, 23,
                                    32, 33, 34, 35, 36, 40, 48, 49, 50, 51, 52, 56, 58};

} // namespace

LogHeaderData EventPresets::EventHeader(const PresetOptions &options, const QDateTime &date)
{
    LogHeaderData h;
    h.userId = options.userId;
    h.stationId = options.stationId;
    h.serialNo = options.serialNo;
    h.interval = 60;
    h.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1, 10, 20),
               LogHeaderWriter::Gas(1, QStringLiteral("O2"), 25, 1, 0, 19.5, 18),
               LogHeaderWriter::Gas(2, QStringLiteral("CO"), 500, 0, 2, 25, 50),
               LogHeaderWriter::Gas(3, QStringLiteral("H2S"), 100, 1, 2, 5, 10)};
    h.dumpDate = LogHeaderWriter::DateBytes(date);
    return h;
}

int EventPresets::FillEventArea(MemoryImage &image, qint32 area, int blocks, const PresetOptions &options,
                                uint64_t seed, bool bodyEvents)
{
    BuilderRandom random(seed);
    int written = 0;
    // Blocks past EventAreaWriter::BlockCount are never written, so a larger `blocks` just fills
    // the whole area.
    for (int b = 0; b < blocks && b < EventAreaWriter::BlockCount; ++b) {
        EventBlockData block;
        // Block b is dated b hours after firstStart, so block 3 gets firstStart plus 10800 s.
        block.header = EventHeader(options, options.firstStart.addSecs(3600LL * b));
        const int room = EventAreaWriter::EventsPerBlock(block.header);
        // Full fills each block to the room its header leaves; the other sizes draw a small count
        // from random.range(1, 6).
        const int count = options.size == PresetOptions::Size::Full ? room : random.range(1, 6);
        for (int i = 0; i < count; ++i) {
            // Channel 15 marks an event of the instrument body, and only with bodyEvents when
            // chance(20) comes out true. Otherwise the channel is one of the header's four gas
            // slots, 0..3.
            const bool body = bodyEvents && random.chance(20);
            const auto channel = uint8_t(body ? 15 : random.range(0, 3));
            const auto number = EventNumbers[random.range(0, int(std::size(EventNumbers)) - 1)];
            block.events.append({channel, number});
        }
        EventAreaWriter::PutBlock(image, area, b, block);
        written += count;
    }
    return written;
}

void EventPresets::FillTroubleEvents(MemoryImage &image, const PresetOptions &options)
{
    const int blocks = options.size == PresetOptions::Size::Full ? EventAreaWriter::BlockCount : 3;
    // The seed is mixed with a constant, so this area's draws start from a seed of their own
    // rather than from options.seed itself.
    FillEventArea(image, EventAreaWriter::TroubleEventArea, blocks, options, options.seed ^ 0x7E0B1Eull, true);
}

void EventPresets::FillPowerEvents(MemoryImage &image, const PresetOptions &options)
{
    // Small writes 12 records, which is six on/off pairs over six days.
    const int records = options.size == PresetOptions::Size::Full ? PowerEventWriter::RecordCount : 12;
    // On in the morning, off in the evening, day after day.
    for (int i = 0; i < records; ++i) {
        const bool on = i % 2 == 0;
        // Even records are on at firstStart's time of day; odd ones are off 9 h 17 min (33420 s)
        // later. For example, i = 3 gives day 1, so firstStart plus one day plus 33420 s.
        const QDateTime date = options.firstStart.addDays(i / 2).addSecs(on ? 0 : 9 * 3600 + 17 * 60);
        // Record numbers start at 1, one higher than the slot index i.
        PowerEventWriter::Put(image, i, PowerEventWriter::Record(uint16_t(i + 1), date, on));
    }
}
