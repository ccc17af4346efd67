#pragma once

#include "clsInstrument.h"

#include <QString>

#include <cstdint>

// What the settings replies and uploads share: the instrument's flag words, the channels that
// travel in the per-channel replies, and the name a fault gives a list field's entry. The
// files that decode and build those frames take them with using-declarations.
namespace SettingsWords {

constexpr int16_t False = clsInstrument::kFalse;
constexpr int16_t True = clsInstrument::kTrue;
constexpr int16_t GasChannels = 7; // channels 0 to 6 travel in the per-channel replies

// "GasDesit(3)": a list field's name with its entry.
inline QString named(const char *name, int16_t i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace SettingsWords
