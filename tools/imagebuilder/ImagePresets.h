#pragma once

#include "MemoryImage.h"
#include "PresetOptions.h"

#include <QString>
#include <QStringList>

// Ready-made memory images: "empty" (erased), "small" (a few logs of each kind, no ring
// wrapped) and "full" (every area filled as a long-used instrument leaves it: the interval
// ring wrapped, holding hundreds of logs of four to six gases with events).
//
// Each record kind fills its own area through one fill function listed in ImagePresets.cpp
// (Parts); a writer of a further kind adds its function there.
class ImagePresets
{
public:
    // A fill function: puts the kind's logs for the options' size into the image.
    using Part = void (*)(MemoryImage &image, const PresetOptions &options);

    static QStringList Names();
    // The size of a preset name; false for an unknown name.
    static bool SizeOf(const QString &name, PresetOptions::Size &size);
    static MemoryImage Build(const PresetOptions &options);

    // The interval trend part of the presets.
    static void FillIntervalTrends(MemoryImage &image, const PresetOptions &options);
};
