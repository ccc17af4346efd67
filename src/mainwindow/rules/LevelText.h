#pragma once

#include <QString>

#include <cstdint>

class clsInstrument;

// How the instrument pages write a level or a span gas value of a channel.
namespace LevelText {

// The value with the channel's decimals and no full-scale test: "-----" for -101 (no
// value), "*****" for -121 (a level the user cleared), else the number.
QString Plain(const clsInstrument &record, int16_t channel, float value);

// text followed by the channel's unit when text is a number: " %LEL" on the catalytic
// channel, else a blank and the unit, or the high-range unit for a value above the full
// scale. Placeholders and words come back unchanged.
QString WithUnit(const clsInstrument &record, int16_t channel, const QString &text);

// text without its unit appendix: the part before the first blank.
QString WithoutUnit(const QString &text);

} // namespace LevelText
