#pragma once

#include "MemoryImage.h"
#include "PresetOptions.h"

// The alarm event part of the preset images: "small" a few blocks with a few alarms each,
// "full" every block of the alarm event area filled with alarms on the header's gases (more
// than one import takes, as a long-used instrument leaves the area).
class AlarmEventPresets
{
public:
    static void FillAlarmEvents(MemoryImage &image, const PresetOptions &options);
};
