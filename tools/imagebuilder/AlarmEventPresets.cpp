/*
 * Fills the alarm event area of a preset image: every block for a full preset and three blocks for
 * any other size, with a seed derived from the options.
 */
#include "AlarmEventPresets.h"

#include "EventAreaWriter.h"
#include "EventPresets.h"

void AlarmEventPresets::FillAlarmEvents(MemoryImage &image, const PresetOptions &options)
{
    const int blocks = options.size == PresetOptions::Size::Full ? EventAreaWriter::BlockCount : 3;
    // Alarm events have no instrument body channel.
    EventPresets::FillEventArea(image, EventAreaWriter::AlarmEventArea, blocks, options, options.seed ^ 0xA1A2ull,
                                false);
}
