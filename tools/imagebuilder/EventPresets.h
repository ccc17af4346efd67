#pragma once

#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "PresetOptions.h"

#include <cstdint>

// The event parts of the preset images: trouble event blocks and power records as an
// instrument leaves them. "small": a few trouble event blocks and a day's power records;
// "full": every block of the trouble event area and every power record used.
class EventPresets
{
public:
    static void FillTroubleEvents(MemoryImage &image, const PresetOptions &options);
    static void FillPowerEvents(MemoryImage &image, const PresetOptions &options);

    // Fills `blocks` blocks of an alarm or trouble event area from block 0, each dated one
    // hour after the one before, with events on the header's gases and the instrument body
    // (when `bodyEvents`); answers the number of events written.
    static int FillEventArea(MemoryImage &image, qint32 area, int blocks, const PresetOptions &options,
                             uint64_t seed, bool bodyEvents);

    // The header of the event blocks of a preset: the options' IDs and four gases.
    static LogHeaderData EventHeader(const PresetOptions &options, const QDateTime &date);
};
